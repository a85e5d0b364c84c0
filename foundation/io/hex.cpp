/*
 * Converts bytes to hexadecimal digits and back, into buffers that the caller has sized.
 */
#include "foundation/io/hex.h"

#include <charconv>

namespace tervane {

void encodeHex(ByteView bytes, char* out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (const uint8_t byte : bytes) {
    *out++ = kDigits[byte >> 4];
    *out++ = kDigits[byte & 0x0F];
  }
}

bool decodeHex(std::string_view digits, uint8_t* out) {
  for (size_t i = 0; i < digits.size(); i += 2) {
    const std::string_view pair = digits.substr(i, 2);
    const char* end = pair.data() + pair.size();
    // Parsing stops at the first character that is no digit, so "4G" ends early and fails. "ABC"
    // gives AB and 0C.
    if (std::from_chars(pair.data(), end, *out++, 16).ptr != end) return false;
  }
  return true;
}

}  // namespace tervane
