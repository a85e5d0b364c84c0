#pragma once

#include <new>
#include <type_traits>

namespace tervane::platform {

/// Returns `work()`, or `failure` if memory ran out: the system calls that we stand in for never throw.
template <class Work>
std::invoke_result_t<Work> withoutThrowing(std::invoke_result_t<Work> failure, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

}  // namespace tervane::platform
