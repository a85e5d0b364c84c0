#pragma once

#include "view/paint/picture/picture_pass.h"

namespace tervane::view {

/// A `surfaceColor` fills the polyline whether it asks for that or not.
void drawPolyline(const PicturePass& pass, Nodes points, std::optional<Rgb> surfaceColor);

}  // namespace tervane::view
