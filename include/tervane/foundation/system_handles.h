#pragma once

// The system types that the interface passes by handle or pointer. The declarations agree with those of
// the Windows headers, so a host may include these before or after, and need not include them at all.

struct HDC__;
struct HINSTANCE__;
struct HMENU__;
struct HWND__;
struct IStream;
struct _GUID;

using HDC = HDC__*;
using HINSTANCE = HINSTANCE__*;
using HMENU = HMENU__*;
using HWND = HWND__*;

namespace Gdiplus {
class Bitmap;
class Graphics;
class Image;
}  // namespace Gdiplus
