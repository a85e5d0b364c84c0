#pragma once

#include "platform/opengl.h"
#include "view/scene/handle/handle.h"

namespace tervane::view {

struct GlContextDeleter {
  void operator()(HGLRC context) const { wglDeleteContext(context); }
};
using GlContext = std::unique_ptr<HGLRC__, GlContextDeleter>;

enum class GlDevice { kOwnWindow, kOther };

/// Gives `dc` a pixel format, unless it has one, and makes a context for it. Null on failure; a missing or
/// unusable format is reported.
GlContext createGlContext(const View& view, HDC dc, GlDevice device);

/// No context is current outside the life of one of these.
class CurrentContext {
 public:
  CurrentContext(HDC dc, HGLRC context)
      : isCurrent_(dc != nullptr && context != nullptr && wglMakeCurrent(dc, context)) {}
  ~CurrentContext() {
    if (isCurrent_) wglMakeCurrent(nullptr, nullptr);
  }
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

  explicit operator bool() const { return isCurrent_; }

 private:
  bool isCurrent_;
};

}  // namespace tervane::view
