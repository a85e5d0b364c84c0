#include <string>
#include <vector>

#include "platform/linux/handle_table.h"
#include "platform/linux/user/test_hooks.h"
#include "platform/linux/user/text.h"
#include "platform/linux/user/user.h"
#include "platform/linux/without_throwing.h"

using namespace tervane::platform;

namespace {

struct MenuItem {
  MenuItem(UINT itemFlags, UINT_PTR itemId, const WCHAR* label)
      : flags(itemFlags & ~MF_BYPOSITION), id(itemId) {
    if (label != nullptr && (flags & MF_SEPARATOR) == 0) text = label;
  }

  HMENU subMenu() const { return (flags & MF_POPUP) != 0 ? reinterpret_cast<HMENU>(id) : nullptr; }
  bool canBeChosen() const { return (flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)) == 0; }

  UINT flags;
  UINT_PTR id;
  std::u16string text;
};

using Menu = std::vector<MenuItem>;
using Menus = HandleTable<HMENU, Menu>;

constexpr UINT kNoItem = ~UINT{0};
/// Ends the search in menus that contain each other.
constexpr int kMaxNesting = 30;

tervane_popup_menu_hook popupHook;

MenuItem* findItem(HMENU handle, UINT key, UINT flags, int nesting = 0) {
  const auto menu = Menus::find(handle);
  if (!menu || nesting > kMaxNesting) return nullptr;
  if ((flags & MF_BYPOSITION) != 0) return key < menu->size() ? &(*menu)[key] : nullptr;
  for (MenuItem& item : *menu) {
    if (item.subMenu() == nullptr && item.id == key) return &item;
    if (MenuItem* nested = findItem(item.subMenu(), key, flags, nesting + 1)) return nested;
  }
  return nullptr;
}

}  // namespace

HMENU CreateMenu() {
  return withoutThrowing(nullptr, [] { return Menus::add(std::make_shared<Menu>()); });
}

HMENU CreatePopupMenu() { return CreateMenu(); }

BOOL DestroyMenu(HMENU handle) {
  const auto menu = Menus::remove(handle);
  if (!menu) return FALSE;
  for (const MenuItem& item : *menu) DestroyMenu(item.subMenu());
  return TRUE;
}

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR id, const WCHAR* text) {
  const auto menu = Menus::find(handle);
  if (!menu) return FALSE;
  return withoutThrowing(FALSE, [&] {
    menu->emplace_back(flags, id, text);
    return TRUE;
  });
}

BOOL AppendMenuA(HMENU handle, UINT flags, UINT_PTR id, const char* text) {
  if (text == nullptr) return AppendMenuW(handle, flags, id, nullptr);
  return withoutThrowing(FALSE,
                         [&] { return AppendMenuW(handle, flags, id, fromSystemCodePage(text).c_str()); });
}

BOOL ModifyMenuW(HMENU handle, UINT key, UINT flags, UINT_PTR id, const WCHAR* text) {
  MenuItem* item = findItem(handle, key, flags);
  if (item == nullptr) return FALSE;
  return withoutThrowing(FALSE, [&] {
    const HMENU oldSubMenu = item->subMenu();
    *item = MenuItem(flags, id, text);
    if (item->subMenu() != oldSubMenu) DestroyMenu(oldSubMenu);
    return TRUE;
  });
}

HMENU GetSubMenu(HMENU handle, int position) {
  const MenuItem* item = findItem(handle, position, MF_BYPOSITION);
  return item != nullptr ? item->subMenu() : nullptr;
}

int GetMenuItemCount(HMENU handle) {
  const auto menu = Menus::find(handle);
  return menu ? static_cast<int>(menu->size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  const MenuItem* item = findItem(handle, position, MF_BYPOSITION);
  return item != nullptr && item->subMenu() == nullptr ? static_cast<UINT>(item->id) : kNoItem;
}

UINT GetMenuState(HMENU handle, UINT key, UINT flags) {
  const MenuItem* item = findItem(handle, key, flags);
  return item != nullptr ? item->flags : kNoItem;
}

int GetMenuStringW(HMENU handle, UINT key, WCHAR* buffer, int size, UINT flags) {
  const MenuItem* item = findItem(handle, key, flags);
  const std::u16string_view text = item != nullptr ? std::u16string_view(item->text) : u"";
  return buffer == nullptr || size == 0 ? static_cast<int>(text.size()) : copyOut(text, buffer, size);
}

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!Menus::find(handle) || !IsWindow(owner)) return FALSE;
  const UINT id = popupHook != nullptr ? popupHook(handle, x, y) : 0;
  const MenuItem* item = findItem(handle, id, MF_BYCOMMAND);
  const UINT chosen = item != nullptr && item->canBeChosen() ? id : 0;
  if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(chosen);
  return chosen == 0 || PostMessageW(owner, WM_COMMAND, chosen, 0);
}

void tervane_set_popup_menu_hook(tervane_popup_menu_hook hook) { popupHook = hook; }
