#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Each opens at the cursor. The chosen entry arrives later, as a command.
void showSelectionMenu(View& view);
void showModeMenu(View& view);

/// Offers a command to the host, and carries it out if it is left over and belongs to one of the menus.
void runCommand(View& view, int command);

}  // namespace tervane::view
