#pragma once

#include <cstddef>

#include "tervane/foundation/export.h"

extern "C" {

/// Asked before the library takes or enlarges a block; returning false makes that allocation fail.
using tervane_allocation_hook = bool (*)(size_t size);

/// Lets a test see how a call behaves when memory runs out. Null removes the hook.
TERVANE_API void tervane_set_allocation_hook(tervane_allocation_hook hook);
}
