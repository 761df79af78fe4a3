#include "engine/transfer.h"

#include "binding/subjects.h"
#include "engine/fragments.h"

namespace vesk::binding {

Methods transfer_methods() {
  return {
      method<&export_json>("export_json"),
      method<&import_json>("import_json", {"json_str"}),
      method<&take_snapshot>("snapshot", {"label"}),
      method<&rollback>("rollback", {"label"}),
      method<&diff_snapshots>("diff", {"label_a", "label_b"}),
      method<&list_snapshots>("list_snapshots"),
      method<&export_context>("export_context", {"query", "top_k", "namespace"}),
      method<&import_context>("import_context", {"fragment_json"}),
  };
}

}  // namespace vesk::binding
