// Seen obliquely, an elbow's centre line is part of an ellipse, and its silhouettes run one tube radius
// outside and inside of that. Where the ellipse is curved more tightly than the tube, the inner silhouette
// folds back and the elbow hides parts of its own outline.

#include "geometry/core/math/curves/ellipse.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/elbow/elbow_view.h"
#include "geometry/solids/hiding/self_hiding.h"

namespace tervane {
namespace {

constexpr double kLongestStep = 0.17453292519943278;  // 10 degrees
constexpr int kStepHalvings = 5;
constexpr double kAlmostSideOn = 0.08726646259971639;  // 5 degrees

struct Sample {
  Vec3 inner, outer;
  double angle;  // round the bend
  bool isFolded;

  bool isNear() const { return angle < 0; }
};

// Samples the silhouettes by the screen angle of their normal.
class SilhouetteWalk {
 public:
  SilhouetteWalk(const ElbowView& view, Vec3 sight) : view_(view), sight_(sight) {}

  std::vector<Sample> samples() const {
    const ElbowEnd &start = view_.start, &end = view_.end;
    const Vec3 startSide = unitCross(start.leg, sight_), endSide = unitCross(sight_, end.leg);
    const double lastNormal = normalAngleAt(end, endSide);
    std::vector<Sample> samples{sampleAt(start.center, startSide, start.angle)};
    // Every step gains some angle, so the walk ends within half a turn; NaN ends it at once.
    for (double normal = nextNormal(normalAngleAt(start, startSide), start.angle);
         angleDifference(normal, lastNormal) <= -kOneDegree;
         normal = nextNormal(normal, samples.back().angle)) {
      samples.push_back(sampleWithNormal(normal));
    }
    samples.push_back(sampleAt(end.center, endSide, end.angle));
    return samples;
  }

 private:
  Sample sampleAt(Vec3 center, Vec3 side, double angle) const {
    const double radius = view_.bend.radius, tube = view_.tubeRadius;
    const double curvatureRadius = ellipseCurvatureRadius(radius, std::sin(view_.tilt) * radius, angle);
    return {center - tube * side, center + tube * side, angle, tube > curvatureRadius};
  }

  // gm_elbow_normal_angle.
  double normalAngleAt(const ElbowEnd& at, Vec3 side) const {
    const double rise = std::asin(std::min(std::abs(dot(side, view_.upwards)), 1.0));
    const double size = std::abs(at.angle) > kHalfPi ? kPi - rise : rise;
    return at.angle < 0 ? -size : size;
  }

  // gm_elbow_bend_point.
  Sample sampleWithNormal(double normalAngle) const {
    const Bend& bend = view_.bend;
    const Vec3 side = std::cos(normalAngle) * view_.across + std::sin(normalAngle) * view_.upwards;
    const Vec3 radial = unitCross(unitCross(bend.normal, side), bend.normal);
    const double angle = angleBetweenUnits(radial, view_.across);
    return sampleAt(bend.center + bend.radius * radial, side, normalAngle < 0 ? -angle : angle);
  }

  // On the flat sides of the ellipse a small turn of the normal goes a long way round the bend.
  double nextNormal(double normalAngle, double bendAngle) const {
    double step = kLongestStep;
    for (int i = 0; i < kStepHalvings; ++i, step /= 2) {
      if (angleDifference(sampleWithNormal(angleSum(normalAngle, step)).angle, bendAngle) <= kLongestStep)
        break;
    }
    return angleSum(normalAngle, step);
  }

  const ElbowView& view_;
  Vec3 sight_;
};

class ObliqueElbow {
 public:
  ObliqueElbow(const ElbowView& view, EdgeScene& scene)
      : view_(view), scene_(scene), samples_(SilhouetteWalk(view, scene.eye.direction).samples()) {
    const Sample &first = samples_.front(), &last = samples_.back();
    startRim_ = {first.outer, first.inner};
    if (view.start.liesIn(Bearing::kLeft, Bearing::kNearRight)) std::swap(startRim_.first, startRim_.second);
    endRim_ = {last.outer, last.inner};
    if (view.end.liesIn(Bearing::kNearLeft, Bearing::kRight)) std::swap(endRim_.first, endRim_.second);
  }

  void add() {
    std::ranges::any_of(samples_, &Sample::isFolded) ? addFolded() : addSmooth();
    view_.addCenterLine(scene_.edges);
  }

 private:
  std::vector<Vec3> silhouette(Vec3 Sample::*side) const {
    std::vector<Vec3> points;
    points.reserve(samples_.size());
    for (const Sample& sample : samples_) points.push_back(sample.*side);
    return points;
  }

  void addSmooth() {
    const std::vector<Vec3> inner = silhouette(&Sample::inner), outer = silhouette(&Sample::outer);
    addPolyline(scene_.edges, view_.linetype, inner);
    addPolyline(scene_.edges, view_.linetype, outer);
    view_.addStartCircle(scene_.edges, startRim_);
    view_.addEndCircle(scene_.edges, endRim_);
    view_.addStartShadow(scene_, startRim_);
    view_.addEndShadow(scene_, endRim_);
    scene_.shadow.band(inner, outer);
  }

  void addFolded() {
    OwnedModel nearFaces, farFaces;
    NodeWriter nearOutput(&nearFaces), farOutput(&farFaces);
    ShadowWriter nearShadow(nearOutput, scene_.eye.direction), farShadow(farOutput, scene_.eye.direction);
    addFoldedFaces(nearShadow, farShadow);

    // An open near end helps to hide the far half, so its half disc goes with the near faces.
    const ElbowEnd &start = view_.start, &end = view_.end;
    const bool startHides = scene_.edges && start.bearing == Bearing::kNearRight && !start.joined;
    const bool endHides = scene_.edges && end.bearing == Bearing::kNearLeft && !end.joined;
    const double step = scene_.fineness.angleStep;
    if (startHides) nearShadow.arcFace(start.center, start.leg, startRim_.first, startRim_.second, step);
    if (endHides) nearShadow.arcFace(end.center, end.leg, endRim_.second, endRim_.first, step);

    scene_.shadow.nodes().add(nodesOf(nearFaces));
    scene_.shadow.nodes().add(nodesOf(farFaces));
    if (!startHides) view_.addStartShadow(scene_, startRim_);
    if (!endHides) view_.addEndShadow(scene_, endRim_);
    if (scene_.edges) addFoldedEdges(nodesOf(nearFaces));
  }

  // Quadrilaterals between the silhouettes, and over the fold a fan from the last inner point before it.
  void addFoldedFaces(ShadowWriter& nearShadow, ShadowWriter& farShadow) const {
    std::vector<Sample> walk = samples_;
    if (!view_.start.liesIn(Bearing::kNearest, Bearing::kFarRight)) std::reverse(walk.begin(), walk.end());
    Vec3 hub = walk.front().inner;
    bool isHubNear = walk.front().isNear();
    for (size_t i = 1; i < walk.size(); ++i) {
      const Sample &from = walk[i - 1], &to = walk[i];
      const bool touchesNearHalf = from.isNear() || to.isNear();
      if (!from.isFolded && !to.isFolded) {
        (touchesNearHalf ? nearShadow : farShadow).face(from.inner, from.outer, to.outer, to.inner);
        continue;
      }
      if (from.isFolded != to.isFolded) {
        const Sample& unfolded = from.isFolded ? to : from;
        hub = unfolded.inner;
        isHubNear = unfolded.isNear();
      }
      (isHubNear || touchesNearHalf ? nearShadow : farShadow).face(hub, from.outer, to.outer);
    }
  }

  void addFoldedEdges(std::span<gm_node> nearFaces) {
    OwnedModel hideable;
    NodeWriter behind(&hideable);
    NodeWriter& inFront = scene_.edges;
    addPolyline(behind, view_.linetype, silhouette(&Sample::outer));
    view_.addStartCircle(view_.start.liesIn(Bearing::kNearest, Bearing::kFarthest) ? inFront : behind,
                         startRim_);
    view_.addEndCircle(view_.end.liesIn(Bearing::kNearRight, Bearing::kFarRight) ? behind : inFront, endRim_);
    for (size_t i = 1; i < samples_.size(); ++i) {
      const Sample &from = samples_[i - 1], &to = samples_[i];
      if (!from.isFolded && !to.isFolded)
        addLine(from.angle + to.angle >= 0 ? behind : inFront, view_.linetype, from.inner, to.inner);
    }
    addCrest();
    if (!nearFaces.empty()) hideBehindOwnFaces(hideable, nearFaces, scene_.eye);
    inFront.add(nodesOf(hideable));
  }

  // Almost side-on the fold swallows the whole inner silhouette; a straight line stands in for it.
  void addCrest() {
    if (!(view_.tilt < kAlmostSideOn) || !samples_[1].isFolded || !samples_[samples_.size() - 2].isFolded)
      return;
    const Sample &first = samples_.front(), &last = samples_.back();
    if (view_.end.bearing == Bearing::kNearLeft) {
      addLine(scene_.edges, view_.linetype, last.inner, first.outer);
    } else if (view_.start.bearing == Bearing::kNearRight) {
      addLine(scene_.edges, view_.linetype, first.inner, last.outer);
    }
  }

  const ElbowView& view_;
  EdgeScene& scene_;
  std::vector<Sample> samples_;  // at least the two at the ends
  RimPoints startRim_, endRim_;
};

}  // namespace

void addObliqueElbow(const ElbowView& view, EdgeScene& scene) { ObliqueElbow(view, scene).add(); }

}  // namespace tervane
