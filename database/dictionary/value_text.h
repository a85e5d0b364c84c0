#pragma once

// The text forms of single values. They do not follow the host's locale unless a function says so.
// Functions that take or give a string can throw std::bad_alloc.

#include <optional>
#include <span>

#include "foundation/io/bytes.h"
#include "foundation/text/wide.h"

class CWsz;

namespace tervane::db {

struct ValueFormat {
  int16_t type = 0;
  int16_t decimals = 0;
  int16_t charset = 0;
};

/// Empty for a type without a text form and for too few bytes.
std::optional<WideString> printValue(ByteView bytes, const ValueFormat& format);

/// False when the text is no such value. A type without a text form gives true and changes nothing.
bool scanValue(WideView text, std::span<uint8_t> field, const ValueFormat& format);

/// The number that the text starts with, with a comma or a full stop before its decimals. At most
/// kMaxDecimalLength characters are accepted. Does not throw.
inline constexpr size_t kMaxDecimalLength = 39;
std::optional<double> scanDecimal(std::string_view text);

/// The whole number that the text starts with, if it lies in the range. Does not throw.
std::optional<int64_t> scanInteger(WideView text, int64_t lowest, int64_t highest);

/// False when memory runs out. Does not throw.
bool assignText(CWsz& target, const WideString& text);

/// The decimal separator of the process's locale.
char localDecimalPoint();

}  // namespace tervane::db
