#pragma once

#include "geometry/core/math/frame.h"
#include "view/scene/pixels.h"

namespace tervane::view {

/// The parallel projection from the world through view coordinates to pixels. Scales are never 0.
struct ViewTransform {
  static constexpr double kPickPixels = 5;

  Vec3 toView(Vec3 world) const { return viewCs.toLocal(world); }
  Vec3 toWorld(Vec3 viewPoint) const { return viewCs.toWorld(viewPoint); }

  /// Unrounded, with z 0.
  Vec3 exactPixelOfView(Vec3 p) const {
    return {(p.x - offsetX) * scaleX + centre.x, centre.y - (p.y - offsetY) * scaleY, 0};
  }
  Vec3 exactPixelOfWorld(Vec3 p) const { return exactPixelOfView(toView(p)); }
  Pixel pixelOfView(Vec3 p) const {
    const Vec3 exact = exactPixelOfView(p);
    return {roundToPixel(exact.x), roundToPixel(exact.y)};
  }
  Pixel pixelOfWorld(Vec3 p) const { return pixelOfView(toView(p)); }

  /// With z 0.
  Vec3 viewPointAt(Pixel p) const {
    const double right = static_cast<double>(p.x) - centre.x, up = static_cast<double>(centre.y) - p.y;
    return {(right + scaleX * offsetX) / scaleX, (up + scaleY * offsetY) / scaleY, 0};
  }

  /// Where the line of sight through a view point meets the plane z = `elevation`. Seen from the side there
  /// is no such place, and the result is the point itself at view depth 0.
  Vec3 onPlane(Vec3 viewPoint, double elevation) const;

  /// The pick tolerance in drawing units.
  double pickUnits() const { return kPickPixels / scaleX; }

  Frame viewCs;  ///< its z axis points towards the eye
  Vec3 upVector = kAxisY;
  bool topView = true;                    ///< looking straight down
  bool planView = true;                   ///< and not turned, so that view and world coordinates are the same
  double offsetX = 5000, offsetY = 5000;  ///< the view coordinates at the centre pixel
  double scaleX = 1, scaleY = 1;          ///< pixels per unit
  Pixel centre;
};

}  // namespace tervane::view
