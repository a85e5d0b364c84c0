#pragma once

// Numbers from text, alike on both builds and in every locale. Nothing here throws.

#include "foundation/text/wide.h"

namespace tervane {

/// The number that a text starts with, and the characters it took up, leading white space included. Both
/// are 0 when the text starts with no number.
template <class Number>
struct Parsed {
  Number value = 0;
  size_t length = 0;
};

/// Reads a sign, digits with a decimal point, and an exponent, each optional, and gives the nearest value of
/// the type: beyond its range that is an infinity. Words such as "inf" and "nan" are no numbers.
Parsed<double> parseDouble(std::string_view text);
Parsed<double> parseDouble(WideView text);
Parsed<float> parseFloat(std::string_view text);
Parsed<float> parseFloat(WideView text);

/// Reads an optional sign and decimal digits; a value beyond the type's range gives the nearest limit.
Parsed<int32_t> parseInt32(std::string_view text);
Parsed<int32_t> parseInt32(WideView text);
Parsed<int64_t> parseInt64(std::string_view text);
Parsed<int64_t> parseInt64(WideView text);

}  // namespace tervane
