#include "base/parallel.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace vesk {

// The machine is often shared, and the work that is split this way is bound by memory long before that many threads.
constexpr size_t kMostThreads = 8;

void in_parallel(size_t count, size_t least_per_part, const std::function<void(size_t, size_t)>& work) {
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  const size_t parts = std::clamp<size_t>(count / std::max<size_t>(least_per_part, 1), 1, threads);
  const size_t per_part = (count + parts - 1) / parts;

  std::vector<std::future<void>> others;
  for (size_t begin = per_part; begin < count; begin += per_part) {
    others.push_back(std::async(std::launch::async, work, begin, std::min(count, begin + per_part)));
  }
  // Every part ends before anything is rethrown, as the parts may refer to the caller's frame.
  std::exception_ptr failure;
  try {
    work(0, std::min(count, per_part));
  } catch (...) {
    failure = std::current_exception();
  }
  for (auto& other : others) {
    try {
      other.get();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vesk
