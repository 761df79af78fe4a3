#pragma once

#include <cstddef>
#include <functional>

namespace vesk {

// Runs `mine` on the caller's thread and `other` beside it on a spare thread, if one of a small pool that the process
// keeps is idle; otherwise `other` runs on the caller's thread after `mine`. Returns when both are done, and then
// rethrows the first exception of either, `mine` first.
//
// Nothing waits for a thread to start, so a call costs little more than the two alone, and callers on many threads
// at once take no more than the pool has to spare. `other` may run under locks that the caller holds: it must take
// none that the caller could be waiting for, and both must only read what they share.
//
// With `leave_idle`, `other` takes a spare thread only when that many more stay idle. Work that merely goes faster
// beside the caller asks for that, so that while many calls run it leaves the threads to those that need them.
void side_by_side(const std::function<void()>& mine, const std::function<void()>& other, size_t leave_idle = 0);

}  // namespace vesk
