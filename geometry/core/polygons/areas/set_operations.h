#pragma once

// The set operations on cleaned outlines and areas. A result is empty if an overlay failed.

#include "geometry/core/polygons/areas/overlay.h"

namespace tervane {

/// Whether the boxes round the outlines overlap by more than the point tolerance.
bool boxesOverlap(const Outline& a, const Outline& b);

/// The area without any touching, crossing or overlapping outlines.
std::optional<PlanarAreas> simpleAreasOf(const PlanarArea& area, Pinches pinches = Pinches::kFollowOutlines);

/// With `nothingIfApart`, a union of outlines that do not touch gives no areas, and so does a difference of
/// outlines whose boxes do not overlap.
std::optional<PlanarAreas> combineOutlines(SetOperation operation, const Outline& a, const Outline& b,
                                           bool nothingIfApart);

/// An area whose border is joined to no other keeps its holes as they are. Islands come before the area
/// round them.
std::optional<PlanarAreas> uniteAreas(const PlanarAreas& areas);

std::optional<PlanarAreas> intersectAreas(const PlanarAreas& a, const PlanarAreas& b);

/// Cuts each area of `a` by itself. One whose border overlaps no border of `b` stays as it is.
std::optional<PlanarAreas> subtractAreas(const PlanarAreas& a, const PlanarAreas& b);

}  // namespace tervane
