#pragma once

// What the mouse does in a view's window. A view operation comes before a mouse mode, and that before the
// selection and the host.

#include "view/scene/handle/handle.h"

namespace tervane::view {

struct MouseEvent {
  bool holds(uint32_t mask) const { return (keys & mask) != 0; }

  Pixel pixel;
  uint32_t keys;  ///< MK_ flags
};

void onLeftPress(View& view, MouseEvent event);
void onLeftDoubleClick(View& view, MouseEvent event);
void onLeftRelease(View& view, MouseEvent event);
void onMiddlePress(View& view, MouseEvent event);
void onMiddleRelease(View& view, MouseEvent event);
void onRightPress(View& view, MouseEvent event);
void onRightRelease(View& view, MouseEvent event);

void onMouseMove(View& view, MouseEvent event);

}  // namespace tervane::view
