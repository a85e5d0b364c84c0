#pragma once

#include "view/paint/devices/painter.h"

namespace tervane::view {

void drawObject(Painter& painter, const Object& object, zd_draw_mode mode);

/// `picture` is an edge picture in view coordinates; `mode` is not ZD_DRAW_DESELECT.
void drawPicture(Painter& painter, const gm_model& picture, zd_draw_mode mode, bool selected);

}  // namespace tervane::view
