#include "concept/vocabulary.h"

#include "base/containers.h"
#include "base/hash_map.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr std::string_view kTermStopWords =
    "the and for are but not you all can had her was one our out has his how its may new now old see way who did "
    "get let say she too use with this that have from they been will into when what than each make like just over "
    "such take also some them only very most then more does which their could other after would there about these "
    "where being should";
constexpr std::string_view kFurtherFeatureStopWords =
    "set via per much both need every using while since still least always during before between through already";

struct WordFamily {
  std::string_view term;
  std::string_view words;
};

constexpr WordFamily kWordFamilies[] = {
    {"approval", "approve approval approved approving"},
    {"artifact", "artifact artifacts"},
    {"automated", "auto automated automatic"},
    {"backup", "backup backed backups"},
    {"bluegreen", "blue-green"},
    {"canary", "canary canaries"},
    {"config", "config configure configured configuring configuration configurations"},
    {"connection", "connect connection connecting connections"},
    {"container", "container containers"},
    {"credential", "credential credentials"},
    {"dark", "dark darker"},
    {"database", "db mysql database postgres databases postgresql"},
    {"deploy", "deploy deploys deployed deploying deployment deployments post-deploy"},
    {"downtime", "downtime"},
    {"editor", "editor editors"},
    {"environment", "env environment environments"},
    {"error", "error errors"},
    {"extension", "extension extensions"},
    {"feature", "feature features"},
    {"flag", "flag flags"},
    {"font", "font fonts"},
    {"health", "health healthy"},
    {"index", "index indexes indices indexed indexing"},
    {"keybinding", "binding bindings keybinding keybindings"},
    {"log", "log logs logged logging"},
    {"metric", "metric metrics"},
    {"migration", "migrate migration migrating migrations"},
    {"mode", "mode modes"},
    {"monitor", "monitor monitors monitored monitoring"},
    {"partition", "partition partitions partitioned partitioning"},
    {"performance", "perf performance"},
    {"pipeline", "pipeline pipelines"},
    {"pool", "pool pools pooling"},
    {"production", "prod production"},
    {"promote", "promote promotes promoted promoting promotion"},
    {"query", "query queries queried querying"},
    {"region", "region regions regional"},
    {"registry", "registry registries"},
    {"release", "release releases released releasing"},
    {"replica", "replica replicas replicate replication"},
    {"review", "review reviews reviewed reviewer reviewing"},
    {"rollback", "rollback rollbacks"},
    {"rollout", "rollout rolling rollouts roll-out"},
    {"scan", "scan scans scanned scanner scanning"},
    {"schema", "schema schemas"},
    {"security", "secure secured security securing"},
    {"service", "service services"},
    {"smoke", "smoke"},
    {"staging", "stage staged staging"},
    {"strategy", "strategy strategies"},
    {"table", "table tables"},
    {"test", "test tests tested testing"},
    {"theme", "theme themes themed"},
    {"timeout", "timeout timeouts"},
    {"validate", "validate validates validated validating validation"},
    {"version", "version versions versioned versioning"},
    {"vim", "vi vim"},
};

HashSet<std::string_view> set_of(std::string_view text) {
  const auto words = split_whitespace(text);
  return {words.begin(), words.end()};
}

HashMap<std::string_view, std::string_view> terms_by_word() {
  HashMap<std::string_view, std::string_view> terms;
  for (const WordFamily& family : kWordFamilies) {
    for (const std::string_view word : split_whitespace(family.words)) terms.emplace(word, family.term);
  }
  return terms;
}

}  // namespace

bool is_term_stop_word(std::string_view word) {
  static const auto kWords = set_of(kTermStopWords);
  return kWords.contains(word);
}

bool is_feature_stop_word(std::string_view word) {
  static const auto kFurtherWords = set_of(kFurtherFeatureStopWords);
  return is_term_stop_word(word) || kFurtherWords.contains(word);
}

std::optional<std::string_view> canonical_term(std::string_view word) {
  static const auto kTerms = terms_by_word();
  if (const auto* term = find_value(kTerms, word)) return *term;
  return std::nullopt;
}

}  // namespace vesk
