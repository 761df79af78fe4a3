#include "index/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "base/containers.h"

namespace vesk {
namespace {

TEST(KeySet, CountsTheIntersectionOfListsOfEveryDensity) {
  std::mt19937 random(3);
  const auto draw = [&](size_t count) {
    IndexKeys keys{0, 65535};
    for (; count > 0; --count) keys.push_back(static_cast<IndexKey>(random()));
    sort_unique(keys);
    return keys;
  };

  const IndexKeys query = draw(40'000);
  const KeySet set(query);
  for (const size_t count : {0, 14, 15, 200, 1000, 1700, 5000, 1'000'000}) {
    const IndexKeys keys = draw(count);
    IndexKeys shared;
    std::ranges::set_intersection(query, keys, std::back_inserter(shared));
    EXPECT_EQ(set.count_shared(keys), shared.size()) << count;
  }
}

}  // namespace
}  // namespace vesk
