#include "foundation/text/parse.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "foundation/text/letter_case.h"

namespace tervane {
namespace {

template <class Char>
class NumberScanner {
 public:
  explicit NumberScanner(std::basic_string_view<Char> text) : text_(text) {}

  size_t position() const { return position_; }
  bool atDigit() const { return isAsciiDigit(peek()); }
  int takeDigit() { return text_[position_++] - '0'; }

  bool skip(char wanted) {
    const bool found = peek() == static_cast<Char>(wanted);
    position_ += found;
    return found;
  }

  void skipWhiteSpace() {
    while (peek() == ' ' || (peek() >= '\t' && peek() <= '\r')) ++position_;
  }

  /// Returns whether it is a minus.
  bool skipSign() { return !skip('+') && skip('-'); }

  /// Takes all the digits that follow; their value, but no more than `limit`.
  uint64_t takeDigits(uint64_t limit) {
    uint64_t value = 0;
    while (atDigit()) {
      const uint64_t digit = takeDigit();
      value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return value;
  }

  /// An "e" without digits behind it is no part of the number, and is left.
  int64_t takeExponent() {
    constexpr uint64_t kBeyondAnyText = uint64_t{1} << 40;
    NumberScanner ahead = *this;
    if (!ahead.skip('e') && !ahead.skip('E')) return 0;
    const bool negative = ahead.skipSign();
    if (!ahead.atDigit()) return 0;
    const auto magnitude = static_cast<int64_t>(ahead.takeDigits(kBeyondAnyText));
    *this = ahead;
    return negative ? -magnitude : magnitude;
  }

 private:
  Char peek() const { return position_ < text_.size() ? text_[position_] : Char{}; }

  std::basic_string_view<Char> text_;
  size_t position_ = 0;
};

/// A run of digits of any length, times a power of ten, boiled down to what decides its nearest double.
class Decimal {
 public:
  void appendDigit(int digit) {
    if (count_ == 0 && digit == 0) return;
    if (count_ < kMaxDigits) {
      text_[count_++] = static_cast<char>('0' + digit);
      return;
    }
    // Of the further digits it only matters whether they are all zero.
    if (digit != 0) text_[kMaxDigits - 1] = '1';
    ++exponent_;
  }

  void scale(int64_t powerOfTen) { exponent_ += powerOfTen; }

  template <class Real>
  Real nearest() {
    if (count_ == 0) return 0;
    text_[count_] = 'e';
    const int64_t exponent = std::clamp(exponent_, -kBeyondAnyDouble, kBeyondAnyDouble);
    const char* end = std::to_chars(text_ + count_ + 1, std::end(text_), exponent).ptr;
    Real value = 0;
    if (std::from_chars(text_, end, value).ec == std::errc()) return value;
    return count_ + exponent > 0 ? std::numeric_limits<Real>::infinity() : 0;
  }

 private:
  // A point halfway between two doubles has at most 768 digits.
  static constexpr int kMaxDigits = 800;
  static constexpr int64_t kBeyondAnyDouble = 9999;

  char text_[kMaxDigits + sizeof "e-9999"];
  int count_ = 0;
  int64_t exponent_ = 0;
};

template <class Real, class Char>
Parsed<Real> parseReal(std::basic_string_view<Char> text) {
  NumberScanner<Char> scanner(text);
  scanner.skipWhiteSpace();
  const bool negative = scanner.skipSign();

  Decimal decimal;
  bool hasDigits = scanner.atDigit();
  while (scanner.atDigit()) decimal.appendDigit(scanner.takeDigit());
  if (scanner.skip('.')) {
    hasDigits = hasDigits || scanner.atDigit();
    for (; scanner.atDigit(); decimal.scale(-1)) decimal.appendDigit(scanner.takeDigit());
  }
  if (!hasDigits) return {};
  decimal.scale(scanner.takeExponent());

  const Real magnitude = decimal.nearest<Real>();
  return {negative ? -magnitude : magnitude, scanner.position()};
}

template <class Integer, class Char>
Parsed<Integer> parseInteger(std::basic_string_view<Char> text) {
  NumberScanner<Char> scanner(text);
  scanner.skipWhiteSpace();
  const bool negative = scanner.skipSign();
  if (!scanner.atDigit()) return {};
  const uint64_t magnitude = scanner.takeDigits(uint64_t{std::numeric_limits<Integer>::max()} + negative);
  return {static_cast<Integer>(negative ? 0 - magnitude : magnitude), scanner.position()};
}

}  // namespace

Parsed<double> parseDouble(std::string_view text) { return parseReal<double>(text); }
Parsed<double> parseDouble(WideView text) { return parseReal<double>(text); }
Parsed<float> parseFloat(std::string_view text) { return parseReal<float>(text); }
Parsed<float> parseFloat(WideView text) { return parseReal<float>(text); }
Parsed<int32_t> parseInt32(std::string_view text) { return parseInteger<int32_t>(text); }
Parsed<int32_t> parseInt32(WideView text) { return parseInteger<int32_t>(text); }
Parsed<int64_t> parseInt64(std::string_view text) { return parseInteger<int64_t>(text); }
Parsed<int64_t> parseInt64(WideView text) { return parseInteger<int64_t>(text); }

}  // namespace tervane
