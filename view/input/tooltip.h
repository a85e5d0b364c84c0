#pragma once

// The small window that appears beside a resting cursor.

#include "view/scene/handle/handle.h"

namespace tervane::view {

inline constexpr uintptr_t kTooltipTimer = 666;
inline constexpr size_t kLongestTooltipLine = 99;

struct Tip {
  WideString first, second;
  bool opensLeft = false, opensUp = false;
};

/// Once per process.
void registerTooltipClass(HINSTANCE instance);

/// Unless it runs already or a tooltip is shown.
void startTooltipTimer(View& view);
void stopTooltipTimer(View& view);

/// At the cursor.
void showTooltip(View& view, const Tip& tip);
/// Stops the timer too.
void closeTooltip(View& view);

/// Where the cursor is on the screen.
Pixel screenCursor();

}  // namespace tervane::view
