/*
 * Computes a CRC-32 from tables built at compile time, eight bytes per step and the rest singly.
 */
#include "foundation/io/crc32.h"

#include <array>

namespace tervane {
namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;
/// Eight bytes at a time: table k gives the remainder of a byte followed by k zero bytes.
constexpr int kSlices = 8;

using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Tables makeTables() {
  Tables tables = {};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t remainder = byte;
    for (int bit = 0; bit < 8; ++bit) remainder = (remainder >> 1) ^ ((remainder & 1) != 0 ? kPolynomial : 0);
    tables[0][byte] = remainder;
  }
  for (int slice = 1; slice < kSlices; ++slice)
    for (uint32_t byte = 0; byte < 256; ++byte) {
      const uint32_t previous = tables[slice - 1][byte];
      // Appends one more zero byte to the remainder from the table before.
      tables[slice][byte] = (previous >> 8) ^ tables[0][previous & 0xFF];
    }
  return tables;
}

constexpr Tables kTables = makeTables();

}  // namespace

uint32_t crc32(ByteView bytes, uint32_t previous) {
  // Undoes the final inversion of the previous call, so that a checksum can be continued; the
  // default 0 gives the usual start of all ones.
  uint32_t crc = ~previous;
  const uint8_t* at = bytes.data();
  size_t left = bytes.size();
  for (; left >= kSlices; left -= kSlices, at += kSlices) {
    // The running value spans four bytes, so it enters only the first word. The first byte has
    // seven others after it and therefore uses table 7.
    const uint32_t low = loadUnaligned<uint32_t>(at) ^ crc;
    const uint32_t high = loadUnaligned<uint32_t>(at + 4);
    crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
          kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF] ^
          kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
  }
  for (; left > 0; --left, ++at) crc = kTables[0][(crc ^ *at) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace tervane
