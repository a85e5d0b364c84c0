#pragma once

#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tervane {

/// Returns `work()`, or `recover()` if a standard container ran out of memory inside it. No exception may
/// leave the library, so every exported function that can reach such a container goes through a guard.
template <class Work, class Recover>
std::invoke_result_t<Work> guardedWith(Recover&& recover, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    return recover();
  } catch (const std::length_error&) {
    return recover();
  }
}

/// Returns `work()`, or `outOfMemory`.
template <class Work>
std::invoke_result_t<Work> guarded(std::invoke_result_t<Work> outOfMemory, Work&& work) {
  return guardedWith([&] { return std::move(outOfMemory); }, std::forward<Work>(work));
}

/// For work without a result; false if it ran out of memory.
template <class Work>
bool guarded(Work&& work) {
  static_assert(std::is_void_v<std::invoke_result_t<Work>>, "name the result for exhausted memory");
  return guarded(false, [&] {
    std::forward<Work>(work)();
    return true;
  });
}

}  // namespace tervane
