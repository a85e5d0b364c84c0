#include "database/formula/messages.h"

#include "foundation/text/wide.h"
#include "platform/user.h"
#include "tervane/database/formula.h"

namespace tervane::db {
namespace {

constexpr int kLineSize = 91;

bool zb_fnc_warning_mode = false;

}  // namespace

bool reportFormulaFailure(HWND owner, std::string_view message, std::string_view detail) {
  if (!zb_fnc_warning_mode) return false;
  char text[2 * kLineSize + 2];
  char* end = text + copyTerminated(text, kLineSize, message);
  if (!detail.empty()) {
    end += copyTerminated(end, kLineSize, "\r\n");
    copyTerminated(end, kLineSize, detail);
  }
  MessageBoxA(owner, text, "Zmodel Function Evaluator", MB_OK | MB_TASKMODAL);
  return false;
}

}  // namespace tervane::db

void CZbFnc::setWarningMode(bool on) { tervane::db::zb_fnc_warning_mode = on; }
