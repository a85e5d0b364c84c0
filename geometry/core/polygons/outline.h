#pragma once

// Closed XY outlines, as the set operations and the cutting into pieces take them. The z of a corner is
// carried along and never compared.

#include <optional>
#include <vector>

#include "geometry/core/polygons/box_tree.h"

namespace tervane {

/// The last corner connects to the first.
using Outline = std::vector<Vec3>;

inline constexpr size_t kFewestCorners = 3;

enum class Turning { kCounterClockwise, kClockwise };

constexpr size_t nextCorner(size_t index, size_t count) { return index + 1 < count ? index + 1 : 0; }
constexpr size_t previousCorner(size_t index, size_t count) { return (index > 0 ? index : count) - 1; }

/// Whether the segments cross each other at a point that is inside both, without any tolerance.
constexpr bool crossProperlyXy(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2) {
  const auto separates = [](Vec3 from, Vec3 to, Vec3 p, Vec3 q) {
    const double sideOfP = crossXy(to - from, p - from), sideOfQ = crossXy(to - from, q - from);
    return (sideOfP < 0 && sideOfQ > 0) || (sideOfP > 0 && sideOfQ < 0);
  };
  return separates(a1, a2, b1, b2) && separates(b1, b2, a1, a2);
}

/// Whether every x and y is a number small enough to be multiplied with the others.
bool hasUsableCoordinates(std::span<const Vec3> points);

/// An outline without area counts as counter-clockwise.
Turning turningOf(std::span<const Vec3> outline);
void orient(Outline& outline, Turning wanted);

/// The angle by which the way from `from` through `corner` to `to` turns left, from -pi to pi.
double turnAtXy(Vec3 from, Vec3 corner, Vec3 to);

/// The sum of the turns at all corners; empty if one is within `slack` of a half turn.
std::optional<double> totalTurnXy(std::span<const Vec3> outline, double slack);

/// Removes the corners on straight stretches and the tips of spikes that run out and back.
void dropIdleCorners(Outline& outline);

/// The true corners among `points`; empty if there are fewer than three or a coordinate is unusable.
std::optional<Outline> cleanedOutline(std::span<const Vec3> points);

/// Box i holds the edge that starts at corner i.
BoxTree edgeBoxesOf(std::span<const Vec3> outline, double margin);

}  // namespace tervane
