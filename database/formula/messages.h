#pragma once

#include <string_view>

#include "tervane/foundation/system_handles.h"

namespace tervane::db {

/// Shows a box while the formulas' warning mode is on. Always false, for the failing place to return.
bool reportFormulaFailure(HWND owner, std::string_view message, std::string_view detail = {});

}  // namespace tervane::db
