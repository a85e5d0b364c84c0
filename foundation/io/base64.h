#pragma once

// Base64 as in RFC 4648: the standard alphabet, padded, without line breaks.

#include "foundation/io/bytes.h"

namespace tervane {

constexpr size_t base64Length(size_t byteCount) { return (byteCount + 2) / 3 * 4; }

/// Writes base64Length(bytes.size()) characters and no terminator.
void encodeBase64(ByteView bytes, char* out);

}  // namespace tervane
