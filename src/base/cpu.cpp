#include "base/cpu.h"

#include <sys/mman.h>

#include <memory>

namespace vesk {

void prefer_huge_pages([[maybe_unused]] void* buffer, [[maybe_unused]] size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr size_t kHugePage = size_t{2} << 20;
  if (std::align(kHugePage, kHugePage, buffer, size)) madvise(buffer, size - size % kHugePage, MADV_HUGEPAGE);
#endif
}

}  // namespace vesk
