// The rectangle, and the face through three or four corners. Each bit of a flags word switches one edge off.

#include "foundation/numeric.h"
#include "geometry/core/nodes/writers/faces.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/point_list_element.h"
#include "model/core/elements/sized_element.h"

namespace tervane::model {
namespace {

class QuadFace : public SizedElement {
 public:
  QuadFace() : SizedElement(kFields) {}

  std::vector<Vec3> handle_points() const override {
    return {corner(-1, 1), corner(-1, -1), corner(1, -1), corner(1, 1), point()};
  }

 private:
  enum { kLength, kWidth };
  enum Edge : uint16_t { kFront = 0x1, kBack = 0x2, kLeft = 0x4, kRight = 0x8 };
  static constexpr SizeField kFields[] = {{1301, 100, 1511}, {1302, 100, 1512}};

  // Both arguments are signs, 1 or -1, that pick a side of the middle; length 200 and width 100
  // put corner(1, -1) at 100 along u() and -50 along v().
  Vec3 corner(int along, int across) const {
    return point() + u() * (along * size(kLength) / 2) + v() * (across * size(kWidth) / 2);
  }

  bool settleSizes() override { return areSizes({kLength, kWidth}); }

  void addShape(gm_model* picture) const override {
    NodeWriter out(picture);
    // Each line type belongs to the edge from its corner to the next, so the +v() side, from
    // corner(1, 1) to corner(-1, 1), is the left edge. Another order of corners would move the
    // hidden edges.
    addFace(out, {{corner(1, 1), unlessFlag(kLeft)},
                  {corner(-1, 1), unlessFlag(kBack)},
                  {corner(-1, -1), unlessFlag(kRight)},
                  {corner(1, -1), unlessFlag(kFront)}});
  }
};

class PlaneFace : public PointListElement {
 public:
  void read(const Attributes& record) override {
    zm_object_read_common(*this, record, Colored::kYes);
    flags_ = record.zm_att_u16(kFlagsAttribute);
    definedPoints_ = record.zm_att_points(kPointsAttribute, std::size(kSquare));
    formulas_[kExistence] = record.zm_att_formula(kConditionAttribute);
  }

  void build_picture(NodeWriter& out, zmodel_datatype& model) override {
    constexpr size_t kTriangle = 3;
    std::vector<FaceCorner> corners;
    // Exactly three points make a triangle; any other count makes four corners, and missing ones
    // come from kSquare at the same index. Two points are followed by (100, 100, 0) and (0, 100,
    // 0).
    for (size_t i = 0; i < (points_.size() == kTriangle ? kTriangle : std::size(kSquare)); ++i) {
      // Bit i hides the edge of corner i, so flags of 0x4 hide that of the third corner.
      corners.push_back({i < points_.size() ? points_[i] : kSquare[i],
                         hasFlag(flags_, 1u << i) ? Linetype{GM_LINETYPE_UNDRAWN} : line_type});
    }
    zm_object_set_surface_color(*this, out, model);
    addFace(out, corners);
  }

 private:
  // Supplies the corners of a record that has fewer than three.
  static constexpr Vec3 kSquare[] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
};

}  // namespace

std::unique_ptr<zm_object> createQuadFace() { return std::make_unique<QuadFace>(); }
std::unique_ptr<zm_object> createPlaneFace() { return std::make_unique<PlaneFace>(); }

}  // namespace tervane::model
