#pragma once

// What the system runs when it loads and unloads the library. The view module defines both.

#include "tervane/foundation/system_handles.h"

namespace tervane {

void onLibraryAttach(HINSTANCE instance);
void onLibraryDetach();

}  // namespace tervane
