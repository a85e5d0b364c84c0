#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/text/format.h"

namespace tervane {

/// The formatter's text of a number, without sign or padding. It takes no memory from the heap.
class Digits {
 public:
  Digits(uint64_t value, int base);

  /// As by printf's `style`, which is 'f', 'e' or 'g'. `magnitude` is not negative; a negative precision
  /// means 6. With `alternate`, the '#' flag, there is always a point, and 'g' keeps trailing zeros.
  Digits(double magnitude, char style, int precision, bool alternate = false);

  std::string_view view() const { return {text_, static_cast<size_t>(end_ - text_)}; }
  void makeUpper();

  Digits(const Digits&) = delete;
  Digits& operator=(const Digits&) = delete;

 private:
  bool tryFixedQuickly(double magnitude, int decimals);
  void writeFixed(double magnitude, int decimals);
  void writeScientific(double magnitude, int decimals);
  void writeGeneral(double magnitude, int significantDigits, bool keepZeros);
  void insertMissingPoint();

  static constexpr int kMaxWholeDigits = 309;

  char text_[kMaxWholeDigits + 1 + kMaxPrecision];
  char* end_ = text_;
};

}  // namespace tervane
