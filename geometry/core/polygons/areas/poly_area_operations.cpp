// The set operations of CGmPolyAreaArray.

#include "foundation/memory/guard.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/polygons/areas/area_conversions.h"
#include "geometry/core/polygons/areas/set_operations.h"

using namespace tervane;

namespace {

using Result = CGmPolyAreaArray::retValue;

// Both constructors convert implicitly, so a computation can return either a failure code or the
// areas it may have found. An empty optional becomes failed, and an engaged one is ok even with no
// areas in it.
struct Outcome {
  Outcome(Result failure) : result(failure) {}
  Outcome(std::optional<PlanarAreas> found)
      : result(found ? CGmPolyAreaArray::ok : CGmPolyAreaArray::failed),
        areas(std::move(found).value_or(PlanarAreas())) {}

  Result result;
  PlanarAreas areas;
};

/// The list is emptied only once `compute()` has read its arguments, which may be part of it.
template <class Compute>
Result replaceBy(CGmPolyAreaArray& list, Compute compute) {
  const Outcome outcome = guarded(Outcome(CGmPolyAreaArray::failed), [&]() -> Outcome { return compute(); });
  // Reached after failures too, so a bad outline leaves the list empty rather than as it was.
  list.reset();
  if (appendAreas(list, outcome.areas)) return outcome.result;
  // A result that was appended only in part is thrown away, so the list holds all of it or
  // nothing.
  list.reset();
  return CGmPolyAreaArray::failed;
}

// One name for three kinds of operand lets combine() serve outlines, areas and lists alike.
std::optional<Outline> cleaned(const CGmPointArray& outline) { return cleanedOutline(pointsOf(outline)); }
std::optional<PlanarArea> cleaned(const CGmPolyArea& area) { return cleanedArea(area); }
std::optional<PlanarAreas> cleaned(const CGmPolyAreaArray& areas) { return cleanedAreas(areas); }

template <class Operand, class Combine>
Result combine(CGmPolyAreaArray& list, const Operand& a, const Operand& b, Combine combineCleaned) {
  return replaceBy(list, [&]() -> Outcome {
    const auto first = cleaned(a), second = cleaned(b);
    // An operand that cannot be cleaned is reported as badOutline, apart from failed, which is
    // left for the operation itself.
    if (!first || !second) return CGmPolyAreaArray::badOutline;
    return combineCleaned(*first, *second);
  });
}

Result combineTwoOutlines(CGmPolyAreaArray& list, SetOperation operation, const CGmPointArray& a,
                          const CGmPointArray& b, int flags) {
  return combine(list, a, b, [&](const Outline& first, const Outline& second) {
    return combineOutlines(operation, first, second, (flags & CGmPolyAreaArray::nothingIfApart) != 0);
  });
}

bool haveNoHoles(const CGmPolyArea& a, const CGmPolyArea& b) {
  return a.holes().length() == 0 && b.holes().length() == 0;
}

/// True only of valid borders; the holes are not looked at.
bool lieApart(const CGmPolyArea& a, const CGmPolyArea& b) {
  // A border that cannot be cleaned gives false, so that cutAreas() goes on and reports it. Boxes
  // from 0 to 2 and from 5 to 7 in x are apart; where boxes overlap, the regions may still be
  // apart, and the full operation has to find that out.
  const auto first = cleaned(a.border()), second = cleaned(b.border());
  return first && second && !boxesOverlap(*first, *second);
}

// Copies the corners just as they are, so that an area that nothing is cut from comes back
// unchanged.
PlanarArea uncleaned(const CGmPolyArea& area) {
  const auto copyOf = [](const CGmPointArray& points) {
    return Outline(pointsOf(points).begin(), pointsOf(points).end());
  };
  PlanarArea copy{copyOf(area.border()), {}};
  for (int i = 0; i < area.holes().length(); ++i) copy.holes.push_back(copyOf(area.holes()[i]));
  return copy;
}

Outcome cutAreas(SetOperation operation, const CGmPolyArea& a, const CGmPolyArea& b) {
  const bool subtracting = operation == SetOperation::kDifference;
  // Subtracting something that lies apart gives back a, holes and all, without cleaning them;
  // intersecting gives an empty list. The optional makes both count as ok, since Outcome takes
  // areas only in that form.
  if (lieApart(a, b)) return std::optional(subtracting ? PlanarAreas{uncleaned(a)} : PlanarAreas());
  const auto first = cleaned(a), second = cleaned(b);
  if (!first || !second) return CGmPolyAreaArray::badOutline;
  // The braces make each area a list of one, which the operations on lists expect.
  return subtracting ? subtractAreas({*first}, {*second}) : intersectAreas({*first}, {*second});
}

}  // namespace

Result CGmPolyAreaArray::createFrom(const CGmPointArray& outline, int) {
  return replaceBy(*this, [&]() -> Outcome {
    std::optional<Outline> border = cleaned(outline);
    if (!border) return badOutline;
    return simpleAreasOf({std::move(*border), {}});
  });
}

Result CGmPolyAreaArray::unionOf(const CGmPointArray& a, const CGmPointArray& b, int flags) {
  return combineTwoOutlines(*this, SetOperation::kUnion, a, b, flags);
}

Result CGmPolyAreaArray::intersectionOf(const CGmPointArray& a, const CGmPointArray& b, int flags) {
  return combineTwoOutlines(*this, SetOperation::kIntersection, a, b, flags);
}

Result CGmPolyAreaArray::differenceOf(const CGmPointArray& a, const CGmPointArray& b, int flags) {
  return combineTwoOutlines(*this, SetOperation::kDifference, a, b, flags);
}

Result CGmPolyAreaArray::unionOf(const CGmPolyArea& a, const CGmPolyArea& b, int) {
  return combine(*this, a, b, [](const PlanarArea& first, const PlanarArea& second) {
    return uniteAreas({first, second});
  });
}

Result CGmPolyAreaArray::intersectionOf(const CGmPolyArea& a, const CGmPolyArea& b, int flags) {
  // Without holes the two borders are all there is, and only this way do the flags have an effect;
  // cutAreas() does not get them.
  if (haveNoHoles(a, b)) return intersectionOf(a.border(), b.border(), flags);
  return replaceBy(*this, [&] { return cutAreas(SetOperation::kIntersection, a, b); });
}

Result CGmPolyAreaArray::differenceOf(const CGmPolyArea& a, const CGmPolyArea& b, int flags) {
  if (haveNoHoles(a, b)) return differenceOf(a.border(), b.border(), flags);
  return replaceBy(*this, [&] { return cutAreas(SetOperation::kDifference, a, b); });
}

Result CGmPolyAreaArray::unionOf(const CGmPolyAreaArray& areas, int) {
  // The list may be its own argument, which unites its areas in place.
  return replaceBy(*this, [&]() -> Outcome {
    const std::optional<PlanarAreas> all = cleaned(areas);
    if (!all) return badOutline;
    return uniteAreas(*all);
  });
}

Result CGmPolyAreaArray::intersectionOf(const CGmPolyAreaArray& a, const CGmPolyAreaArray& b, int) {
  return combine(*this, a, b, intersectAreas);
}

Result CGmPolyAreaArray::differenceOf(const CGmPolyAreaArray& a, const CGmPolyAreaArray& b, int) {
  return combine(*this, a, b, subtractAreas);
}
