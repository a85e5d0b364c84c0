#pragma once

// Changes of the view transform. Each keeps the scroll bars, pens and snap nodes in step; none redraws unless
// it says so.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The world point on the work plane.
inline Vec3 planePointOfView(const View& view, Vec3 viewPoint) {
  return view.transform.onPlane(viewPoint, view.plane.elevation);
}
inline Vec3 planePointAt(const View& view, Pixel pixel) {
  return planePointOfView(view, view.transform.viewPointAt(pixel));
}

/// The view point, with z 0, of the snapped work-plane point at a pixel; ortho counts against `reference`.
Vec3 snappedViewPointAt(const View& view, Pixel pixel, std::optional<Vec3> reference = std::nullopt);

/// The mouse cursor in client coordinates.
Pixel cursorPixel(const View& view);

/// Finite and with a length.
bool isDirection(Vec3 v);
/// What keeps the world upright when seen from the unit vector `z`.
Vec3 usualUpVector(Vec3 z);

/// `z` points towards the eye. An `up` along it is replaced. False, with nothing changed, if `z` is no
/// direction.
bool setViewAxes(View& view, Vec3 z, Vec3 up);

/// Turns about the vertical or tilts, whichever angle is greater, keeping the pixel of `centre`. False if
/// the view cannot tilt further.
bool rotateView(View& view, Vec3 centre, double horizontal, double vertical);

/// False, with nothing changed, if the scale would leave its limits. zoomAt() keeps the pixel of a view
/// point; it and the zoom window also redraw and set the cursor.
bool zoomBy(View& view, double factor);
bool zoomAt(View& view, Vec3 viewPoint, double factor);
bool applyZoomWindow(View& view);

enum class FitTarget { kObjects, kDrawing };
/// Regenerates first. A viewport below 10 pixels only gets centred.
void zoomToFit(View& view, double fill, FitTarget target);

/// For a window that has changed its size.
void followClientSize(View& view);

/// After the offsets or scales were set directly.
void followTransform(View& view);

}  // namespace tervane::view
