#include "recall/pipeline.h"

#include <cmath>

#include "base/spare_threads.h"
#include "base/time.h"
#include "recall/channels.h"
#include "recall/expansion.h"

namespace vesk {
namespace {

struct Channel {
  std::optional<SignalTrace> HitTrace::*signal;
  Ranking ranking;
};

// A large offset keeps the first ranks of one channel from outweighing agreement between channels.
constexpr float kFirstRankDivisor = 61.0f;

float reciprocal_rank(size_t position) { return 1.0f / (static_cast<float>(position) + kFirstRankDivisor); }

// One run, with what all of its steps share.
class Pipeline {
 public:
  Pipeline(const RecordTable& table, const RecallQuery& query, const Admit& admit, RecallTrace* trace)
      : table_(table), query_(query), admit_(admit), trace_(trace) {}

  // Only the channels that found something. The SDR channel takes longest, and the others run beside it.
  std::vector<Channel> collect(const Embedding& query_embedding) const {
    std::vector<Channel> channels{{&HitTrace::sdr}, {&HitTrace::ngram}, {&HitTrace::tags}, {&HitTrace::embedding}};
    side_by_side([&] { channels[0].ranking = collect_sdr(table_, query_.text, query_.top_k, admit_); },
                 [&] {
                   channels[1].ranking = collect_ngram(table_, query_.text, query_.top_k, admit_);
                   channels[2].ranking = collect_tags(table_, query_.text, query_.top_k, admit_);
                   channels[3].ranking = collect_embeddings(table_, query_embedding, query_.top_k, admit_);
                 });
    std::erase_if(channels, [](const Channel& channel) { return channel.ranking.empty(); });
    return channels;
  }

  // A record that every channel ranks first scores 1.
  Ranking rrf_fuse(const std::vector<Channel>& channels) const {
    const float best_sum = static_cast<float>(channels.size()) / kFirstRankDivisor;
    HashMap<Slot, float> sums;
    for (const Channel& channel : channels) {
      for (size_t position = 0; position < channel.ranking.size(); ++position) {
        sums[channel.ranking[position].slot] += reciprocal_rank(position);
      }
      if (trace_) trace_channel(channel, best_sum);
    }

    Ranking fused;
    for (const auto& [slot, sum] : sums) {
      if (is_strong_enough(slot)) fused.push_back({slot, sum / best_sum});
    }
    keep_best(fused, query_.top_k, ranks_before);
    return fused;
  }

  void expand(Ranking& ranking) const {
    const Admit may_join = [this](Slot slot) { return admit_(slot) && is_strong_enough(slot); };
    append(ranking, connected_records(table_, ranking, may_join), &HitTrace::graph_score);
    append(ranking, causing_records(table_, ranking, may_join), &HitTrace::causal_score);
  }

  void weight_by_trust(Ranking& ranking, const TrustConfig& config) const {
    const double now = now_seconds();
    for (ScoredSlot& hit : ranking) {
      const Record& record = table_.at(hit.slot);
      const float trust = record_trust_score(record, config, now);
      hit.score = trace_ ? traced_weighting(hit, trust * record.strength) : hit.score * record.strength * trust;
      // Imported weights may be large enough to overflow, and infinity times a strength of 0 could not be sorted.
      if (std::isnan(hit.score)) hit.score = 0.0f;
    }
  }

 private:
  bool is_strong_enough(Slot slot) const { return !query_.is_too_weak(table_.at(slot).strength); }

  void append(Ranking& ranking, const Ranking& added, float HitTrace::*traced_score) const {
    for (const ScoredSlot& hit : added) {
      ranking.push_back(hit);
      if (trace_) trace_of(hit.slot).*traced_score = hit.score;
    }
  }

  HitTrace& trace_of(Slot slot) const { return (*trace_)[table_.at(slot).id]; }

  void trace_channel(const Channel& channel, float best_sum) const {
    for (size_t position = 0; position < channel.ranking.size(); ++position) {
      const auto [slot, score] = channel.ranking[position];
      const float share = reciprocal_rank(position) / best_sum;
      HitTrace& trace = trace_of(slot);
      trace.*channel.signal = SignalTrace{score, position, share};
      trace.rrf_score += share;
    }
  }

  // One multiplier in place of two, so that the numbers of an explanation multiply out to the last bit.
  float traced_weighting(const ScoredSlot& hit, float multiplier) const {
    HitTrace& trace = trace_of(hit.slot);
    trace.pre_trust_score = hit.score;
    trace.trust_multiplier = multiplier;
    trace.pre_rerank_score = hit.score * multiplier;
    return trace.pre_rerank_score;
  }

  const RecordTable& table_;
  const RecallQuery& query_;
  const Admit& admit_;
  RecallTrace* trace_;
};

}  // namespace

RecallHits recall_pipeline(const RecordTable& table, const RecallQuery& query, const Embedding& query_embedding,
                           const Admit& admit, const TrustConfig& trust, RecallTrace* trace) {
  const Pipeline pipeline(table, query, admit, trace);
  Ranking ranking = pipeline.rrf_fuse(pipeline.collect(query_embedding));
  if (query.expand_connections) pipeline.expand(ranking);
  pipeline.weight_by_trust(ranking, trust);
  sort_descending(ranking, &ScoredSlot::score);
  keep_first(ranking, query.top_k);

  RecallHits hits;
  hits.reserve(ranking.size());
  for (const auto& [slot, score] : ranking) hits.push_back({score, table.at(slot)});
  return hits;
}

}  // namespace vesk
