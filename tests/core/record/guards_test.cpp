#include "record/guards.h"

#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "base/time.h"

namespace vesk {
namespace {

using namespace std::string_literals;

void expect_findings(const Strings& contents, const Strings& tags, bool actionable) {
  for (const std::string& content : contents) {
    SCOPED_TRACE(content);
    const GuardFindings findings = detect_guard_tags(content);
    EXPECT_EQ(findings.tags, tags);
    EXPECT_EQ(findings.matches_actionable_pattern, actionable);
    EXPECT_EQ(looks_like_secret(content), contains(tags, "credential"));
  }
}

std::string letters(size_t count) { return std::string(count, 'a'); }

TEST(Guards, PhoneNumberIsAContactButNotActionable) {
  expect_findings({"order1234567x", "+1 (555) 123-4567", "555 123 4567", "١٢٣٤٥٦٧", "55\u00a0512\u200934"}, {"contact"},
                  false);
}

TEST(Guards, FindsEmailAddresses) { expect_findings({"ask a.b+c@mail.example.io!", "\0a@b.io"s}, {"contact"}, true); }

TEST(Guards, FindsWalletAddresses) {
  expect_findings({"0x" + letters(40), "1" + letters(25), "3" + letters(50), "T" + letters(33)}, {"financial"}, true);
}

TEST(Guards, FindsPasswordsAndKeys) {
  expect_findings({"password: x", "PASSWD=x", "Пароль: ы", "my password is long", "password\u3000x", "password\vx",
                   "password\u0085x", "token: " + letters(20), "api_key=" + letters(20), "apikey " + letters(20),
                   "secret\u2028" + letters(20)},
                  {"credential"}, true);
}

TEST(Guards, NearMissesAreNotTagged) {
  expect_findings({"", "123456", "2026-01-31 09:30:00", "a@b.c", "0x" + letters(39), "1" + letters(24),
                   "1" + letters(12) + "l" + letters(12), "T" + letters(32), "passwords: x", "password \u00a0",
                   "token: " + letters(19), "Token: " + letters(20), "API_KEY=" + letters(20)},
                  {}, false);
}

TEST(Guards, EachTagComesOnceInAFixedOrder) {
  expect_findings({"password: x, token=" + letters(20) + " T" + letters(33) + " a@b.io 1234567"},
                  {"contact", "financial", "credential"}, true);
}

TEST(Guards, HostileTextIsReadToItsEndQuicklyAndQuietly) {
  constexpr size_t kSize = 100'000;
  // Many overlapping starts of a wallet address, each broken off in time: too many states for an automaton to cache.
  std::string broken_wallets;
  std::minstd_rand random;
  while (broken_wallets.size() < kSize) broken_wallets += broken_wallets.size() % 26 == 25 ? ' ' : "1Taa"[random() % 4];

  ::testing::internal::CaptureStderr();
  const Stopwatch stopwatch;
  for (const std::string& hostile : {letters(kSize), "a@" + std::string(kSize, '.'), "token" + std::string(kSize, ' '),
                                     join(Strings(kSize / 2, "a"), "@"), broken_wallets}) {
    EXPECT_TRUE(contains(detect_guard_tags(hostile + " T" + letters(33)).tags, "financial"));
  }
  EXPECT_LT(stopwatch.elapsed_ms(), 5000);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace vesk
