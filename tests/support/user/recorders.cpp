#include "tests/support/user/recorders.h"

namespace tervane::test {
namespace {

MessageBoxRecorder* boxRecorder;
PopupMenuRecorder* menuRecorder;

std::string latin1(const WCHAR* text) {
  std::string result;
  for (; *text != 0; ++text) result += *text <= 0xFF ? static_cast<char>(*text) : '?';
  return result;
}

int recordBox(const WCHAR* text, const WCHAR* caption, UINT type) {
  try {
    boxRecorder->boxes.push_back({latin1(text), latin1(caption), type});
  } catch (const std::bad_alloc&) {
    // The test is refusing allocations, ours among them; the box is lost.
  }
  return boxRecorder->answer;
}

UINT recordMenu(HMENU menu, int x, int y) {
  auto& items = menuRecorder->menus.emplace_back();
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    WCHAR text[256] = {};
    GetMenuStringW(menu, position, text, std::size(text), MF_BYPOSITION);
    const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
    items.push_back({GetMenuItemID(menu, position), latin1(text),
                     (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) == 0});
  }
  menuRecorder->place = {x, y};
  return menuRecorder->choice;
}

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() : hook_(hookMessageBoxes(recordBox)) { boxRecorder = this; }

PopupMenuRecorder::PopupMenuRecorder() : hook_(hookPopupMenus(recordMenu)) { menuRecorder = this; }

}  // namespace tervane::test
