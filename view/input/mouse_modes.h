#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Both ask the host first. The points, band, corners and picture that they use are set beforehand.
void startPointAsking(View& view, const PointQuestion& question, const char* prompt);
void startPolyline(View& view);

/// The running mode follows the cursor, and is no longer suspended.
void trackMode(View& view, Pixel cursor);
/// Takes the feedback of a running mode off the screen until it is next tracked.
void suspendMode(View& view);

/// What Esc does. False while input is blocked.
bool escape(View& view);

}  // namespace tervane::view
