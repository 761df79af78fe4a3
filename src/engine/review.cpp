#include "engine/review.h"

#include "base/time.h"
#include "engine/explanation_histories.h"
#include "engine/histories.h"
#include "engine/knowledge_reads.h"
#include "review/correction_log.h"

namespace vesk {
namespace {

// The suggestions of a scan whose reads the caller holds, weighed by the corrections of `log`.
std::vector<SuggestedCorrection> scan_suggestions(const KnowledgeViews& views, std::span<const CorrectionEntry> log,
                                                  uint64_t kept) {
  const std::vector<CorrectionReviewItem> review = correction_review_queue(log, views, review_window(kept));
  return suggest_corrections(views, review, kept);
}

// The chain of the supporting record, timed from the lookup to the finished explanation.
std::optional<ProvenanceChain> provenance_of(const ExplanationSources& sources, std::string_view record_id) {
  const Stopwatch stopwatch;
  const Record* record = sources.views.records.find(record_id);
  if (!record) return std::nullopt;
  const ExplanationItem item = build_answer_support(sources, 1, *record, record->strength, nullptr);
  return build_explanation_narrative(item, std::max(0.0, stopwatch.elapsed_ms()));
}

std::vector<ExplainedSuggestion> explained(std::vector<SuggestedCorrection> suggestions,
                                           const ExplanationSources& sources) {
  std::vector<ExplainedSuggestion> all;
  all.reserve(suggestions.size());
  for (SuggestedCorrection& suggestion : suggestions) {
    ExplainedSuggestion& each = all.emplace_back(ExplainedSuggestion{std::move(suggestion), std::nullopt});
    if (each.supporting_record_id) each.provenance = provenance_of(sources, *each.supporting_record_id);
  }
  return all;
}

}  // namespace

std::vector<ContradictionReviewItem> get_contradiction_review_queue(const EngineState& engine,
                                                                    std::optional<std::string_view> namespace_name,
                                                                    std::optional<uint64_t> limit) {
  const EngineReadGuards reads(engine);
  return contradiction_review_queue(reads.views(), namespace_name, limit);
}

std::vector<CorrectionReviewItem> get_correction_review_queue(const EngineState& engine,
                                                              std::optional<uint64_t> limit) {
  const std::vector<CorrectionEntry> log = read_audit_log(engine.audit);
  if (log.empty()) return {};
  const EngineReadGuards reads(engine);
  return correction_review_queue(log, reads.views(), limit);
}

std::vector<ExplainedSuggestion> get_suggested_corrections(const EngineState& engine, std::optional<uint64_t> limit) {
  return scan_suggested_corrections(engine, limit).entries;
}

SuggestedCorrectionScan scan_suggested_corrections(const EngineState& engine, std::optional<uint64_t> limit) {
  const Stopwatch stopwatch;
  const ExplanationHistories histories(engine);
  SuggestedCorrectionScan report;
  {
    const EngineReadGuards reads(engine);
    // Only the suggestions that are kept are explained, each from the log already read.
    report.entries = explained(scan_suggestions(reads.views(), histories.corrections, suggestion_limit(limit)),
                               histories.sources_over(reads));
  }
  report.scan_latency_ms = std::max(0.0, stopwatch.elapsed_ms());
  return report;
}

std::vector<NamespaceGovernanceStatus> get_namespace_governance_status(const EngineState& engine,
                                                                       const std::optional<Namespaces>& only) {
  // Enough for the whole scan, which never keeps more than its ceiling.
  constexpr uint64_t kEveryScannedSuggestion = 64;
  const std::vector<CorrectionEntry> log = read_audit_log(engine.audit);
  const TrendHistory trends = engine.trend_history.copy();
  const EngineReadGuards reads(engine);
  const KnowledgeViews views = reads.views();
  // The statuses only count the suggestions, so none is explained.
  const std::vector<SuggestedCorrection> suggestions =
      scan_suggestions(views, log, suggestion_limit(kEveryScannedSuggestion));
  return namespace_governance_status(views, {log, suggestions, trends}, only);
}

MemoryHealthDigest get_memory_health_digest(const EngineState& engine, std::optional<uint64_t> limit) {
  const uint64_t issue_limit = health_issue_limit(limit);
  const std::vector<CorrectionEntry> log = read_audit_log(engine.audit);
  // Each history's lock is a leaf, so its summary is made before the layers are read.
  const ReflectionDigest reflections = build_reflection_digest(*engine.reflection_history.read(), issue_limit);
  const MaintenanceTrendSummary trends = summarize_trends(*engine.trend_history.read());
  const HealthSources sources{log, reflections, trends, engine.startup_report.has_recovery_warnings};
  const EngineReadGuards reads(engine);
  return memory_health_digest(reads.views(), sources, issue_limit);
}

}  // namespace vesk
