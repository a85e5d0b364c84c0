/*
 * Finds a pixel format for a device context and makes an OpenGL context on it. createGlContext
 * leaves a format alone that is already set; otherwise setPixelFormat picks one, and for a view's
 * own window prefers a multisampled one, found with the help of a short-lived probe window.
 * Failure travels up as a zero format or a text, and createGlContext turns the text into a
 * warning.
 */
#include "view/opengl/context.h"

#include "view/paint/devices/window_dc.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

constexpr DWORD kWindowFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
constexpr DWORD kBitmapFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI;
constexpr int kWantedDepthBits = 32;

constexpr int kProbeSide = 100;
constexpr int kProbeColorBits = 32;
constexpr int kProbeDepthBits = 24;

PIXELFORMATDESCRIPTOR formatWith(DWORD flags, int colorBits, int depthBits) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = flags;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = static_cast<BYTE>(colorBits);
  format.cDepthBits = static_cast<BYTE>(depthBits);
  format.iLayerType = PFD_MAIN_PLANE;
  return format;
}

PIXELFORMATDESCRIPTOR descriptionOf(HDC dc, int format) {
  PIXELFORMATDESCRIPTOR description{};
  DescribePixelFormat(dc, format, sizeof description, &description);
  return description;
}

/// ChoosePixelFormat may settle for a shallow depth buffer although a deep one exists. 0 if none does.
int lastFormatMeeting(HDC dc, const PIXELFORMATDESCRIPTOR& wanted) {
  PIXELFORMATDESCRIPTOR offer{};
  // DescribePixelFormat returns the highest format index, and formats count from 1, so this walks
  // down from the last one. If the call fails it returns 0 and the loop never starts.
  for (int format = DescribePixelFormat(dc, 1, sizeof offer, &offer); format > 0; --format) {
    offer = descriptionOf(dc, format);
    // Extra flags in the offer do no harm, but a wanted one that is missing rules it out. A 24-bit
    // depth buffer fails against the wanted 32, and if no offer passes, setPixelFormat falls back
    // on ChoosePixelFormat.
    if ((offer.dwFlags & wanted.dwFlags) == wanted.dwFlags && offer.iPixelType == wanted.iPixelType &&
        offer.cColorBits >= wanted.cColorBits && offer.cDepthBits >= wanted.cDepthBits)
      return format;
  }
  return 0;
}

int formatWithSamples(PFNWGLCHOOSEPIXELFORMATARBPROC choose, HDC dc, int samples) {
  // clang-format off
  const int attributes[] = {
      WGL_DRAW_TO_WINDOW_ARB, GL_TRUE, WGL_SUPPORT_OPENGL_ARB, GL_TRUE, WGL_DOUBLE_BUFFER_ARB, GL_TRUE,
      WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB, WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
      WGL_COLOR_BITS_ARB, kProbeColorBits, WGL_DEPTH_BITS_ARB, kProbeDepthBits,
      WGL_SAMPLE_BUFFERS_ARB, 1, WGL_SAMPLES_ARB, samples, 0};
  // clang-format on
  int format = 0;
  UINT count = 0;
  // The call also succeeds when nothing matches, so the count has to be looked at as well.
  return choose(dc, attributes, nullptr, 1, &format, &count) && count > 0 ? format : 0;
}

struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};

/// Only a current context can tell of multisampling, and a window takes just one format: hence a second
/// window. 0 if there is no such format.
int multisampledFormat(int mostSamples) {
  if (mostSamples < 1) return 0;
  // The locals go in reverse order: the context stops being current, then it is deleted, and the
  // window is destroyed last. Keep the declarations in this order.
  const std::unique_ptr<HWND__, WindowDestroyer> window(
      CreateWindowExW(0, windowClassName(), WIDE(""), WS_POPUP, 0, 0, kProbeSide, kProbeSide, nullptr,
                      nullptr, moduleInstance(), nullptr));
  const WindowDc probe(window.get());
  const PIXELFORMATDESCRIPTOR plain = formatWith(kWindowFlags, kProbeColorBits, kProbeDepthBits);
  if (probe.dc() == nullptr || !SetPixelFormat(probe.dc(), ChoosePixelFormat(probe.dc(), &plain), &plain))
    return 0;
  const GlContext context(wglCreateContext(probe.dc()));
  const CurrentContext current(probe.dc(), context.get());
  if (!current) return 0;

  // wglGetProcAddress works only while a context is current. It gives null where the extension is
  // missing, and then the loop below does not run.
  const auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
      reinterpret_cast<void (*)()>(wglGetProcAddress("wglChoosePixelFormatARB")));
  // Halves the samples until a format is found: 8 tries 8, 4, 2 and 1, while 6 tries 6, 3 and 1.
  for (int samples = mostSamples; choose != nullptr && samples > 0; samples /= 2)
    if (const int format = formatWithSamples(choose, probe.dc(), samples)) return format;
  return 0;
}

/// Null, or what went wrong.
const char* setPixelFormat(const View& view, HDC dc, GlDevice device) {
  const bool isWindow = device == GlDevice::kOwnWindow;
  const PIXELFORMATDESCRIPTOR wanted =
      formatWith(isWindow ? kWindowFlags : kBitmapFlags, GetDeviceCaps(dc, BITSPIXEL), kWantedDepthBits);
  int format = view.has(ZD_OPTION_PIXEL_FORMAT_SCAN) ? lastFormatMeeting(dc, wanted) : 0;
  if (format == 0) format = ChoosePixelFormat(dc, &wanted);
  if (format == 0) return "ChoosePixelFormat failed";
  if (hasFlag(descriptionOf(dc, format).dwFlags, PFD_NEED_PALETTE))
    return "Non compatible device (requires palette)";

  // Zero means that there is no multisampled format, or that the device is not the view's own
  // window; the format chosen above is then used.
  const int smooth = isWindow ? multisampledFormat(view.render.maxMultisampling) : 0;
  return SetPixelFormat(dc, smooth > 0 ? smooth : format, &wanted) ? nullptr : "SetPixelFormat failed";
}

}  // namespace

GlContext createGlContext(const View& view, HDC dc, GlDevice device) {
  if (dc == nullptr) return nullptr;
  if (const char* failure = GetPixelFormat(dc) > 0 ? nullptr : setPixelFormat(view, dc, device)) {
    reportWarning(failure);
    return nullptr;
  }
  // If this fails the result is null without a warning, unlike a failure over the format.
  return GlContext(wglCreateContext(dc));
}

}  // namespace tervane::view
