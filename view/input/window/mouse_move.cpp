/*
 * Follows the cursor over the view. Each movement closes the tooltip, updates the stored position
 * and tells the host, and then goes to the first taker: a rubber rectangle or view operation, a
 * running mode, or the start of a new drag. Without a mode, a drag with the left button becomes a
 * move, a copy or a selection rectangle, depending on the selection, the keys and the view's
 * options. A drag that starts here is recorded in the mouse state, and the release of the button
 * concludes it.
 */
#include "platform/kernel.h"
#include "platform/user.h"
#include "view/input/cursors.h"
#include "view/input/modes/selection_edit.h"
#include "view/input/mouse_modes.h"
#include "view/input/selection.h"
#include "view/input/snapping.h"
#include "view/input/tooltip.h"
#include "view/input/window/mouse.h"
#include "view/paint/feedback.h"
#include "view/scene/camera/camera.h"
#include "view/scene/camera/operations.h"
#include "view/scene/handle/events.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

constexpr int32_t kSnapDragPixels = 6;
constexpr int kZMoveKey = 'Z';

Vec3 cursorPosition(const View& view, Pixel pixel) {
  const SelectionDrag& drag = view.mode.drag;
  // A z-move leaves the work plane, so its position comes from the drag: the base raised by the
  // present height, not a point under the cursor.
  if (view.mode.current == MouseMode::kZMove) return drag.base + kAxisZ * drag.zMoveDz;
  const Vec3 point = view.plane.snapped(planePointAt(view, pixel));
  return {point.x, point.y, view.plane.elevation};
}

void stretch(const View& view, PixelSpan& rect, Pixel corner, void (*flip)(const View&)) {
  // The first call erases the old rectangle and the second draws the new one. The corner must
  // change between the two, or the old outline would stay on the screen.
  flip(view);
  rect.to = corner;
  flip(view);
}

/// Whether a rectangle or a view operation has taken the movement. A button may have come up outside the
/// window, unseen.
bool followPendingWork(View& view, MouseEvent event) {
  ViewOperations& operations = view.operations;
  const auto isDragging = [](const DragOperation& operation) {
    return operation.state == DragState::kDragging;
  };
  const auto followWhileHeld = [&](uint32_t buttons, void (*follow)(View&, Pixel), bool (*end)(View&)) {
    // If none of these buttons is down any more, the release was missed, and the operation ends
    // now instead of sticking to the cursor.
    if (event.holds(buttons)) return follow(view, event.pixel);
    end(view);
  };
  if (view.mouse.rectSelecting) {
    stretch(view, view.mouse.rubberRect, event.pixel, drawRubberRect);
  } else if (operations.zoomWindow.state == ZoomWindow::State::kSecondCorner) {
    stretch(view, operations.zoomWindow.rect, event.pixel, drawZoomRect);
  } else if (operations.zoomsAtCursor || operations.zoomWindow.isOn()) {
    // These operations wait for a click. Movement does nothing for them, but it must not reach a
    // mode or start a drag either.
    return true;
  } else if (isDragging(operations.pan)) {
    followWhileHeld(MK_LBUTTON | MK_MBUTTON | MK_RBUTTON, followPan, endPan);
  } else if (isDragging(operations.zoom)) {
    followWhileHeld(MK_LBUTTON | MK_MBUTTON, followZoomDrag, endZoom);
  } else if (isDragging(operations.rotation)) {
    if (event.holds(MK_LBUTTON)) {
      followViewRotation(view, event.pixel);
    } else {
      // Unlike pan and zoom, a rotation whose button is up stays on and waits for the next press.
      operations.rotation.state = DragState::kArmed;
    }
    updateCursor(view);
  } else {
    // An operation that is switched on but not dragging still claims the movement.
    return operations.pan.isOn() || operations.zoom.isOn() || operations.rotation.isOn();
  }
  return true;
}

void startRectangle(View& view, Pixel corner) {
  showSnapMarkers(view, std::nullopt);
  view.mouse.rectSelecting = true;
  view.mouse.rubberRect = {corner, corner};
  captureMouse(view);
  drawRubberRect(view);
  updateCursor(view);
}

/// Whether the press was at a snap point whose drag is not left to the control.
bool hostTakesSnapDrag(View& view) {
  regenerateIfInvalid(view);
  // The search starts from where the button went down, since the cursor has moved on by now.
  const SnapNode* node = nearestSnapNode(view, view.mouse.pressPixel, kSnapDragPixels);
  if (node == nullptr) return false;
  // Set before the host is asked, so that it can read which point is meant; the event itself
  // carries just the object's id.
  view.osnap.pParam = node->point;
  const std::optional<int> answer = ask(view, ZD_EVENT_SNAP_DRAG, static_cast<int32_t>(node->objectId));
  // An answer of 0 or less leaves the drag to the control, which then moves the selection. With 1
  // or more the host has it, and no edit starts.
  if (answer && *answer < 1) return false;
  view.mouse.drag = ButtonDrag::kSnapPoint;
  showSnapCursor(view);
  return true;
}

void startSelectionDrag(View& view, MouseEvent event) {
  const Vec3 base = planePointAt(view, view.mouse.pressPixel);
  const auto startUnless = [&](zd_object_flags lock, MouseMode mode) {
    // The point under the press can fail to be finite, and an edit cannot be measured from such a
    // base.
    if (!isFinite(base) || selectionHas(view, lock)) return;
    // The drag is noted only if the edit really started, because a release with a drag noted steps
    // the running mode.
    if (startSelectionEdit(view, mode, base)) view.mouse.drag = ButtonDrag::kSelection;
  };
  if (!allowsDragging(view)) return;
  // GetKeyState sets the highest bit while the key is down, which makes the result negative.
  if (GetKeyState(kZMoveKey) < 0) {
    // In the top view the key starts nothing, and the press does not fall back to a plain move
    // either.
    if (!view.transform.topView) startUnless(ZD_OBJECT_NO_MOVE, MouseMode::kZMove);
  } else if (event.holds(MK_CONTROL) && view.has(ZD_OPTION_CTRL_DRAG_COPIES)) {
    startUnless(ZD_OBJECT_NO_COPY, MouseMode::kCopy);
  } else if (!hostTakesSnapDrag(view)) {
    startUnless(ZD_OBJECT_NO_MOVE, MouseMode::kMove);
  }
}

void moveWithoutMode(View& view, MouseEvent event) {
  const bool drags = event.holds(MK_LBUTTON) && !view.mouse.pressUsed;
  const bool dragsSelection = drags && !event.holds(MK_SHIFT) && !view.selection.rows.empty() &&
                              (view.has(ZD_OPTION_DRAG_MOVES) || view.has(ZD_OPTION_CTRL_DRAG_COPIES));
  if (dragsSelection) {
    // Until the delay is over the movement is dropped, so a slightly shaky click moves nothing.
    // With a delay of 200 and a press at 1000, a movement at 1150 is ignored and one at 1200
    // starts the drag. No rectangle begins in the meantime.
    if (GetTickCount() - view.mouse.buttonDownTime >= view.mouse.dragDelay) startSelectionDrag(view, event);
  } else if (drags && view.has(ZD_OPTION_RECTANGLE_SELECTS)) {
    startRectangle(view, event.pixel);
  } else if (view.has(ZD_OPTION_TOOLTIPS)) {
    startTooltipTimer(view);
  }
}

void moveOutside(View& view) {
  // The last argument tells the host where the cursor is: 1 outside the viewport, 0 inside.
  if (!notify(view, ZD_EVENT_MOUSE_MOVE, 1)) return;
  if (view.mouse.rectSelecting || view.operations.zoomsAtCursor || view.operations.zoomWindow.isOn()) return;
  suspendMode(view);
}

}  // namespace

void onMouseMove(View& view, MouseEvent event) {
  // A window that appears makes the system repeat the last movement.
  const Pixel onScreen = screenCursor();
  if (view.tooltip.window != nullptr && onScreen == view.tooltip.lastCursor) return;
  view.tooltip.lastCursor = onScreen;
  closeTooltip(view);
  if (!viewportRect(view).contains(event.pixel)) return moveOutside(view);

  // Stored before the host is notified, so that it finds the new position when it is called.
  view.mouse.cursorPos = cursorPosition(view, event.pixel);
  if (!notify(view, ZD_EVENT_MOUSE_MOVE, 0) || followPendingWork(view, event)) return;
  showSnapMarkers(view, event.pixel);
  if (view.mode.isRunning()) {
    trackMode(view, event.pixel);
  } else if (!view.isRendered()) {
    moveWithoutMode(view, event);
  }
}

}  // namespace tervane::view
