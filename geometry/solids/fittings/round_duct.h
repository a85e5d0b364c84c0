/*
 * Makes one SolidKind constant for round ducts visible across source files, with a function that
 * writes such a duct.
 */
#pragma once

#include "geometry/solids/solid_kind.h"
#include "tervane/geometry/solids/round_duct.h"

namespace tervane {

extern const SolidKind kRoundDuctKind;

/// gm_cduct.
bool addRoundDuct(NodeWriter& out, Vec3 center, Vec3 axis, double diameter, double length, Linetype linetype,
                  uint16_t flags);

}  // namespace tervane
