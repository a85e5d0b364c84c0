#pragma once

// The small figures whose size is set in pixels.

#include "view/paint/picture/picture_pass.h"

namespace tervane::view {

bool hasEndSymbols(const Pen& pen);
/// A line between view points, with the arrows or dots of its pen.
void drawSymbolLine(const PicturePass& pass, const Pen& pen, Vec3 from, Vec3 to);

/// Draws what a snap point or a selected point shows of a selected object; other nodes show nothing.
void drawMarker(const PicturePass& pass, const gm_node& node);

/// The three axes, if the host wants them and they are not clipped at all.
void drawOriginMark(Painter& painter);

}  // namespace tervane::view
