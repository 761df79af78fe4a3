#include "base/text.h"

#include <gmock/gmock.h>

namespace vesk {
namespace {

using ::testing::ElementsAre;

TEST(Text, WhiteSpaceIsUnicodes) {
  EXPECT_EQ(trim("\u00a0\t é b\u3000\n"), "é b");
  EXPECT_EQ(trim(" \u2003 "), "");
  EXPECT_THAT(split_whitespace(" a\u00a0b  c"), ElementsAre("a", "b", "c"));
}

TEST(Text, LowerCaseUsesTheFullMapping) { EXPECT_EQ(to_lower("ΟΔΟΣ İ Ab"), "οδος i\u0307 ab"); }

TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(first_chars("жук😀!", 4), "жук😀");
  EXPECT_EQ(count_chars("жук😀!"), 5);
}

TEST(Text, InvalidBytesAreFoundAndReplaced) {
  EXPECT_FALSE(is_valid_utf8("\xed\xa0\x80"));
  EXPECT_EQ(lossy_utf8("a\xffz\xc3"), "a\ufffdz\ufffd");
}

TEST(Text, PhrasesKeepOnlyAsciiWords) {
  EXPECT_EQ(normalize_phrase("My--Café, 2x"), " my caf 2x ");
  EXPECT_EQ(normalize_phrase("…"), " ");
  EXPECT_EQ(normalize_term("_To_Do_"), "to do");
}

}  // namespace
}  // namespace vesk
