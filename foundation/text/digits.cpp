#include "foundation/text/digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/text/letter_case.h"
#include "foundation/text/parse.h"

namespace tervane {
namespace {

constexpr int kDefaultPrecision = 6;
constexpr int kSmallestPlainExponent = -4;

// As far as doubles still hold every half between two integers.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

Digits::Digits(uint64_t value, int base) { end_ = std::to_chars(text_, std::end(text_), value, base).ptr; }

Digits::Digits(double magnitude, char style, int precision, bool alternate) {
  if (!std::isfinite(magnitude)) {
    end_ = std::copy_n(std::isnan(magnitude) ? "nan" : "inf", 3, text_);
    return;
  }
  precision = precision < 0 ? kDefaultPrecision : std::min(precision, kMaxPrecision);
  switch (style) {
    case 'f': writeFixed(magnitude, precision); break;
    case 'e': writeScientific(magnitude, precision); break;
    default: writeGeneral(magnitude, std::max(precision, 1), alternate); break;
  }
  if (alternate) insertMissingPoint();
}

void Digits::makeUpper() { std::transform(text_, end_, text_, toAsciiUpper<char>); }

// Splitting off the fraction is exact, and scaling it rounds once. That rounding can bring the product onto a
// half, but never across one, so every other product decides the last digit correctly.
bool Digits::tryFixedQuickly(double magnitude, int decimals) {
  if (decimals >= std::ssize(kPowersOfTen) || magnitude >= 1e18) return false;
  auto whole = static_cast<int64_t>(magnitude);
  const double scaled = (magnitude - static_cast<double>(whole)) * kPowersOfTen[decimals];
  auto fraction = static_cast<int64_t>(scaled);
  const double rest = scaled - static_cast<double>(fraction);
  if (rest == 0.5) return false;

  const auto one = static_cast<int64_t>(kPowersOfTen[decimals]);
  fraction += rest > 0.5;
  if (fraction == one) {
    fraction = 0;
    ++whole;
  }
  end_ = std::to_chars(text_, std::end(text_), whole).ptr;
  if (decimals > 0) {
    // The leading 1 keeps the fraction's zeros, and its place goes to the point.
    char* point = end_;
    end_ = std::to_chars(point, std::end(text_), one + fraction).ptr;
    *point = '.';
  }
  return true;
}

void Digits::writeFixed(double magnitude, int decimals) {
  if (tryFixedQuickly(magnitude, decimals)) return;
  end_ = std::to_chars(text_, std::end(text_), magnitude, std::chars_format::fixed, decimals).ptr;
}

void Digits::writeScientific(double magnitude, int decimals) {
  end_ = std::to_chars(text_, std::end(text_), magnitude, std::chars_format::scientific, decimals).ptr;
}

void Digits::writeGeneral(double magnitude, int significantDigits, bool keepZeros) {
  if (!keepZeros) {
    end_ =
        std::to_chars(text_, std::end(text_), magnitude, std::chars_format::general, significantDigits).ptr;
    return;
  }
  writeScientific(magnitude, significantDigits - 1);
  const int exponent = parseInt32(view().substr(view().find('e') + 1)).value;
  if (exponent >= kSmallestPlainExponent && exponent < significantDigits)
    writeFixed(magnitude, significantDigits - 1 - exponent);
}

void Digits::insertMissingPoint() {
  if (view().find('.') != std::string_view::npos) return;
  char* exponent = std::find(text_, end_, 'e');
  std::copy_backward(exponent, end_, end_ + 1);
  *exponent = '.';
  ++end_;
}

}  // namespace tervane
