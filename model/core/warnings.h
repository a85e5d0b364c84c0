#pragma once

#include <string_view>

#include "tervane/foundation/system_handles.h"
#include "tervane/foundation/wide_char.h"

namespace tervane::model {

/// Process-wide; 0, as at the start, keeps the boxes below from showing.
uint16_t& warningMode();

void zm_warning_box(HWND owner, const char* text);
void zm_warning_boxw(HWND owner, const WideChar* text);

/// While this mode is not 0, the faults of formulas go to the debugger's output.
void zm_fnc_set_warning_mode(uint16_t mode);
void zm_fnc_report_error(std::string_view message, std::string_view detail = {});

}  // namespace tervane::model
