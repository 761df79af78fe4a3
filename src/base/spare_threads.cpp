#include "base/spare_threads.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace vesk {
namespace {

// One call's `other`, for as long as the call waits for it.
struct Errand {
  const std::function<void()>& work;
  std::exception_ptr failure;
  std::binary_semaphore done{0};

  void run() noexcept {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done.release();
  }
};

class SpareThreads {
 public:
  explicit SpareThreads(size_t count) {
    for (size_t i = 0; i < count; ++i) threads_.emplace_back([this](std::stop_token stop) { serve(stop); });
  }

  ~SpareThreads() {
    for (std::jthread& thread : threads_) thread.request_stop();
    {
      const std::scoped_lock lock(mutex_);
      wake_.notify_all();
    }
  }

  SpareThreads(const SpareThreads&) = delete;
  SpareThreads& operator=(const SpareThreads&) = delete;

  // False unless more than `leave_idle` threads are neither busy nor already promised to an errand.
  bool try_hand_over(Errand& errand, size_t leave_idle) {
    const std::scoped_lock lock(mutex_);
    if (idle_ <= errands_.size() + leave_idle) return false;
    errands_.push_back(&errand);
    wake_.notify_one();
    return true;
  }

 private:
  void serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (true) {
      ++idle_;
      wake_.wait(lock, [&] { return stop.stop_requested() || !errands_.empty(); });
      --idle_;
      if (stop.stop_requested()) return;
      Errand* const errand = errands_.front();
      errands_.pop_front();
      lock.unlock();
      errand->run();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Errand*> errands_;
  size_t idle_ = 0;
  std::vector<std::jthread> threads_;  // Last, so that they stop before the rest goes.
};

// A few threads serve the callers of many: work split this finely is soon bound by memory, and the machine is often
// shared.
constexpr size_t kMostSpareThreads = 4;

std::atomic<SpareThreads*> pool = nullptr;

// A child of fork() has none of its parent's threads. It leaves the parent's pool alone, whose lock another thread
// may have held at the fork, and starts a pool of its own when it needs one.
void forget_pool_in_child() { pool.store(nullptr); }

SpareThreads& spare_threads() {
  static const bool registered = pthread_atfork(nullptr, nullptr, forget_pool_in_child) == 0;
  (void)registered;
  SpareThreads* existing = pool.load();
  if (existing) return *existing;
  // No lock, which a fork could leave taken: of two callers that start a pool at once, one keeps its own. The pool
  // lives as long as the process, so that no caller can find it gone.
  const size_t count = std::min<size_t>(std::thread::hardware_concurrency() / 2, kMostSpareThreads);
  auto created = std::make_unique<SpareThreads>(count);
  if (pool.compare_exchange_strong(existing, created.get())) return *created.release();
  return *existing;
}

}  // namespace

void side_by_side(const std::function<void()>& mine, const std::function<void()>& other, size_t leave_idle) {
  Errand errand{other};
  const bool handed_over = spare_threads().try_hand_over(errand, leave_idle);
  std::exception_ptr failure;
  try {
    mine();
  } catch (...) {
    failure = std::current_exception();
  }
  if (handed_over) {
    errand.done.acquire();
  } else {
    errand.run();
  }
  if (!failure) failure = errand.failure;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vesk
