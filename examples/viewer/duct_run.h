#pragma once

#include "tervane/view.h"

/// Adds a run of round ducts that turns, narrows and rises over a beam. Each piece is an object of its own.
void addDuctRun(zd_handle_type* view);

/// Adds a straight duct with a snap point at either end.
void addDuct(zd_handle_type* view, const double from[3], const double to[3], double diameter);
