/*
 * Receives the window's messages and passes them to the code for mouse, menus, keys, tips and
 * painting. A message is looked up in a table of handlers, whose traits say whether it closes the
 * tooltip and whether it is dropped while a callback of the host runs. The handler then works
 * inside withView on the view that belongs to the window. Creation and a few questions from the
 * system are answered outside the table, and what gets no answer goes to DefWindowProcW.
 */
#include "platform/user.h"
#include "tervane/view/control.h"
#include "view/input/cursors.h"
#include "view/input/modes/lifecycle.h"
#include "view/input/mouse_modes.h"
#include "view/input/selection.h"
#include "view/input/window/menus.h"
#include "view/input/window/mouse.h"
#include "view/input/window/tips.h"
#include "view/paint/feedback.h"
#include "view/paint/frame.h"
#include "view/scene/camera/camera.h"
#include "view/scene/camera/operations.h"
#include "view/scene/camera/scroll_bars.h"
#include "view/scene/handle/entry.h"
#include "view/scene/handle/events.h"

namespace tervane::view {
namespace {

struct Message {
  // The halves are signed: a captured mouse, or a screen left of the main one, gives negative
  // coordinates. The half 0xFFFB must become -5, not 65531.
  Pixel point() const { return {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))}; }
  // The flags are in the low half; in a wheel message the high half holds the rotation.
  MouseEvent mouse() const { return {point(), LOWORD(wParam)}; }
  int32_t key() const { return static_cast<int32_t>(wParam); }

  UINT id;
  WPARAM wParam;
  LPARAM lParam;
};

void takeFocus(const View& view) {
  if (view.hwnd != nullptr && GetFocus() != view.hwnd) SetFocus(view.hwnd);
}

template <void (*handle)(View&, MouseEvent)>
void onButton(View& view, const Message& message) {
  // The handler runs first, so the cursor set below matches the state that the press or release
  // has left behind.
  handle(view, message.mouse());
  takeFocus(view);
  updateCursor(view);
}

/// A control that no host has attached takes no presses, and no other button counts while the left is down.
template <void (*handle)(View&, MouseEvent), uint32_t blockingKeys = 0>
void pressWith(View& view, MouseEvent event) {
  if (view.callback != nullptr && !event.holds(blockingKeys)) handle(view, event);
}

void onMove(View& view, const Message& message) { onMouseMove(view, message.mouse()); }

void onWheel(View& view, const Message& message) {
  // Without the option the message still counts as handled and does not reach the default
  // handling.
  if (!view.has(ZD_OPTION_WHEEL_ZOOMS)) return;
  POINT cursor{message.point().x, message.point().y};
  // The wheel message carries screen coordinates, unlike those of the buttons.
  ScreenToClient(view.hwnd, &cursor);
  zoomByWheel(view, GET_WHEEL_DELTA_WPARAM(message.wParam), {cursor.x, cursor.y});
}

void onScroll(View& view, const Message& message) {
  scroll(view, message.id == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(message.wParam), HIWORD(message.wParam));
  takeFocus(view);
}

bool isOwnKey(const View& view, int32_t key) {
  // Own keys are not reported to the host. Delete is one only while its option is on; otherwise it
  // is reported like other keys.
  return key == VK_ESCAPE || (key == VK_DELETE && view.has(ZD_OPTION_DELETE_KEY));
}

void reportKey(View& view, zd_event event, int32_t key) {
  if (view.has(ZD_OPTION_KEY_EVENTS)) notify(view, event, key);
}

void onKeyDown(View& view, const Message& message) {
  if (!isOwnKey(view, message.key())) {
    reportKey(view, ZD_EVENT_KEY_DOWN, message.key());
  } else if (message.key() == VK_ESCAPE) {
    escape(view);
    updateCursor(view);
  } else if (!view.isRendered() && !view.selection.rows.empty() && !selectionHas(view, ZD_OBJECT_NO_DELETE)) {
    deleteSelection(view);
  }
}

void onKeyUp(View& view, const Message& message) {
  if (!isOwnKey(view, message.key())) reportKey(view, ZD_EVENT_KEY_UP, message.key());
}

void onCharacter(View& view, const Message& message) {
  // Z is held down for the z-move.
  if (message.key() != 'Z' && message.key() != 'z') reportKey(view, ZD_EVENT_CHARACTER, message.key());
}

// The low half holds the menu entry's number, and a host can send the same message itself.
void onCommand(View& view, const Message& message) { runCommand(view, LOWORD(message.wParam)); }

void onTimer(View& view, const Message& message) {
  if (message.wParam != kTooltipTimer) return;
  // Stopped before anything else, so that one rest of the cursor gives one tip. The table lets
  // this message through during a callback for the same reason: the timer stops even then, and the
  // test below just leaves out the tip.
  stopTooltipTimer(view);
  if (view.inCallback) return;
  if (const std::optional<Tip> tip = tipAtCursor(view)) showTooltip(view, *tip);
}

void onSize(View& view, const Message&) { followClientSize(view); }

/// What was drawn in XOR would be left half erased by a partial repaint, and would appear instead of vanish
/// when it is next drawn. So it is painted over whole, and then drawn anew.
void onPaint(View& view, const Message&) {
  const auto showsZoomRect = [&] {
    return view.operations.zoomWindow.state == ZoomWindow::State::kSecondCorner;
  };
  bool hasOverlay =
      view.mouse.rectSelecting || showsZoomRect() || (view.mode.isRunning() && !view.mode.suspended);
  // The marks are taken off because the full repaint wipes the markers away. The loop must not
  // stop at the first marked node, or the others would count as still drawn.
  for (SnapNode& node : view.osnap.nodes) hasOverlay |= std::exchange(node.marked, false);
  // Must come before paintWindow, so that this very paint covers the whole picture.
  if (hasOverlay) requestRedraw(view);

  paintWindow(view);
  // The picture is fresh here, so drawing once makes the rectangle appear; the next call of the
  // same function erases it again.
  if (view.mouse.rectSelecting) drawRubberRect(view);
  if (showsZoomRect()) drawZoomRect(view);
  restoreFeedback(view);
}

void onDestroy(View& view, const Message&) {
  // The host may answer by destroying the window once more.
  if (const zd_callback_fnc callback = std::exchange(view.callback, nullptr))
    callback(&view, ZD_EVENT_DESTROY, 0, 0);
  // Comes last, since the callback above is still given the view.
  destroyView(view);
}

enum Traits : uint8_t {
  kClosesTooltip = 0x1,
  // The message is dropped, not kept for later: handleMessage answers 0 without calling the
  // handler.
  kWaitsForCallback = 0x2,
  kInput = kClosesTooltip | kWaitsForCallback
};

struct Handler {
  UINT message;
  uint8_t traits;
  void (*handle)(View&, const Message&);
};

// Sizing, painting and destruction go on during a callback, since they lack kWaitsForCallback.
// Movement does not close the tooltip by its trait, because onMouseMove must first see whether the
// cursor has really moved.
constexpr Handler kHandlers[] = {
    {WM_MOUSEMOVE, kWaitsForCallback, onMove},
    {WM_LBUTTONDOWN, kInput, onButton<pressWith<onLeftPress>>},
    {WM_LBUTTONDBLCLK, kInput, onButton<pressWith<onLeftDoubleClick>>},
    {WM_MBUTTONDOWN, kInput, onButton<pressWith<onMiddlePress, MK_LBUTTON>>},
    {WM_RBUTTONDOWN, kInput, onButton<pressWith<onRightPress, MK_LBUTTON>>},
    {WM_LBUTTONUP, kInput, onButton<onLeftRelease>},
    {WM_MBUTTONUP, kInput, onButton<onMiddleRelease>},
    {WM_RBUTTONUP, kInput, onButton<onRightRelease>},
    {WM_MOUSEWHEEL, kInput, onWheel},
    {WM_HSCROLL, kInput, onScroll},
    {WM_VSCROLL, kInput, onScroll},
    {WM_KEYDOWN, kInput, onKeyDown},
    {WM_KEYUP, kInput, onKeyUp},
    {WM_CHAR, kInput, onCharacter},
    {WM_COMMAND, kInput, onCommand},
    {WM_TIMER, 0, onTimer},
    {WM_SIZE, kClosesTooltip, onSize},
    {WM_PAINT, kClosesTooltip, onPaint},
    {WM_DESTROY, kClosesTooltip, onDestroy},
};

/// Empty where the default handling is due.
std::optional<LRESULT> answerQuestion(const View* view, UINT message) {
  // Answered before the view is tested, so a window without one gets a definite 0.
  if (message == WM_GETDLGCODE)
    return view != nullptr && view->has(ZD_OPTION_KEY_EVENTS) ? DLGC_WANTALLKEYS : 0;
  if (view == nullptr) return std::nullopt;
  // The answer claims that the background is erased, which keeps the system from wiping it before
  // the picture is painted.
  if (message == WM_ERASEBKGND && view->isRendered()) return TRUE;
  if (message != WM_SETCURSOR) return std::nullopt;
  updateCursor(*view);
  // Ends the handling of the message, so that the default does not put the class cursor back.
  return TRUE;
}

std::optional<LRESULT> handleMessage(HWND window, const Message& message) {
  // The view is made here, so this message has to be caught before the lookup below.
  if (message.id == WM_CREATE) {
    createWindowView(window);
    return 0;
  }
  View* view = viewOfWindow(window);
  const Handler* handler = std::ranges::find(kHandlers, message.id, &Handler::message);
  if (handler == std::end(kHandlers)) return answerQuestion(view, message.id);

  // A window that is not painted is asked again without end.
  const auto unlessPainting = message.id == WM_PAINT ? std::nullopt : std::optional<LRESULT>(0);
  if (view == nullptr) return unlessPainting;
  if (hasFlag(handler->traits, kWaitsForCallback) && view->inCallback) return 0;
  const int status = withView(view, [&](View& held) {
    // The tooltip goes before the handler runs, so it is out of the way of whatever the handler
    // shows or paints.
    if (hasFlag(handler->traits, kClosesTooltip)) closeTooltip(held);
    handler->handle(held, message);
  });
  // If a paint fails, the empty result sends it to the default handling, which marks the window as
  // painted. Other failed messages are answered with 0.
  return status == kSuccess ? 0 : unlessPainting;
}

}  // namespace
}  // namespace tervane::view

intptr_t zd_wndproc_func(HWND window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  const std::optional<LRESULT> result = tervane::view::handleMessage(window, {message, wParam, lParam});
  return result ? *result : DefWindowProcW(window, message, wParam, lParam);
}
