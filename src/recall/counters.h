#pragma once

#include <atomic>
#include <cstdint>

namespace vesk {

// How many calls of one kind were answered, and how many of them with nothing. Any thread may use it.
struct AnswerCounter {
  std::atomic<uint64_t> total = 0;
  std::atomic<uint64_t> empty = 0;

  // Hands the answer on.
  template <class Answer>
  Answer count(Answer answer) {
    ++total;
    if (answer.empty()) ++empty;
    return answer;
  }

  void reset() { total = empty = 0; }
};

}  // namespace vesk
