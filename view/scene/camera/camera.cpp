/*
 * Changes which part of the world a view shows and from where. Zooming by a factor checks the
 * limits first, then sets centre and scale and ends in followTransform(), which brings pens,
 * scroll bars and snap pixels in line. Rotation works out new axes, hands them to setViewAxes()
 * and then shifts the offsets so that the chosen centre stays put.
 */
#include "view/scene/camera/camera.h"

#include "platform/user.h"
#include "view/input/cursors.h"
#include "view/input/snapping.h"
#include "view/scene/camera/scroll_bars.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

constexpr double kAlongAxis = 0.999999;

constexpr double kZoomRange = 500;
constexpr int32_t kLeastZoomViewport = 5;
constexpr double kLeastExtentsWidth = 1e-6;
constexpr double kLeastFitPixels = 10;
constexpr int32_t kLeastZoomWindow = 2;

struct ViewAxes {
  Vec3 z, y;
};

ViewAxes turned(ViewAxes axes, double angle) {
  constexpr double kSteep = 0.999;
  // Looking almost straight down or up, turning z would change next to nothing, so the y axis
  // turns instead; from below the angle is reversed.
  if (std::abs(axes.z.z) > kSteep) return {axes.z, rotatedAboutZ(axes.y, axes.z.z > 0 ? angle : -angle)};
  return {rotatedAboutZ(axes.z, angle), std::abs(axes.y.z) < kSteep ? rotatedAboutZ(axes.y, angle) : axes.y};
}

std::optional<ViewAxes> tilted(ViewAxes axes, double angle) {
  constexpr double kAtPole = 0.999999999;
  constexpr double kHighestElevation = 1.5706392471622155;
  constexpr double kNearPoleSquared = 0.1;
  Vec3 z = axes.z;
  if ((z.z > kAtPole && angle > 0) || (z.z < -kAtPole && angle < 0)) return std::nullopt;

  const double elevation = std::asin(std::clamp(z.z, -1.0, 1.0)) + angle;
  if (std::abs(elevation) > kHighestElevation) {
    z = elevation > 0 ? kAxisZ : -kAxisZ;
  } else if (lengthSquaredXy(z) < kNearPoleSquared) {
    // The axis itself no longer tells in which direction to leave the pole.
    z = (kAxisZ - axes.y * std::cos(elevation)) * (z.z > 0 ? 1 : -1);
  } else {
    // Keeps x and y, and so the compass direction, and sets only the height: (1, 0, 0) tilted up
    // by 45 degrees becomes (1, 0, 1) before it is normalized.
    z.z = std::sqrt(lengthSquaredXy(z)) * std::tan(elevation);
  }
  z = normalized(z);
  // The old x axis is kept, so the tilt is about the horizontal of the screen.
  return ViewAxes{z, cross(z, unitCross(axes.y, axes.z))};
}

bool mayZoom(const View& view, double factor) {
  const int32_t pixels = viewportRect(view).width();
  const double width = view.extents.drawing.high.x - view.extents.drawing.low.x;
  if (pixels < kLeastZoomViewport || !(width >= kLeastExtentsWidth)) return false;
  // `fit` is the scale at which the drawing fills the width. A viewport of 1000 pixels and a
  // drawing 50 units wide give 20, which allows scales from 0.04 to 10000.
  const double fit = pixels / width, scale = view.transform.scaleX * factor;
  return scale > 0 && scale >= fit / kZoomRange && scale <= fit * kZoomRange;
}

void centreOn(View& view, Vec3 viewPoint) {
  view.transform.offsetX = viewPoint.x;
  view.transform.offsetY = viewPoint.y;
}

void scaleBy(View& view, double factor) {
  view.transform.scaleX *= factor;
  view.transform.scaleY *= factor;
  followTransform(view);
}

bool zoomOnto(View& view, Vec3 newCentre, double factor) {
  if (!mayZoom(view, factor)) return false;
  centreOn(view, newCentre);
  scaleBy(view, factor);
  requestRedraw(view);
  if (view.hwnd != nullptr) updateCursor(view);
  return true;
}

}  // namespace

Vec3 snappedViewPointAt(const View& view, Pixel pixel, std::optional<Vec3> reference) {
  const Vec3 point = planePointAt(view, pixel);
  return flattened(
      view.transform.toView(reference ? view.plane.snapped(point, *reference) : view.plane.snapped(point)));
}

Pixel cursorPixel(const View& view) {
  POINT cursor{};
  GetCursorPos(&cursor);
  if (view.hwnd != nullptr) ScreenToClient(view.hwnd, &cursor);
  return {cursor.x, cursor.y};
}

bool isDirection(Vec3 v) { return std::isfinite(lengthSquared(v)) && !isNull(v); }

bool setViewAxes(View& view, Vec3 z, Vec3 up) {
  if (!isDirection(z)) return false;
  z = normalized(z);
  if (!isDirection(cross(up, z))) up = usualUpVector(z);

  ViewTransform& transform = view.transform;
  transform.viewCs = Frame::fromZx(kOrigin, z, unitCross(up, z));
  transform.upVector = up;
  transform.topView = z.z > kAlongAxis;
  transform.planView = transform.topView && transform.viewCs.x.x > kAlongAxis;
  // Edge pictures are stored in view coordinates, so new axes make them stale.
  if (!view.isRendered()) view.pictures.valid = false;
  updateSnapPixels(view);
  return true;
}

Vec3 usualUpVector(Vec3 z) {
  // From below, -Y as up keeps the world's X axis pointing right, since the cross product of -Y
  // and -Z is X.
  if (std::abs(z.z) > kAlongAxis) return z.z > 0 ? kAxisY : -kAxisY;
  return defaultNormal(z);
}

bool rotateView(View& view, Vec3 centre, double horizontal, double vertical) {
  ViewTransform& transform = view.transform;
  const ViewAxes current{transform.viewCs.z, transform.viewCs.y};
  const std::optional<ViewAxes> axes =
      std::abs(horizontal) > std::abs(vertical) ? turned(current, horizontal) : tilted(current, vertical);
  // Taken before the axes change, since the correction needs both positions. If the centre lands
  // 30 pixels further right at scale 2, offsetX grows by 15 to bring it back; y has the other sign
  // because pixel rows count downwards.
  const Pixel before = transform.pixelOfWorld(centre);
  if (!axes || !setViewAxes(view, axes->z, axes->y)) return false;

  const Pixel after = transform.pixelOfWorld(centre);
  transform.offsetX += (after.x - before.x) / transform.scaleX;
  transform.offsetY -= (after.y - before.y) / transform.scaleY;
  followTransform(view);
  return true;
}

bool zoomBy(View& view, double factor) {
  if (!mayZoom(view, factor)) return false;
  scaleBy(view, factor);
  return true;
}

bool zoomAt(View& view, Vec3 viewPoint, double factor) {
  const Vec3 offset{view.transform.offsetX, view.transform.offsetY, 0};
  // Keeps the point's distance from the centre in pixels: offset 100, point 20 and factor 2 give
  // 80 / 2 + 20 = 60, and 40 units at double scale are as long as 80 were before.
  return zoomOnto(view, (offset - viewPoint) / factor + viewPoint, factor);
}

bool applyZoomWindow(View& view) {
  const auto [from, to] = view.operations.zoomWindow.rect;
  const int32_t width = std::abs(to.x - from.x), height = std::abs(to.y - from.y);
  const PixelRect client = viewportRect(view);
  if (std::min({width, height, client.width(), client.height()}) < kLeastZoomWindow) return false;

  // The smaller ratio keeps the whole window visible: 200 by 100 pixels in a client area of 1000
  // by 800 give min(5, 8) = 5.
  const double factor =
      std::min(static_cast<double>(client.width()) / width, static_cast<double>(client.height()) / height);
  return zoomOnto(view, view.transform.viewPointAt({(from.x + to.x) / 2, (from.y + to.y) / 2}), factor);
}

void zoomToFit(View& view, double fill, FitTarget target) {
  regenerateIfInvalid(view);
  const ModelBounds box = target == FitTarget::kObjects ? view.extents.objects : view.extents.drawing;
  // Halving before adding avoids an overflow with huge coordinates.
  centreOn(view, box.low / 2 + box.high / 2);

  const PixelRect viewport = viewportRect(view);
  const double width = viewport.width() * fill, height = viewport.height() * fill;
  const Vec3 size = box.high - box.low;
  // A box without height gives an infinite ratio here, so the width alone decides.
  const double scale = std::min(width / size.x, height / size.y);
  // A single point has no size to fit, and keeps the scale.
  const bool hasSize = std::max(size.x, size.y) >= kLeastExtentsWidth;
  if (std::min(width, height) >= kLeastFitPixels && hasSize && scale > 0) {
    view.transform.scaleX = view.transform.scaleY = scale;
  }
  followTransform(view);
}

void followClientSize(View& view) {
  const PixelRect rect = outputRect(view);
  // The offsets stay as they are, so the view point in the middle remains there after the change
  // of size.
  view.transform.centre = {rect.left + rect.width() / 2, rect.top + rect.height() / 2};
  updateScrollBars(view);
  updateSnapPixels(view);
}

void followTransform(View& view) {
  view.tools.rescale(view.transform.scaleX);
  updateScrollBars(view);
  updateSnapPixels(view);
}

}  // namespace tervane::view
