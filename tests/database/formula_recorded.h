#pragma once

#include <cstdint>

namespace tervane::test {

/// Digests of seeded random formulas' values, results and messages, as formula_recorded_linux_test.cpp prints
/// them, five hundred formulas each.
inline constexpr uint64_t kRecordedFormulas[] = {
    0xcfb32a5f13dc3a44, 0x302c6163e02744b3, 0xc983536e42084683, 0xded0e2c0f248eff4,
    0x4a77c21090ac9058, 0x003f91db7f42bab1, 0xfdfa2718ec54a349, 0x7bb5a4100c6faef4,
    0x8a272340e978da16, 0x22a684c6d0b766f2, 0x2b00414ecab6cb2a, 0x2fea84acb9a04f06,
    0x58eeec8a78d573cd, 0x229fc95cad9b4d7d, 0x4b6e0b61c5c655f4, 0x3a9d1274dca52271,
};

}  // namespace tervane::test
