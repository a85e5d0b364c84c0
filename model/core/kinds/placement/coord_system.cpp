/*
 * Resolves a coordinate system whose frame can be turned by up to three angles. read keeps the
 * angles as text, evaluate turns that text into degrees with the model's parameters, and the frame
 * getter and isRotated work from those numbers. Until evaluate has run they therefore see no
 * rotation.
 */
#include "model/core/kinds/placement/coord_system.h"

#include "geometry/core/classes/conversions.h"
#include "model/core/elements/element_kinds.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kSize = 1301,
  kXAxis = 1461,
  kYAxis = 1462,
  kAngleAboutX = 1514,
  kAngleAboutY = 1515,
  kAngleAboutZ = 1516
};

constexpr double kNoRotationDegrees = 0.1;

bool turns(float degrees) { return std::abs(degrees) > kNoRotationDegrees; }

}  // namespace

std::unique_ptr<zm_object> createCoordSystem() { return std::make_unique<CoordSystem>(); }

bool CoordSystem::isRotated() const { return std::any_of(angles.begin(), angles.end(), turns); }

Frame CoordSystem::zm_cs_object_get_cs() const {
  CGmCoordSystem system = toCoordSystem(zm_cs_object_get_base_cs());
  if (turns(angles[0])) system.rotateByX(angles[0]);
  if (turns(angles[1])) system.rotateByY(angles[1]);
  if (turns(angles[2])) system.rotateByZ(angles[2]);
  return toFrame(system);
}

void CoordSystem::read(const Attributes& record) {
  zm_object_read_common(*this, record, Colored::kNo);
  definedOrigin = record.zm_att_vector(kPointAttribute);
  xAxis = record.zm_att_point(kXAxis);
  yAxis = record.zm_att_point(kYAxis);
  size = record.zm_att_f32(kSize, 100);
  angleTexts = {record.zm_att_text(kAngleAboutX), record.zm_att_text(kAngleAboutY),
                record.zm_att_text(kAngleAboutZ)};
}

bool CoordSystem::evaluate(const zmodel_datatype& model) {
  // Clearing first makes an empty text mean 0. After a failure that axis and the later ones stay
  // at 0.
  angles = {};
  for (size_t axis = 0; axis < angles.size(); ++axis) {
    if (angleTexts[axis].empty()) continue;
    const std::optional<float> degrees = zm_angle_from_text(model.params, angleTexts[axis]);
    if (!degrees) return false;
    angles[axis] = *degrees;
  }
  return true;
}

}  // namespace tervane::model
