/*
 * Implements the WGL calls on top of `Renderer`. A device is given a pixel format, the format
 * decides the sampling of the contexts made for it, and `wglMakeCurrent` binds such a context with
 * a buffer as large as the surface of the device context. Drawing stays in that buffer until
 * `SwapBuffers` copies it to a surface. Each thread has its own current context and device
 * context, kept here as handles beside the binding that EGL holds.
 */
#include <cstring>

#include "platform/linux/gdi/device_context.h"
#include "platform/linux/opengl/opengl.h"
#include "platform/linux/opengl/renderer.h"

using namespace tervane::platform;

namespace {

// Formats count from 1, and the multisampled one comes last, so that without it the count simply
// ends at 2.
enum PixelFormat { kNoFormat, kDoubleBuffered, kForBitmaps, kMultisampled };

struct GlContext {
  Renderer::Sampling sampling;
  std::unique_ptr<Renderer> renderer;
};

using GlContexts = HandleTable<HGLRC, GlContext>;

thread_local HGLRC currentContext;
thread_local HDC currentDc;

int formatCount(HDC dc) {
  if (!DeviceContexts::find(dc) || !Renderer::isAvailable(Renderer::kSingle)) return 0;
  return Renderer::isAvailable(Renderer::kMultiple) ? kMultisampled : kForBitmaps;
}

Renderer::Sampling samplingOf(int format) {
  return format == kMultisampled ? Renderer::kMultiple : Renderer::kSingle;
}

// Looks only at the sample count. A wish for 2 samples gives the format with 4; a wish for 8 gives
// TRUE with a count of 0, as finding no format is not an error.
BOOL chooseFormatByAttributes(HDC dc, const int* attributes, const FLOAT*, UINT capacity, int* formats,
                              UINT* count) {
  if (formats == nullptr || count == nullptr) return FALSE;
  int samples = 0;
  for (; attributes != nullptr && attributes[0] != 0; attributes += 2)
    if (attributes[0] == WGL_SAMPLES_ARB) samples = attributes[1];

  const int format = samples > 0 ? kMultisampled : kDoubleBuffered;
  *count = capacity > 0 && samples <= Renderer::kMultipleSamples && format <= formatCount(dc) ? 1 : 0;
  if (*count > 0) formats[0] = format;
  return TRUE;
}

void releaseCurrent() {
  if (currentContext != nullptr) Renderer::releaseCurrent();
  currentContext = nullptr;
  currentDc = nullptr;
}

}  // namespace

// Never picks the multisampled format, which `chooseFormatByAttributes` offers instead.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted) {
  if (wanted == nullptr || formatCount(dc) == 0) return kNoFormat;
  return (wanted->dwFlags & PFD_DOUBLEBUFFER) != 0 ? kDoubleBuffered : kForBitmaps;
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* description) {
  const int count = formatCount(dc);
  if (description == nullptr) return count;
  if (format < 1 || format > count || size < sizeof *description) return 0;
  const DWORD use = format == kForBitmaps ? PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI : PFD_DOUBLEBUFFER;
  *description = {.nSize = sizeof *description,
                  .nVersion = 1,
                  .dwFlags = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | use,
                  .iPixelType = PFD_TYPE_RGBA,
                  .cColorBits = 32,
                  .cRedBits = 8,
                  .cRedShift = 16,
                  .cGreenBits = 8,
                  .cGreenShift = 8,
                  .cBlueBits = 8,
                  .cAlphaBits = 8,
                  .cAlphaShift = 24,
                  .cDepthBits = 24};
  return count;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  if (format < 1 || format > formatCount(dc)) return FALSE;
  return withContext(dc, false, [&](DeviceContext& context) {
    // The first format set is kept: after 1, asking for 2 fails, while asking for 1 again
    // succeeds.
    if (context.device->pixelFormat == kNoFormat) context.device->pixelFormat = format;
    return context.device->pixelFormat == format;
  });
}

int GetPixelFormat(HDC dc) {
  return withContext(dc, kNoFormat, [](DeviceContext& context) { return context.device->pixelFormat; });
}

BOOL SwapBuffers(HDC dc) {
  const auto gl = GlContexts::find(currentContext);
  if (!gl) return FALSE;
  return withContext(dc, false, [&](DeviceContext& context) {
    const bool onWindow = context.device->kind == Device::kWindow;
    // Copies rather than swaps, so the renderer still has its picture afterwards.
    return gl->renderer->copyTo(context.surface(),
                                onWindow ? Renderer::kTopRowFirst : Renderer::kBottomRowFirst);
  });
}

HGLRC wglCreateContext(HDC dc) {
  const int format = GetPixelFormat(dc);
  if (format == kNoFormat) return nullptr;
  return withoutThrowing(nullptr, [&] {
    auto gl =
        std::make_shared<GlContext>(GlContext{samplingOf(format), Renderer::acquire(samplingOf(format))});
    return gl->renderer ? GlContexts::add(std::move(gl)) : nullptr;
  });
}

BOOL wglDeleteContext(HGLRC handle) {
  const auto gl = GlContexts::remove(handle);
  if (!gl) return FALSE;
  if (handle == currentContext) releaseCurrent();
  Renderer::retire(std::move(gl->renderer));
  // `retire` leaves nothing bound on this thread, so a different context that was current has to
  // be bound again. Both handles are passed by value and so survive the release at the start of
  // `wglMakeCurrent`.
  if (currentContext != nullptr) wglMakeCurrent(currentDc, currentContext);
  return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle) {
  // Comes first, so that after any failure below the thread has no current context.
  releaseCurrent();
  if (handle == nullptr) return TRUE;
  const auto gl = GlContexts::find(handle);
  const auto context = DeviceContexts::find(dc);
  const int format = GetPixelFormat(dc);
  if (!gl || format == kNoFormat || samplingOf(format) != gl->sampling) return FALSE;
  if (!gl->renderer->makeCurrent(context->surface().width(), context->surface().height())) {
    // `currentContext` is already null here, so the local `releaseCurrent` would do nothing, yet
    // `Renderer::makeCurrent` may have bound the context to ask for its limit.
    Renderer::releaseCurrent();
    return FALSE;
  }
  currentContext = handle;
  currentDc = dc;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return currentContext; }

HDC wglGetCurrentDC() { return currentDc; }

PROC wglGetProcAddress(const char* name) {
  if (name == nullptr || currentContext == nullptr || std::strcmp(name, "wglChoosePixelFormatARB") != 0)
    return nullptr;
  return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(chooseFormatByAttributes));
}
