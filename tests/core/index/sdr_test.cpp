#include "index/sdr.h"

#include <gtest/gtest.h>

#include "base/hash.h"

namespace vesk {
namespace {

// The answers come from a separate encoder, written in Python over its xxhash module.
TEST(Sdr, GivesTheBitsThatStoredFilesHold) {
  const struct {
    std::string_view text;
    SdrRegion region;
    LetterCase letter_case;
    size_t count;
    uint32_t crc;
  } cases[] = {
      {"7", SdrRegion::General, LetterCase::Fold, 2, 0xaded578c},
      {"é1", SdrRegion::General, LetterCase::Fold, 2, 0x3b943d08},
      {"a1b", SdrRegion::General, LetterCase::Fold, 4, 0x99cb761c},
      {"Deploy v2 on Friday", SdrRegion::General, LetterCase::Fold, 371, 0x5858d8f0},
      {"Deploy v2 on Friday", SdrRegion::General, LetterCase::Keep, 372, 0xca9c73f4},
      {"Deploy v2 on Friday", SdrRegion::Core, LetterCase::Fold, 345, 0x634060f4},
      {"ΟΔΟΣ İ ٣ 東京 42 🙂", SdrRegion::General, LetterCase::Fold, 326, 0xc73cecba},
      {"The quick brown fox jumps over the lazy dog, twice a day", SdrRegion::Core, LetterCase::Fold, 1059, 0x6c30d5b8},
  };
  for (const auto& [text, region, letter_case, count, crc] : cases) {
    const SdrBits bits = encode_sdr(text, region, letter_case);
    EXPECT_EQ(bits.size(), count) << text;
    EXPECT_EQ(checksum({reinterpret_cast<const char*>(bits.data()), bits.size() * 2}), crc) << text;
  }
}

TEST(Sdr, IgnoresSurroundingWhiteSpace) {
  EXPECT_EQ(encode_sdr("\u00a0 green tea\n"), encode_sdr("green tea"));
  EXPECT_EQ(encode_sdr(" \u2003\t"), SdrBits{});
}

TEST(Sdr, TanimotoIsSharedBitsOverAllBits) {
  EXPECT_EQ(sdr_tanimoto({0, 5, 65535}, {5, 9, 10, 65535}), 0.4f);
  EXPECT_EQ(sdr_tanimoto({}, {}), 0.0f);
}

}  // namespace
}  // namespace vesk
