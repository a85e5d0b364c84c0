/*
 * Declares the table of functions that serve runs of nut nodes.
 */
#pragma once

#include "geometry/solids/solid_kind.h"

namespace tervane {

extern const SolidKind kNutKind;

}  // namespace tervane
