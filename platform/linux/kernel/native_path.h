#pragma once

#include <climits>

#include "platform/linux/types.h"

namespace tervane::platform {

/// A wide path in the form that Linux takes: UTF-8, with forward slashes. It takes no memory from the heap.
class NativePath {
 public:
  /// A path that is null, too long or not valid UTF-16 becomes the empty one, which names no file.
  explicit NativePath(const WCHAR* path);

  const char* get() const { return bytes_; }

 private:
  char bytes_[PATH_MAX];
};

}  // namespace tervane::platform
