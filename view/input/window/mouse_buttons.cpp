/*
 * Decides who gets a press or release of a mouse button. View operations such as pan, zoom and
 * rotation come first, then a running mouse mode, and what is left goes to the host and to
 * picking. A press leaves its time, its pixel and two flags in the view's MouseState, which the
 * release and the handling of movement read later. Drag operations pass from armed to dragging on
 * the press, and letGo arms them again or ends them when the button comes up.
 */
#include "platform/kernel.h"
#include "platform/user.h"
#include "view/input/cursors.h"
#include "view/input/mouse_modes.h"
#include "view/input/picking.h"
#include "view/input/selection.h"
#include "view/input/window/menus.h"
#include "view/input/window/mouse.h"
#include "view/paint/feedback.h"
#include "view/scene/camera/camera.h"
#include "view/scene/camera/operations.h"
#include "view/scene/handle/events.h"

namespace tervane::view {
namespace {

/// The answer is 0 where the rendered picture keeps the event from the host; empty if the view is gone.
std::optional<int> report(View& view, zd_rendered_mouse_events kind, zd_event event) {
  // A rendered view whose mode lacks this flag is not asked about the event. The 0 then reads like
  // a host that left the event to the control, so the callers go on with their own handling.
  return !view.isRendered() || hasFlag(view.mouse.facePicMouseMode, kind) ? ask(view, event) : 0;
}

/// The host may answer the right button with a menu or a dialog.
std::optional<int> reportRightPress(View& view, zd_event event) {
  const InputBlock block(view);
  return report(view, ZD_MOUSE_RIGHT, event);
}

bool picksOnClick(const View& view) {
  return view.has(ZD_OPTION_CLICK_PICKS) && (!view.isRendered() || view.has(ZD_OPTION_RENDERED_PICKING));
}

std::optional<size_t> objectAt(View& view, Pixel pixel) {
  const std::optional<PickHit> hit = pickObject(view, {view.transform.viewPointAt(pixel)});
  return hit ? std::optional(hit->index) : std::nullopt;
}

/// An object that is selected keeps the others with it, so that they can be dragged together. Returns whether
/// the selection has changed.
bool replaceSelection(View& view, std::optional<size_t> hit) {
  // A hit on a selected object changes nothing, and neither does a miss while nothing is selected.
  // With A and B selected, pressing on B keeps both, pressing on C leaves C alone, and pressing on
  // empty ground clears the selection.
  if (hit ? view.objects.rows[*hit].selected : view.selection.rows.empty()) return false;
  clearSelection(view, true);
  if (hit) selectObject(view, *hit, true);
  return true;
}

bool toggleSelection(View& view, std::optional<size_t> hit) {
  if (!hit) return false;
  view.objects.rows[*hit].selected ? deselectObject(view, *hit) : selectObject(view, *hit, true);
  return true;
}

bool isDrivenBy(const DragOperation& operation, zd_drag_flags button) {
  return operation.isOn() && operation.has(button);
}

// There is no flag for the middle button here: a zoom that is on without the left button flag
// belongs to the middle one.
bool zoomsByMiddleButton(const ViewOperations& operations) {
  return operations.zoom.isOn() && !operations.zoom.has(ZD_ZOOM_LEFT_BUTTON);
}

/// The button has come up: the operation waits for the next drag, or ends.
void letGo(View& view, DragOperation& operation, bool (*end)(View&)) {
  // A release that ends no drag leaves the operation as it was, for instance when it is armed but
  // was never started.
  if (operation.state != DragState::kDragging) return;
  operation.state = DragState::kArmed;
  if (operation.has(ZD_DRAG_ONCE)) end(view);
}

/// Neither the release of this press nor a drag from it is to do anything.
void useUpPress(MouseState& mouse) { mouse.pressUsed = mouse.skipLeftUp = true; }

void takeZoomCorner(View& view, Pixel pixel, bool isDouble) {
  ZoomWindow& window = view.operations.zoomWindow;
  if (!viewportRect(view).contains(pixel)) return;
  if (window.state == ZoomWindow::State::kFirstCorner) {
    // The second press of a double click must not set the first corner. The press is still used
    // up, since the caller reports it as taken.
    if (isDouble) return;
    window = {ZoomWindow::State::kSecondCorner, {pixel, pixel}};
    drawZoomRect(view);
    return;
  }
  // Drawing the same rectangle again erases it, so this must come before the rectangle gets its
  // final corner.
  drawZoomRect(view);
  window = {ZoomWindow::State::kOff, {window.rect.from, pixel}};
  // The window is off by the time the button comes up, so without this the release would be
  // reported to the host as an ordinary one.
  useUpPress(view.mouse);
  applyZoomWindow(view);
  endZoom(view);
}

/// Whether a view operation or a mouse mode has taken the press.
bool pressGoesToPendingWork(View& view, Pixel pixel, bool isDouble) {
  // These values are set for each left press, even one that nobody takes: the movement code
  // measures the drag delay from this time and looks for snap points at this pixel.
  MouseState& mouse = view.mouse;
  mouse.buttonDownTime = GetTickCount();
  mouse.pressPixel = pixel;
  mouse.pressUsed = mouse.skipLeftUp = false;

  ViewOperations& operations = view.operations;
  const auto grab = [&](const DragOperation& operation, void (*start)(View&, Pixel)) {
    // A double click starts no drag, but the branch has still taken it, so neither picking nor the
    // host sees it.
    if (!isDouble && operation.state == DragState::kArmed) start(view, pixel);
  };
  if (operations.zoomsAtCursor) {
    zoomAt(view, view.transform.viewPointAt(pixel), operations.zoomCursorFactor);
  } else if (isDrivenBy(operations.pan, ZD_PAN_LEFT_BUTTON)) {
    grab(operations.pan, startPan);
  } else if (isDrivenBy(operations.zoom, ZD_ZOOM_LEFT_BUTTON)) {
    grab(operations.zoom, startZoomDrag);
  } else if (operations.rotation.isOn()) {
    grab(operations.rotation, startViewRotation);
  } else if (operations.zoomWindow.isOn()) {
    takeZoomCorner(view, pixel, isDouble);
  } else if (view.mode.isRunning()) {
    // This press is the mode's step. If its release were not skipped, a drag that ends there could
    // step the mode a second time.
    useUpPress(mouse);
    if (!view.isRendered()) stepMode(view);
  } else {
    return false;
  }
  return true;
}

void finishRectangle(View& view) {
  releaseMouse(view);
  // Erases the rectangle by drawing it once more, before the selection changes what lies beneath
  // it.
  drawRubberRect(view);
  view.mouse.rectSelecting = false;
  selectInRect(view, view.mouse.rubberRect);
}

void rightPressInMode(View& view) {
  const std::optional<int> answer = reportRightPress(view, ZD_EVENT_RIGHT_DOWN_IN_MODE);
  // Three answers are told apart: 0 opens the menu of the mode, a negative one gives the mode up,
  // and a positive one means that the host has dealt with the press.
  if (answer == 0) showModeMenu(view);
  if (answer && *answer < 0) escape(view);
}

void rightPressOnPicture(View& view, Pixel pixel) {
  std::optional<size_t> hit;
  if (picksOnClick(view)) {
    hit = objectAt(view, pixel);
    // The selection is settled before the host is asked, so both the host and the menu find the
    // object under the cursor selected.
    replaceSelection(view, hit);
  }
  if (reportRightPress(view, ZD_EVENT_RIGHT_DOWN) == 0 && hit) showSelectionMenu(view);
}

}  // namespace

void onLeftPress(View& view, MouseEvent event) {
  if (pressGoesToPendingWork(view, event.pixel, false)) return;
  // An empty answer is unequal to 0 as well, so a view that is gone stops here just like a press
  // the host has taken.
  if (report(view, ZD_MOUSE_LEFT, ZD_EVENT_LEFT_DOWN) != 0) return;
  if (view.has(ZD_OPTION_LEFT_BUTTON_ROTATES)) {
    armViewRotation(view, std::nullopt, ZD_ROTATE_FREELY | ZD_DRAG_ONCE | ZD_DRAG_NOW);
  } else if (picksOnClick(view)) {
    const std::optional<size_t> hit = objectAt(view, event.pixel);
    // With Shift the object under the cursor is added or removed and the others stay. The host is
    // told only if something changed.
    if (event.holds(MK_SHIFT) ? toggleSelection(view, hit) : replaceSelection(view, hit))
      notify(view, ZD_EVENT_SELECTION_CHANGED);
  }
}

void onLeftDoubleClick(View& view, MouseEvent event) {
  if (pressGoesToPendingWork(view, event.pixel, true)) return;
  if (picksOnClick(view)) {
    const std::optional<size_t> hit = objectAt(view, event.pixel);
    // Clearing first is what reduces the selection to the object that was hit: replaceSelection
    // alone would keep the others if that object was already selected.
    clearSelection(view, true);
    replaceSelection(view, hit);
    if (!hostAgrees(view, ZD_EVENT_SELECTION_CHANGED)) return;
  }
  report(view, ZD_MOUSE_DOUBLE_CLICK, ZD_EVENT_DOUBLE_CLICK);
}

void onLeftRelease(View& view, MouseEvent) {
  MouseState& mouse = view.mouse;
  mouse.pressUsed = false;
  // The drag is reset before the early return below, so no release leaves it set for the next
  // press.
  const bool endsDrag = std::exchange(mouse.drag, ButtonDrag::kNone) != ButtonDrag::kNone;
  if (std::exchange(mouse.skipLeftUp, false)) return;

  ViewOperations& operations = view.operations;
  // A pan under way is let go whichever button drives it; one that merely waits for the left
  // button takes the release too, and letGo then does nothing.
  if (operations.pan.state == DragState::kDragging || isDrivenBy(operations.pan, ZD_PAN_LEFT_BUTTON)) {
    letGo(view, operations.pan, endPan);
  } else if (isDrivenBy(operations.zoom, ZD_ZOOM_LEFT_BUTTON)) {
    letGo(view, operations.zoom, endZoom);
  } else if (operations.rotation.isOn()) {
    letGo(view, operations.rotation, endViewRotation);
  } else if (view.mode.isRunning() && endsDrag) {
    stepMode(view);
  } else if (mouse.rectSelecting) {
    finishRectangle(view);
  } else if (!operations.zoomsAtCursor && !operations.zoomWindow.isOn()) {
    report(view, ZD_MOUSE_LEFT, ZD_EVENT_LEFT_UP);
  }
}

void onMiddlePress(View& view, MouseEvent event) {
  ViewOperations& operations = view.operations;
  if (view.has(ZD_OPTION_MIDDLE_BUTTON_PANS)) {
    suspendMode(view);
    operations.pan.flags = ZD_PAN_MIDDLE_BUTTON | ZD_DRAG_ONCE;
    startPan(view, event.pixel);
  } else if (isDrivenBy(operations.pan, ZD_PAN_MIDDLE_BUTTON)) {
    // If the pan is already dragging, a further press of the middle button ends it.
    if (operations.pan.state == DragState::kArmed) return startPan(view, event.pixel);
    endPan(view);
  } else if (zoomsByMiddleButton(operations)) {
    startZoomDrag(view, event.pixel);
  } else {
    report(view, ZD_MOUSE_MIDDLE, ZD_EVENT_MIDDLE_DOWN);
  }
}

void onMiddleRelease(View& view, MouseEvent) {
  ViewOperations& operations = view.operations;
  // With this option the pan was started by the middle press itself, so it ends here outright and
  // is not armed again.
  if (view.has(ZD_OPTION_MIDDLE_BUTTON_PANS) && operations.pan.isOn()) {
    endPan(view);
  } else if (isDrivenBy(operations.pan, ZD_PAN_MIDDLE_BUTTON)) {
    letGo(view, operations.pan, endPan);
  } else if (zoomsByMiddleButton(operations)) {
    letGo(view, operations.zoom, endZoom);
  } else {
    report(view, ZD_MOUSE_MIDDLE, ZD_EVENT_MIDDLE_UP);
  }
}

void onRightPress(View& view, MouseEvent event) {
  ViewOperations& operations = view.operations;
  // The right button mostly calls off what is under way. The exception is a pan that it drives
  // itself, which it starts.
  if (operations.isZooming()) {
    endZoom(view);
  } else if (isDrivenBy(operations.pan, ZD_PAN_RIGHT_BUTTON)) {
    if (operations.pan.state == DragState::kArmed) startPan(view, event.pixel);
  } else if (operations.pan.isOn()) {
    endPan(view);
  } else if (operations.rotation.isOn()) {
    endViewRotation(view);
  } else if (view.mouse.rectSelecting) {
    // A rectangle is finished by the left button, so this press is swallowed.
    return;
  } else if (view.mode.isRunning() && !view.isRendered()) {
    rightPressInMode(view);
  } else {
    rightPressOnPicture(view, event.pixel);
  }
}

void onRightRelease(View& view, MouseEvent) {
  if (isDrivenBy(view.operations.pan, ZD_PAN_RIGHT_BUTTON)) {
    letGo(view, view.operations.pan, endPan);
  } else {
    report(view, ZD_MOUSE_RIGHT, ZD_EVENT_RIGHT_UP);
  }
}

}  // namespace tervane::view
