/*
 * Checks that an object row which cannot be allocated yields -2 and exactly one warning, and that
 * a successful add yields none.
 */
#include <string>
#include <vector>

#include "tests/support/allocation_failure.h"
#include "tests/view/scene/surface.h"

namespace tervane::test {
namespace {

// At file scope because the callback is a lambda without captures.
std::vector<std::string> warnings;

TEST(ViewWarnings, ARowThatCannotBeAddedIsToldToTheHostOnce) {
  const Surface surface;
  OwnedModel duct;
  gm_cduct(&duct, kOrigin.data(), kAxisX.data(), 200, 1000, 1, 0);
  zd_set_warning_callback_fnc([](const char* message) { warnings.emplace_back(message); });
  failEachAllocation(
      [&] {
        // The action runs repeatedly, so warnings of the previous run must go first.
        warnings.clear();
        return surface.add(duct);
      },
      [&](int id, bool failed) {
        EXPECT_EQ(id == -2, failed);
        const std::vector<std::string> expected = {"zdarray out of memory (1)"};
        EXPECT_EQ(warnings, failed ? expected : std::vector<std::string>{});
      });
  // The callback is set without a handle and would otherwise outlast this test.
  zd_set_warning_callback_fnc(nullptr);
}

}  // namespace
}  // namespace tervane::test
