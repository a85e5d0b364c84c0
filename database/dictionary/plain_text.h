#pragma once

// Small text routines that the database's layers share. Nothing here throws.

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

/// Fills a field with `src`, of which at most `srcMax` characters count if that is above 0, and zeros.
/// Without `terminate` the text may take up the whole field.
void zb_copy_fixed_text(char* dest, int destSize, const char* src, int srcMax, bool terminate);

/// Replace trailing blanks by zeros: those before the terminator, or those of a field of `len` bytes.
void zb_trim_trailing(char* text);
void zb_trim_trailing_n(char* text, int len);

}  // namespace tervane::db
