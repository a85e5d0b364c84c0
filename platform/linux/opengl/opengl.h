#pragma once

// WGL on Mesa, without a display. OpenGL draws into a buffer of the context's own, and SwapBuffers brings the
// picture to the device context, single-buffered or not. In a bitmap, OpenGL's bottom row is the first in
// memory, so a top-down one comes out upside down. Without a usable EGL there are no pixel formats.

#define GL_GLEXT_LEGACY
#include <GL/gl.h>

#include "platform/linux/gdi/gdi.h"

using HGLRC = struct HGLRC__*;
using PROC = INT_PTR (*)();
using FLOAT = float;

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x01;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x04;
inline constexpr DWORD PFD_DRAW_TO_BITMAP = 0x08;
inline constexpr DWORD PFD_SUPPORT_GDI = 0x10;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x20;
inline constexpr DWORD PFD_NEED_PALETTE = 0x80;

inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

inline constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
inline constexpr int WGL_ACCELERATION_ARB = 0x2003;
inline constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
inline constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
inline constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
inline constexpr int WGL_COLOR_BITS_ARB = 0x2014;
inline constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
inline constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
inline constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
inline constexpr int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
inline constexpr int WGL_SAMPLES_ARB = 0x2042;

struct PIXELFORMATDESCRIPTOR {
  WORD nSize, nVersion;
  DWORD dwFlags;
  BYTE iPixelType, cColorBits;
  BYTE cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift, cAlphaBits, cAlphaShift;
  BYTE cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
  BYTE cDepthBits, cStencilBits, cAuxBuffers, iLayerType, bReserved;
  DWORD dwLayerMask, dwVisibleMask, dwDamageMask;
};

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

/// Of the attributes, only the number of samples decides: all formats meet the others.
using PFNWGLCHOOSEPIXELFORMATARBPROC = BOOL (*)(HDC dc, const int* attributes, const FLOAT* realAttributes,
                                                UINT capacity, int* formats, UINT* count);

extern "C" {

TERVANE_API int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
/// Returns the number of formats.
TERVANE_API int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* description);
/// As on Windows, a window keeps its first format: setting it again succeeds, setting another fails.
TERVANE_API BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* description);
TERVANE_API int GetPixelFormat(HDC dc);
TERVANE_API BOOL SwapBuffers(HDC dc);

TERVANE_API HGLRC wglCreateContext(HDC dc);
TERVANE_API BOOL wglDeleteContext(HGLRC context);
/// Fails if the device is larger than OpenGL can draw.
TERVANE_API BOOL wglMakeCurrent(HDC dc, HGLRC context);
TERVANE_API HGLRC wglGetCurrentContext();
TERVANE_API HDC wglGetCurrentDC();
/// Knows "wglChoosePixelFormatARB".
TERVANE_API PROC wglGetProcAddress(const char* name);
}
