#include "engine/concepts.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods concept_methods() {
  return {
      method<&get_surfaced_concepts>("get_surfaced_concepts", {"limit"}),
      method<&get_surfaced_concepts_for_namespace>("get_surfaced_concepts_for_namespace", {"namespace", "limit"}),
  };
}

}  // namespace vesk::binding
