/*
 * Encodes three bytes at a time as a 24-bit group cut into four 6-bit digits, with missing bytes
 * taken as zero: the bytes 4D 61 form the group 4D6100 and give "TWE=".
 */
#include "foundation/io/base64.h"

namespace tervane {

void encodeBase64(ByteView bytes, char* out) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr char kPadding = '=';

  for (size_t i = 0; i < bytes.size(); i += 3) {
    const bool hasSecond = i + 1 < bytes.size();
    const bool hasThird = i + 2 < bytes.size();
    const int group = bytes[i] << 16 | (hasSecond ? bytes[i + 1] << 8 : 0) | (hasThird ? bytes[i + 2] : 0);
    const auto digit = [group](int shift) { return kAlphabet[(group >> shift) & 0x3F]; };
    *out++ = digit(18);
    *out++ = digit(12);
    *out++ = hasSecond ? digit(6) : kPadding;
    *out++ = hasThird ? digit(0) : kPadding;
  }
}

}  // namespace tervane
