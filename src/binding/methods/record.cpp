#include "binding/subjects.h"
#include "engine/records.h"
#include "engine/versions.h"

namespace vesk::binding {
namespace {

std::optional<Record> update(EngineState& engine, std::string_view id, std::optional<std::string> content,
                             std::optional<Level> level, std::optional<Strings> tags, std::optional<float> strength,
                             std::optional<StringMap> metadata, std::optional<std::string> source_type) {
  return update_record(
      engine, id, {std::move(content), level, std::move(tags), strength, std::move(metadata), std::move(source_type)});
}

}  // namespace

Methods record_methods() {
  return {
      method<&get_record>("get", {"record_id"}),
      method<&update>("update", {"record_id", "content", "level", "tags", "strength", "metadata", "source_type"}),
      method<&delete_record>("delete", {"record_id"}),
      method<&connect_records>("connect", {"id_a", "id_b", "weight", "relationship"}),
      method<&move_record>("move_record", {"record_id", "new_namespace"}),
      method<&mark_record_salience>("mark_record_salience", {"record_id", "salience", "reason"}),
      method<&promote_record>("promote_record", {"record_id"}),
      method<&supersede>("supersede", {"old_id", "new_content", "level", "tags", "namespace"}),
      method<&superseded_by>("superseded_by", {"record_id"}),
      method<&version_chain>("version_chain", {"record_id"}),
  };
}

}  // namespace vesk::binding
