/*
 * Sets the viewing direction, offset and scale of a view, and arms the zooms, pans and rotations
 * that the mouse then carries out. New directions pass through lookFrom(), except in
 * zd_viewinfo_set(), which restores a complete saved state. Calls that set a direction alone first
 * end a pending zoom, pan or rotation; those that zoom by a factor or arm an operation also
 * suspend a running mouse mode. Both steps can fail if the host destroys the view meanwhile, and
 * then nothing more is done with it.
 */
#include "tervane/view/navigation.h"

#include "view/api/frames.h"
#include "view/input/cursors.h"
#include "view/input/selection.h"
#include "view/scene/camera/camera.h"
#include "view/scene/pictures/pictures.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr double kFill = 0.98;
constexpr double kLeastScale = 1e-7;

// Directions from the drawing towards the viewer, so the front view has -Y. Their length carries
// no meaning: the oblique ones are not unit vectors.
constexpr std::pair<zd_view_code, Vec3> kViewpoints[] = {
    {ZD_VIEW_TOP, {0, 0, 1}},
    {ZD_VIEW_FRONT, {0, -1, 0}},
    {ZD_VIEW_BACK, {0, 1, 0}},
    {ZD_VIEW_LEFT, {-1, 0, 0}},
    {ZD_VIEW_RIGHT, {1, 0, 0}},
    {ZD_VIEW_FRONT_LEFT, {-0.4, -1, 0.5}},
    {ZD_VIEW_FRONT_RIGHT, {0.4, -1, 0.5}},
    {ZD_VIEW_BACK_LEFT, {-0.4, 1, 0.5}},
    {ZD_VIEW_BACK_RIGHT, {0.4, 1, 0.5}},
};

// Picking points or drawing a polyline goes on under a new direction. The other running modes
// count as dragging and block it.
bool dragsObjects(const View& view) {
  const MouseMode mode = view.mode.current;
  return view.mode.isRunning() && mode != MouseMode::kPolyline && mode != MouseMode::kPoint;
}

// z points towards the viewer. Both checks come before the selection is cleared, so a refused call
// changes nothing. Without an up vector the usual one for the direction is taken.
int lookFrom(View& view, Vec3 z, std::optional<Vec3> up = std::nullopt) {
  if (dragsObjects(view) || !isDirection(z)) return kBadArgument;
  clearSelection(view, false);
  setViewAxes(view, z, up ? *up : usualUpVector(normalized(z)));
  return kSuccess;
}

int fit(zd_handle_type* handle, FitTarget target) {
  return withView(handle, [&](View& view) {
    // Only a view with a window has input to interrupt. After a failure the view may be gone and
    // must not be touched.
    if (view.hwnd != nullptr && !interruptInput(view)) return kBadArgument;
    // Rendered pictures outlast a change of direction, but their extents do not.
    if (target == FitTarget::kObjects || view.isRendered()) view.pictures.valid = false;
    zoomToFit(view, kFill, target);
    requestRedraw(view);
    return kSuccess;
  });
}

// Overwrites what was left of an earlier operation of the same kind. With ZD_DRAG_NOW the drag
// starts at the current cursor position, without waiting for a mouse button.
void arm(View& view, DragOperation& operation, uint16_t flags, void (*start)(View&, Pixel)) {
  operation = {DragState::kArmed, flags};
  if (!operation.has(ZD_DRAG_NOW)) return;
  start(view, cursorPixel(view));
  if (view.hwnd != nullptr) updateCursor(view);
}

bool isUsable(const zd_viewinfo& info) {
  // The sum checks both scales at once: an infinite or undefined scale makes it infinite or
  // undefined too.
  return isFinite({info.offsetX, info.offsetY, info.scaleX + info.scaleY}) && info.scaleX > 0 &&
         info.scaleY > 0;
}

}  // namespace

int zd_viewdir_set(zd_handle_type* handle, const double direction[3], const double up[3]) {
  return withViewAtRest(handle, [&](View& view) {
    if (direction == nullptr || view.mode.isRunning()) return kBadArgument;
    // The host gives the direction of sight, the opposite of the view's z axis: looking along (0,
    // 1, 0) is the front view, with z at (0, -1, 0).
    return lookFrom(view, -Vec3::from(direction), Vec3::fromOptional(up));
  });
}

int zd_vpoint_set(zd_handle_type* handle, double x, double y, double z) {
  return withViewAtRest(handle, [&](View& view) { return lookFrom(view, {x, y, z}); });
}

int zd_vpoint_set_code(zd_handle_type* handle, int code) {
  for (const auto& [known, from] : kViewpoints) {
    if (known != code) continue;
    zd_vpoint_set(handle, from.x, from.y, from.z);
    return kSuccess;
  }
  return kBadArgument;
}

int zd_vpoint_get(zd_handle_type* handle, double out[3]) {
  return withView(handle, [&](View& view) { return storedIfGiven(view.transform.viewCs.z, out); });
}

int zd_vpoint_rotate_by_z(zd_handle_type* handle, double degrees, const double pivot[3]) {
  return withViewAtRest(handle, [&](View& view) {
    ViewTransform& transform = view.transform;
    // Taken before the axes turn, while the offsets still belong to the old direction. Without a
    // pivot it is the point of the plane z = 0 seen in the middle of the view.
    const Vec3 kept =
        Vec3::fromOptional(pivot).value_or(transform.onPlane({transform.offsetX, transform.offsetY, 0}, 0));
    // From the top, a turn about Z would leave the viewing direction as it is.
    if (transform.topView || !isFinite(kept)) return kBadArgument;
    if (lookFrom(view, rotatedAboutZ(transform.viewCs.z, degrees * kOneDegree)) != kSuccess)
      return kBadArgument;

    // The same world point has new view coordinates after the turn. Making them the offset puts it
    // in the middle of the view, so a given pivot moves there as well.
    const Vec3 middle = transform.toView(kept);
    transform.offsetX = middle.x;
    transform.offsetY = middle.y;
    requestRedraw(view);
    // Line pictures belong to one direction and are rebuilt before the rest of the view follows.
    // Rendered ones remain usable.
    if (!view.isRendered()) regenerateIfInvalid(view);
    followTransform(view);
    return kSuccess;
  });
}

int zd_viewinfo_get(zd_handle_type* handle, zd_viewinfo* out) {
  return withView(handle, [&](View& view) {
    if (out == nullptr) return kBadArgument;
    const ViewTransform& transform = view.transform;
    *out = {transform.offsetX, transform.offsetY, transform.scaleX, transform.scaleY, {}, {}};
    transform.viewCs.z.storeTo(out->viewZAxis);
    transform.upVector.storeTo(out->upVector);
    return kSuccess;
  });
}

int zd_viewinfo_set(zd_handle_type* handle, const zd_viewinfo* info) {
  return withView(handle, [&](View& view) {
    // Checked before the axes are set, so a bad offset or scale cannot leave the view half
    // changed.
    if (info == nullptr || !isUsable(*info)) return kBadArgument;
    if (!setViewAxes(view, Vec3::from(info->viewZAxis), Vec3::from(info->upVector))) return kBadArgument;
    view.transform.offsetX = info->offsetX;
    view.transform.offsetY = info->offsetY;
    view.transform.scaleX = info->scaleX;
    view.transform.scaleY = info->scaleY;
    followTransform(view);
    return kSuccess;
  });
}

int zd_get_viewport_size(zd_handle_type* handle, int* width, int* height) {
  PixelRect rect;
  const int status = withView(handle, [&](View& view) {
    rect = outputRect(view);
    return successIf(given(width, height));
  });
  // Stored outside the callback, so a single given output is still filled although the status
  // reports the missing one.
  store(width, rect.width());
  store(height, rect.height());
  return status;
}

double zd_get_xpixel_length(zd_handle_type* handle) {
  double scale = 1;
  zd_zoom_get(handle, &scale);
  // The length of one pixel in drawing units: a scale of 4 gives 0.25. A refused handle leaves the
  // scale at 1 and so gives 1, as does a scale too small to be inverted sensibly.
  return scale > kLeastScale ? 1 / scale : 1;
}

int zd_zoom_extents(zd_handle_type* handle) { return fit(handle, FitTarget::kObjects); }

int zd_zoom_all(zd_handle_type* handle) { return fit(handle, FitTarget::kDrawing); }

int zd_zoom_plus(zd_handle_type* handle, double factor) {
  return withInputInterrupted(handle, [&](View& view) {
    zoomBy(view, factor);
    requestRedraw(view);
  });
}

// The factor is not inverted: 0.5 halves the scale here and in zd_zoom_plus() alike, so the caller
// has to pass a value below 1 to zoom out.
int zd_zoom_minus(zd_handle_type* handle, double factor) { return zd_zoom_plus(handle, factor); }

int zd_zoom_plus_point(zd_handle_type* handle, int x, int y, double factor) {
  return withInputInterrupted(handle, [&](View& view) {
    zoomAt(view, view.transform.viewPointAt({x, y}), factor);
    requestRedraw(view);
  });
}

int zd_zoom_set(zd_handle_type* handle, double scale) {
  // Turns the wanted scale into a factor: going from 2 to 5 is a zoom by 2.5.
  return withView(handle, [&](View& view) { zoomBy(view, scale / view.transform.scaleX); });
}

int zd_zoom_get(zd_handle_type* handle, double* scale) {
  store(scale, 1);
  return withView(handle, [&](View& view) {
    store(scale, view.transform.scaleX);
    return successIf(given(scale));
  });
}

int zd_zoom_plus_cursor(zd_handle_type* handle, double factor) {
  return withInputInterrupted(handle, [&](View& view) {
    // Only noted here; the scale does not change during this call.
    view.operations.zoomsAtCursor = true;
    view.operations.zoomCursorFactor = factor;
  });
}

int zd_zoom_window(zd_handle_type* handle) {
  return withInputInterrupted(
      handle, [](View& view) { view.operations.zoomWindow.state = ZoomWindow::State::kFirstCorner; });
}

int zd_zoom_ex(zd_handle_type* handle, uint16_t flags) {
  return withInputInterrupted(handle,
                              [&](View& view) { arm(view, view.operations.zoom, flags, startZoomDrag); });
}

int zd_pan(zd_handle_type* handle) { return zd_pan_ex(handle, ZD_PAN_LEFT_BUTTON); }

int zd_pan_ex(zd_handle_type* handle, uint16_t flags) {
  // Flags that name no button get the left one, as otherwise no button could start the pan.
  if (!hasFlag(flags, ZD_PAN_RIGHT_BUTTON | ZD_PAN_MIDDLE_BUTTON)) flags |= ZD_PAN_LEFT_BUTTON;
  return withInputInterrupted(handle, [&](View& view) { arm(view, view.operations.pan, flags, startPan); });
}

int zd_rotate(zd_handle_type* handle, const double centre[3], int freely) {
  return zd_rotate_ex(handle, centre, freely != 0 ? ZD_ROTATE_FREELY : 0);
}

int zd_rotate_ex(zd_handle_type* handle, const double centre[3], uint16_t flags) {
  return withInputInterrupted(handle,
                              [&](View& view) { armViewRotation(view, Vec3::fromOptional(centre), flags); });
}
