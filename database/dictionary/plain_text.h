#pragma once

// Small text routines that the database's layers share. Nothing here throws.

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace tervane::db {

/// A blank or a control character.
template <class Char>
constexpr bool isBlank(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c) <= ' ';
}

template <class Char>
constexpr std::basic_string_view<Char> withoutTrailingBlanks(std::basic_string_view<Char> text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

template <class Char>
constexpr Char upperAscii(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

/// Negative, 0 or positive. Letters compare as lower case, so that '_' comes before them.
constexpr int compareIgnoringCase(std::string_view a, std::string_view b) {
  const auto folded = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (const int difference = folded(a[i]) - folded(b[i])) return difference;
  return (a.size() > b.size()) - (a.size() < b.size());
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compareIgnoringCase(a, b) == 0;
}

/// Fills a field with `src`, of which at most `srcMax` characters count if that is above 0, and zeros.
/// Without `terminate` the text may take up the whole field.
void zb_copy_fixed_text(char* dest, int destSize, const char* src, int srcMax, bool terminate);

/// Replace trailing blanks by zeros: those before the terminator, or those of a field of `len` bytes.
void zb_trim_trailing(char* text);
void zb_trim_trailing_n(char* text, int len);

}  // namespace tervane::db
