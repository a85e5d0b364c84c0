/*
 * Keeps a single point as an element, either bare or with a node of its own in the picture and a
 * formula that can hide it. read() fills definedPoint_ and reset() copies it to point_, which
 * handles, moves, transformations and output use, so the defined place stays as it was read.
 */
#include "model/core/elements/element_kinds.h"

namespace tervane::model {
namespace {

// Has no geometry: other elements are placed on it.
class ReferencePoint : public zm_object {
 public:
  void read(const Attributes& record) override { definedPoint_ = record.zm_att_vector(kPointAttribute); }
  void reset() override { point_ = definedPoint_; }
  std::vector<Vec3> handle_points() const override { return {point_}; }
  void move(Vec3 by) override { point_ += by; }
  void transform(const SystemChange& change) override { point_ = change.point(point_); }

 protected:
  Vec3 definedPoint_, point_;
};

class SnapPoint : public ReferencePoint {
 public:
  void read(const Attributes& record) override {
    constexpr AttributeId kSnapCode = 1101;
    // The base reads the point itself; without this call definedPoint_ would not be filled.
    ReferencePoint::read(record);
    // The number is written out unchanged as the kind of the node, with 1 as the default.
    nodeKind_ = record.zm_att_u16(kSnapCode, 1);
    existence_ = record.zm_att_formula(kConditionAttribute);
  }

  bool evaluate(const zmodel_datatype& model) override {
    hidden = zm_object_hidden(*this, existence_, model);
    return true;
  }

  void build_picture(NodeWriter& out, zmodel_datatype&) override { out.add(nodeKind_, 1, point_); }

 private:
  std::span<zm_fnc> formulas() override { return {&existence_, 1}; }

  uint16_t nodeKind_ = 0;
  zm_fnc existence_;
};

}  // namespace

std::unique_ptr<zm_object> createPoint() { return std::make_unique<ReferencePoint>(); }
std::unique_ptr<zm_object> createNodePoint() { return std::make_unique<SnapPoint>(); }

}  // namespace tervane::model
