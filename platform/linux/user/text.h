#pragma once

#include <string>
#include <string_view>

#include "platform/linux/types.h"

namespace tervane::platform {

/// Well-formed UTF-8 whatever the input: zeros, lone surrogates and non-characters become U+FFFD.
std::string printableUtf8(std::u16string_view text);

std::u16string fromSystemCodePage(std::string_view text);

/// Copies what fits, terminates it and returns its length.
inline int copyOut(std::u16string_view text, WCHAR* buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  const size_t length = text.copy(buffer, static_cast<size_t>(size) - 1);
  buffer[length] = 0;
  return static_cast<int>(length);
}

/// Whether a name is really a number made by MAKEINTRESOURCEW; null counts as one.
inline bool isResourceNumber(const WCHAR* name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }

}  // namespace tervane::platform
