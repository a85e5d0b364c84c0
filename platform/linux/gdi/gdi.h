#pragma once

// GDI on 32-bit pixels. An object that is deleted while selected lives on until it is deselected.

#include "platform/linux/drawing_types.h"

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_COPYPEN = 13;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

inline constexpr int MM_TEXT = 1;
inline constexpr int MM_ANISOTROPIC = 8;

inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

inline constexpr int LF_FACESIZE = 32;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_DONTCARE = 0;

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD DIB_RGB_COLORS = 0;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD CLR_INVALID = 0xFFFFFFFF;
inline constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

struct LOGFONTW {
  LONG lfHeight;  ///< Of the em if negative, of the cell if positive.
  LONG lfWidth;
  LONG lfEscapement;  ///< In tenths of a degree.
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic, lfUnderline, lfStrikeOut;
  BYTE lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  ///< Negative when the top row comes first.
  WORD biPlanes, biBitCount;
  DWORD biCompression, biSizeImage;
  LONG biXPelsPerMeter, biYPelsPerMeter;
  DWORD biClrUsed, biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

extern "C" {

/// A pen wider than one pixel is solid whatever its style.
TERVANE_API HPEN CreatePen(int style, int width, COLORREF colour);
TERVANE_API HBRUSH CreateSolidBrush(COLORREF colour);
TERVANE_API HFONT CreateFontIndirectW(const LOGFONTW* font);
TERVANE_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
/// Only for 32 bits per pixel.
TERVANE_API HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                     DWORD offset);
TERVANE_API HGDIOBJ GetStockObject(int index);
TERVANE_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
TERVANE_API BOOL DeleteObject(HGDIOBJ object);

TERVANE_API HDC CreateCompatibleDC(HDC model);
TERVANE_API BOOL DeleteDC(HDC dc);
TERVANE_API int SaveDC(HDC dc);
/// `level` is a result of SaveDC, or counts back from the latest if negative.
TERVANE_API BOOL RestoreDC(HDC dc, int level);
TERVANE_API int GetDeviceCaps(HDC dc, int index);

TERVANE_API int GetROP2(HDC dc);
TERVANE_API int SetROP2(HDC dc, int mix);
TERVANE_API int SetBkMode(HDC dc, int mode);
TERVANE_API COLORREF SetBkColor(HDC dc, COLORREF colour);
TERVANE_API COLORREF SetTextColor(HDC dc, COLORREF colour);
TERVANE_API UINT SetTextAlign(HDC dc, UINT alignment);

/// Extents count only in MM_ANISOTROPIC, and must not be zero.
TERVANE_API int SetMapMode(HDC dc, int mode);
TERVANE_API BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
TERVANE_API BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
TERVANE_API BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
TERVANE_API BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous);

TERVANE_API COLORREF GetPixel(HDC dc, int x, int y);
TERVANE_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
TERVANE_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
/// A thin line leaves out its end point.
TERVANE_API BOOL LineTo(HDC dc, int x, int y);
TERVANE_API BOOL Polygon(HDC dc, const POINT* corners, int count);
/// The outline is solid whatever the pen's style.
TERVANE_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
/// Only SRCCOPY, and without stretching.
TERVANE_API BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                        DWORD operation);
TERVANE_API BOOL GdiFlush();

TERVANE_API BOOL TextOutW(HDC dc, int x, int y, const WCHAR* text, int length);
TERVANE_API BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
TERVANE_API BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int length, SIZE* extent);
}
