#pragma once

// Zero-terminated texts in blocks of the library's heap, as records own them and callers receive them.
// Nothing here throws: exhausted memory gives null.

#include "foundation/memory/allocator.h"
#include "foundation/text/wide.h"

namespace tervane {

template <class Char>
Block<Char> copyToBlock(std::basic_string_view<Char> text) {
  Block<Char> block(allocateArray<Char>(text.size() + 1));
  copyTerminated(block.get(), std::ssize(text) + 1, text);
  return block;
}

/// The text is empty for an unknown code page.
inline Block<WideChar> copyToWideBlock(std::string_view text, uint32_t codePage) {
  Block<WideChar> block(allocateArray<WideChar>(text.size() + 1));
  copyAsWide(block.get(), std::ssize(text) + 1, text, codePage);
  return block;
}

}  // namespace tervane
