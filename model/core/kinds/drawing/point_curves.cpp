// The curves through given points: the polyline and the arc through three.

#include "geometry/core/nodes/writers/lines.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/point_list_element.h"
#include "model/core/elements/sized_element.h"

namespace tervane::model {
namespace {

// Base of both curves. A subclass gathers its points in its own way and hands them to readCurve(),
// which stores them as definedPoints_; end points and drawing use points_.
class PointCurve : public PointListElement {
 public:
  std::array<Vec3, 2> zm_section_end_points() const override {
    // front() and back() are undefined on an empty vector, so a curve without points gives two
    // default vectors.
    if (points_.empty()) return {};
    return {points_.front(), points_.back()};
  }

 protected:
  void readCurve(const Attributes& record, std::vector<Vec3> points) {
    zm_object_read_common(*this, record, Colored::kNo);
    flags_ = record.zm_att_u16(kFlagsAttribute);
    // With fewer than two points the curve keeps its former points and formulas; the common
    // attributes and flags have been read by then.
    if (points.size() < 2) return;
    definedPoints_ = std::move(points);
    formulas_ = {record.zm_att_formula(kConditionAttribute),
                 record.zm_att_formula(kLinetypeFormulaAttribute)};
  }
};

class ThreePointArc : public PointCurve {
 public:
  void read(const Attributes& record) override {
    constexpr Vec3 kUnstated[] = {{0, 0, 0}, {30, 70, 0}, {100, 100, 0}};
    std::vector<Vec3> points = record.zm_att_points(kPointsAttribute, std::size(kUnstated));
    // Fills the list up to three from the matching places of kUnstated: if one point was read,
    // (30,70,0) and (100,100,0) are added. This counts on no more than three points coming back
    // from the record.
    points.insert(points.end(), kUnstated + points.size(), std::end(kUnstated));
    readCurve(record, std::move(points));
  }

  bool evaluate(const zmodel_datatype& model) override {
    PointCurve::evaluate(model);
    // The test can only add to the hiding that the base has decided on. Indexing up to 2 is
    // possible because read() hands over three points.
    hidden |= distance(points_[0], points_[1]) < kLeastSize || distance(points_[1], points_[2]) < kLeastSize;
    return true;
  }

  void build_picture(NodeWriter& out, zmodel_datatype&) override {
    addArcThrough(out, sectionLinetype(*this), std::nullopt, points_[0], points_[1], points_[2]);
  }
};

enum ArrowKind { kOpenArrow = 1, kClosedArrow = 2, kFilledArrow = 3 };

// Returns where the line itself begins: at the base of a closed head.
Vec3 addArrowHead(NodeWriter& out, Linetype linetype, int kind, double wantedSize, Vec3 tip, Vec3 neighbour) {
  constexpr double kMostOfSegment = 0.9;
  const auto [along, room] = heading(tip, neighbour);
  // Without room there is no direction for a head, and an unknown kind draws none; the line then
  // starts at the tip as before.
  if (room == 0 || kind < kOpenArrow || kind > kFilledArrow) return tip;
  // The head takes at most nine tenths of its segment: a wanted size of 10 on a segment of 5
  // becomes 4.5.
  const double size = std::min(wantedSize, kMostOfSegment * room);
  // The barbs reach a quarter of the size to each side, so a head of 8 is 4 wide at its base.
  const Vec3 base = tip + along * size, barb = unitCross(along, defaultNormal(along)) * (size / 4);
  if (kind == kOpenArrow) {
    addPolyline(out, linetype, std::array{base - barb, tip, base + barb});
    return tip;
  }
  // The tip stands at both ends of the list to close the outline.
  addPolyline(out, linetype, std::array{tip, base + barb, base - barb, tip},
              kind == kFilledArrow ? kPolylineFilled : 0);
  return base;
}

class PolylineCurve : public PointCurve {
 public:
  void read(const Attributes& record) override {
    std::vector<Vec3> points;
    for (const Floats3& xyz : record.items<Floats3>(kPointsAttribute))
      points.push_back({xyz[0], xyz[1], xyz[2]});
    readCurve(record, std::move(points));
  }

  void build_picture(NodeWriter& out, zmodel_datatype& model) override {
    if (points_.empty()) return;
    const Linetype linetype = sectionLinetype(*this);
    // The ends are shortened in a copy, so the handles and section end points stay at the true
    // points.
    std::vector<Vec3> line = points_;
    // In a skin the heads would be taken for sections of their own.
    if (profile_use == kNoProfile && linetype >= 1 && linetype <= kPenCount) {
      // Linetypes count from 1 and the pens from 0, which is why 0 has to be excluded above. The
      // second and last but one points exist, as readCurve() stores no list shorter than two.
      const zm_pen_slot& pen = model.pens[linetype - 1];
      line.front() =
          addArrowHead(out, linetype, pen.startArrow, pen.currentArrowSize, points_.front(), points_[1]);
      // Tip and neighbour come from points_ and not from line, so the first head's shortening does
      // not affect this one.
      line.back() = addArrowHead(out, linetype, pen.endArrow, pen.currentArrowSize, points_.back(),
                                 points_[points_.size() - 2]);
    }
    addPolyline(out, linetype, line);
  }
};

}  // namespace

std::unique_ptr<zm_object> createArc3p() { return std::make_unique<ThreePointArc>(); }
std::unique_ptr<zm_object> createPolyline() { return std::make_unique<PolylineCurve>(); }

}  // namespace tervane::model
