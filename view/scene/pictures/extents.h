#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Measure the pictures as they are: the boxes in view coordinates, and the centre and radius in the world.
/// A picture whose box is not finite does not count.
void updateExtents(View& view);
void updatePictureSphere(View& view);

/// Lets the drawing's box take in one more picture.
void widenExtents(View& view, const gm_model& picture);

}  // namespace tervane::view
