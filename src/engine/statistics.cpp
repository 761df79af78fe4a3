#include "engine/statistics.h"

#include "base/error.h"
#include "base/text.h"
#include "base/time.h"
#include "record/conventions.h"

namespace vesk {
namespace {

constexpr float kDefaultMinSalience = 0.5f;
constexpr uint64_t kDefaultSalientLimit = 20;
constexpr uint32_t kDefaultMinActivations = 5;
constexpr float kDefaultMinStrength = 0.7f;

std::array<uint64_t, kLevels.size()> count_by_level(const RecordTable& table) {
  std::array<uint64_t, kLevels.size()> counts{};
  for (const Record* record : table.records()) ++counts[index_of(record->level)];
  return counts;
}

uint64_t count_links(const RecordTable& table) {
  uint64_t count = 0;
  for (const Record* record : table.records()) count += record->links.size();
  return count;
}

StringMap history_of(const Record& record, double now) {
  const auto days_since = [&](double moment) { return fmt::format("{:.2f}", (now - moment) / kSecondsPerDay); };
  StringMap history{{"id", record.id},
                    {"content", record.content},
                    {"level", std::string(display_name(record.level))},
                    {"strength", fmt::format("{:.4f}", record.strength)},
                    {"activation_count", std::to_string(record.activation_count)},
                    {"created_at", fmt::format("{:.3f}", record.created_at)},
                    {"last_activated", fmt::format("{:.3f}", record.last_activated)},
                    {"age_days", days_since(record.created_at)},
                    {"days_since_activation", days_since(record.last_activated)},
                    {"namespace", record.namespace_name},
                    {"source_type", record.source_type},
                    {"tags", join(record.tags, ", ")},
                    {"salience", fmt::format("{:.4f}", record.salience)},
                    {"connections", std::to_string(record.links.size())}};
  if (const auto reason = record.metadata_value(keys::kSalienceReason)) history.emplace(keys::kSalienceReason, *reason);
  return history;
}

}  // namespace

uint64_t count_records(const EngineState& engine, std::optional<Level> level) {
  const auto table = engine.records.read();
  return level ? count_by_level(*table)[index_of(*level)] : table->size();
}

Counts stats(const EngineState& engine) {
  const auto table = engine.records.read();
  const auto [working, decisions, domain, identity] = count_by_level(*table);
  return {{"total_records", table->size()},
          {"working", working},
          {"decisions", decisions},
          {"domain", domain},
          {"identity", identity},
          {"total_connections", count_links(*table)},
          {"total_tags", table->labels().tags().lists().size()}};
}

Counts tier_stats(const EngineState& engine) {
  const auto [working, decisions, domain, identity] = count_by_level(*engine.records.read());
  return {{"cognitive_total", working + decisions},
          {"cognitive_working", working},
          {"cognitive_decisions", decisions},
          {"core_total", domain + identity},
          {"core_domain", domain},
          {"core_identity", identity},
          {"total", working + decisions + domain + identity}};
}

Strings list_namespaces(const EngineState& engine) {
  Strings names{std::string(kDefaultNamespace)};
  for (const auto& [name, count] : namespace_stats(engine)) names.push_back(name);
  sort_unique(names);
  return names;
}

Counts namespace_stats(const EngineState& engine) {
  const auto table = engine.records.read();
  Counts counts;
  for (const auto& [name, slots] : table->labels().by_role(Role::Namespace).lists()) counts[name] = slots.size();
  return counts;
}

StringMap record_history(const EngineState& engine, std::string_view id) {
  const auto table = engine.records.read();
  const Record* record = table->find(id);
  if (!record) fail("Record not found: {}", id);
  return history_of(*record, now_seconds());
}

SalienceSummary get_salience_summary(const EngineState& engine) {
  return salience_summary(engine.records.read()->records());
}

std::vector<Record> get_high_salience_records(const EngineState& engine, std::optional<float> min_salience,
                                              std::optional<uint64_t> limit) {
  const auto table = engine.records.read();
  return copies_of(high_salience_records(table->records_by_age(), min_salience.value_or(kDefaultMinSalience),
                                         limit.value_or(kDefaultSalientLimit)));
}

std::vector<Record> promotion_candidates(const EngineState& engine, std::optional<uint32_t> min_activations,
                                         std::optional<float> min_strength) {
  const auto table = engine.records.read();
  std::vector<const Record*> candidates;
  for (const Record* record : table->records_by_age()) {
    if (is_cognitive(record->level) && record->activation_count >= min_activations.value_or(kDefaultMinActivations) &&
        record->strength >= min_strength.value_or(kDefaultMinStrength)) {
      candidates.push_back(record);
    }
  }
  sort_descending(candidates,
                  [](const Record* record) { return std::pair(record->activation_count, record->strength); });
  return copies_of(candidates);
}

}  // namespace vesk
