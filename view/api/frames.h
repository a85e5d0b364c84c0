#pragma once

// withView() with the steps that many exported functions start with. If the host destroys the view when it
// hears of an ended operation, the work is not done and the result is kBadArgument.

#include "geometry/core/flat_arguments.h"
#include "view/scene/camera/operations.h"
#include "view/scene/handle/entry.h"

namespace tervane::view {

template <class Work>
int withViewAfter(bool (*prepare)(View&), zd_handle_type* handle, Work&& work) {
  return withView(handle, [&](View& view) { return prepare(view) ? statusOf(work, view) : kBadArgument; });
}

/// Ends a pending zoom, pan or rotation first.
template <class Work>
int withViewAtRest(zd_handle_type* handle, Work&& work) {
  return withViewAfter(endViewOperations, handle, work);
}

/// Suspends a running mouse mode too.
template <class Work>
int withInputInterrupted(zd_handle_type* handle, Work&& work) {
  return withViewAfter(interruptInput, handle, work);
}

/// Whether the view has no window, and is large enough to be drawn into a bitmap.
inline bool isUsableSurface(const View& view) {
  constexpr int32_t kLeastPixels = 10;
  return view.hwnd == nullptr && std::min(view.viewport.width(), view.viewport.height()) >= kLeastPixels;
}

/// For outputs that the caller may leave out.
template <class T>
void store(T* out, std::type_identity_t<T> value) {
  if (out != nullptr) *out = value;
}

/// For a required point output: 0 with the point stored, or -1 for a null one.
inline int storedIfGiven(Vec3 point, double out[3]) {
  point.storeTo(out);
  return successIf(given(out));
}

}  // namespace tervane::view
