#pragma once

#include "tervane/view/types.h"
#include "view/scene/pictures/picture_state.h"
#include "view/scene/pixels.h"

namespace tervane::view {

/// What the held left button has set off, and its release will finish.
enum class ButtonDrag { kNone, kSelection, kSnapPoint };

/// The buttons and the cursor outside the mouse modes.
struct MouseState {
  uint16_t dragDelay = 250;  ///< milliseconds
  InViews dragAllowedMode = InViews::kTop;
  uint16_t facePicMouseMode = 0;  ///< `zd_rendered_mouse_events`
  HCURSOR hostCursor = nullptr;
  uint16_t hostCursorCode = 0;

  Vec3 cursorPos;  ///< on the work plane, snapped
  Pixel pressPixel;
  uint32_t buttonDownTime = 0;
  bool pressUsed = false;  ///< by a mouse mode, so that no drag starts from it
  ButtonDrag drag = ButtonDrag::kNone;
  bool skipLeftUp = false;
  bool rectSelecting = false;
  PixelSpan rubberRect;
};

}  // namespace tervane::view
