#pragma once

#include "model/core/elements/element.h"
#include "model/core/elements/pose.h"

namespace tervane::model {

/// Where a duct or pipe joins the product.
class ConnectionPoint : public zm_object {
 public:
  static constexpr ElementKind kKind = otConnectionPoint;

  enum Formula { kWidth, kHeight, kLength, kAngle, kExistence, kFormulaCount };

  Pose definedPose, pose;  ///< the axis points out of the product
  int16_t connectionId = 0;
  int16_t shape = 0;     ///< 0 round, 1 rectangular
  Floats3 dimensions{};  ///< from the first three formulas; the width of a round connection is its diameter
  std::array<zm_fnc, kFormulaCount> formula;

  void read(const Attributes& record) override;
  void reset() override { pose = definedPose; }
  bool evaluate(const zmodel_datatype& model) override;
  std::vector<Vec3> handle_points() const override { return {pose.point}; }
  void move(Vec3 by) override { pose.point += by; }
  void transform(const SystemChange& change) override { pose.transform(change); }
  void build_picture(NodeWriter& out, zmodel_datatype& model) override;
  Tag condition_name(uint16_t) const override { return Tag(zm_fnc_to_sz(formula[kExistence])); }
  bool lod_test(uint16_t) const override { return true; }
  bool platform_test(uint16_t) const override { return true; }

 private:
  std::span<zm_fnc> formulas() override { return formula; }
  void addSymbol(NodeWriter& out, const zm_model_header& header) const;
};

}  // namespace tervane::model
