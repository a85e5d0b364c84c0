// The view control's functions are flat already; this is what else C3dControl needs.

#include "managed/bridge/bridge.h"
#include "platform/user.h"

namespace tervane::bridge {

TERVANE_BRIDGE void* tvb_control_arrowCursor() { return LoadCursorW(nullptr, IDC_ARROW); }

}  // namespace tervane::bridge
