#pragma once

#include <cstddef>
#include <new>

namespace tervane::platform {

/// The one `T` of the process. It is never destroyed, since the system can still be called while static
/// objects are being taken down.
template <class T>
T& processWide() {
  alignas(T) static std::byte storage[sizeof(T)];
  static T* const instance = new (storage) T;
  return *instance;
}

}  // namespace tervane::platform
