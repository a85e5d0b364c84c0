#pragma once

// The life of a view, and the way into it from an exported function or a window message.
//
// The host's callback may destroy the view in the middle of anything. Its record then stays whole, but
// without window and callback, until the outermost entry has returned.

#include "geometry/core/status.h"
#include "view/scene/handle/handle.h"

namespace tervane::view {

/// A view with all defaults, which a window then carries in its window data. Null, with the shortage
/// reported, if memory ran out.
View* createWindowView(HWND window);
View* createSurfaceView(int x, int y, int width, int height);

/// Ends a view: closes its tooltip and OpenGL context and detaches it from its window. The host is not told.
/// Harmless for a held view that has ended already.
void destroyView(View& view);

/// The view if `handle` is a live one. Anything else but null is reported, and is not read.
View* checkedView(zd_handle_type* handle);

/// The view that was created for a window, whatever its class is called; null if there is none.
View* viewOfWindow(HWND window);
/// The same for the host, to whom only windows with the class name, or one that contains it, are controls.
View* viewOfControl(HWND window);

/// Keeps a view's record from being freed.
class ViewHold {
 public:
  explicit ViewHold(View& view) : view_(view) { ++view_.holders; }
  ~ViewHold();
  ViewHold(const ViewHold&) = delete;
  ViewHold& operator=(const ViewHold&) = delete;

 private:
  View& view_;
};

/// Reports a container's exhausted memory and returns kOutOfMemory.
int reportRowShortage();

/// The status of `work(view)`, or kSuccess if it has none.
template <class Work>
int statusOf(Work& work, View& view) {
  if constexpr (std::is_void_v<std::invoke_result_t<Work&, View&>>) {
    work(view);
    return kSuccess;
  } else {
    return work(view);
  }
}

/// The frame of every entry: checks the handle, holds the view and catches exhausted memory. Returns the
/// work's status, `forBadHandle` or kOutOfMemory.
template <class Work>
int withView(zd_handle_type* handle, Work&& work, int forBadHandle = kBadArgument) {
  View* view = checkedView(handle);
  if (view == nullptr) return forBadHandle;
  const ViewHold hold(*view);
  return guardedWith(reportRowShortage, [&] { return statusOf(work, *view); });
}

}  // namespace tervane::view
