#pragma once

#include <cstdint>

#include "foundation/memory/guard.h"

namespace tervane {

// The results that the flat geometry, view and model functions share.
inline constexpr int kSuccess = 0;
inline constexpr int kBadArgument = -1;
inline constexpr int kOutOfMemory = -2;

/// Reports "Out of memory", lets every MemoryWatch know, and returns kOutOfMemory.
int reportOutOfMemory();

/// Tells whether the geometry module has run out of memory since the watch was made. A long computation
/// asks once at its end instead of testing every append on the way.
class MemoryWatch {
 public:
  MemoryWatch();
  bool ranOut() const;

 private:
  uint32_t failuresBefore_;
};

/// The guard of the flat geometry functions: `work()`'s status, or kOutOfMemory, reported once.
template <class Work>
int guardedStatus(Work&& work) {
  const MemoryWatch memory;
  const int status = guardedWith(reportOutOfMemory, std::forward<Work>(work));
  return memory.ranOut() ? kOutOfMemory : status;
}

}  // namespace tervane
