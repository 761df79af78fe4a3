#include "engine/relations.h"

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "engine/store.h"
#include "relation/family.h"

namespace vesk {
namespace {

constexpr float kDefaultRelationWeight = 0.8f;
constexpr float kMinWeightToLinkAnchors = 0.8f;

void link_anchors(RecordEdits& edits, const Record& source, const Record& target, std::string_view type, float weight) {
  const auto from = entity_of(edits.table(), source);
  const auto to = entity_of(edits.table(), target);
  if (from && to && from->id != to->id) edits.link_both_ways(from->anchor->id, to->anchor->id, type, weight);
}

RelationEdge link_records_core(RecordTable& table, std::string_view source_id, std::string_view target_id,
                               std::string_view type, std::optional<float> requested_weight) {
  if (source_id == target_id) fail("Cannot link record to itself");
  if (trim(type).empty()) fail("Relation type must not be empty");
  const float weight = checked_unit(requested_weight.value_or(kDefaultRelationWeight), "weight");
  const Record* source = table.find(source_id);
  if (!source) fail("Source record {} not found", source_id);
  const Record* target = table.find(target_id);
  if (!target) fail("Target record {} not found", target_id);
  if (source->namespace_name != target->namespace_name) {
    fail("Cannot link records across namespaces: {} vs {}", source->namespace_name, target->namespace_name);
  }

  RelationEdge edge{
      source->id, target->id, std::string(type), weight, source->namespace_name, is_structural_type(type)};
  RecordEdits edits(table);
  edits.link_both_ways(source_id, target_id, type, weight);
  if (weight >= kMinWeightToLinkAnchors) link_anchors(edits, *source, *target, type, weight);
  table.replace(edits.take());
  return edge;
}

}  // namespace

RelationEdge link_records(EngineState& engine, std::string_view source_id, std::string_view target_id,
                          std::string_view relation_type, std::optional<float> weight) {
  return link_records_core(*engine.records.write(), source_id, target_id, relation_type, weight);
}

EntityRelationEdge link_entities_core(EngineState& engine, std::string_view source_entity_id,
                                      std::string_view target_entity_id, std::string_view relation_type,
                                      std::optional<float> weight) {
  if (source_entity_id == target_entity_id) fail("Cannot link entity to itself");

  const auto table = engine.records.write();
  const auto source = collect_entity_records(*table, source_entity_id);
  if (!source) fail("Source entity {} not found", source_entity_id);
  const auto target = collect_entity_records(*table, target_entity_id);
  if (!target) fail("Target entity {} not found", target_entity_id);

  const RelationEdge edge = link_records_core(*table, source->anchor->id, target->anchor->id, relation_type, weight);
  return {std::string(source_entity_id), std::string(target_entity_id), edge.relation_type,   edge.weight,
          edge.namespace_name,           edge.source_record_id,         edge.target_record_id};
}

std::string store_family_person(EngineState& engine, std::string_view relation_type, std::string content,
                                std::optional<StringMap> metadata, std::optional<std::string> namespace_name) {
  const StoreRequest request =
      family_person_request(*engine.records.read(), relation_type, std::move(content),
                            std::move(metadata).value_or(StringMap()), std::move(namespace_name));
  return store_with_channel(engine, request).id;
}

}  // namespace vesk
