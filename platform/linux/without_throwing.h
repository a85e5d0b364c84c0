#pragma once

#include <new>
#include <type_traits>

#include "platform/linux/kernel/errors.h"

namespace tervane::platform {

/// Returns `work()`, or `failure` if memory ran out: the system calls that we stand in for never throw. Then
/// the thread's last error tells why, as with calls that report no reason of their own.
template <class Work>
std::invoke_result_t<Work> withoutThrowing(std::invoke_result_t<Work> failure, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return failure;
  }
}

}  // namespace tervane::platform
