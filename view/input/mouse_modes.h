#pragma once

// The mouse modes as a whole; modes/ holds each one's own steps. A mode that starts replaces the running one,
// which leaves no trace and is not reported as cancelled.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Both ask the host first. The points, band, corners and picture that they use are set beforehand.
void startPointAsking(View& view, const PointQuestion& question, const char* prompt);
void startPolyline(View& view);

/// The running mode follows the cursor, and is no longer suspended.
void trackMode(View& view, Pixel cursor);
/// What a click does in the running mode, unless that is suspended.
void stepMode(View& view);
/// Takes the feedback of a running mode off the screen until it is next tracked.
void suspendMode(View& view);
void cancelMode(View& view);

/// What Esc does. False while input is blocked.
bool escape(View& view);

}  // namespace tervane::view
