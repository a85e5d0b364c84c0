// The shared object's containers use the program's operator new, so it asks the hook too. (The DLL has its
// own, which does so already.)

#include <cstdlib>
#include <new>

#include "tests/support/allocation_failure.h"

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return tervane::test::grantsAllocation(size) ? std::malloc(size > 0 ? size : 1) : nullptr;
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
