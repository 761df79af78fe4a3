#include "index/sdr_index.h"

#include <gtest/gtest.h>

#include <map>

#include "base/bytes.h"
#include "base/json.h"
#include "index/churn.h"
#include "support/errors.h"
#include "support/faulty_disk.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using testing::Ranking;
using testing::ranking_of;

SharedSdrBits shared(SdrBits bits) { return std::make_shared<const SdrBits>(std::move(bits)); }
bool everyone(Slot) { return true; }

class SdrSearch : public ::testing::Test {
 protected:
  // From 1,286 values, spread from the lowest bit to the highest.
  SdrBits draw(size_t count) {
    SdrBits bits;
    for (; count > 0; --count) bits.push_back(static_cast<uint16_t>(random_() % 1286 * 51));
    sort_unique(bits);
    return bits;
  }

  std::vector<ScoredSlot> plain_search(const SdrBits& query, uint64_t top_k, const Admit& admit) const {
    std::vector<std::vector<Slot>> holders(kKeyCount);
    for (const auto& [slot, bits] : model_) {
      for (const uint16_t bit : *bits) holders[bit].push_back(slot);
    }
    SdrBits counted = query;
    std::erase_if(counted, [&](uint16_t bit) { return holders[bit].empty(); });
    std::ranges::stable_sort(counted, {}, [&](uint16_t bit) { return holders[bit].size(); });
    keep_first(counted, top_k > 25 ? 512 : top_k > 5 ? 256 : 128);

    std::map<Slot, float> hits;
    for (const uint16_t bit : counted) {
      for (const Slot slot : holders[bit]) ++hits[slot];
    }
    std::vector<ScoredSlot> matches;
    for (const auto& [slot, count] : hits) {
      if (admit(slot)) matches.push_back({slot, count});
    }
    keep_best(matches, 20 * std::min<uint64_t>(top_k, 25), ranks_before);
    for (ScoredSlot& match : matches) match.score = sdr_tanimoto(query, *model_.at(match.slot));
    sort_descending(matches, &ScoredSlot::score);
    keep_first(matches, top_k);
    return matches;
  }

  void check_searches() {
    for (const uint64_t top_k : std::initializer_list<uint64_t>{0, 1, 5, 6, 25, 26, UINT64_MAX}) {
      const SdrBits query = draw(top_k == 25 ? 400 : 1000);
      const Admit admit = [&](Slot slot) { return slot % (top_k == 5 ? 200 : top_k == 6 ? 31 : 1) == 0; };
      EXPECT_EQ(ranking_of(index_.best_matches(query, top_k, admit)), ranking_of(plain_search(query, top_k, admit)))
          << "top " << top_k << " of " << model_.size();
    }
  }

  std::mt19937_64 random_{7};
  SdrIndex index_;
  std::map<Slot, SharedSdrBits> model_;
};

TEST_F(SdrSearch, EqualsThePlainSearchThroughChurn) {
  const auto insert = [&](Slot slot) {
    if (slot % 50 == 0) index_.insert_record(slot, shared(draw(40)));
    index_.insert_record(slot, model_[slot] = shared(draw(random_() % 40)));
  };
  const auto remove = [&](std::span<const Slot> slots) {
    index_.remove_record(slots);
    for (const Slot slot : slots) {
      model_.erase(slot);
      EXPECT_EQ(index_.bits_of(slot), nullptr);
    }
  };
  testing::churn(insert, remove, [&] { check_searches(); });
}

TEST_F(SdrSearch, EqualsThePlainSearchAfterABulkLoad) {
  std::vector<SdrIndex::Document> documents;
  for (Slot slot = 0; slot < 33'000; slot += 2) documents.push_back({slot, "", model_[slot] = shared(draw(10))});
  index_ = SdrIndex::load_indexes(testing::ScratchDirectory().path(), documents);
  check_searches();
}

TEST(SdrIndex, LetsGoOfTheBitsOfRemovedRecords) {
  const SharedSdrBits bits = shared({1, 2});
  SdrIndex index;
  for (Slot slot = 0; slot < 200; ++slot) index.insert_record(slot, bits);
  for (Slot slot = 0; slot < 200; ++slot) index.remove_record({&slot, 1});
  EXPECT_EQ(bits.use_count(), 1);
}

class SdrFiles : public ::testing::Test {
 protected:
  using Numbers = SortedMap<uint32_t>;

  struct Manifest {
    uint32_t next;
    Numbers numbers;

    bool operator==(const Manifest&) const = default;

    static constexpr TypeInfo kInfo = plain_type("Manifest");
    static constexpr auto fields() {
      return std::tuple{field("next_doc_id", &Manifest::next), field("id_map", &Manifest::numbers)};
    }
  };

  // Slot 0 is "a", slot 1 is "b", and so on.
  static std::string_view id_of(Slot slot) { return std::string_view("abcd").substr(slot, 1); }

  SdrIndex load_a_and_b(std::string_view manifest) {
    make_directories(directory_ / "index");
    replace_file(manifest_path_, manifest);
    replace_file(bitmaps_path_, "damaged");
    const SdrIndex::Document documents[] = {{0, "a", shared({7, 65535})}, {1, "b", shared({7})}};
    return SdrIndex::load_indexes(directory_.path(), documents);
  }

  Manifest save(const SdrIndex& index) {
    index.write_index_files(directory_.path(), id_of);
    return from_json<Manifest>(read_file(manifest_path_));
  }

  static std::string entry(uint16_t bit, std::initializer_list<uint16_t> words) {
    std::string bytes;
    put_number<uint16_t>(bytes, bit);
    put_number<uint64_t>(bytes, words.size() * 2);
    for (const uint16_t word : words) put_number<uint16_t>(bytes, word);
    return bytes;
  }

  testing::ScratchDirectory directory_;
  Path manifest_path_ = directory_ / "index/index_manifest.json";
  Path bitmaps_path_ = directory_ / "index/sdr.idx";
};

TEST_F(SdrFiles, AreWrittenInTheirExactForm) {
  save(SdrIndex());
  EXPECT_EQ(read_file(manifest_path_), R"({"next_doc_id":0,"id_map":{}})");
  EXPECT_EQ(read_file(bitmaps_path_), "");

  save(load_a_and_b(R"({"next_doc_id":70000,"id_map":{"a":65539,"b":5}})"));
  // The cookie, the count of containers, their keys and sizes less one, their offsets, their values.
  EXPECT_EQ(read_file(bitmaps_path_), entry(7, {12346, 0, 2, 0, 0, 0, 1, 0, 24, 0, 26, 0, 5, 3}) +
                                          entry(65535, {12346, 0, 1, 0, 1, 0, 16, 0, 3}));
}

TEST_F(SdrFiles, KeepSoundNumbersAndIndexEveryRecordWhateverTheyHold) {
  const Manifest afresh{2, {{"a", 0}, {"b", 1}}};
  const std::pair<std::string_view, Manifest> cases[] = {
      {R"({"next_doc_id":9,"id_map":{"gone":2,"b":4}})", {10, {{"a", 9}, {"b", 4}}}},
      {R"({"next_doc_id":4294967295,"id_map":{"b":4}})", {2, {{"a", 1}, {"b", 0}}}},
      {R"({"next_doc_id":9,"id_map":{"a":4,"b":4}})", afresh},
      {R"({"next_doc_id":9,"id_map":{"a":9}})", afresh},
      {R"({"next_doc_id":9,"id_map":{"a":4)", afresh},
  };
  for (const auto& [manifest, expected] : cases) {
    const SdrIndex index = load_a_and_b(manifest);
    EXPECT_EQ(ranking_of(index.best_matches({7}, 5, everyone)), (Ranking{{1, 1.0f}, {0, 0.5f}})) << manifest;
    EXPECT_EQ(save(index), expected) << manifest;
  }
}

TEST_F(SdrFiles, ANumberSurvivesReplacementButNotRemoval) {
  SdrIndex index;
  for (const Slot slot : {0, 1, 2, 0}) index.insert_record(slot, shared({}));
  index.remove_record(std::vector<Slot>{1});
  index.insert_record(1, shared({}));
  EXPECT_EQ(save(index), (Manifest{4, {{"a", 0}, {"b", 3}, {"c", 2}}}));
}

TEST_F(SdrFiles, AFullDiskLeavesBothAsTheyWere) {
  const SdrIndex index = load_a_and_b("old");
  testing::FaultyDisk disk;
  disk.fail_call(1);
  EXPECT_NE(testing::error_of([&] { save(index); }), "(no error)");
  EXPECT_EQ(read_file(manifest_path_), "old");
  EXPECT_EQ(read_file(bitmaps_path_), "damaged");
}

}  // namespace
}  // namespace vesk
