#pragma once

#include <cstdint>

namespace tervane::test {

/// Digests of seeded random formulas' values, results and messages, as formula_recorded_linux_test.cpp prints
/// them, five hundred formulas each.
inline constexpr uint64_t kRecordedFormulas[] = {
    0xedf892ba2538aecc, 0xd88c14d428baca97, 0xd0db0f5a811e93ea, 0xb8a9883a51b2dec4,
    0x09c098a6eace043b, 0xa8b3c2dc963e7352, 0x8759e8991f90c0a8, 0x96c2f6c8c1de37e4,
    0x4e0ea963683bfb5f, 0x8a581eebed1f8f51, 0xdf205d3b23f911c3, 0x67d2adf0ceaee075,
    0xc9e47d3face99f32, 0x0ffb175cf68737c4, 0x07dcfc4895406709, 0xeaf086a7c949bac8,
};

/// The same for formulas of odd values over many variables, eight digests.
inline constexpr uint64_t kRecordedOddFormulas[] = {
    0x1ad109d877857553, 0x55670b1315af2c49, 0x482696e9ec52be79, 0x404f89e214cae70c,
    0x93b1c804cda0292d, 0x0659215aa7c18e57, 0x0333e68e4ccea3db, 0xddea62f5e03233f2,
};

}  // namespace tervane::test
