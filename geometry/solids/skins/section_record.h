#pragma once

// Between the exported record of a section and the value that the library computes with.

#include "geometry/solids/skins/skin_section.h"

namespace tervane {

SkinSection sectionOf(const gm_skin_section& record);

/// Leaves the links alone. Throws std::bad_alloc.
void storeSection(const SkinSection& section, gm_skin_section& record);

}  // namespace tervane
