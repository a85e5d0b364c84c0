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

bool grants(size_t) {
  if (!plan.active || (plan.happened && plan.extent == AllocationFailure::kOnlyThatOne)) return true;
  if (plan.granted-- > 0) return true;
  plan.happened = true;
  return false;
}

}  // namespace

AllocationFailure::AllocationFailure(int granted, Extent extent) {
  plan = {true, granted, extent, false};
  tervane_set_allocation_hook(grants);
}

AllocationFailure::~AllocationFailure() {
  tervane_set_allocation_hook(nullptr);
  plan = {};
}

bool AllocationFailure::happened() const { return plan.happened; }

}  // namespace tervane::test

#ifndef _WIN32

// The shared object's containers use the program's operator new. (The DLL has its own, which asks the hook.)

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return tervane::test::grants(size) ? std::malloc(size > 0 ? size : 1) : nullptr;
}

void* operator new(size_t size) {
  if (void* block = operator new(size, std::nothrow)) return block;
  throw std::bad_alloc();
}

void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }

#endif
