/*
 * Carries a pose and up to six sizes from a record to a picture. read() fills the defined values
 * and the formulas, reset() copies the values to the working ones, evaluate() calculates over
 * these and has the derived class settle them, and build_picture() has it add its shape. Moves and
 * transforms touch only the working pose, so the next reset() drops them.
 */
#include "model/core/elements/sized_element.h"

#include "foundation/numeric.h"

namespace tervane::model {

void SizedElement::read(const Attributes& record) {
  zm_object_read_common(*this, record, look_ == kSurface ? Colored::kYes : Colored::kNo);
  flags_ = record.zm_att_u16(kFlagsAttribute);
  definedPose_ = poseOf(record);
  // The size formulas take the slots from 0 and kAngle follows the sixth, so a kind may have at
  // most kMostSizes fields.
  for (size_t i = 0; i < fields_.size(); ++i) {
    definedSizes_[i] = record.zm_att_f32(fields_[i].attribute, fields_[i].absent);
    formulas_[i] = record.zm_att_formula(fields_[i].formula);
  }
  formulas_[kAngle] = record.zm_att_formula(kAngleFormulaAttribute);
  formulas_[kExistence] = record.zm_att_formula(kConditionAttribute);
  if (look_ == kCurve) formulas_[kLinetype] = record.zm_att_formula(kLinetypeFormulaAttribute);
}

void SizedElement::reset() {
  pose_ = definedPose_;
  sizes_ = definedSizes_;
}

bool SizedElement::evaluate(const zmodel_datatype& model) {
  bool succeeded = calculateInto(pose_.angle, formulas_[kAngle], model.params);
  for (size_t i = 0; i < fields_.size(); ++i) {
    // The &= lets the remaining formulas run after one has failed, which && would not.
    if (isCalculated(i)) succeeded &= calculateInto(sizes_[i], formulas_[i], model.params);
  }
  zm_object_eval_line_type(*this, formulas_[kLinetype], model.params);
  // Settling needs all sizes calculated. If they make no sense, the element is hidden without
  // consulting its existence formula, yet the return value reports only failed calculations.
  hidden = !settleSizes() || zm_object_hidden(*this, formulas_[kExistence], model);
  return succeeded;
}

void SizedElement::build_picture(NodeWriter& out, zmodel_datatype& model) {
  if (look_ == kSurface) zm_object_set_surface_color(*this, out, model);
  addShape(out.model());
}

bool SizedElement::areSizes(std::initializer_list<size_t> which) const {
  return std::all_of(which.begin(), which.end(), [&](size_t i) { return size(i) >= kLeastSize; });
}

Linetype SizedElement::unlessFlag(uint16_t bit) const {
  return hasFlag(flags_, bit) ? Linetype{GM_LINETYPE_UNDRAWN} : line_type;
}

void addDiameters(std::vector<Vec3>& points, Vec3 center, std::initializer_list<Vec3> radii) {
  for (const Vec3 radius : radii) points.insert(points.end(), {center - radius, center + radius});
}

// The arc turns from u towards v, counterclockwise seen from the tip of the axis. With the axis
// along Z, angle 0, radius 2 and 90 degrees, the points lie at (2, 0, 0), about (1.41, 1.41, 0)
// and (0, 2, 0) from the pose's point.
ArcPoints zm_arc_points_at_angle(const Pose& pose, double radius, double degrees) {
  const Vec3 u = pose.reference(), v = unitCross(normalized(pose.axis), u);
  const auto at = [&](double radians) {
    return pose.point + radius * (std::cos(radians) * u + std::sin(radians) * v);
  };
  const double opening = degrees * kOneDegree;
  return {at(0), at(opening / 2), at(opening)};
}

}  // namespace tervane::model
