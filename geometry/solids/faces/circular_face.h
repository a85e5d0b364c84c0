/*
 * Declares the kind record of flat rings and discs and the function that stores one.
 */
#pragma once

#include "geometry/solids/solid_kind.h"

namespace tervane {

extern const SolidKind kCircularFaceKind;

/// gm_cface.
bool addCircularFace(NodeWriter& out, Vec3 center, Vec3 normal, double innerRadius, double outerRadius,
                     Linetype innerLinetype, Linetype outerLinetype);

}  // namespace tervane
