#pragma once

#include "foundation/text/wide.h"

namespace tervane::db {

/// The 8-bit paths of the interface are in the system code page. Can throw std::bad_alloc.
inline WideString widePath(const char* path) { return toWide(viewOf(path), kCodePageSystem); }

}  // namespace tervane::db
