#include "recall/context_text.h"

#include <fmt/core.h>

#include "base/number.h"
#include "base/text.h"

namespace vesk {
namespace {

// A plain recorded fact goes unmarked, as does a type that only an import can bring in.
constexpr std::string_view kMarkedSources[] = {"inferred", "retrieved", "generated"};
constexpr std::string_view kMarkedMeanings[] = {"trend", "decision", "preference", "serendipity", "contradiction"};

std::string markers_of(const Record& record) {
  std::string markers;
  if (contains(kMarkedSources, record.source_type)) markers += fmt::format(" [{}]", record.source_type);
  if (contains(kMarkedMeanings, record.semantic_type)) markers += fmt::format(" {{{}}}", record.semantic_type);
  if (!record.tags.empty()) markers += fmt::format(" [{}]", join(record.tags, ", "));
  return markers;
}

std::string bullet_of(const Record& record) {
  const auto fenced = [&](std::string_view label, std::string_view language) {
    return fmt::format("  - [{}]{}\n```{}\n{}\n```", label, markers_of(record), language, record.content);
  };
  if (record.content_type == "code") return fenced("CODE", record.metadata_value("language").value_or(""));
  if (record.content_type == "json") return fenced("JSON", "json");
  return fmt::format("  - {}{}", record.content, markers_of(record));
}

std::string cause_line_of(const RecordTable& table, const Record& record, const Namespaces& namespaces) {
  constexpr size_t kShownChars = 120;
  const Record* cause = record.caused_by_id ? table.find(*record.caused_by_id) : nullptr;
  if (!cause || !namespaces.admits(cause->namespace_name)) return "";
  return fmt::format("\n    ^ because: {}", first_chars(cause->content, kShownChars));
}

uint64_t estimated_tokens(std::string_view text) {
  constexpr float kTokensPerWord = 1.3f;
  return static_cast<uint64_t>(static_cast<float>(split_whitespace(text).size()) * kTokensPerWord);
}

// Who the agent is must not be squeezed out, so Identity has a share even of no budget.
uint64_t share_of(Level level, uint64_t token_budget) {
  constexpr float kIdentityFraction = 0.25f;
  constexpr float kLeastIdentityTokens = 128.0f;
  const auto identity =
      static_cast<uint64_t>(std::max(static_cast<float>(token_budget) * kIdentityFraction, kLeastIdentityTokens));
  return level == Level::Identity ? identity : saturating_sub(token_budget, identity) / (kLevels.size() - 1);
}

// It ends at the first entry that does not fit.
std::string section_of(Level level, const RecordTable& table, const RecallHits& hits, const Namespaces& namespaces,
                       uint64_t tokens_left) {
  const auto at_level = [&](const RecallHit& hit) { return hit.record.level == level; };
  if (std::ranges::none_of(hits, at_level)) return "";

  std::string section = fmt::format("[{}]\n", display_name(level));
  for (const RecallHit& hit : hits) {
    if (!at_level(hit)) continue;
    const std::string entry = bullet_of(hit.record) + cause_line_of(table, hit.record, namespaces);
    const uint64_t tokens = estimated_tokens(entry);
    if (tokens > tokens_left) break;
    tokens_left -= tokens;
    section += entry + "\n";
  }
  return section + "\n";
}

}  // namespace

std::string render_context(const RecordTable& table, const RecallHits& hits, const Namespaces& namespaces,
                           uint64_t token_budget) {
  if (hits.empty()) return "";
  std::string text = "=== COGNITIVE CONTEXT ===\n";
  for (const Level level : {Level::Identity, Level::Domain, Level::Decisions, Level::Working}) {
    text += section_of(level, table, hits, namespaces, share_of(level, token_budget));
  }
  return text + "=== END CONTEXT ===";
}

}  // namespace vesk
