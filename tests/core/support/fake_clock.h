#pragma once

#include "base/seam.h"
#include "base/time.h"

namespace vesk::testing {

// While it lives, both clocks stand still until they are advanced.
class FakeClock : public Clock {
 public:
  explicit FakeClock(std::chrono::nanoseconds since_epoch = std::chrono::seconds(1'700'000'000)) : now_(since_epoch) {}

  void advance(std::chrono::nanoseconds step) { now_ += step; }

  std::chrono::nanoseconds wall() override { return now_; }
  std::chrono::nanoseconds monotonic() override { return now_; }

 private:
  std::chrono::nanoseconds now_;
  Seam<Clock> seam_{*this};
};

}  // namespace vesk::testing
