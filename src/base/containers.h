#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

using Strings = std::vector<std::string>;

// Ordered containers, for everything that is written out or shown. They are searched by string_view without a copy.
template <class Value>
using SortedMap = std::map<std::string, Value, std::less<>>;
using StringMap = SortedMap<std::string>;
using Counts = SortedMap<uint64_t>;
using StringSet = std::set<std::string, std::less<>>;

template <class Range, class Value>
bool contains(const Range& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

// The value under a key, or null.
template <class Map, class Key>
auto* find_value(Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// Sets every key of `changes`, and keeps the other keys.
inline void write_over(StringMap& map, const StringMap& changes) {
  for (const auto& [key, value] : changes) map.insert_or_assign(key, value);
}

// Appends a value unless the list already holds it.
template <class T, class Value>
void append_unique(std::vector<T>& list, const Value& value) {
  if (!contains(list, value)) list.emplace_back(value);
}

template <class T>
void sort_unique(std::vector<T>& list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

template <class T, class Range>
void append_all(std::vector<T>& list, const Range& more) {
  list.insert(list.end(), std::begin(more), std::end(more));
}

// How many values two ranges share. Both must be sorted and distinct.
template <class Range>
size_t count_common(const Range& a, const Range& b) {
  size_t common = 0;
  for (auto in_a = std::begin(a), in_b = std::begin(b); in_a != std::end(a) && in_b != std::end(b);) {
    const auto order = *in_a <=> *in_b;
    if (order == 0) ++common;
    if (order <= 0) ++in_a;
    if (order >= 0) ++in_b;
  }
  return common;
}

template <class T>
void keep_first(std::vector<T>& list, uint64_t limit) {
  if (list.size() > limit) list.erase(list.begin() + static_cast<std::ptrdiff_t>(limit), list.end());
}

template <class T>
void keep_last(std::vector<T>& list, uint64_t limit) {
  if (list.size() > limit) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(limit));
}

// Keeps the first `limit` items of the order `before`, sorted, without sorting the rest.
// The order must break every tie, or the outcome depends on the input's order.
template <class T, class Before>
void keep_best(std::vector<T>& list, uint64_t limit, Before before) {
  if (list.size() > limit) {
    std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(limit), list.end(), before);
    keep_first(list, limit);
  }
  std::sort(list.begin(), list.end(), before);
}

// Stable sort by a key, greatest first. The key may be a member pointer or a function, and may give a tuple.
template <class T, class Key>
void sort_descending(std::vector<T>& list, Key key) {
  std::stable_sort(list.begin(), list.end(),
                   [&](const T& a, const T& b) { return std::invoke(key, b) < std::invoke(key, a); });
}

}  // namespace vesk
