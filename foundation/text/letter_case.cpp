#include "foundation/text/letter_case.h"

#include <algorithm>
#include <type_traits>

#include "platform/kernel.h"

namespace tervane {
namespace {

template <class Char>
int compareFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  using Code = std::make_unsigned_t<Char>;
  for (size_t i = 0, shared = std::min(a.size(), b.size()); i < shared; ++i) {
    const Code left = toAsciiLower(a[i]);
    const Code right = toAsciiLower(b[i]);
    if (left != right) return left < right ? -1 : 1;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace

int compareIgnoringAsciiCase(std::string_view a, std::string_view b) { return compareFolded(a, b); }

int compareIgnoringAsciiCase(WideView a, WideView b) { return compareFolded(a, b); }

int collateIgnoringCase(WideView a, WideView b) {
  if (a == b) return 0;
  // The system refuses the null pointer that an empty view may hold.
  const auto start = [](WideView text) { return text.empty() ? WIDE("") : text.data(); };
  const int order = CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, start(a),
                                   static_cast<int>(a.size()), start(b), static_cast<int>(b.size()));
  return order != 0 ? order - CSTR_EQUAL : compareFolded(a, b);
}

WideChar toUpper(WideChar c) {
  if (c < 0x80) return toAsciiUpper(c);
  CharUpperBuffW(&c, 1);
  return c;
}

void makeUpper(std::span<WideChar> text) {
  if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
}

void makeLower(std::span<WideChar> text) {
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
}

WideString toUpper(WideView text) {
  WideString upper(text);
  makeUpper(upper);
  return upper;
}

}  // namespace tervane
