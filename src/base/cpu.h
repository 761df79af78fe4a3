#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#if defined(__SANITIZE_THREAD__)
#define VESK_THREAD_SANITIZER
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VESK_THREAD_SANITIZER
#endif
#endif

// Compiles a function once for each width of vector and lets the loader pick the one that the processor can run.
// The loader picks before the thread sanitizer is ready for it, so that build has only the plain form. So has a clang
// build: clang leaves out the inline functions that only a clone calls, and the link fails.
// Put it on functions that are local to their file.
#if defined(__x86_64__) && defined(__gnu_linux__) && !defined(VESK_THREAD_SANITIZER) && !defined(__clang__)
#define VESK_FOR_EACH_CPU __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VESK_FOR_EACH_CPU
#endif

namespace vesk {

// Asks for the start of a list that is about to be read. The processor follows a longer one by itself.
template <class T>
[[gnu::always_inline]] inline void prefetch(std::span<const T> list, size_t most_bytes = 384) {
  constexpr size_t kLineBytes = 64;
  const size_t size = std::min(list.size_bytes(), most_bytes);
  for (size_t offset = 0; offset < size; offset += kLineBytes) {
    __builtin_prefetch(reinterpret_cast<const char*>(list.data()) + offset);
  }
}

// A hint for a large buffer that is yet to be filled: huge pages are much cheaper to fault in and to read at random.
void prefer_huge_pages(void* buffer, size_t size);

}  // namespace vesk
