#pragma once

#include "model/core/elements/element.h"

namespace tervane::model {

/// The pattern of the elements that are a list of points, each a handle point that can be moved on its own.
class PointListElement : public zm_object {
 public:
  void reset() override { points_ = definedPoints_; }
  bool evaluate(const zmodel_datatype& model) override;
  std::vector<Vec3> handle_points() const override { return points_; }
  void move(Vec3 by) override;
  void transform(const SystemChange& change) override;
  void set_handle_point(int index, Vec3 point) override;
  void project_handle_point(int index, Vec3 planePoint, Vec3 planeNormal) override;
  uint16_t filter_flags() const override { return zm_flags_filter_bits(flags_); }

 protected:
  static constexpr AttributeId kPointsAttribute = 1452;

  enum Formula { kExistence, kLinetype, kFormulaCount };

  std::span<zm_fnc> formulas() override { return formulas_; }

  std::vector<Vec3> definedPoints_, points_;
  uint16_t flags_ = 0;
  std::array<zm_fnc, kFormulaCount> formulas_;
};

}  // namespace tervane::model
