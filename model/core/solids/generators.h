#pragma once

// One generator for each type of solid. Each writes into the build and gives false if the solid cannot be
// made, in which case nothing of it is shown. An end face that cannot be made is merely left out, unless it
// is an extrusion's.

#include "model/core/solids/solid_build.h"

namespace tervane::model {

/// The first profile moved along its normal, with the further ones as holes.
bool zm_solid_build_extrusion(SolidBuild& build);

/// A loft between the first two profiles: straight, or along an open path.
bool zm_solid_build_blend(SolidBuild& build);
bool zm_solid_build_swept_blend(SolidBuild& build);

/// The first profile turned about an axis.
bool zm_solid_build_revolve(SolidBuild& build);

/// The first profile carried along a path, mitred at its sharp corners.
bool zm_solid_build_sweep(SolidBuild& build);

}  // namespace tervane::model
