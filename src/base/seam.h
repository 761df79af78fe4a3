#pragma once

#include <atomic>

namespace vesk {

// The process-wide instance of an interface to the operating system. `System` itself makes the real calls; a test
// derives from it and stands in for it while a Seam<System> lives.
template <class System>
class Seam {
 public:
  static System& get() {
    static System real;
    System* stand_in = stand_in_.load(std::memory_order_acquire);
    return stand_in ? *stand_in : real;
  }

  explicit Seam(System& stand_in) : previous_(stand_in_.exchange(&stand_in)) {}
  ~Seam() { stand_in_.store(previous_); }
  Seam(const Seam&) = delete;
  Seam& operator=(const Seam&) = delete;

 private:
  static inline std::atomic<System*> stand_in_{nullptr};
  System* previous_;
};

}  // namespace vesk
