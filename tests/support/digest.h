#pragma once

// A digest of exact results, for tests that compare them with a table recorded from an earlier version.

#include <bit>
#include <cstdint>
#include <string_view>

namespace tervane::test {

/// FNV-1a over the exact bits of what it is given.
class Digest {
 public:
  void add(uint64_t value) {
    for (int byte = 0; byte < 8; ++byte, value >>= 8) state_ = (state_ ^ (value & 0xff)) * kPrime;
  }
  void add(double value) { add(std::bit_cast<uint64_t>(value)); }
  void add(std::string_view text) {
    add(uint64_t(text.size()));
    for (const char c : text) add(uint64_t(uint8_t(c)));
  }
  uint64_t value() const { return state_; }

 private:
  static constexpr uint64_t kPrime = 0x100000001b3;
  uint64_t state_ = 0xcbf29ce484222325;
};

}  // namespace tervane::test
