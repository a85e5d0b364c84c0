/*
 * Declares the table of functions that serve runs of box nodes.
 */
#pragma once

#include "geometry/solids/solid_kind.h"

namespace tervane {

extern const SolidKind kBoxKind;

}  // namespace tervane
