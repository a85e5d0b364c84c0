/*
 * Chooses the mouse cursor from the view's state and sets it, and also moves and captures the
 * mouse. updateCursor asks cursorOfState for a choice, and show turns that into a system call. An
 * empty choice means that the present cursor stays, which differs from kNone, which hides it.
 * Nothing chosen is stored, so updateCursor has to be called again after a state change.
 */
#include "view/input/cursors.h"

#include "platform/user.h"
#include "view/scene/camera/camera.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

/// The library's resources, which cursor_images/cursors.txt draws.
enum class Cursor : uint16_t {
  kNone = 0,
  kOrdinary = 11,
  kZoomAtCursor = 13,
  kPanArmed = 15,
  kPanning = 16,
  kFirstCorner = 17,
  kSecondCorner = 18,
  kViewRotationArmed = 19,
  kTurningView = 20,
  kZoomDrag = 21,
  kMove = 22,
  kCopy = 23,
  kRotate = 24,
  kZMove = 25,
  kTiltingView = 26,
  kSnap = 27,
  // This and kOfHost follow on as 28 and 29 but are no resource numbers: show handles both before
  // it loads from the module. A new resource needs an explicit number that clashes with neither.
  kSystemArrow,
  kOfHost,
};

/// For the host's codes, which count from 1.
constexpr Cursor kCursorOfCode[] = {
    Cursor::kZoomAtCursor, Cursor::kFirstCorner, Cursor::kSecondCorner, Cursor::kZoomDrag,
    Cursor::kPanArmed,     Cursor::kPanning,     Cursor::kRotate,       Cursor::kMove,
    Cursor::kCopy,         Cursor::kZMove,       Cursor::kSnap,
};

// The first match wins. The waiting states are tested before isOn(), so isOn() then stands for the
// states that remain. Empty means that no operation is running and the mouse mode decides.
std::optional<Cursor> cursorOfOperation(const ViewOperations& operations) {
  if (operations.zoomsAtCursor) return Cursor::kZoomAtCursor;
  if (operations.zoomWindow.state == ZoomWindow::State::kFirstCorner) return Cursor::kFirstCorner;
  if (operations.zoomWindow.isOn()) return Cursor::kSecondCorner;
  if (operations.pan.state == DragState::kArmed) return Cursor::kPanArmed;
  if (operations.pan.isOn()) return Cursor::kPanning;
  if (operations.zoom.isOn()) return Cursor::kZoomDrag;
  if (operations.rotation.state == DragState::kArmed) return Cursor::kViewRotationArmed;
  if (!operations.rotation.isOn()) return std::nullopt;
  return operations.rotation.axis == ViewRotation::Axis::kTilting ? Cursor::kTiltingView
                                                                  : Cursor::kTurningView;
}

/// The polyline draws its own cross. The arrow comes back just before the scroll bars.
Cursor polylineCursor(const View& view) {
  constexpr int32_t kRim = 2;
  PixelRect area = viewportRect(view);
  area.right -= kRim;
  area.bottom -= kRim;
  return area.contains(cursorPixel(view)) ? Cursor::kNone : Cursor::kSystemArrow;
}

/// Empty if the cursor is to stay as it is.
std::optional<Cursor> idleCursor(const MouseState& mouse) {
  if (mouse.hostCursor != nullptr) return Cursor::kOfHost;
  if (mouse.hostCursorCode == 0) return Cursor::kOrdinary;
  // Code 1 is the first entry and 11 the last; 12 and above leave the cursor alone.
  if (mouse.hostCursorCode > std::size(kCursorOfCode)) return std::nullopt;
  return kCursorOfCode[mouse.hostCursorCode - 1];
}

// From the most pressing state to the least: panning in the middle of a move shows the panning
// cursor, and the move cursor returns at the next update after the pan. The host's own cursor
// counts only when no mode above the default claims it.
std::optional<Cursor> cursorOfState(const View& view) {
  if (view.inCallback) return Cursor::kSystemArrow;
  if (view.mouse.rectSelecting) return Cursor::kNone;
  if (const std::optional<Cursor> cursor = cursorOfOperation(view.operations)) return cursor;
  switch (view.mode.current) {
    case MouseMode::kMove: return Cursor::kMove;
    case MouseMode::kZMove: return Cursor::kZMove;
    case MouseMode::kCopy: return Cursor::kCopy;
    case MouseMode::kRotate: return Cursor::kRotate;
    case MouseMode::kPolyline: return polylineCursor(view);
    case MouseMode::kPoint:
      return view.mouse.drag == ButtonDrag::kSnapPoint ? Cursor::kSnap : Cursor::kOrdinary;
    default: return idleCursor(view.mouse);
  }
}

void show(const View& view, Cursor cursor) {
  if (view.hwnd == nullptr) return;
  if (cursor == Cursor::kNone) {
    SetCursor(nullptr);
    return;
  }
  // The system keeps one shared handle for each resource, so there is nothing to store or to free.
  const HCURSOR handle = cursor == Cursor::kOfHost ? view.mouse.hostCursor
                         : cursor == Cursor::kSystemArrow
                             ? LoadCursorW(nullptr, IDC_ARROW)
                             : LoadCursorW(moduleInstance(), MAKEINTRESOURCEW(static_cast<int>(cursor)));
  // Setting a null handle would hide the cursor, so after a failed load the present one stays.
  if (handle != nullptr) SetCursor(handle);
}

}  // namespace

void updateCursor(const View& view) {
  if (const std::optional<Cursor> cursor = cursorOfState(view)) show(view, *cursor);
}

void showSnapCursor(const View& view) { show(view, Cursor::kSnap); }

void placeCursorAt(const View& view, Vec3 point) {
  if (view.hwnd == nullptr) return;
  const Pixel pixel = view.transform.pixelOfWorld(point);
  POINT onScreen{pixel.x, pixel.y};
  // The transform gives pixels of the client area, but SetCursorPos counts from the screen's
  // corner: with the client area at (100, 50), pixel (20, 30) becomes (120, 80).
  ClientToScreen(view.hwnd, &onScreen);
  SetCursorPos(onScreen.x, onScreen.y);
}

void captureMouse(const View& view) {
  if (view.hwnd != nullptr && GetCapture() != view.hwnd) SetCapture(view.hwnd);
}

bool releaseMouse(const View& view) {
  // The order matters: ReleaseCapture is reached only if this window holds the mouse, so another
  // window's capture is left alone.
  return view.hwnd != nullptr && GetCapture() == view.hwnd && ReleaseCapture();
}

}  // namespace tervane::view
