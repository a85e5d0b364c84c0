/*
 * Works out the handle points and the drawn solid of two duct joints: a straight piece cut off by
 * a slanting plane, and a branch that leaves a main duct. Both classes hand a field table to
 * SizedElement and read the values back through size(). settleSizes has to come before the
 * geometry, because the branch divides by the sine of its angle. Handles and shape are built
 * separately from the same sizes, so a change to one usually needs its match in the other.
 */
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/sized_element.h"
#include "tervane/geometry/solids/duct_collar.h"
#include "tervane/geometry/solids/plane_collar.h"

namespace tervane::model {
namespace {

// A duct that starts at its point and is cut by a plane, so that it has a different length on its two sides.
class CpCollar : public SizedElement {
 public:
  CpCollar() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    // The far handle lies on the axis at the mean of the two lengths: 100 and 300 put it at 200.
    std::vector<Vec3> points = {point(), point() + n() * ((size(kBackLength) + size(kFrontLength)) / 2)};
    addDiameters(points, point(), {u() * (size(kDiameter) / 2), v() * (size(kDiameter) / 2)});
    return points;
  }

 private:
  enum { kBackLength, kFrontLength, kDiameter };
  static constexpr SizeField kFields[] = {{1303, 100, 1513}, {1301, 100, 1511}, {1308, 100, 1517}};

  bool settleSizes() override { return areSizes({kBackLength, kFrontLength, kDiameter}); }

  void addShape(gm_model* picture) const override {
    const Vec3 radius = u() * (size(kDiameter) / 2);
    const Vec3 back = point() - radius + n() * size(kBackLength),
               front = point() + radius + n() * size(kFrontLength);
    const Vec3 slope = direction(front, back);
    // The inner product is square to n() and the slope, so the outer one is normal to the slope
    // and lies on the n() side, whichever way the slope runs. With diameter 100, back 100 and
    // front 200 it leans 45 degrees from n() towards -u().
    const Vec3 planeNormal = unitCross(slope, unitCross(n(), slope));
    gm_cp_collar(picture, back.data(), planeNormal.data(), point().data(), (-n()).data(), size(kDiameter), 0,
                 line_type, geometryFlags());
  }
};

// A branch in the element's direction, on a main duct whose axis runs through its point.
class CcCollar : public SizedElement {
 public:
  CcCollar() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    constexpr double kLeastOffset = 0.000001;
    std::vector<Vec3> points = {branchEnd(kLeastOffset)};
    addDiameters(points, points.front(),
                 {u() * (size(kBranchDiameter) / 2), v() * (size(kBranchDiameter) / 2)});
    return points;
  }

 private:
  enum { kLength, kMainDiameter, kBranchDiameter, kBranchAngle, kOffset };
  static constexpr SizeField kFields[] = {
      {1301, 100, 1511}, {1308, 100, 1517}, {1309, 100, 1518}, {1310, 90, 1521}, {1312, 0, 1515}};
  static constexpr float kFlattestAngle = 20, kRightAngle = 90;

  double branchAngle() const { return size(kBranchAngle) * kOneDegree; }

  // The length counts from where the branch's shorter side leaves the main duct.
  double reach() const {
    constexpr double kSquare = 0.00017453292519943277;
    const double slant = std::abs(branchAngle() - kHalfPi);
    const double overhang = slant > kSquare ? size(kBranchDiameter) / 2 * std::tan(slant) : 0;
    // Main diameter 200, branch diameter 100, length 100 and angle 45 give 141.4 + 100 + 50 =
    // 291.4; at 90 the result is 100 + 100 + 0 = 200.
    return size(kMainDiameter) / 2 / std::sin(branchAngle()) + size(kLength) + overhang;
  }

  // Offsets up to leastOffset count as 0. The handles use a finer limit than the drawing, so 0.005
  // moves the handles but not the drawn branch.
  Vec3 branchEnd(double leastOffset) const {
    return point() + n() * reach() + v() * (std::abs(size(kOffset)) > leastOffset ? size(kOffset) : 0);
  }

  bool settleSizes() override {
    // Angles from 20 to 160 pass; 15 becomes 90, not 20. The negated comparison also catches NaN,
    // which fails every <= test.
    if (!(std::abs(size(kBranchAngle) - kRightAngle) <= kRightAngle - kFlattestAngle))
      sizes_[kBranchAngle] = kRightAngle;
    return areSizes({kLength, kMainDiameter, kBranchDiameter});
  }

  void addShape(gm_model* picture) const override {
    constexpr double kLeastLean = 0.001, kLeastDrawnOffset = 0.01;
    const double lean = std::cos(branchAngle());
    const Vec3 mainAxis =
        normalized(u() * std::sin(branchAngle()) + n() * (std::abs(lean) > kLeastLean ? lean : 0));
    gm_cc_collar(picture, point().data(), mainAxis.data(), size(kMainDiameter),
                 branchEnd(kLeastDrawnOffset).data(), n().data(), size(kBranchDiameter), 0, line_type,
                 geometryFlags() | GM_CC_COLLAR_WITH_HIDDEN_END | GM_CC_COLLAR_WITH_HIDDEN_JUNCTION);
  }
};

}  // namespace

std::unique_ptr<zm_object> createCpCollar() { return std::make_unique<CpCollar>(); }
std::unique_ptr<zm_object> createCcCollar() { return std::make_unique<CcCollar>(); }

}  // namespace tervane::model
