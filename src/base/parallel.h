#pragma once

#include <cstddef>
#include <functional>

namespace vesk {

// Runs work(begin, end) over consecutive parts of [0, count) on several threads, the caller's among them, and returns
// when all are done. A part has at least `least_per_part` items, so that a small count runs on the caller's thread
// alone. The parts must not write to anything they share. The first exception of a part is rethrown.
void in_parallel(size_t count, size_t least_per_part, const std::function<void(size_t begin, size_t end)>& work);

}  // namespace vesk
