/*
 * Decides which allocations the library's hook refuses while an AllocationFailure lives: the
 * constructor sets the plan before installing the hook, and the destructor removes the hook before
 * clearing the plan.
 */
#include "tests/support/allocation_failure.h"

#include <cstdlib>
#include <new>

#include "tervane/foundation/allocation_hook.h"

namespace tervane::test {
namespace {

struct Plan {
  bool active = false;
  int granted = 0;
  AllocationFailure::Extent extent = AllocationFailure::kFromThenOn;
  bool happened = false;
};

// Per thread, because the graphics driver's threads allocate too.
thread_local Plan plan;

}  // namespace

bool grantsAllocation(size_t) {
  if (!plan.active || (plan.happened && plan.extent == AllocationFailure::kOnlyThatOne)) return true;
  // With granted at 2, two calls count it down to 0 and pass; the third is refused.
  if (plan.granted-- > 0) return true;
  plan.happened = true;
  return false;
}

AllocationFailure::AllocationFailure(int granted, Extent extent) {
  plan = {true, granted, extent, false};
  tervane_set_allocation_hook(grantsAllocation);
}

AllocationFailure::~AllocationFailure() {
  tervane_set_allocation_hook(nullptr);
  plan = {};
}

bool AllocationFailure::happened() const { return plan.happened; }

}  // namespace tervane::test
