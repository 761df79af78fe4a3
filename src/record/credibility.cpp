#include "record/credibility.h"

#include "base/number.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr float kUnknownHostScore = 0.5f;

struct KnownHost {
  std::string_view host;
  float score;
};

constexpr KnownHost kKnownHosts[] = {
    // Public health and medicine
    {"who.int", 0.95f},
    {"cdc.gov", 0.95f},
    {"nih.gov", 0.95f},
    {"pubmed.ncbi.nlm.nih.gov", 0.95f},
    {"mayoclinic.org", 0.9f},
    {"clevelandclinic.org", 0.9f},
    {"hopkinsmedicine.org", 0.9f},
    {"medlineplus.gov", 0.9f},
    {"healthline.com", 0.7f},
    {"webmd.com", 0.65f},
    {"medicalnewstoday.com", 0.65f},
    // Research and reference
    {"sciencedirect.com", 0.85f},
    {"nature.com", 0.9f},
    {"thelancet.com", 0.9f},
    {"bmj.com", 0.9f},
    {"arxiv.org", 0.9f},
    {"scholar.google.com", 0.85f},
    {"wikipedia.org", 0.75f},
    {"britannica.com", 0.85f},
    // News
    {"reuters.com", 0.85f},
    {"apnews.com", 0.85f},
    {"economist.com", 0.85f},
    {"bbc.com", 0.8f},
    {"npr.org", 0.8f},
    {"nytimes.com", 0.8f},
    {"theguardian.com", 0.8f},
    {"bloomberg.com", 0.8f},
    // Programming
    {"stackoverflow.com", 0.75f},
    {"github.com", 0.7f},
    {"cppreference.com", 0.8f},
    {"docs.python.org", 0.85f},
    {"developer.mozilla.org", 0.85f},
    {"learn.microsoft.com", 0.85f},
    // Social and community platforms
    {"reddit.com", 0.4f},
    {"quora.com", 0.35f},
    {"twitter.com", 0.3f},
    {"x.com", 0.3f},
    {"facebook.com", 0.25f},
    {"instagram.com", 0.25f},
    {"tiktok.com", 0.2f},
    {"youtube.com", 0.4f},
    {"medium.com", 0.5f},
    {"linkedin.com", 0.5f},
};

std::optional<float> built_in_score(std::string_view host) {
  const auto* known = std::ranges::find(kKnownHosts, host, &KnownHost::host);
  if (known == std::end(kKnownHosts)) return std::nullopt;
  return known->score;
}

// Nothing for an empty URL, or for one with user information, which can pose as a host: "trusted.org:x@evil.com".
std::optional<std::string> host_of(std::string_view url) {
  if (url.empty()) return std::nullopt;
  if (url.starts_with("http://") || url.starts_with("https://")) url.remove_prefix(url.find('/') + 2);
  const std::string_view authority = url.substr(0, url.find_first_of("/?#\\"));
  if (has_substring(authority, "@")) return std::nullopt;

  constexpr std::string_view kWebPrefix = "www.";
  std::string host = to_lower(authority.substr(0, authority.find(':')));
  if (host.starts_with(kWebPrefix)) host.erase(0, kWebPrefix.size());
  return host;
}

std::string_view last_two_labels(std::string_view host) {
  const size_t dot_before = host.substr(0, host.rfind('.')).rfind('.');
  return dot_before == std::string_view::npos ? host : host.substr(dot_before + 1);
}

}  // namespace

float CredibilityTable::url_credibility(std::string_view url) const {
  const auto host = host_of(url);
  if (!host) return kUnknownHostScore;
  if (const float* overridden = find_value(overrides_, *host)) return *overridden;
  if (const auto exact = built_in_score(*host)) return *exact;
  return built_in_score(last_two_labels(*host)).value_or(kUnknownHostScore);
}

void CredibilityTable::set_override(std::string_view domain, float score) {
  overrides_.insert_or_assign(to_lower(domain), checked_unit(score, "score"));
}

}  // namespace vesk
