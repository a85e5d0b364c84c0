#pragma once

// Bytes as hexadecimal text: two digits each, no separators.

#include <string_view>

#include "foundation/io/bytes.h"

namespace tervane {

/// Writes 2 * bytes.size() upper-case digits and no terminator.
void encodeHex(ByteView bytes, char* out);

constexpr size_t decodedHexSize(size_t digitCount) { return (digitCount + 1) / 2; }

/// Writes decodedHexSize(digits.size()) bytes; a last single digit makes a byte of its own. False if there
/// is any character but digits of either case.
bool decodeHex(std::string_view digits, uint8_t* out);

}  // namespace tervane
