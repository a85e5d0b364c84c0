#pragma once

#include "tervane/geometry/point.h"
#include "tervane/geometry/types.h"

/// A viewing eye. The default looks down on the plan with the Y axis up.
class TERVANE_API CGmEye {
 public:
  CGmEye();

  operator gm_eyeinfo*() { return &eye_; }
  operator const gm_eyeinfo*() const { return &eye_; }

  /// The direction is made unit, and `up` perpendicular to it. Without `up` its default normal serves.
  void set(const CGmVector& direction, const CGmVector& up);
  void set(const CGmVector& direction);

  /// From the eye into the scene.
  CGmVector dir() const;
  /// The up vector.
  CGmVector normal() const;
  /// The unit vector that points back at the eye, expressed in `cs`.
  CGmPoint posInCs(const CGmCoordSystem& cs) const;

 private:
  gm_eyeinfo eye_;
};
static_assert(sizeof(CGmEye) == sizeof(gm_eyeinfo));
