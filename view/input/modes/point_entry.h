#pragma once

// Asking for a point, and entering a polyline. mouse_modes.h starts both.

#include "view/scene/handle/handle.h"

namespace tervane::view {

void followPointAsking(View& view, Pixel cursor);
void takeAskedPoint(View& view);

void followPolyline(View& view, Pixel cursor);
void takePolylinePoint(View& view);
void undoPolylinePoint(View& view);
/// Closing repeats the first point, unless a polygon was asked for.
void finishPolyline(View& view, bool closes);

}  // namespace tervane::view
