#pragma once

// What the flat functions do with their arguments and results.

#include "foundation/io/bytes.h"
#include "geometry/core/math/vec3.h"
#include "geometry/core/status.h"

namespace tervane {

/// A caller's point or vector, which may be the misaligned payload of a node.
inline Vec3 vectorAt(const double* xyz) { return loadUnaligned<Vec3>(xyz); }
inline std::optional<Vec3> optionalVectorAt(const double* xyz) {
  return xyz != nullptr ? std::optional(vectorAt(xyz)) : std::nullopt;
}

/// Whether none of a flat function's required pointers is null.
template <class... Required>
constexpr bool given(const Required*... required) {
  return ((required != nullptr) && ...);
}

/// `model`, or null if one of the other arguments is null, so that writeTo() refuses the call.
template <class... Required>
gm_model* ifGiven(gm_model* model, const Required*... required) {
  return given(required...) ? model : nullptr;
}

constexpr int successIf(bool done) { return done ? kSuccess : kBadArgument; }

}  // namespace tervane
