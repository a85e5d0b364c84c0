#pragma once

// Cairo's coordinates wrap round at 2^23 pixels, which a zoomed view easily exceeds. So shapes are cut down
// to the neighbourhood of the surface first.

#include <optional>
#include <vector>

#include "platform/linux/drawing_types.h"

namespace tervane::platform {

struct Position {
  double x, y;

  Position towards(Position other, double share) const {
    return {x + (other.x - x) * share, y + (other.y - y) * share};
  }
};

/// A part of a segment, in shares of its length.
struct Stretch {
  double start, end;
};

/// What lies within `margin` of `area`.
std::optional<Stretch> clipSegment(Position from, Position to, const RECT& area, double margin);
std::vector<Position> clipPolygon(std::vector<Position> corners, const RECT& area, double margin);

}  // namespace tervane::platform
