#include "index/ngram_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "base/containers.h"
#include "base/hash.h"
#include "base/random.h"
#include "base/seam.h"
#include "index/churn.h"

namespace vesk {
namespace {

using testing::Ranking;
using testing::ranking_of;

class RecordedRandom : public RandomSource {
 public:
  void fill(void* bytes, size_t count) override {
    RandomSource::fill(bytes, count);
    std::memcpy(draws.emplace_back(count / sizeof(uint64_t)).data(), bytes, count);
  }

  std::vector<std::vector<uint64_t>> draws;

 private:
  Seam<RandomSource> seam_{*this};
};

TEST(NgramIndex, SignatureIsTheLeastHashOfTheNormalisedShingles) {
  constexpr uint64_t kPrime = 2147483647;
  RecordedRandom random;
  const NgramIndex index;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" Hello,   World! ", "hello world"}, {"(A)", "a"}, {"É!", "é"}, {"ΟΔΟΣ—½_東京", "οδος ½ 東京"}};
  for (const auto& [text, words] : cases) {
    MinHashSignature expected;
    expected.fill(UINT32_MAX);
    for (size_t start = 0; start == 0 || start + 3 <= words.size(); ++start) {
      const uint64_t shingle = xxh3(words.substr(start, 3)) & 0x7fffffff;
      for (size_t band = 0; band < kBands; ++band) {
        const uint64_t multiplier = 1 + random.draws[0][band] % (kPrime - 1);
        const uint64_t addend = random.draws[1][band] % kPrime;
        expected[band] = std::min<uint32_t>(expected[band], (shingle * multiplier + addend) % kPrime);
      }
    }
    EXPECT_EQ(index.signature(text), expected) << text;
  }
  EXPECT_EQ(index.signature(" ?! "), std::nullopt);
}

TEST(NgramIndex, ThresholdsHoldToTheBand) {
  NgramIndex index;
  index.ngram_add(3, MinHashSignature{});
  // The changes spoil as many groups of bands as they can, and leave the low bits that the postings see alone.
  const auto agreeing_in = [](size_t bands) {
    MinHashSignature signature{};
    for (size_t i = 0; i < kBands - bands; ++i) signature[i * 6 % 127] = 1 << 20;
    return signature;
  };
  EXPECT_EQ(ranking_of(index.near_duplicates(agreeing_in(109))), (Ranking{{3, 0.8515625f}}));
  EXPECT_TRUE(index.near_duplicates(agreeing_in(108)).empty());
  EXPECT_TRUE(index.resembles_any(agreeing_in(26)));
  EXPECT_FALSE(index.resembles_any(agreeing_in(25)));
}

// Every index draws the same coefficients, so that their signatures can be compared.
class SameDraws : public RandomSource {
 public:
  void fill(void* bytes, size_t count) override {
    for (size_t i = 0; i < count; ++i) static_cast<unsigned char*>(bytes)[i] = static_cast<unsigned char>(i * 37 + 11);
  }

 private:
  Seam<RandomSource> seam_{*this};
};

TEST(NgramIndex, IndexingManyTextsAtOnceEqualsIndexingThemOneByOne) {
  const SameDraws draws;
  std::mt19937 random(3);
  const char* const words[] = {"salt", "rush", "pacific", "coast", "north", "meter", "points", "a", "the", "of"};
  std::vector<std::string> texts(40'000);
  for (std::string& text : texts) {
    for (size_t count = 2 + random() % 8; count > 0; --count) text += std::string(words[random() % 10]) + " ";
  }
  texts[7] = " ?! ";  // Has no signature, and is left out.

  std::vector<Slot> slots;  // With gaps, and not in order.
  for (Slot slot = 0; slot < texts.size(); slot += 1 + slot % 3) slots.push_back(slot);
  std::ranges::shuffle(slots, random);

  NgramIndex at_once;
  at_once.ngram_add(slots, [&](Slot slot) { return std::string_view(texts[slot]); });
  NgramIndex one_by_one;
  for (const Slot slot : slots) {
    if (const auto signature = one_by_one.signature(texts[slot])) one_by_one.ngram_add(slot, *signature);
  }

  for (Slot slot = 0; slot < texts.size(); ++slot) {
    const MinHashSignature* expected = one_by_one.signature_of(slot);
    const MinHashSignature* got = at_once.signature_of(slot);
    ASSERT_EQ(got == nullptr, expected == nullptr) << slot;
    if (expected) {
      ASSERT_EQ(*got, *expected) << slot;
    }
  }
  EXPECT_EQ(at_once.signature_of(7), nullptr);
  const Admit everyone = [](Slot) { return true; };
  for (const char* query : {"salt rush of the pacific", "north coast points", "meter"}) {
    const MinHashSignature signature = *at_once.signature(query);
    EXPECT_EQ(ranking_of(at_once.ngram_query(signature, 20, everyone)),
              ranking_of(one_by_one.ngram_query(signature, 20, everyone)));
    EXPECT_EQ(ranking_of(at_once.near_duplicates(signature)), ranking_of(one_by_one.near_duplicates(signature)));
  }
  EXPECT_EQ(at_once.later_duplicates_of(slots[0]), one_by_one.later_duplicates_of(slots[0]));
}

class NgramChurn : public ::testing::Test {
 protected:
  // One of a few families, with some bands changed. The values often differ only in their high bits.
  MinHashSignature draw(uint32_t changes) {
    std::minstd_rand family(1 + random_() % 40);
    const auto value = [](auto& source) { return static_cast<uint32_t>(source() % 23 + (source() % 3 << 16)); };
    MinHashSignature signature;
    for (uint32_t& band : signature) band = value(family);
    for (; changes > 0; --changes) signature[random_() % kBands] = value(random_);
    return signature;
  }

  std::vector<ScoredSlot> compare_with_all(const MinHashSignature& query) const {
    std::vector<ScoredSlot> all;
    for (const auto& [slot, signature] : model_) {
      const uint32_t agreeing = agreeing_bands(query, signature);
      if (agreeing > 0) all.push_back({slot, static_cast<float>(agreeing) / 128.0f});
    }
    std::ranges::sort(all, ranks_before);
    return all;
  }

  void check(const MinHashSignature& query, uint64_t limit, const Admit& admit) {
    const std::vector<ScoredSlot> all = compare_with_all(query);
    EXPECT_EQ(index_.resembles_any(query), !all.empty() && all[0].score >= 0.2f);

    auto duplicates = all;
    std::erase_if(duplicates, [](ScoredSlot match) { return match.score < 0.85f; });
    EXPECT_EQ(ranking_of(index_.near_duplicates(query)), ranking_of(duplicates));

    auto best = all;
    std::erase_if(best, [&](ScoredSlot match) { return !admit(match.slot); });
    keep_first(best, limit);
    EXPECT_EQ(ranking_of(index_.ngram_query(query, limit, admit)), ranking_of(best));
  }

  std::mt19937 random_{7};
  NgramIndex index_;
  std::map<Slot, MinHashSignature> model_;
};

TEST_F(NgramChurn, SearchesEqualAComparisonWithEveryRecord) {
  const auto insert = [&](Slot slot) { index_.ngram_add(slot, model_[slot] = draw(random_() % 30)); };
  const auto remove = [&](std::span<const Slot> slots) {
    index_.ngram_remove(slots);
    for (const Slot slot : slots) {
      model_.erase(slot);
      EXPECT_EQ(index_.signature_of(slot), nullptr);
    }
  };
  testing::churn(insert, remove, [&] {
    const Admit everyone = [](Slot) { return true; };
    check(draw(0), 20, everyone);
    check(draw(10), 5, [](Slot slot) { return slot % 97 == 0; });
    check(draw(10), 5, [](Slot slot) { return slot % 200 == 0; });
    check(draw(220), 1, everyone);
    check(draw(260), UINT64_MAX, everyone);
    check(draw(1000), 0, everyone);
    for (const auto& [slot, signature] : model_) ASSERT_EQ(*index_.signature_of(slot), signature);
  });
}

// Large enough for a search to share its counting between two threads.
TEST_F(NgramChurn, SearchesOfALargeIndexEqualAComparisonWithEveryRecord) {
  for (Slot slot = 0; slot < 20'000; ++slot) index_.ngram_add(slot, model_[slot] = draw(random_() % 30));
  check(draw(0), 20, [](Slot) { return true; });
  check(draw(10), 50, [](Slot slot) { return slot % 3 == 0; });
}

}  // namespace
}  // namespace vesk
