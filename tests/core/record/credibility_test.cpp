#include "record/credibility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/errors.h"

namespace vesk {
namespace {

void expect_score(const Strings& urls, float score) {
  for (const std::string& url : urls) EXPECT_EQ(CredibilityTable().url_credibility(url), score) << url;
}

TEST(Credibility, OnlyTheHostCounts) {
  expect_score({"who.int", "http://who.int", "https://WWW.Who.INT:8443/a/b", "who.int?q=1", "who.int#top",
                "who.int/@someone", "https://who.int/?to=http://evil.com", "apps.eu.who.int"},
               0.95f);
  expect_score({"docs.python.org/3/"}, 0.85f);
}

TEST(Credibility, UnknownHostsAndSchemesAreNeutral) {
  expect_score({"", ".", "https://", "int", "notwho.int", "who.int.evil.com", "HTTPS://who.int", "ftp://who.int",
                "python.org", "old.docs.python.org"},
               0.5f);
}

TEST(Credibility, UrlCannotBorrowATrustedHostsScore) {
  expect_score({"https://who.int:x@evil.com", "https://evil.com?.who.int", "https://evil.com#.who.int",
                "https://evil.com\\.who.int", "evil.com@a.who.int", "evil.com/https://who.int"},
               0.5f);
}

TEST(Credibility, OverrideAppliesToTheExactHostInAnyCase) {
  CredibilityTable table;
  table.set_override("WHO.int", 0.1f);
  table.set_override("ПРИМЕР.рф", 0.9f);
  EXPECT_EQ(table.url_credibility("https://www.who.int/news"), 0.1f);
  EXPECT_EQ(table.url_credibility("apps.who.int"), 0.95f);
  EXPECT_EQ(table.url_credibility("пример.РФ"), 0.9f);
}

TEST(Credibility, OverrideIsClampedAndNaNChangesNothing) {
  CredibilityTable table;
  table.set_override("a.org", -2);
  EXPECT_EQ(table.url_credibility("a.org"), 0.0f);
  table.set_override("a.org", INFINITY);
  EXPECT_EQ(table.url_credibility("a.org"), 1.0f);
  EXPECT_EQ(testing::error_of([&] { table.set_override("b.org", NAN); }), "score must not be NaN");
  EXPECT_EQ(table.url_credibility("b.org"), 0.5f);
}

}  // namespace
}  // namespace vesk
