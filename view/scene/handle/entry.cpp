/*
 * Creates and destroys views and finds the live one for a handle or window in a list shared by all
 * threads. A view enters the list only when it is fully set up and leaves it at the start of its
 * destruction. Its memory goes when the last holder lets go, be that destroyView() or a ViewHold.
 */
#include "view/scene/handle/entry.h"

#include <mutex>

#include "foundation/text/letter_case.h"
#include "platform/user.h"
#include "tervane/view/control.h"
#include "view/input/tooltip.h"
#include "view/opengl/rendering.h"
#include "view/scene/camera/camera.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

constexpr double kFirstFill = 0.8;
constexpr int kViewSlot = 0;  // in the window data
constexpr int kLongestClassName = 256;

/// The live views of all threads. A handle is looked up here, so that a stale one is never read.
class Registry {
 public:
  // The list runs through the views themselves, so adding one needs no memory and cannot fail.
  void add(View& view) {
    const std::scoped_lock lock(mutex_);
    view.nextAlive = std::exchange(first_, &view);
  }

  // The view must be in the list, since the search has no other end. Walking the links instead of
  // the views lets the first one be removed like the others.
  void remove(View& view) {
    const std::scoped_lock lock(mutex_);
    View** link = &first_;
    while (*link != &view) link = &(*link)->nextAlive;
    *link = view.nextAlive;
  }

  // `matches` runs under the lock, which is not recursive, so it must not use the registry itself.
  template <class Matches>
  View* find(Matches matches) {
    const std::scoped_lock lock(mutex_);
    View* view = first_;
    while (view != nullptr && !matches(*view)) view = view->nextAlive;
    return view;
  }

 private:
  std::mutex mutex_;
  View* first_ = nullptr;
};

Registry liveViews;

void dropHolder(View& view) {
  if (--view.holders == 0) delete &view;
}

template <class Place>
View* createView(const char* shortageMessage, Place place) {
  View* created = guarded(static_cast<View*>(nullptr), [&] {
    auto view = std::make_unique<View>();
    // Sets the window or viewport, which the size and the fit below depend on.
    place(*view);
    followClientSize(*view);
    zoomToFit(*view, kFirstFill, FitTarget::kDrawing);
    // Setting the scroll bars may have changed the client area.
    followClientSize(*view);
    // If memory runs out before this, the unique_ptr frees the unfinished view.
    return view.release();
  });
  if (created == nullptr) {
    reportWarning(shortageMessage);
    return nullptr;
  }
  // Until here viewOfWindow() finds nothing, even if the window gets messages during the setup.
  liveViews.add(*created);
  return created;
}

// Half the range each for position and size, so that their sum stays within kFarthestPixel.
int32_t withinPixelRange(int32_t value) { return std::clamp(value, -kFarthestPixel / 2, kFarthestPixel / 2); }

}  // namespace

View* createWindowView(HWND window) {
  View* created = createView(kNoMemoryForWindow, [&](View& view) {
    const auto style = static_cast<uint32_t>(GetWindowLongPtrW(window, GWL_STYLE));
    view.hwnd = window;
    view.noHScroll = !hasFlag(style, WS_HSCROLL);
    view.noVScroll = !hasFlag(style, WS_VSCROLL);
  });
  SetWindowLongPtrW(window, kViewSlot, reinterpret_cast<LONG_PTR>(created));
  return created;
}

View* createSurfaceView(int x, int y, int width, int height) {
  return createView(kNoMemoryForSurface, [&](View& view) {
    const int32_t left = withinPixelRange(x), top = withinPixelRange(y);
    view.viewport = {left, top, left + withinPixelRange(width), top + withinPixelRange(height)};
    view.plane.gridMode = 0;
    view.callback = zdraw_default_callback;
  });
}

void destroyView(View& view) {
  if (!view.isAlive()) return;
  // Taken out of use before the cleanup, because ReleaseCapture() sends the window a message,
  // which then finds no view and no callback.
  view.magic = 0;
  view.callback = nullptr;
  liveViews.remove(view);
  if (view.hwnd != nullptr) {
    closeTooltip(view);
    deleteWindowContext(view);
    if (GetCapture() == view.hwnd) ReleaseCapture();
    // The window is forgotten only now, as the capture check above still needs it.
    SetWindowLongPtrW(std::exchange(view.hwnd, nullptr), kViewSlot, 0);
  }
  // May free the view, so nothing may touch it afterwards.
  dropHolder(view);
}

View* checkedView(zd_handle_type* handle) {
  if (handle == nullptr) return nullptr;
  View* found = liveViews.find([&](const View& view) { return &view == handle; });
  if (found == nullptr) reportWarning("Invalid interface handle");
  return found;
}

View* viewOfWindow(HWND window) {
  return window != nullptr ? liveViews.find([&](const View& view) { return view.hwnd == window; }) : nullptr;
}

View* viewOfControl(HWND window) {
  WideChar buffer[kLongestClassName + 1] = {};
  GetClassNameW(window, buffer, kLongestClassName + 1);
  const WideView name = buffer, registered = windowClassName();
  // Case is ignored only when the whole name is compared; a name that merely contains the
  // registered one must match it exactly.
  const bool isControl = equalIgnoringAsciiCase(name, registered) || name.find(registered) != WideView::npos;
  return isControl ? viewOfWindow(window) : nullptr;
}

ViewHold::~ViewHold() { dropHolder(view_); }

int reportRowShortage() {
  reportWarning(kNoMemoryForRow);
  return kOutOfMemory;
}

}  // namespace tervane::view
