#pragma once

// The values and handles that windows and drawing have in common.

#include "platform/linux/types.h"

struct POINT {
  LONG x, y;
};

struct SIZE {
  LONG cx, cy;
};

/// `right` and `bottom` lie just outside.
struct tagRECT {
  LONG left, top, right, bottom;
};
using RECT = tagRECT;

/// 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(int red, int green, int blue) {
  return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>(colour >> 8); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>(colour >> 16); }

using HGDIOBJ = void*;
using HBITMAP = struct HBITMAP__*;
using HBRUSH = struct HBRUSH__*;
using HFONT = struct HFONT__*;
using HPALETTE = struct HPALETTE__*;
using HPEN = struct HPEN__*;
using HICON = struct HICON__*;
using HCURSOR = HICON;
