#pragma once

// The built-in single-stroke font. In its units the baseline is y = 0, capitals are 100 high and small
// letters 67, and descenders reach -33. A glyph starts at x = 0 and lies in z = 0.

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"
#include "tervane/geometry/types.h"

extern "C" {

/// Appends the character's polylines and circles and returns its advance. A space advances 38; a character
/// without a glyph draws nothing and advances 95.
TERVANE_API double zd_sysfont_add_char(gm_model* model, uint16_t character, uint16_t linetype);
/// Appends a closed diamond at z = 0. 0, -1 for a null argument, or -2.
TERVANE_API int zd_sysfont_add_dot(gm_model* model, uint16_t linetype, const double center[3],
                                   double halfSize);

/// Glyphs are meant to be drawn narrowed by this factor.
TERVANE_API double zd_sysfont_width_factor();
/// The width of a text whose capitals are `height` high, narrowing included; 0 for null.
TERVANE_API double zd_sysfont_textwidthw(const WideChar* text, double height);
/// The same for a text in the system code page, of which the first 799 characters count.
TERVANE_API double zd_sysfont_textwidth(const char* text, double height);
}
