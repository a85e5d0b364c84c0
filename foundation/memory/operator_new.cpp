// The DLL carries its own C++ runtime, so its standard containers can use the library's heap too.

#include <new>

#include "foundation/memory/allocator.h"

void* operator new(size_t size) {
  if (void* block = tervane::allocate(size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { tervane::release(block); }
void operator delete(void* block, size_t) noexcept { tervane::release(block); }
