#pragma once

// A digest of exact results, for tests that compare them with a table recorded from an earlier version.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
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

/// A digest that another build's runtime gives in place of the recorded one at `at`: its sines and cosines
/// differ from the Linux one's in the last bit now and then.
struct OtherRecordedDigest {
  size_t at;
  uint64_t digest;
};

/// Holds digests, one after another, to a table recorded from an earlier version.
class RecordedDigests {
 public:
  RecordedDigests(std::span<const uint64_t> recorded, std::span<const OtherRecordedDigest> others)
      : recorded_(recorded), others_(others) {}

  /// Expects the next digest to be the one recorded in its place, or one that another runtime gives there.
  void expectNext(uint64_t digest, const std::string& what) {
    char row[32];
    std::snprintf(row, sizeof row, "0x%016llx,\n", static_cast<unsigned long long>(digest));
    table_ += row;
    EXPECT_TRUE(isRecorded(next_, digest)) << what;
    ++next_;
  }

  /// Expects every place of the table to have been used, and prints the digests as they are now after a
  /// failure, for a deliberate change of results to record anew.
  void expectAll() const {
    EXPECT_EQ(next_, recorded_.size());
    if (testing::Test::HasFailure()) std::printf("The digests as they are now:\n%s", table_.c_str());
  }

 private:
  bool isRecorded(size_t at, uint64_t digest) const {
    if (at < recorded_.size() && recorded_[at] == digest) return true;
    return std::ranges::any_of(others_,
                               [&](const auto& other) { return other.at == at && other.digest == digest; });
  }

  std::span<const uint64_t> recorded_;
  std::span<const OtherRecordedDigest> others_;
  size_t next_ = 0;
  std::string table_;
};

}  // namespace tervane::test
