#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Appends the text lines of `source` in the stroke font, with extra pens of their colours: those that ask
/// for that font, or all. `out` must be another model.
void addTextStrokes(View& view, const gm_model& source, bool allTexts, gm_model& out);

}  // namespace tervane::view
