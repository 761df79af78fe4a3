#pragma once

#include <functional>

namespace vesk {

// Runs `mine` on the caller's thread and `other` beside it on a spare thread, if one of a small pool that the process
// keeps is idle; otherwise `other` runs on the caller's thread after `mine`. Returns when both are done, and then
// rethrows the first exception of either, `mine` first.
//
// Nothing waits for a thread to start, so a call costs little more than the two alone, and callers on many threads
// at once take no more than the pool has to spare. `other` may run under locks that the caller holds: it must take
// none that the caller could be waiting for, and both must only read what they share.
void side_by_side(const std::function<void()>& mine, const std::function<void()>& other);

}  // namespace vesk
