#pragma once

// Points and vectors on their way into and out of the packed classes.

#include "tervane/geometry/primitives.h"

namespace tervane {

template <class Xyz>
PackedXyz packed(const Xyz& value) {
  return {value.x, value.y, value.z};
}

inline CGmPoint asPoint(const PackedXyz& p) { return {p.x, p.y, p.z}; }
inline CGmVector asVector(const PackedXyz& v) { return {v.x, v.y, v.z}; }

}  // namespace tervane
