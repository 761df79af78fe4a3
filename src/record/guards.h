#pragma once

#include <string_view>

#include "base/containers.h"

// Recognises sensitive text anywhere in a content, also inside a longer word. Nothing is blocked or redacted here.
// Both functions take time linear in the content and may be called from any thread.
namespace vesk {

struct GuardFindings {
  // In this order: "contact" for a phone number or an e-mail address, "financial" for a wallet address, and
  // "credential" for a password or an API key.
  Strings tags;
  // Whether anything but a phone number was found.
  bool matches_actionable_pattern = false;
};

GuardFindings detect_guard_tags(std::string_view content);

// Whether the text assigns a password or an API key.
bool looks_like_secret(std::string_view text);

}  // namespace vesk
