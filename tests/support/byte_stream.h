#pragma once

#include <string>

#include "tervane/foundation/byte_stream.h"

namespace tervane::test {

/// The whole of a stream, wherever its cursor stands.
inline std::string textOf(const CByteStream& stream) {
  CByteStream copy = stream;
  std::string text(static_cast<size_t>(copy.dataLen()), '\0');
  copy.setCurPos(0);
  copy.read(text.data(), copy.dataLen());
  return text;
}

}  // namespace tervane::test
