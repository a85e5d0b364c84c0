/*
 * Works out how one eye sees a torus and computes its silhouettes as points in space.
 * TorusView::of turns the normal to the viewer and sets up the axes that the other methods depend
 * on: across and upwards lie in the picture plane, while depth runs in the ring's plane, away from
 * the viewer. A silhouette point is a ring point moved by the tube radius along a picture
 * direction.
 */
#include "geometry/solids/fittings/torus/torus_view.h"

#include "geometry/core/math/curves/ellipse.h"
#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

constexpr double kSampleStep = 0.08726646259971639;  // 5 degrees
constexpr int kStepsPerQuarter = 18;
static_assert(GM_TORUS_SILHOUETTE_CAPACITY == 4 * kStepsPerQuarter + 1);

// `half`, followed by its mirror image walked back from the shared last point.
template <class Mirror>
std::vector<Vec3> continuedByImage(std::vector<Vec3> half, Mirror mirror) {
  // Starts at the last point but one, so the shared point is not doubled. An empty half would make
  // size() - 1 wrap round.
  for (size_t i = half.size() - 1; i-- > 0;) half.push_back(mirror(half[i]));
  return half;
}

}  // namespace

TorusView TorusView::of(Torus torus, const Eye& eye) {
  const double slack = tolerances().angle;
  double viewAngle = angleBetween(torus.normal, eye.direction);
  const bool isEdgeOn = std::abs(viewAngle - kHalfPi) < slack;
  // Below 90 degrees the normal points away from the viewer: 60 becomes 120 once it is reversed.
  if (!isEdgeOn && viewAngle < kHalfPi) {
    torus.normal = -torus.normal;
    viewAngle = kPi - viewAngle;
  }
  const bool isAlongAxis = !isEdgeOn && viewAngle > kPi - slack;
  // Along the axis, normal and sight are parallel and their cross product vanishes, so the eye's
  // up direction takes the normal's place.
  const Vec3 across = unitCross(eye.direction, isAlongAxis ? eye.up : torus.normal);
  return {torus,
          isAlongAxis,
          isEdgeOn,
          viewAngle,
          eye.direction,
          across,
          unitCross(torus.normal, across),
          unitCross(across, eye.direction)};
}

TorusView::Sample TorusView::sampleAt(double screenAngle) const {
  const Vec3 side = std::cos(screenAngle) * across + std::sin(screenAngle) * upwards;
  const double towardsViewer = kHalfPi - angleBetween(across, unitCross(torus.normal, side));
  const Vec3 radial = std::cos(towardsViewer) * across - std::sin(towardsViewer) * depth;
  return {torus.center + torus.ringRadius * radial, side,
          screenAngle < 0 ? -std::abs(towardsViewer) : towardsViewer};
}

// Only the near quarter on the side of `across` is sampled; the rest are its images.
TorusSilhouettes TorusView::silhouettes() const {
  const double ring = torus.ringRadius, tube = torus.tubeRadius;
  const double minorRadius = ring * std::sin(viewAngle - kHalfPi);
  // Where the projected ring bends more tightly than the tube, its inner offset folds back. Ring
  // radius 100 at 120 degrees has a minor radius of 50 and, at ring angle 0, a curvature radius of
  // 50 * 50 / 100 = 25, so a tube of 30 folds there and one of 20 does not.
  const auto foldsAt = [&](double ringAngle) {
    return tube > ellipseCurvatureRadius(ring, minorRadius, ringAngle);
  };
  // A half turn about the line along `across`: it swaps near with far and top with bottom.
  const auto farImage = [&](Vec3 p) { return 2 * footOnLine(torus.center, across, p) - p; };
  const auto sideImage = [&](Vec3 p) { return mirroredPoint(p, torus.center, across); };

  const Vec3 nearest = torus.center - ring * depth;
  std::vector<Vec3> outer{nearest - tube * upwards}, inner{nearest + tube * upwards};
  bool hasFolded = false;
  for (int i = 1; i < kStepsPerQuarter; ++i) {
    const Sample sample = sampleAt(-kHalfPi + i * kSampleStep);
    outer.push_back(sample.ringPoint + tube * sample.side);
    hasFolded = hasFolded || foldsAt(sample.ringAngle);
    if (!hasFolded) inner.push_back(sample.ringPoint - tube * sample.side);
  }
  outer.push_back(torus.center + (ring + tube) * across);
  if (!hasFolded) inner.push_back(torus.center + (ring - tube) * across);

  // The half has to end at the nearest point, which the side mirror leaves in place. The second
  // reversal makes the whole line run along `across`.
  std::reverse(inner.begin(), inner.end());
  std::vector<Vec3> nearInner = continuedByImage(inner, sideImage);
  std::reverse(nearInner.begin(), nearInner.end());
  std::vector<Vec3> farInner(nearInner.size());
  std::transform(nearInner.begin(), nearInner.end(), farInner.begin(), farImage);

  outer = continuedByImage(continuedByImage(outer, farImage), sideImage);
  // The last image is the first point but for rounding; the copy closes the line exactly.
  outer.back() = outer.front();
  return {std::move(nearInner), std::move(farInner), std::move(outer), minorRadius <= tube, foldsAt(0)};
}

}  // namespace tervane
