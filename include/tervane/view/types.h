#pragma once

// Unless its contract says otherwise, a function of the view control returns 0; -1 for a handle that is null
// or not a live view (the latter is reported as "Invalid interface handle") or for a required input that is
// null; and -2 when memory ran out. A null output is skipped. Points are in world coordinates. A view belongs
// to one thread.

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/system_handles.h"
#include "tervane/foundation/wide_char.h"
#include "tervane/geometry/types.h"

struct HICON__;
using HCURSOR = HICON__*;

/// A view control or a window-less surface.
struct zd_handle_type;

/// Receives a `zd_event`; `p2` is always 0. It may call any function of the control, change the objects and
/// destroy the window.
using zd_callback_fnc = int (*)(zd_handle_type* handle, int code, int32_t p1, int32_t p2);
