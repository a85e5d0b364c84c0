/*
 * Converts into the object's own buffer, with one byte kept back for the terminator. After a
 * failure the length is reset, which drops partial output.
 */
#include "platform/linux/kernel/native_path.h"

#include <unicode/ustring.h>

#include <algorithm>

namespace tervane::platform {

NativePath::NativePath(const WCHAR* path) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  if (path != nullptr) u_strToUTF8(bytes_, PATH_MAX - 1, &length, path, -1, &status);
  if (U_FAILURE(status)) length = 0;
  bytes_[length] = '\0';
  std::replace(bytes_, bytes_ + length, '\\', '/');
}

}  // namespace tervane::platform
