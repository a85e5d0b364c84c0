#pragma once

// Zero-terminated texts in blocks of the library's heap, as records own them and callers receive them.
// Nothing here throws: exhausted memory gives null.

#include <functional>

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

/// A text about to be appended to a block that may move first, and that the text may itself lie in.
template <class Char>
class AppendedText {
 public:
  using View = std::basic_string_view<Char>;

  AppendedText(View text, const Char* block, size_t blockSize)
      : text_(text),
        isInside_(!std::less<>()(text.data(), block) && std::less<>()(text.data(), block + blockSize)),
        offset_(isInside_ ? text.data() - block : 0) {}

  /// Writes the text and a terminator at `position` of the block, wherever that is now.
  void writeTo(Char* block, size_t position) const {
    copyTerminated(block + position, std::ssize(text_) + 1,
                   isInside_ ? View(block + offset_, text_.size()) : text_);
  }

 private:
  View text_;
  bool isInside_;
  ptrdiff_t offset_;
};

}  // namespace tervane
