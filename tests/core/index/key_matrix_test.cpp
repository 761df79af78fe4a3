#include "index/key_matrix.h"

#include <gtest/gtest.h>

#include <random>

namespace vesk {
namespace {

IndexKeys random_keys(std::mt19937& random, size_t one_in) {
  IndexKeys keys;
  for (size_t key = 0; key < kKeyCount; ++key) {
    if (random() % one_in == 0) keys.push_back(static_cast<IndexKey>(key));
  }
  return keys;
}

TEST(KeyMatrix, CountsWhatComparingOneByOneCounts) {
  std::mt19937 random(1);
  std::vector<IndexKeys> sets{{}, random_keys(random, 1)};
  while (sets.size() < KeyMatrix::kCapacity + 3) sets.push_back(random_keys(random, 2 + sets.size() * sets.size() / 4));

  KeyMatrix matrix;
  for (const auto batch : {std::span(sets).first(KeyMatrix::kCapacity), std::span(sets).last(3)}) {
    for (const IndexKeys& keys : batch) matrix.add(keys);
    for (const IndexKeys& probe : sets) {
      const KeySet plain(probe);
      KeyMatrix::Counts expected{};
      for (size_t i = 0; i < batch.size(); ++i) expected[i] = plain.count_shared(batch[i]);
      ASSERT_EQ(matrix.count_shared(probe), expected);
    }
    matrix.clear();
  }
}

}  // namespace
}  // namespace vesk
