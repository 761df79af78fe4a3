#include "record/guards.h"

#include <re2/re2.h>

#include <string>

namespace vesk {
namespace {

class Pattern {
 public:
  // Quiet, or RE2 writes to standard error whenever a text makes it change to its slower matcher.
  explicit Pattern(std::string expression) : compiled_(with_unicode_classes(std::move(expression)), RE2::Quiet) {}

  bool occurs_in(std::string_view text) const { return RE2::PartialMatch({text.data(), text.size()}, compiled_); }

 private:
  // RE2's own \d and \s know ASCII only. An expression must write \s between brackets, and [^\s] for \S.
  static std::string with_unicode_classes(std::string expression) {
    RE2::GlobalReplace(&expression, R"(\\d)", R"(\\p{Nd})");
    RE2::GlobalReplace(&expression, R"(\\s)", R"(\\t-\\r\\x{85}\\p{Z})");
    return expression;
  }

  RE2 compiled_;
};

struct Patterns {
  Pattern PHONE_RE{R"((?:\+?\d{1,3}[-.\s]?)?\(?\d{2,4}\)?[-.\s]?\d{3,4}[-.\s]?\d{2,4})"};
  Pattern EMAIL_RE{R"([a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,})"};
  Pattern WALLET_RE{R"(0x[a-fA-F0-9]{40}|[13][a-km-zA-HJ-NP-Z1-9]{25,34}|T[a-zA-Z0-9]{33})"};
  Pattern PASSWORD_RE{R"((?i)(?:password|passwd|пароль)[:\s=]+[^\s]+)"};
  Pattern API_KEY_RE{R"((?:sk-|api[_-]?key|token|secret)[:\s=]+[A-Za-z0-9_\-]{20,})"};
};

const Patterns& patterns() {
  // Never destroyed: a daemon thread may still be storing while the process exits.
  static const Patterns& compiled = *new Patterns;
  return compiled;
}

}  // namespace

GuardFindings detect_guard_tags(std::string_view content) {
  const bool email = patterns().EMAIL_RE.occurs_in(content);
  const bool wallet = patterns().WALLET_RE.occurs_in(content);
  const bool secret = looks_like_secret(content);

  GuardFindings findings{.matches_actionable_pattern = email || wallet || secret};
  if (email || patterns().PHONE_RE.occurs_in(content)) findings.tags.emplace_back("contact");
  if (wallet) findings.tags.emplace_back("financial");
  if (secret) findings.tags.emplace_back("credential");
  return findings;
}

bool looks_like_secret(std::string_view text) {
  return patterns().PASSWORD_RE.occurs_in(text) || patterns().API_KEY_RE.occurs_in(text);
}

}  // namespace vesk
