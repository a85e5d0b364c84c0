#pragma once

// The runs of an edge picture that hold texts and images. Each function moves past the run it stands at.

#include "view/paint/picture/picture_pass.h"
#include "view/scene/pictures/line_runs.h"

namespace tervane::view {

void drawLabel(const PicturePass& pass, NodeReader& nodes);
void drawTextLine(const PicturePass& pass, NodeReader& nodes);
void drawDimension(const PicturePass& pass, NodeReader& nodes);
void drawImageReference(const PicturePass& pass, NodeReader& nodes);

}  // namespace tervane::view
