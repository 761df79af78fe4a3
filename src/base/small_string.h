#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace vesk {

// An immutable string of half the size of std::string, which holds up to 15 bytes without allocating. A memory holds
// millions of links, and each has an id and a type of about that length.
class SmallString {
 public:
  SmallString() = default;
  explicit SmallString(std::string_view text) {
    if (text.size() <= kInlineCapacity) {
      text.copy(storage_.bytes, text.size());
      storage_.size = static_cast<uint8_t>(text.size());
      return;
    }
    char* block = new char[sizeof(size_t) + text.size()];
    const size_t size = text.size();
    std::memcpy(block, &size, sizeof size);
    text.copy(block + sizeof size, size);
    std::memcpy(storage_.bytes, &block, sizeof block);
    storage_.size = kOnHeap;
  }

  SmallString(const SmallString& other) : SmallString(other.view()) {}
  SmallString(SmallString&& other) noexcept : storage_(std::exchange(other.storage_, {})) {}
  SmallString& operator=(SmallString other) noexcept {
    std::swap(storage_, other.storage_);
    return *this;
  }
  ~SmallString() {
    if (storage_.size == kOnHeap) delete[] heap_block();
  }

  std::string_view view() const {
    if (storage_.size != kOnHeap) return {storage_.bytes, storage_.size};
    size_t size = 0;
    std::memcpy(&size, heap_block(), sizeof size);
    return {heap_block() + sizeof size, size};
  }

  bool operator==(const SmallString& other) const { return view() == other.view(); }

 private:
  static constexpr size_t kInlineCapacity = 15;
  static constexpr uint8_t kOnHeap = 0xff;

  // The bytes are the text, or the address of a block that holds its length and then the text.
  struct Storage {
    char bytes[kInlineCapacity] = {};
    uint8_t size = 0;
  };

  char* heap_block() const {
    char* block = nullptr;
    std::memcpy(&block, storage_.bytes, sizeof block);
    return block;
  }

  Storage storage_;
};

}  // namespace vesk
