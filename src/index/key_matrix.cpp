#include "index/key_matrix.h"

#include <bit>

namespace vesk {
namespace {

using Row = KeyMatrix::Row;

// One binary counter for each column. Row n holds the bit worth 2^n of all of them.
using Counters = std::array<Row, std::bit_width(kKeyCount)>;

// Adds the rows of 2^(Digit + 1) keys to the counters' digits up to `Digit`, and returns what is carried beyond.
template <size_t Digit>
[[gnu::always_inline]] inline Row add_rows(Counters& counters, const Row* rows, const IndexKey* keys) {
  Row a;
  Row b;
  if constexpr (Digit == 0) {
    a = rows[keys[0]];
    b = rows[keys[1]];
  } else {
    a = add_rows<Digit - 1>(counters, rows, keys);
    b = add_rows<Digit - 1>(counters, rows, keys + (1 << Digit));
  }
  const Row carry = (a & b) | ((a ^ b) & counters[Digit]);
  counters[Digit] ^= a ^ b;
  return carry;
}

[[gnu::always_inline]] inline void add_at(Counters& counters, size_t digit, Row carry) {
#pragma GCC unroll 17
  for (; digit < counters.size(); ++digit) {
    const Row next = counters[digit] & carry;
    counters[digit] ^= carry;
    carry = next;
  }
}

// Summing a batch of rows before carrying into the high digits costs little more than one step for each row.
VESK_FOR_EACH_CPU Counters sum_rows(const Row* rows, std::span<const IndexKey> keys) {
  constexpr size_t kBatchDigits = 5;
  constexpr size_t kBatch = 1 << kBatchDigits;
  Counters counters{};
  for (; keys.size() >= kBatch; keys = keys.subspan(kBatch)) {
    add_at(counters, kBatchDigits, add_rows<kBatchDigits - 1>(counters, rows, keys.data()));
  }
  for (const IndexKey key : keys) add_at(counters, 0, rows[key]);
  return counters;
}

}  // namespace

void KeyMatrix::add(std::span<const IndexKey> keys) {
  Row column{};
  column[size() / 64] = uint64_t{1} << (size() % 64);
  for (const IndexKey key : keys) rows_[key] |= column;
  sets_.push_back(keys);
}

void KeyMatrix::clear() {
  for (const auto keys : sets_) {
    for (const IndexKey key : keys) rows_[key] = Row{};
  }
  sets_.clear();
}

KeyMatrix::Counts KeyMatrix::count_shared(std::span<const IndexKey> keys) const {
  const Counters counters = sum_rows(rows_.data(), keys);
  Counts counts{};
  for (size_t digit = 0; digit < counters.size(); ++digit) {
    for (size_t word = 0; word < kCapacity / 64; ++word) {
      for (uint64_t bits = counters[digit][word]; bits != 0; bits &= bits - 1) {
        counts[word * 64 + std::countr_zero(bits)] |= 1u << digit;
      }
    }
  }
  return counts;
}

}  // namespace vesk
