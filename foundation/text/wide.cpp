/*
 * Converts text between 8-bit code pages and wide units through the two Windows conversion calls.
 * Overloads of convert() and splitsCharacter() hide the direction, so one template serves both
 * functions that fill a buffer. Those try the whole text first and look for a shorter start only
 * if that fails, while the functions that return a string make enough room beforehand.
 */
#include "foundation/text/wide.h"

#include <algorithm>
#include <limits>

#include "platform/kernel.h"

namespace tervane {
namespace {

constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();

// The system calls take 32-bit lengths, so a longer text is cut to 2147483647 units instead of
// wrapping to a negative length.
int32_t clampedLength(int64_t length) { return static_cast<int32_t>(std::min(length, kMaxLength)); }

// Both return the length of the result, or 0 if it does not fit. Without a buffer they only measure.

int32_t convert(std::string_view text, uint32_t codePage, WideChar* out = nullptr, int32_t capacity = 0) {
  if (text.empty()) return 0;
  return MultiByteToWideChar(codePage, 0, text.data(), clampedLength(std::ssize(text)), out, capacity);
}

int32_t convert(WideView text, uint32_t codePage, char* out = nullptr, int32_t capacity = 0) {
  if (text.empty()) return 0;
  // For UTF-8 the last two arguments must be null, or the call fails.
  return WideCharToMultiByte(codePage, 0, text.data(), clampedLength(std::ssize(text)), out, capacity,
                             nullptr, nullptr);
}

bool splitsCharacter(WideView text, size_t at, uint32_t) { return isTrailingSurrogate(text[at]); }

bool splitsCharacter(std::string_view text, size_t at, uint32_t codePage) {
  return codePage == kCodePageUtf8 && (text[at] & 0xC0) == 0x80;
}

/// The longest start of `text` that converts into `capacity` units, given that the whole does not.
template <class View>
View fittingStart(View text, uint32_t codePage, int32_t capacity) {
  // The search keeps `fits` at a start that converts into the capacity and `overflows` at one that
  // does not. Ten ASCII bytes and a capacity of 4 go from (0, 10) over (0, 5), (2, 5) and (3, 5)
  // to (4, 5), so 4 bytes are kept.
  size_t fits = 0;
  size_t overflows = text.size();
  while (overflows - fits > 1) {
    const size_t middle = fits + (overflows - fits) / 2;
    (convert(text.substr(0, middle), codePage) <= capacity ? fits : overflows) = middle;
  }
  while (fits > 0 && splitsCharacter(text, fits, codePage)) --fits;
  return text.substr(0, fits);
}

template <class Char, class View>
int32_t copyConverted(Char* buffer, int64_t size, View text, uint32_t codePage) {
  if (buffer == nullptr || size < 1) return 0;
  const int32_t capacity = clampedLength(size - 1);
  int32_t length = 0;
  if (capacity > 0 && !text.empty()) {
    length = convert(text, codePage, buffer, capacity);
    // An unknown code page gives 0 as well; it fails here again and leaves an empty string.
    if (length == 0) length = convert(fittingStart(text, codePage, capacity), codePage, buffer, capacity);
  }
  buffer[length] = Char{};
  return length;
}

}  // namespace

WideString toWide(std::string_view text, uint32_t codePage) {
  // One unit per byte is room enough without measuring. The resize then trims: the two UTF-8 bytes
  // of U+00E9 make one unit.
  WideString wide(text.size(), WideChar{});
  wide.resize(convert(text, codePage, wide.data(), clampedLength(std::ssize(wide))));
  return wide;
}

std::string toNarrow(WideView text, uint32_t codePage) {
  // Measured first, because this direction can grow: U+20AC is one unit but three bytes in UTF-8.
  std::string narrow(narrowLength(text, codePage), '\0');
  convert(text, codePage, narrow.data(), clampedLength(std::ssize(narrow)));
  return narrow;
}

int32_t copyAsWide(WideChar* buffer, int64_t size, std::string_view text, uint32_t codePage) {
  return copyConverted(buffer, size, text, codePage);
}

int32_t copyAsNarrow(char* buffer, int64_t size, WideView text, uint32_t codePage) {
  return copyConverted(buffer, size, text, codePage);
}

int32_t narrowLength(WideView text, uint32_t codePage) { return convert(text, codePage); }

}  // namespace tervane
