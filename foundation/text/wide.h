#pragma once

// Text inside the library: standard strings of both widths, and the conversions between them. Functions
// that return a string throw std::bad_alloc, so their exported callers need a guard.

#include <cstdint>
#include <string>
#include <string_view>

#include "tervane/foundation/wide_char.h"

namespace tervane {

using WideString = std::basic_string<WideChar>;
using WideView = std::basic_string_view<WideChar>;

inline constexpr uint32_t kCodePageSystem = 0;
inline constexpr uint32_t kCodePageWestern = 1252;
inline constexpr uint32_t kCodePageUtf8 = 65001;

/// A caller's text as a view; null reads as empty.
template <class Char>
constexpr std::basic_string_view<Char> viewOf(const Char* text) {
  return text != nullptr ? std::basic_string_view<Char>(text) : std::basic_string_view<Char>();
}

/// The first `limit` characters of a caller's text, or all if it is shorter. Reads nothing behind them.
template <class Char>
constexpr std::basic_string_view<Char> viewOfAtMost(const Char* text, size_t limit) {
  size_t length = 0;
  while (text != nullptr && length < limit && text[length] != Char{}) ++length;
  return {text, length};
}

/// The text in a field of `size` characters that need not hold a terminator.
template <class Char>
constexpr std::basic_string_view<Char> viewOfField(const Char* field, size_t size) {
  const std::basic_string_view<Char> whole(field, size);
  return whole.substr(0, whole.find(Char{}));
}

/// A character beyond U+FFFF takes two units of wide text: a leading surrogate, then a trailing one. Each
/// holds ten bits of the character's offset from the first of them.
inline constexpr char32_t kFirstSupplementary = 0x10000;
inline constexpr uint32_t kLeadingSurrogate = 0xD800, kTrailingSurrogate = 0xDC00, kSurrogateBits = 10;
constexpr bool isLeadingSurrogate(uint32_t unit) {
  return unit >> kSurrogateBits == kLeadingSurrogate >> kSurrogateBits;
}
constexpr bool isTrailingSurrogate(uint32_t unit) {
  return unit >> kSurrogateBits == kTrailingSurrogate >> kSurrogateBits;
}

/// The first `most` units of `text`, or all if it is shorter, less a leading surrogate whose partner
/// would be cut off.
constexpr WideView wholeCharactersOf(WideView text, size_t most) {
  if (text.size() <= most) return text;
  return text.substr(0, most > 0 && isLeadingSurrogate(text[most - 1]) ? most - 1 : most);
}

/// Copies as much of `text` as fits into a buffer of `size` characters and terminates it; the two may
/// overlap. Returns the number of characters copied. A null buffer or a size below 1 receives nothing.
template <class Char>
int32_t copyTerminated(Char* buffer, int64_t size, std::type_identity_t<std::basic_string_view<Char>> text) {
  if (buffer == nullptr || size < 1) return 0;
  text = text.substr(0, static_cast<size_t>(size - 1));
  std::char_traits<Char>::move(buffer, text.data(), text.size());
  buffer[text.size()] = Char{};
  return static_cast<int32_t>(text.size());
}

/// Both are empty for an unknown code page. Characters without a counterpart are replaced, not dropped.
WideString toWide(std::string_view text, uint32_t codePage);
std::string toNarrow(WideView text, uint32_t codePage);

/// The same without the heap. Each fills a buffer of `size` units with as many whole characters as fit and a
/// terminator, and returns their length. A null buffer or a size below 1 receives nothing. Wide text never
/// has more units than its 8-bit form has bytes.
int32_t copyAsWide(WideChar* buffer, int64_t size, std::string_view text, uint32_t codePage);
int32_t copyAsNarrow(char* buffer, int64_t size, WideView text, uint32_t codePage);

/// The length of toNarrow(), without making it.
int32_t narrowLength(WideView text, uint32_t codePage);

}  // namespace tervane
