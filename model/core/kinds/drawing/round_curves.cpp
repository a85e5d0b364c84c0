/*
 * Defines circles, circular arcs and elliptical arcs on top of SizedElement. Each class supplies a
 * table of size fields, a settleSizes() that tells whether the sizes make a curve, and an
 * addShape() that writes it. The enum in each class gives the places in its table, so the two must
 * be kept in the same order.
 */
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/sized_element.h"
#include "tervane/geometry/line_writers.h"

namespace tervane::model {
namespace {

class Circle : public SizedElement {
 public:
  Circle() : SizedElement(kFields, kCurve) {}

  std::vector<Vec3> handle_points() const override {
    std::vector<Vec3> points = {point()};
    // The centre is put in first and the diameters follow; EllipseArc does it the other way round,
    // so the same place in the list is a different point there.
    addDiameters(points, point(), {u() * size(kRadius), v() * size(kRadius)});
    return points;
  }

 private:
  enum { kRadius };
  static constexpr SizeField kFields[] = {{1306, 100, 1519}};

  bool settleSizes() override { return areSizes({kRadius}); }
  void addShape(gm_model* picture) const override {
    gm_circle(picture, line_type, point().data(), n().data(), size(kRadius));
  }
};

class CircleArc : public SizedElement {
 public:
  CircleArc() : SizedElement(kFields, kCurve) {}

  std::vector<Vec3> handle_points() const override {
    const auto [start, middle, end] = arc();
    return {point(), start, middle, end};
  }

  std::array<Vec3, 2> zm_section_end_points() const override { return {arc().start, arc().end}; }

 private:
  enum { kRadius, kOpening };
  static constexpr SizeField kFields[] = {{1306, 50, 1519}, {1310, 90, 1521}};

  ArcPoints arc() const { return zm_arc_points_at_angle(pose_, size(kRadius), size(kOpening)); }

  // The limit is rounded to float like the sizes, so an opening of just that value is not turned
  // down by a difference in precision.
  bool settleSizes() override { return areSizes({kRadius}) && size(kOpening) >= toFloat(kLeastOpening); }

  void addShape(gm_model* picture) const override {
    // An ellipse with ratio 1 is a circle. The arc starts at angle 0 on the u axis, and an opening
    // of 90 degrees ends it at about 1.571 radians.
    gm_ellipse(picture, sectionLinetype(*this), point().data(), n().data(), (u() * size(kRadius)).data(), 0,
               size(kOpening) * kOneDegree, 1);
  }
};

class EllipseArc : public SizedElement {
 public:
  EllipseArc() : SizedElement(kFields, kCurve) {}

  std::vector<Vec3> handle_points() const override {
    std::vector<Vec3> points;
    addDiameters(points, point(), {longAxis(), shortAxis()});
    points.push_back(point());
    return points;
  }

  std::array<Vec3, 2> zm_section_end_points() const override {
    const auto at = [&](size_t angle) {
      // The angle is the ellipse's parameter and not the direction seen from the centre. With
      // radius 200 and ratio 0.5, 45 degrees gives 141.4 along u and 70.7 along v, which is seen
      // at about 26.6 degrees.
      return point() + longAxis() * std::cos(radians(angle)) + shortAxis() * std::sin(radians(angle));
    };
    return {at(kStart), at(kEnd)};
  }

 private:
  enum { kRadius, kStart, kEnd, kRatio };
  static constexpr SizeField kFields[] = {
      {1306, 200, 1511}, {1310, 0, 1521}, {1311, 360, 1522}, {1307, 0.5, 1524}};

  Vec3 longAxis() const { return u() * size(kRadius); }
  Vec3 shortAxis() const { return v() * (size(kRadius) * size(kRatio)); }
  // The argument is a place in kFields, kStart or kEnd, and not a number of degrees.
  double radians(size_t angle) const { return size(angle) * kOneDegree; }

  bool settleSizes() override {
    // A ratio above 1 is cut to 1, so the short axis does not outgrow the long one.
    sizes_[kRatio] = std::min(sizes_[kRatio], 1.f);
    // The end has to lie beyond the start: 0 to 360 passes, while 270 to 90 and two equal angles
    // do not.
    return areSizes({kRadius}) && size(kStart) < size(kEnd);
  }

  void addShape(gm_model* picture) const override {
    gm_ellipse(picture, sectionLinetype(*this), point().data(), n().data(), longAxis().data(),
               radians(kStart), radians(kEnd), size(kRatio));
  }
};

}  // namespace

std::unique_ptr<zm_object> createCircle() { return std::make_unique<Circle>(); }
std::unique_ptr<zm_object> createArc() { return std::make_unique<CircleArc>(); }
std::unique_ptr<zm_object> createEllipse() { return std::make_unique<EllipseArc>(); }

}  // namespace tervane::model
