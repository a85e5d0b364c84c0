#pragma once

#include "view/input/tooltip.h"

namespace tervane::view {

/// What there is to say at the resting cursor: about a snap point, for which the host is asked, or about the
/// running mode.
std::optional<Tip> tipAtCursor(View& view);

}  // namespace tervane::view
