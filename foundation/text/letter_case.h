#pragma once

// Letter case and the order of texts.

#include <span>

#include "foundation/text/wide.h"

namespace tervane {

template <class Char>
constexpr bool isAsciiDigit(Char c) {
  return c >= '0' && c <= '9';
}

template <class Char>
constexpr Char toAsciiLower(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <class Char>
constexpr Char toAsciiUpper(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <class Char>
constexpr bool isAsciiLetter(Char c) {
  return toAsciiLower(c) >= 'a' && toAsciiLower(c) <= 'z';
}

/// The order of `_stricmp` and `_wcsicmp`: by unsigned code, with A to Z read as a to z. Gives -1, 0 or 1.
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);
int compareIgnoringAsciiCase(WideView a, WideView b);

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compareIgnoringAsciiCase(a, b) == 0;
}

inline bool equalIgnoringAsciiCase(WideView a, WideView b) {
  return a.size() == b.size() && compareIgnoringAsciiCase(a, b) == 0;
}

/// The order of a dictionary in the system's language, blind to case in any script. Gives -1, 0 or 1.
int collateIgnoringCase(WideView a, WideView b);

/// The system's case mappings, for any script. They go unit by unit, so a text keeps its length.
WideChar toUpper(WideChar c);
void makeUpper(std::span<WideChar> text);
void makeLower(std::span<WideChar> text);

/// Can throw std::bad_alloc.
WideString toUpper(WideView text);

}  // namespace tervane
