// The faces that circles and arcs bound. Each bit of a flags word switches one edge off.

#include "foundation/numeric.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/sized_element.h"
#include "tervane/geometry/solids/arc_face.h"
#include "tervane/geometry/solids/circular_face.h"
#include "tervane/geometry/solids/polygon_faces.h"
#include "tervane/geometry/solids/sector_faces.h"

namespace tervane::model {
namespace {

class CircFace : public SizedElement {
 public:
  CircFace() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    std::vector<Vec3> points = {point()};
    addDiameters(points, point(), {u() * size(kOuterRadius), v() * size(kOuterRadius)});
    // An inner radius of 0 adds no inner handles and is valid, so settleSizes tests only the outer
    // radius.
    if (size(kInnerRadius) > 0)
      addDiameters(points, point(), {u() * size(kInnerRadius), v() * size(kInnerRadius)});
    return points;
  }

 private:
  enum { kInnerRadius, kOuterRadius };
  enum Edge : uint16_t { kInnerCircle = 0x1, kOuterCircle = 0x2 };
  static constexpr SizeField kFields[] = {{1306, 0, 1519}, {1307, 100, 1520}};

  bool settleSizes() override { return areSizes({kOuterRadius}); }

  void addShape(gm_model* picture) const override {
    gm_cface(picture, point().data(), n().data(), size(kInnerRadius), size(kOuterRadius),
             unlessFlag(kInnerCircle), unlessFlag(kOuterCircle));
  }
};

// A face whose first two sizes are the radius and the opening angle of an arc.
class FaceOnArc : public SizedElement {
 public:
  using SizedElement::SizedElement;

  std::vector<Vec3> handle_points() const override {
    const auto [start, middle, end] = arc();
    return {point(), start, middle, end};
  }

 protected:
  // Every derived table has the radius and the opening as its first two rows, because arc() and
  // settleSizes read them by these numbers. A third row is numbered from kFurtherSize.
  enum { kRadius, kOpening, kFurtherSize };

  ArcPoints arc() const { return zm_arc_points_at_angle(pose_, size(kRadius), size(kOpening)); }
  // The limit is turned into a float so that a stored opening equal to it passes; compared as a
  // double, rounding could make the two differ.
  bool settleSizes() override { return areSizes({kRadius}) && size(kOpening) >= toFloat(kLeastOpening); }
};

class SectorFace : public FaceOnArc {
 public:
  SectorFace() : FaceOnArc(kFields) {}

 private:
  enum Edge : uint16_t { kArc = 0x1, kEndRadius = 0x2, kStartRadius = 0x4 };
  static constexpr SizeField kFields[] = {{1306, 50, 1519}, {1310, 90, 1521}};

  void addShape(gm_model* picture) const override {
    const auto [start, middle, end] = arc();
    // The arguments go start, end, arc, while the bits go arc, end, start, so the two cannot be
    // matched by position.
    gm_sectorface(picture, nullptr, start.data(), middle.data(), end.data(), unlessFlag(kStartRadius),
                  unlessFlag(kEndRadius), unlessFlag(kArc));
  }
};

class SegmentFace : public FaceOnArc {
 public:
  SegmentFace() : FaceOnArc(kFields) {}

 private:
  enum Edge : uint16_t { kArc = 0x1, kChord = 0x2 };
  static constexpr SizeField kFields[] = {{1306, 100, 1519}, {1310, 90, 1521}};

  void addShape(gm_model* picture) const override {
    const auto [start, middle, end] = arc();
    // The chord joins start and end directly, so the arc's centre is a handle but no corner of
    // this face.
    gm_segmentface(picture, nullptr, start.data(), middle.data(), end.data(), unlessFlag(kChord),
                   unlessFlag(kArc));
  }
};

// A band of a cylinder that rises from the element's point.
class ArcFace : public FaceOnArc {
 public:
  ArcFace() : FaceOnArc(kFields) {}

  // Older files give the centre at half the band's height.
  void read(const Attributes& record) override {
    constexpr AttributeId kLowerCenter = 1453;
    // Has to come first, because the next step reads the defined pose and sizes.
    FaceOnArc::read(record);
    // A record with its own lower centre uses that. Otherwise the point moves back along the axis
    // by half the defined width: 200 lowers it by 100. The rest of the class can then take the
    // point to be level with the lower arc.
    definedPose_.point =
        record.triple(kLowerCenter)
            .value_or(movedAlong(definedPose_.point, definedPose_.axis, -definedSizes_[kWidth] / 2.0));
  }

  std::vector<Vec3> handle_points() const override {
    const auto [start, middle, end] = arc();
    std::vector<Vec3> points;
    // Gives pairs of a lower and an upper point in the order start, end, middle, centre; FaceOnArc
    // puts the centre first and the middle between the ends.
    for (const Vec3 lower : {start, end, middle, point()})
      points.insert(points.end(), {lower, lower + n() * size(kWidth)});
    return points;
  }

 private:
  enum { kWidth = kFurtherSize };
  enum Edge : uint16_t { kUpperArc = 0x1, kLowerArc = 0x2, kEnd = 0x4, kStart = 0x8 };
  static constexpr SizeField kFields[] = {{1306, 50, 1519}, {1310, 90, 1521}, {1303, 100, 1513}};

  bool settleSizes() override { return FaceOnArc::settleSizes() && areSizes({kWidth}); }

  void addShape(gm_model* picture) const override {
    const auto [start, middle, end] = arc();
    // The drawing call takes the arc at half height, so the lower arc is lifted by half the width.
    const Vec3 lift = n() * (size(kWidth) / 2);
    gm_arcface(picture, nullptr, (start + lift).data(), (middle + lift).data(), (end + lift).data(),
               size(kWidth), unlessFlag(kUpperArc), unlessFlag(kLowerArc), unlessFlag(kEnd),
               unlessFlag(kStart), line_type);
  }
};

class RingSectorFace : public FaceOnArc {
 public:
  RingSectorFace() : FaceOnArc(kFields) {}

  std::vector<Vec3> handle_points() const override {
    std::vector<Vec3> points = FaceOnArc::handle_points();
    const auto [start, middle, end] = arc();
    // The radius is the outer one and the thickness counts inwards: radius 100 and thickness 10
    // put the inner arc at 90.
    for (const Vec3 outer : {start, middle, end})
      points.push_back(movedToward(outer, point(), size(kThickness)));
    return points;
  }

 private:
  enum { kThickness = kFurtherSize };
  // kOtherEndType hides no edge; it is passed on as 0 or 1.
  enum Flags : uint16_t { kInnerArc = 0x1, kOuterArc = 0x2, kEnd = 0x4, kStart = 0x8, kOtherEndType = 0x10 };
  static constexpr SizeField kFields[] = {{1307, 50, 1520}, {1310, 90, 1521}, {1301, 10, 1511}};

  bool settleSizes() override {
    // A thickness equal to the radius would shrink the inner arc to a point, so it is rejected.
    return FaceOnArc::settleSizes() && areSizes({kThickness}) && size(kThickness) < size(kRadius);
  }

  void addShape(gm_model* picture) const override {
    const auto [start, middle, end] = arc();
    gm_ringsectorface(picture, nullptr, start.data(), middle.data(), end.data(), size(kThickness),
                      unlessFlag(kStart), unlessFlag(kEnd), unlessFlag(kInnerArc), unlessFlag(kOuterArc),
                      hasFlag(flags_, kOtherEndType) ? 1 : 0);
  }
};

// The corner between an arc and its tangents, widened outwards by an extension.
class PolyarcFace : public FaceOnArc {
 public:
  PolyarcFace() : FaceOnArc(kFields) {}

  std::vector<Vec3> handle_points() const override {
    const Outline shape = outline();
    return {shape.corner,   shape.arc.start,  shape.arc.middle, shape.arc.end,
            shape.outerEnd, shape.outerStart, point()};
  }

 private:
  enum { kExtension = kFurtherSize };
  enum Edge : uint16_t {
    kStartSide = 0x1,
    kStartTangent = 0x2,
    kEndTangent = 0x4,
    kEndSide = 0x8,
    kArc = 0x10
  };
  static constexpr SizeField kFields[] = {{1306, 100, 1519}, {1310, 90, 1521}, {1302, 0, 1512}};

  struct Outline {
    ArcPoints arc;
    Vec3 outerStart, corner, outerEnd;
  };

  Outline outline() const {
    constexpr double kNoExtension = 0.00001;
    const double reach = size(kRadius) + size(kExtension), opening = size(kOpening);
    // For a negligible extension the outer points are the arc's own, exactly equal to its start
    // and end rather than nearly so.
    const ArcPoints outer =
        size(kExtension) < kNoExtension ? arc() : zm_arc_points_at_angle(pose_, reach, opening);
    // The tangents at the outer ends meet on the bisector at reach / cos(opening / 2), which is
    // the middle of an arc with that radius. Radius 100, extension 20 and opening 90 give 120 /
    // 0.7071 = 169.7.
    const Vec3 corner =
        zm_arc_points_at_angle(pose_, reach / std::cos(opening * kOneDegree / 2), opening).middle;
    return {arc(), outer.start, corner, outer.end};
  }

  void addShape(gm_model* picture) const override {
    constexpr double kLeastDrawnExtension = 0.001;
    const bool isExtended = size(kExtension) > kLeastDrawnExtension;
    const Outline shape = outline();
    // The path runs corner, outer end, arc end, arc middle, arc start, outer start and back. Each
    // line type belongs to the edge that leaves its point, so the calls must keep this order.
    // Without an extension the two outer points drop out, and the arc's start closes the path with
    // the start tangent.
    gm_paface_startpoint(picture, shape.corner.data(), unlessFlag(kEndTangent));
    if (isExtended) gm_paface_midpoint(picture, shape.outerEnd.data(), unlessFlag(kEndSide));
    gm_paface_midpoint(picture, shape.arc.end.data(), unlessFlag(kArc));
    gm_paface_arcpoint(picture, shape.arc.middle.data());
    if (isExtended) gm_paface_midpoint(picture, shape.arc.start.data(), unlessFlag(kStartSide));
    gm_paface_endpoint(picture, (isExtended ? shape.outerStart : shape.arc.start).data(),
                       unlessFlag(kStartTangent));
  }
};

}  // namespace

std::unique_ptr<zm_object> createCircFace() { return std::make_unique<CircFace>(); }
std::unique_ptr<zm_object> createSectorFace() { return std::make_unique<SectorFace>(); }
std::unique_ptr<zm_object> createSegmentFace() { return std::make_unique<SegmentFace>(); }
std::unique_ptr<zm_object> createArcFace() { return std::make_unique<ArcFace>(); }
std::unique_ptr<zm_object> createRingSectorFace() { return std::make_unique<RingSectorFace>(); }
std::unique_ptr<zm_object> createPolyarcFace() { return std::make_unique<PolyarcFace>(); }

}  // namespace tervane::model
