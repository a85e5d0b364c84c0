/*
 * Pans, zooms and rotates the view as the mouse moves, with the state of each operation in
 * view.operations. A start function records the cursor and the values at the outset; the follow
 * functions then compute the new transform, pan and zoom drag from the start of the drag, rotation
 * from its last step. The end functions switch the state off before they tell the host, whose
 * callback may destroy the view, so callers must stop when false comes back.
 */
#include "view/scene/camera/operations.h"

#include "platform/user.h"
#include "view/input/cursors.h"
#include "view/input/mouse_modes.h"
#include "view/input/snapping.h"
#include "view/paint/feedback.h"
#include "view/scene/camera/camera.h"
#include "view/scene/camera/scroll_bars.h"
#include "view/scene/handle/events.h"
#include "view/scene/pictures/extents.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

using Axis = ViewRotation::Axis;

// What a drag over the whole height does to the scale.
constexpr double kDragDownShrinks = 0.75;
constexpr double kDragUpGrows = 4;

constexpr int kWheelNotch = 120;
constexpr double kZoomPerNotch = 0.1;
constexpr double kLargestWheelZoom = 2;

/// The drawing may be panned out of sight by no more than its own size.
double withinPanRange(double offset, double low, double high) {
  // For a drawing from 0 to 100 the offset, which is the view coordinate at the centre pixel,
  // stays between -100 and 200.
  const double size = high - low;
  return std::min(std::max(offset, low - size), high + size);
}

// A movement decides the axis only if it is longer than 2 pixels and more than twice the other
// one: (5, 2) turns, but (4, 2) stays undecided because 4 is not above 4.
Axis axisOfMovement(int32_t dx, int32_t dy) {
  constexpr int32_t kLeastPixels = 2, kDominance = 2;
  const auto dominates = [](double a, double b) {
    return std::abs(a) > kLeastPixels && std::abs(a) > kDominance * std::abs(b);
  };
  return dominates(dx, dy) ? Axis::kTurning : dominates(dy, dx) ? Axis::kTilting : Axis::kUndecided;
}

/// Seen from above or below, the half of the scene beyond the centre must turn the other way to follow.
bool grabsFarSide(const View& view, Pixel cursor) {
  // The z component of the view axis is 1 when looking straight down and -1 from straight below,
  // so 0.7 is a tilt of about 45 degrees. Pixel y grows downwards, which makes a smaller y the
  // upper half.
  constexpr double kSteep = 0.7;
  const double steepness = view.transform.viewCs.z.z;
  const int32_t centreY = view.transform.pixelOfWorld(view.operations.rotation.centre).y;
  return (steepness > kSteep && cursor.y < centreY) || (steepness < -kSteep && cursor.y > centreY);
}

// Leaves the cursor and the host alone; both are up to the callers. The rectangle is drawn before
// the state that says it is on the screen is cleared.
void stopZooming(View& view) {
  ViewOperations& operations = view.operations;
  if (operations.zoomWindow.state == ZoomWindow::State::kSecondCorner) drawZoomRect(view);
  operations.zoomWindow.state = ZoomWindow::State::kOff;
  operations.zoom.state = DragState::kOff;
  operations.zoomsAtCursor = false;
}

}  // namespace

void startPan(View& view, Pixel cursor) {
  Pan& pan = view.operations.pan;
  pan.state = DragState::kDragging;
  pan.start = cursor;
  pan.startOffset = {view.transform.offsetX, view.transform.offsetY, 0};
}

void followPan(View& view, Pixel cursor) {
  const Pan& pan = view.operations.pan;
  ViewTransform& transform = view.transform;
  // Both points are computed with the current offset, which cancels out, so the result depends
  // only on the distance from the start and no error builds up. At scale 2, a cursor 10 pixels
  // right of the start lowers the starting offset by 5.
  const Vec3 offset = pan.startOffset + (transform.viewPointAt(pan.start) - transform.viewPointAt(cursor));
  const auto& [low, high] = view.extents.drawing;
  transform.offsetX = withinPanRange(offset.x, low.x, high.x);
  transform.offsetY = withinPanRange(offset.y, low.y, high.y);
  updateScrollPositions(view);
  updateSnapPixels(view);
  requestRedraw(view);
}

void startZoomDrag(View& view, Pixel cursor) {
  ZoomDrag& zoom = view.operations.zoom;
  zoom.state = DragState::kDragging;
  zoom.startY = cursor.y;
  // Kept for the whole drag, so that the same cursor position gives the same factor even if the
  // viewport changes its size meanwhile.
  zoom.height = viewportRect(view).height();
  zoom.startScale = view.transform.scaleX;
}

void followZoomDrag(View& view, Pixel cursor) {
  const ZoomDrag& zoom = view.operations.zoom;
  const double upwards = (static_cast<double>(zoom.startY) - cursor.y) / zoom.height;
  // Up by half the height gives 1 + 0.5 * 4 = 3 times the starting scale; down by the whole height
  // gives 1 - 0.75 = 0.25 times.
  const double factor = 1 + upwards * (upwards < 0 ? kDragDownShrinks : kDragUpGrows);
  // The factor refers to the starting scale, but zoomBy() gets the step from the present one: with
  // a start of 1, a factor of 3 and a present scale of 2, that is 1.5.
  if (zoomBy(view, factor * zoom.startScale / view.transform.scaleX)) requestRedraw(view);
}

void armViewRotation(View& view, std::optional<Vec3> centre, uint16_t flags) {
  ViewRotation& rotation = view.operations.rotation;
  rotation.state = DragState::kArmed;
  rotation.flags = flags;
  if (!centre) {
    regenerateIfInvalid(view);
    // Objects may have changed without a regeneration.
    updatePictureSphere(view);
  }
  rotation.centre = centre.value_or(view.extents.picCentre);
  // Without this flag the rotation stays armed until startViewRotation() is called.
  if (!rotation.has(ZD_DRAG_NOW)) return;
  startViewRotation(view, cursorPixel(view));
  if (view.hwnd != nullptr) updateCursor(view);
}

void startViewRotation(View& view, Pixel cursor) {
  ViewRotation& rotation = view.operations.rotation;
  rotation.state = DragState::kDragging;
  rotation.last = cursor;
  // A free rotation takes its axis from the first clear movement and keeps it until the drag ends.
  rotation.axis = rotation.has(ZD_ROTATE_FREELY) ? Axis::kUndecided : Axis::kTurning;
}

void followViewRotation(View& view, Pixel cursor) {
  ViewRotation& rotation = view.operations.rotation;
  const int32_t dx = cursor.x - rotation.last.x, dy = cursor.y - rotation.last.y;
  if (rotation.axis == Axis::kUndecided) rotation.axis = axisOfMovement(dx, dy);
  // While the axis is undecided the movement is 0 and the function returns before `last` is moved,
  // so single pixels add up: the third one to the right decides for turning.
  const int32_t movement = rotation.axis == Axis::kTurning ? dx : rotation.axis == Axis::kTilting ? dy : 0;
  const PixelRect client = viewportRect(view);
  const int32_t halfTurnPixels = std::max(client.width(), client.height());
  if (movement == 0 || halfTurnPixels <= 0) return;

  rotation.last = cursor;
  // A drag along the longer side of the viewport is half a turn; 200 of 800 pixels give 45
  // degrees.
  const double angle = movement * kPi / halfTurnPixels;
  const bool changed = rotation.axis == Axis::kTurning
                           ? rotateView(view, rotation.centre, grabsFarSide(view, cursor) ? angle : -angle, 0)
                           : rotateView(view, rotation.centre, 0, angle);
  if (!changed) return;
  regenerateIfInvalid(view);
  requestRedraw(view);
}

void zoomByWheel(View& view, int delta, Pixel cursor) {
  // Small deltas add up over several messages, three of 40 making one notch. The division
  // truncates towards zero, so -100 does nothing yet.
  const int notches = (view.operations.wheelDelta += delta) / kWheelNotch;
  if (notches == 0) return;
  view.operations.wheelDelta = 0;
  // Drags in progress hold starting values from before the zoom, so they end first. The host hears
  // of that and may destroy the view, in which case nothing more may be done with it.
  if (!interruptInput(view)) return;

  // Three notches give 1.3, ten or more the limit of 2. Zooming out uses the reciprocal, so that
  // equal steps in and out cancel.
  const double factor = std::min(std::abs(notches) * kZoomPerNotch + 1, kLargestWheelZoom);
  zoomAt(view, view.transform.viewPointAt(cursor), notches > 0 ? factor : 1 / factor);
  if (!view.mode.isRunning()) return;
  // The feedback goes on top of the new picture.
  UpdateWindow(view.hwnd);
  if (viewportRect(view).contains(cursor)) trackMode(view, cursor);
}

bool endZoom(View& view) {
  stopZooming(view);
  // Done before the host is told, because the view may be gone afterwards.
  updateCursor(view);
  return notify(view, ZD_EVENT_ZOOM_ENDED);
}

bool endPan(View& view) {
  view.operations.pan.state = DragState::kOff;
  updateCursor(view);
  return notify(view, ZD_EVENT_PAN_ENDED);
}

bool endViewRotation(View& view) {
  view.operations.rotation.state = DragState::kOff;
  if (!view.isRendered()) requestRegeneration(view);
  return notify(view, ZD_EVENT_VIEW_ROTATION_ENDED);
}

bool endViewOperations(View& view) {
  ViewOperations& operations = view.operations;
  // Noted before the states are cleared. All of them are cleared before the first notification, so
  // a callback that calls back into the view finds no operation still on.
  const bool wasZooming = operations.isZooming(), wasPanning = operations.pan.isOn();
  const bool wasRotating = operations.rotation.isOn();
  stopZooming(view);
  operations.pan.state = operations.rotation.state = DragState::kOff;

  if (wasZooming) notify(view, ZD_EVENT_ZOOM_ENDED);
  if (wasPanning) notify(view, ZD_EVENT_PAN_ENDED);
  if (wasRotating) endViewRotation(view);
  // The record of a view destroyed by a callback can be read here only because the entry still
  // holds it.
  return view.isAlive();
}

bool interruptInput(View& view) {
  if (!endViewOperations(view)) return false;
  if (view.mode.isRunning()) suspendMode(view);
  return true;
}

}  // namespace tervane::view
