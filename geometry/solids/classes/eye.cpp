/*
 * Keeps a viewing direction and its up vector together in eye_, normalised through Eye::looking
 * and converted to and from the geometry classes at the boundary.
 */
#include "tervane/geometry/eye.h"

#include "geometry/core/classes/conversions.h"
#include "tervane/geometry/coordinate_systems.h"

using namespace tervane;

CGmEye::CGmEye() : eye_(Eye::looking(Eye().direction, Eye().up).toEyeinfo()) {}

void CGmEye::set(const CGmVector& direction, const CGmVector& up) {
  eye_ = Eye::looking(toVec3(direction), toVec3(up)).toEyeinfo();
}

// defaultNormal derives the up vector from the direction alone; the two-argument overload then
// stores both.
void CGmEye::set(const CGmVector& direction) { set(direction, toVector(defaultNormal(toVec3(direction)))); }

CGmVector CGmEye::dir() const { return toVector(Vec3::from(eye_.direction)); }

CGmVector CGmEye::normal() const { return toVector(Vec3::from(eye_.up)); }

CGmPoint CGmEye::posInCs(const CGmCoordSystem& cs) const {
  CGmPoint position;
  gm_eyeinfo_pos_in_cs(eye_.direction, cs, position);
  return position;
}
