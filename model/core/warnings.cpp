/*
 * Shows warnings in message boxes and sends the faults of formulas to the debugger's output, under
 * two separate process-wide modes that both start at 0, which means silent.
 */
#include "model/core/warnings.h"

#include <string>

#include "platform/kernel.h"
#include "platform/user.h"

namespace tervane::model {
namespace {

constexpr size_t kLongestReportPiece = 90;

uint16_t zm_fnc_warning_mode = 0;

}  // namespace

uint16_t& warningMode() {
  static uint16_t mode = 0;
  return mode;
}

void zm_warning_box(HWND owner, const char* text) {
  if (warningMode() != 0) MessageBoxA(owner, text, "Zmodel", MB_OK | MB_TASKMODAL);
}

void zm_warning_boxw(HWND owner, const WideChar* text) {
  if (warningMode() != 0) MessageBoxW(owner, text, WIDE("Zmodel"), MB_OK | MB_TASKMODAL);
}

void zm_fnc_set_warning_mode(uint16_t mode) { zm_fnc_warning_mode = mode; }

void zm_fnc_report_error(std::string_view message, std::string_view detail) {
  if (zm_fnc_warning_mode == 0) return;
  // Each part is cut to 90 characters, so with its two line ends a report has at most 184.
  std::string text(message.substr(0, kLongestReportPiece));
  if (!detail.empty()) text.append("\r\n").append(detail.substr(0, kLongestReportPiece));
  OutputDebugStringA(text.append("\r\n").c_str());
}

}  // namespace tervane::model
