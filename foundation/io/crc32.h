#pragma once

// The common CRC-32 (reflected polynomial 0xEDB88320, starting from and ending with all bits inverted).

#include <cstdint>

#include "foundation/io/bytes.h"

namespace tervane {

/// The checksum of `bytes`, or of the bytes after those that gave `previous`: crc32(b, crc32(a)) is the
/// checksum of a followed by b.
uint32_t crc32(ByteView bytes, uint32_t previous = 0);

}  // namespace tervane
