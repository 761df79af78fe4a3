#pragma once

#include <string_view>

#include "base/containers.h"

namespace vesk {

// How far a web source can be trusted, from 0 to 1, judged by its host: a built-in table and the caller's overrides.
class CredibilityTable {
 public:
  // The scheme may be left out. A port, a leading "www." and the host's case are ignored, and a subdomain has the
  // built-in score of its last two labels. An unknown host scores 0.5, as does one that follows a user name.
  float url_credibility(std::string_view url) const;

  // Applies to exactly this host, in any case, and not to its subdomains. The score is clamped; NaN throws.
  void set_override(std::string_view domain, float score);

 private:
  SortedMap<float> overrides_;
};

}  // namespace vesk
