#pragma once

// The one formatter. Both builds write the same bytes, whatever the host's locale, by the Windows rules:
// `%s` takes text as wide as the format and `%S` text of the other width (`%hs` is always 8-bit and `%ls`
// always wide), `l` marks a 32-bit number and `ll` or `I64` a 64-bit one. There is no length limit.
//
// The conversions are d i u o x X c C s S p f F e E g G; any other ends the text. Numbers are rounded from
// their exact binary value, a true half to the even digit, and have at most kMaxPrecision decimals. Values
// that are not finite read "inf", "-inf" and "nan". Everything here can throw std::bad_alloc.

#include <cstdarg>
#include <optional>
#include <span>

#include "foundation/text/wide.h"

namespace tervane {

/// More decimals than any double has.
inline constexpr int kMaxPrecision = 1100;

std::string formatText(const char* format, ...);
WideString formatText(const WideChar* format, ...);
std::string vformatText(const char* format, va_list arguments);
WideString vformatText(const WideChar* format, va_list arguments);

struct LimitedText {
  WideString text;
  bool isWhole = false;  ///< False if the text was cut, or the format is malformed.
};

/// For a caller's own format, whose widths can be anything: stops after `limit` characters.
LimitedText vformatAtMost(size_t limit, const WideChar* format, va_list arguments);

/// Returns the length of the text, which is not terminated; empty if it does not fit or the format is
/// malformed. Allocates only to convert wide arguments.
std::optional<size_t> vformatInto(std::span<char> buffer, const char* format, va_list arguments);

/// The fast paths for writers of many numbers: the same text as "%.*f" and "%lld".
void appendFixed(std::string& out, double value, int decimals);
void appendInteger(std::string& out, int64_t value);

/// Drops the zeros that end the decimals of a number written with a point, and then a bare point. Texts
/// without a point, such as integers and "inf", stay as they are.
template <class Char>
void dropTrailingZeros(std::basic_string<Char>& number) {
  if (number.find('.') == std::basic_string<Char>::npos) return;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.ends_with('.')) number.pop_back();
}

}  // namespace tervane
