// The box, the ball and its segment, the nut and the torus.

#include "foundation/numeric.h"
#include "geometry/core/math/curves/tessellation.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/sized_element.h"
#include "tervane/geometry/solids/ball.h"
#include "tervane/geometry/solids/ball_segment.h"
#include "tervane/geometry/solids/box.h"
#include "tervane/geometry/solids/nut.h"
#include "tervane/geometry/solids/torus.h"

namespace tervane::model {
namespace {

// Stands on the middle of its bottom face.
class Box : public SizedElement {
 public:
  Box() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    const Vec3 along = u() * size(kLength), across = v() * size(kWidth), up = n() * size(kHeight);
    std::vector<Vec3> points;
    // The loop starts at the two bottom corners on the +v() side; each adds its own upright and
    // the opposite one, which makes eight corners. The middles of the bottom and the top follow.
    for (const Vec3 corner : {point() - along / 2 + across / 2, point() + along / 2 + across / 2}) {
      points.insert(points.end(), {corner, corner + up, corner + up - across, corner - across});
    }
    points.insert(points.end(), {point(), point() + up});
    return points;
  }

 private:
  enum { kLength, kWidth, kHeight };
  static constexpr SizeField kFields[] = {{1301, 100, 1511}, {1302, 100, 1512}, {1303, 100, 1513}};

  bool settleSizes() override { return areSizes({kLength, kWidth, kHeight}); }

  void addShape(gm_model* picture) const override {
    // The box is placed by its middle, half the height above the element's point.
    gm_box(picture, (point() + n() * (size(kHeight) / 2)).data(), u().data(), n().data(), size(kLength),
           size(kWidth), size(kHeight), line_type, geometryFlags());
  }
};

class Ball : public SizedElement {
 public:
  Ball() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    std::vector<Vec3> points = {point()};
    // The size is already a radius, so it is not halved as the diameters of the ducts are.
    addDiameters(points, point(), {n() * size(kRadius), u() * size(kRadius), v() * size(kRadius)});
    return points;
  }

 private:
  enum { kRadius };
  static constexpr SizeField kFields[] = {{1306, 50, 1519}};

  bool settleSizes() override { return areSizes({kRadius}); }
  void addShape(gm_model* picture) const override {
    gm_ball(picture, point().data(), size(kRadius), line_type, 0);
  }
};

// A cap on a base circle, rising along the reference direction; with a cut radius its top is flat.
class BallSegment : public SizedElement {
 public:
  BallSegment() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    const Vec3 top = point() + u() * size(kHeight);
    std::vector<Vec3> points = {point()};
    addDiameters(points, point(), {v() * size(kRadius), n() * size(kRadius)});
    points.push_back(top);
    // A cut radius that does not count as a size adds no points, so the list is shorter for a cap
    // without a flat top.
    if (areSizes({kCutRadius})) addDiameters(points, top, {v() * size(kCutRadius), n() * size(kCutRadius)});
    return points;
  }

 private:
  enum { kRadius, kHeight, kCutRadius };
  static constexpr SizeField kFields[] = {{1306, 50, 1519}, {1303, 100, 1513}, {1307, 0, 1520}};

  enum Flags : uint16_t { kNoBaseCircle = 0x1, kNoCutCircle = 0x2, kFineRings = 0x4, kHollow = 0x8 };

  bool settleSizes() override {
    // The cut radius may be zero, which means a whole cap, but it must stay below the base radius.
    return areSizes({kRadius}) && size(kHeight) <= size(kRadius) && size(kCutRadius) < size(kRadius);
  }

  // The height of the whole cap through the base and the cut; none if that would be more than half a ball.
  std::optional<double> uncutHeight() const {
    constexpr double kSinglePrecision = 1e-6;
    // The height is a divisor below, so one that does not count as a size ends here.
    if (!areSizes({kHeight})) return std::nullopt;
    const double radius = size(kRadius), height = size(kHeight), cut = size(kCutRadius);
    // The ball's centre is equally far from the base circle and the cut circle: radius squared + c
    // squared = cut squared + (height - c) squared, solved for c. Radius 100, height 40 and cut 50
    // give c = -73.75, a centre below the base.
    const double centerHeight = (cut * cut + height * height - radius * radius) / (2 * height);
    // A centre above the base would mean more than half a ball. The tolerance scales with the
    // radius, because rounded sizes of an exact half ball can put the centre slightly above zero.
    if (centerHeight > kSinglePrecision * radius) return std::nullopt;
    // The top lies one ball radius above the centre: -73.75 + 124.25 = 50.5 in that example. The
    // limit removes the small excess that the tolerance lets through.
    return std::min(centerHeight + std::hypot(radius, centerHeight), radius);
  }

  void addShape(gm_model* picture) const override {
    const uint16_t flags = (hasFlag(flags_, kFineRings) ? GM_BALLSEGMENT_FINE_RINGS : 0) |
                           (hasFlag(flags_, kHollow) ? GM_BALLSEGMENT_HOLLOW : 0);
    // Without a cut the height is passed as it is; with one, the other call takes the height of
    // the uncut cap instead. When uncutHeight gives none, nothing is drawn.
    if (size(kCutRadius) <= kLeastSize) {
      gm_ballsegment(picture, point().data(), u().data(), n().data(), size(kRadius), size(kHeight),
                     unlessFlag(kNoBaseCircle), line_type, flags);
    } else if (const std::optional<double> height = uncutHeight()) {
      gm_ballsegment_cutted(picture, point().data(), u().data(), n().data(), size(kRadius), *height,
                            size(kCutRadius), unlessFlag(kNoBaseCircle), line_type, unlessFlag(kNoCutCircle),
                            flags);
    }
  }
};

// A prism on its base; one defined without a height stays flat.
class Nut : public SizedElement {
 public:
  Nut() : SizedElement(kFields) {}

  void read(const Attributes& record) override {
    constexpr AttributeId kSides = 1120;
    SizedElement::read(record);
    sides_ = record.zm_att_u16(kSides, 5);
  }

  std::vector<Vec3> handle_points() const override {
    constexpr double kLeastHeight = 0.001;
    std::vector<Vec3> points = circlePoints(point(), size(kDiameter) / 2, n(), u(), sides_);
    points.insert(points.begin(), point());
    if (size(kHeight) < kLeastHeight) return points;
    // The bound is fixed before the loop because push_back lengthens the same list. The sum is a
    // new value made before the list grows, so reallocation cannot disturb it. Seven points become
    // fourteen, each upper point seven places after its lower one.
    for (size_t i = 0, base = points.size(); i < base; ++i) points.push_back(points[i] + n() * size(kHeight));
    return points;
  }

 private:
  enum { kDiameter, kHeight };
  static constexpr SizeField kFields[] = {{1308, 100, 1517}, {1303, 0, 1513}};
  static constexpr double kFlat = 0.01;

  bool isCalculated(size_t which) const override {
    // Looks at the defined height, not the settled one, so a height defined as 0.01 or less counts
    // as not calculated, whatever size() gives.
    return which != kHeight || definedSizes_[kHeight] > kFlat;
  }
  // The height is not tested, since a flat nut is valid.
  bool settleSizes() override { return areSizes({kDiameter}); }

  void addShape(gm_model* picture) const override {
    gm_nut(picture, (point() + n() * (size(kHeight) / 2)).data(), u().data(), n().data(), sides_,
           size(kDiameter), size(kHeight), line_type, 0);
  }

  uint16_t sides_ = 0;
};

class Torus : public SizedElement {
 public:
  Torus() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    std::vector<Vec3> points = {point()};
    // The handles lie on the circle of the ring radius; the tube radius does not affect them.
    addDiameters(points, point(), {u() * size(kRingRadius), v() * size(kRingRadius)});
    return points;
  }

 private:
  enum { kRingRadius, kTubeRadius };
  static constexpr SizeField kFields[] = {{1306, 100, 1519}, {1307, 100, 1520}};

  bool settleSizes() override { return areSizes({kRingRadius, kTubeRadius}); }

  void addShape(gm_model* picture) const override {
    gm_torus(picture, point().data(), n().data(), size(kRingRadius), size(kTubeRadius), line_type, 0);
  }
};

}  // namespace

std::unique_ptr<zm_object> createBox() { return std::make_unique<Box>(); }
std::unique_ptr<zm_object> createBall() { return std::make_unique<Ball>(); }
std::unique_ptr<zm_object> createBallSegment() { return std::make_unique<BallSegment>(); }
std::unique_ptr<zm_object> createNut() { return std::make_unique<Nut>(); }
std::unique_ptr<zm_object> createTorus() { return std::make_unique<Torus>(); }

}  // namespace tervane::model
