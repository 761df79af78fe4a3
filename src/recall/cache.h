#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/guarded.h"
#include "base/text.h"
#include "base/time.h"
#include "recall/query.h"
#include "record/namespaces.h"
#include "table/generation.h"

namespace vesk {

// Everything that decides a recall's result. Neither the query's letter case and surrounding white space nor the
// order of the namespaces counts.
class RecallKey {
 public:
  // `size` is the number of hits, or the token budget of a text.
  RecallKey(const RecallQuery& query, const Namespaces& namespaces, uint64_t size)
      : size_(size),
        min_strength_(query.min_strength),
        expand_connections_(query.expand_connections),
        text_(trim(to_lower(query.text))),
        namespaces_(namespaces.names) {
    sort_unique(namespaces_);
  }

  bool operator==(const RecallKey&) const = default;

 private:
  uint64_t size_;
  float min_strength_;
  bool expand_connections_;
  std::string text_;
  Strings namespaces_;
};

// The results of the latest recalls, each for five minutes or until the generation advances. Any thread may use it,
// and its lock is a leaf.
template <class Result>
class RecallCache {
 public:
  explicit RecallCache(const Generation& generation) : generation_(generation) {}

  // `recall` runs without the lock, so two threads that miss the same key both run it.
  template <class Recall>
  Result find_or(RecallKey key, Recall recall) {
    // Read first: a change during the recall must outdate its result.
    const uint64_t generation = generation_.current();
    if (const auto cached = find(key)) return *cached;

    const auto result = std::make_shared<const Result>(recall());
    insert({std::move(key), result, generation, monotonic_time()});
    return *result;
  }

 private:
  static constexpr std::chrono::seconds kTimeToLive{300};
  static constexpr size_t kCapacity = 50;

  struct Entry {
    RecallKey key;
    std::shared_ptr<const Result> result;
    uint64_t generation;
    std::chrono::nanoseconds inserted_at;
  };

  bool is_fresh(const Entry& entry, std::chrono::nanoseconds now) const {
    return entry.generation == generation_.current() && now - entry.inserted_at < kTimeToLive;
  }

  std::shared_ptr<const Result> find(const RecallKey& key) const {
    const auto entries = entries_.read();
    const auto entry = std::ranges::find(*entries, key, &Entry::key);
    return entry != entries->end() && is_fresh(*entry, monotonic_time()) ? entry->result : nullptr;
  }

  void insert(Entry entry) {
    const auto now = entry.inserted_at;
    if (!is_fresh(entry, now)) return;
    // A result holds copies of many records. Those that leave are freed once the lock is let go, since freeing what
    // other threads allocated waits for their allocators.
    std::vector<Entry> leaving;
    const auto entries = entries_.write();
    for (Entry& old : *entries) {
      if (old.key == entry.key || !is_fresh(old, now)) leaving.push_back(std::move(old));
    }
    std::erase_if(*entries, [](const Entry& old) { return old.result == nullptr; });  // Moved out above.
    if (entries->size() == kCapacity) {
      leaving.push_back(std::move(entries->front()));
      entries->erase(entries->begin());
    }
    entries->push_back(std::move(entry));
  }

  const Generation& generation_;
  Guarded<std::vector<Entry>> entries_;  // Oldest first.
};

}  // namespace vesk
