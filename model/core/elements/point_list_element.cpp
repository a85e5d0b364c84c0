/*
 * Evaluates formulas for visibility and line type only, while moves, transforms and handle edits
 * change the working points, which reset() restores from the defined ones.
 */
#include "model/core/elements/point_list_element.h"

#include "foundation/numeric.h"
#include "geometry/core/math/lines/intersections.h"

namespace tervane::model {

bool PointListElement::evaluate(const zmodel_datatype& model) {
  hidden = zm_object_hidden(*this, formulas_[kExistence], model);
  zm_object_eval_line_type(*this, formulas_[kLinetype], model.params);
  return true;
}

void PointListElement::move(Vec3 by) {
  for (Vec3& point : points_) point += by;
}

void PointListElement::transform(const SystemChange& change) {
  for (Vec3& point : points_) point = change.point(point);
}

void PointListElement::set_handle_point(int index, Vec3 point) {
  if (isIndexInto(index, static_cast<int32_t>(points_.size()))) points_[index] = point;
}

// A negative index projects every point, an index past the end none. Points slide along the
// plane's normal: onto the plane z = 0, (3, 4, 5) becomes (3, 4, 0). Without an intersection a
// point stays where it is.
void PointListElement::project_handle_point(int index, Vec3 planePoint, Vec3 planeNormal) {
  for (int i = 0; i < std::ssize(points_); ++i) {
    if (index < 0 || i == index)
      points_[i] = intersectLinePlane(points_[i], planeNormal, planePoint, planeNormal).value_or(points_[i]);
  }
}

}  // namespace tervane::model
