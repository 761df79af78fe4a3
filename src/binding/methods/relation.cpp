#include "binding/subjects.h"
#include "engine/read_locked.h"
#include "engine/relations.h"
#include "relation/family.h"

namespace vesk::binding {

Methods relation_methods() {
  return {
      method<&link_records>("link_records", {"source_id", "target_id", "relation_type", "weight"}),
      method<read_locked<&list_relations>>("get_relations", {"limit"}),
      method<read_locked<&list_relations_of>>("get_relations_for_record", {"record_id", "limit"}),
      method<read_locked<&list_structural_relations>>("get_structural_relations", {"limit"}),
      method<read_locked<&list_structural_relations_of>>("get_structural_relations_for_record", {"record_id", "limit"}),
      method<read_locked<&build_relation_digest>>("get_relation_digest", {"record_id", "limit"}),

      method<&link_entities_core>("link_entities", {"source_entity_id", "target_entity_id", "relation_type", "weight"}),
      method<read_locked<&build_entity_digest>>("get_entity_digest", {"entity_id"}),
      method<read_locked<&entity_digest_for_record>>("get_entity_digest_for_record", {"record_id"}),
      method<read_locked<&build_entity_relations>>("get_entity_relations", {"entity_id", "limit"}),
      method<read_locked<&build_entity_graph_digest>>("get_entity_graph_digest", {"entity_id", "limit"}),
      method<read_locked<&entity_graph_digest_for_record>>("get_entity_graph_digest_for_record",
                                                           {"record_id", "limit"}),
      method<read_locked<&entity_graph_neighbors>>(
          "get_entity_graph_neighbors", {"entity_id", "top_n", "min_weight", "relation_type_filter", "edge_limit"}),

      method<&store_family_person>("store_family_person", {"relation_type", "content", "metadata", "namespace"}),
      method<read_locked<&build_family_graph>>("get_family_graph", {"namespace"}),
      method<read_locked<&family_graph_for_record>>("get_family_graph_for_record", {"record_id"}),
      method<read_locked<&build_person_digest>>("get_person_digest", {"record_id"}),
  };
}

}  // namespace vesk::binding
