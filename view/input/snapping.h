#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Collects the snap nodes anew; there are none while snapping is off or the picture is rendered.
void rebuildSnapNodes(View& view);

/// After a change of the view transform.
void updateSnapPixels(View& view);

}  // namespace tervane::view
