// The round duct, the two reductions and the elbow.

#include "model/core/elements/element_kinds.h"
#include "model/core/elements/sized_element.h"
#include "tervane/geometry/solids/elbow.h"
#include "tervane/geometry/solids/round_duct.h"
#include "tervane/geometry/solids/round_reduction.h"
#include "tervane/geometry/solids/transition.h"

namespace tervane::model {
namespace {

struct RoundEnd {
  Vec3 center;
  double diameter;
};

// Lists both centres first, then the diameters of the first end and of the second. One u and v
// serve both ends, so the ends must be parallel.
std::vector<Vec3> handlePointsOf(const RoundEnd& first, const RoundEnd& second, Vec3 u, Vec3 v) {
  std::vector<Vec3> points = {first.center, second.center};
  for (const auto& [center, diameter] : {first, second})
    addDiameters(points, center, {u * (diameter / 2), v * (diameter / 2)});
  return points;
}

// Starts at its point.
class CircDuct : public SizedElement {
 public:
  CircDuct() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    return handlePointsOf({point(), size(kDiameter)}, {point() + n() * size(kLength), size(kDiameter)}, u(),
                          v());
  }

 private:
  enum { kLength, kDiameter };
  static constexpr SizeField kFields[] = {{1303, 100, 1513}, {1308, 100, 1517}};

  bool settleSizes() override { return areSizes({kLength, kDiameter}); }

  void addShape(gm_model* picture) const override {
    // The element's point is the start of the duct, but the solid is placed by its middle: a
    // length of 300 moves the point by 150.
    gm_cduct(picture, (point() + n() * (size(kLength) / 2)).data(), n().data(), size(kDiameter),
             size(kLength), line_type, geometryFlags());
  }
};

class CircReduction : public SizedElement {
 public:
  CircReduction() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    return handlePointsOf({point(), size(kFirstDiameter)}, {end(), size(kSecondDiameter)}, u(), v());
  }

 private:
  enum { kLength, kFirstDiameter, kSecondDiameter, kOffset };
  static constexpr SizeField kFields[] = {
      {1303, 100, 1513}, {1308, 100, 1517}, {1309, 100, 1518}, {1312, 0, 1514}};

  // Shared by the handles and the shape, so both see the same offset. Both ends are drawn with n()
  // as their direction, so the offset shifts the second circle without tilting it.
  Vec3 end() const { return point() + n() * size(kLength) + u() * size(kOffset); }

  bool settleSizes() override { return areSizes({kLength, kFirstDiameter, kSecondDiameter}); }

  void addShape(gm_model* picture) const override {
    gm_creduction(picture, point().data(), n().data(), size(kFirstDiameter), end().data(), n().data(),
                  size(kSecondDiameter), line_type, geometryFlags());
  }
};

// Its point is the middle of the rectangle, whose height runs along the reference direction.
class RectCircReduction : public SizedElement {
 public:
  RectCircReduction() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    const Vec3 high = u() * size(kHeight), wide = v() * size(kWidth);
    // Going round from here, the corners are +u-v, +u+v, -u+v and -u-v; height 200 and width 100
    // start at 100 along u() and -50 along v().
    const Vec3 corner = point() + high / 2 - wide / 2;
    std::vector<Vec3> points = {corner, corner + wide, corner + wide - high, corner - high, roundCenter(0)};
    addDiameters(points, roundCenter(0), {u() * (size(kDiameter) / 2), v() * (size(kDiameter) / 2)});
    return points;
  }

 private:
  enum { kLength, kDiameter, kOffsetU, kOffsetV, kWidth, kHeight };
  static constexpr SizeField kFields[] = {{1303, 100, 1513}, {1308, 100, 1517}, {1312, 0, 1514},
                                          {1313, 0, 1515},   {1301, 100, 1511}, {1302, 100, 1512}};
  static constexpr double kLeastDrawnOffset = 0.01;

  Vec3 roundCenter(double leastOffset) const {
    // Offsets up to leastOffset become 0. The handles pass 0 and keep the exact offset; the
    // drawing passes 0.01, so an offset of 0.005 is drawn as none.
    const auto offset = [&](size_t which) { return std::abs(size(which)) > leastOffset ? size(which) : 0; };
    return point() + n() * size(kLength) + u() * offset(kOffsetU) + v() * offset(kOffsetV);
  }

  // The two offsets are left out because zero and negative values are valid for them.
  bool settleSizes() override { return areSizes({kLength, kDiameter, kWidth, kHeight}); }

  void addShape(gm_model* picture) const override {
    // The round end is given with n() and the rectangle with -n(), so the two directions point out
    // of the solid.
    gm_rcreduction(picture, roundCenter(kLeastDrawnOffset).data(), n().data(), size(kDiameter),
                   point().data(), (-n()).data(), u().data(), size(kWidth), size(kHeight), line_type,
                   geometryFlags());
  }
};

// Its point is the corner where the tangents meet, and its direction the normal of the bend's plane.
class Elbow : public SizedElement {
 public:
  Elbow() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    return {point(), point() + u() * tangentLength(), point() + secondLeg() * tangentLength()};
  }

 private:
  enum { kDiameter, kBendRadius, kBendAngle };
  static constexpr SizeField kFields[] = {{1308, 50, 1517}, {1306, 100, 1519}, {1310, 90, 1521}};
  // Has to be a float like the elements of sizes_, because std::min needs both arguments to have
  // one type.
  static constexpr float kSharpestBend = 90;

  // Distance from the corner to where the bend starts: radius 100 gives 100 at a bend of 90 and
  // 57.7 at 60.
  double tangentLength() const { return std::tan(size(kBendAngle) * kOneDegree / 2) * size(kBendRadius); }

  // The leg leaves the corner at 180 degrees minus the bend from u(). A bend of 0 gives -u(), a
  // straight run; 60 gives -0.5 u() + 0.866 v(); 90 gives v().
  Vec3 secondLeg() const {
    const double bend = size(kBendAngle) * kOneDegree;
    return v() * std::sin(bend) - u() * std::cos(bend);
  }

  bool settleSizes() override {
    // A larger angle is cut to 90, not rejected, so 120 is drawn as 90. This keeps the half angle
    // in tangentLength at 45 at most, far from where the tangent grows without bound.
    sizes_[kBendAngle] = std::min(sizes_[kBendAngle], kSharpestBend);
    return areSizes({kDiameter, kBendRadius});
  }

  void addShape(gm_model* picture) const override {
    gm_elbow(picture, point().data(), u().data(), secondLeg().data(), size(kDiameter), tangentLength(),
             line_type, geometryFlags());
  }
};

}  // namespace

std::unique_ptr<zm_object> createCircDuct() { return std::make_unique<CircDuct>(); }
std::unique_ptr<zm_object> createCircReduction() { return std::make_unique<CircReduction>(); }
std::unique_ptr<zm_object> createRectCircReduction() { return std::make_unique<RectCircReduction>(); }
std::unique_ptr<zm_object> createElbow() { return std::make_unique<Elbow>(); }

}  // namespace tervane::model
