#pragma once

// What the flat functions do with their arguments. Nothing here throws.

#include <cstring>

#include "database/engine/file/file_handle.h"
#include "foundation/memory/guard.h"
#include "foundation/text/wide.h"

namespace tervane::db {

/// Sets an output that the caller may have left out.
template <class T>
void setOutput(T* output, std::type_identity_t<T> value) {
  if (output != nullptr) *output = value;
}

/// Calls `work` with an 8-bit path made wide; `outOfMemory` when that fails.
template <class Work>
auto withWidePath(const char* path, std::invoke_result_t<Work, const WideChar*> outOfMemory, Work work) {
  return guarded(outOfMemory, [&] { return work(toWide(viewOf(path), kCodePageSystem).c_str()); });
}

/// A copy for the caller to free, with `spare` zero bytes after it; null when memory is exhausted.
inline uint8_t* copyToBlock(ByteView bytes, size_t spare) {
  auto* block = static_cast<uint8_t*>(allocate(bytes.size() + spare));
  if (block == nullptr) return nullptr;
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  std::memset(block + bytes.size(), 0, spare);
  return block;
}

inline int16_t freeBlock(void* block) {
  release(block);
  return kOk;
}

}  // namespace tervane::db
