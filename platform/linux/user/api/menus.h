#pragma once

#include "platform/linux/drawing_types.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

extern "C" {

TERVANE_API HMENU CreateMenu();
TERVANE_API HMENU CreatePopupMenu();
/// Destroys the sub-menus too.
TERVANE_API BOOL DestroyMenu(HMENU menu);

/// With MF_POPUP, `id` is the handle of the sub-menu.
TERVANE_API BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, const char* text);
TERVANE_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, const WCHAR* text);
/// `item` is a position with MF_BYPOSITION, else a command id, which is also sought in the sub-menus.
TERVANE_API BOOL ModifyMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR id, const WCHAR* text);

TERVANE_API HMENU GetSubMenu(HMENU menu, int position);
TERVANE_API int GetMenuItemCount(HMENU menu);
TERVANE_API UINT GetMenuItemID(HMENU menu, int position);
TERVANE_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
TERVANE_API int GetMenuStringW(HMENU menu, UINT item, WCHAR* buffer, int size, UINT flags);

/// The menu is dismissed unless a hook chooses an item. The choice is returned with TPM_RETURNCMD, and
/// otherwise posted to `owner` as WM_COMMAND.
TERVANE_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT*);
}
