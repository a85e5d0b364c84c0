#pragma once

#include "foundation/text/wide.h"
#include "geometry/core/nodes/node_writer.h"

namespace tervane {

/// The height of a capital in font units.
inline constexpr double kStrokeFontHeight = 100;
/// Glyphs are drawn narrowed by this factor.
inline constexpr double kStrokeFontWidthFactor = 0.75;

/// zd_sysfont_add_char: appends polylines and circles in font units and returns the advance.
double addGlyph(WideChar character, Linetype linetype, NodeWriter& out);

/// zd_sysfont_textwidthw.
double strokeTextWidth(WideView text, double height);

}  // namespace tervane
