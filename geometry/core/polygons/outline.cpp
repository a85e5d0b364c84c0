#include "geometry/core/polygons/outline.h"

#include "geometry/core/math/tolerances.h"

namespace tervane {
namespace {

constexpr double kLargestCoordinate = 1e70;

// Slightly more than the tolerance, so that no edge is left which the segment tests would call too short.
constexpr double kRepeatFactor = 1.01;

double repeatDistanceSquared() { return kRepeatFactor * tolerances().pointSquared; }

// Three points in line, in any order: the corner lies on a straight stretch or is the tip of a spike.
// `firstSquared` and `secondSquared` are the squared lengths of the edges into and out of the corner.
constexpr bool isIdle(Vec3 from, Vec3 corner, Vec3 to, double firstSquared, double secondSquared,
                      double toleranceSquared) {
  const double longestSquared = std::max(std::max(lengthSquaredXy(to - from), firstSquared), secondSquared);
  const double twiceArea = crossXy(corner - from, to - from);
  return twiceArea * twiceArea <= toleranceSquared * longestSquared;
}

constexpr bool isIdle(Vec3 from, Vec3 corner, Vec3 to, double toleranceSquared) {
  return isIdle(from, corner, to, lengthSquaredXy(corner - from), lengthSquaredXy(to - corner),
                toleranceSquared);
}

// How many corners from the first are not idle, each edge measured once.
size_t leadingBusyCorners(const Outline& outline, double toleranceSquared) {
  const size_t count = outline.size();
  if (count < 3) return count;
  double firstSquared = lengthSquaredXy(outline[1] - outline[0]);
  for (size_t end = 2; end < count; ++end) {
    const Vec3 &from = outline[end - 2], &corner = outline[end - 1], &to = outline[end];
    const double secondSquared = lengthSquaredXy(to - corner);
    if (isIdle(from, corner, to, firstSquared, secondSquared, toleranceSquared)) return end;
    firstSquared = secondSquared;
  }
  return count;
}

}  // namespace

bool hasUsableCoordinates(std::span<const Vec3> points) {
  return std::all_of(points.begin(), points.end(), [](Vec3 p) {
    return std::abs(p.x) <= kLargestCoordinate && std::abs(p.y) <= kLargestCoordinate;
  });
}

Turning turningOf(std::span<const Vec3> outline) {
  // Measured from a corner, so that a sliver far from the origin keeps its sign.
  double twiceArea = 0;
  if (outline.size() > 2) {
    // Each corner's offset is taken once, for the two triangles that it belongs to.
    const Vec3 origin = outline[0];
    Vec3 offset = outline[1] - origin;
    for (size_t i = 2; i < outline.size(); ++i) {
      const Vec3 next = outline[i] - origin;
      twiceArea += crossXy(offset, next);
      offset = next;
    }
  }
  return twiceArea < 0 ? Turning::kClockwise : Turning::kCounterClockwise;
}

void orient(Outline& outline, Turning wanted) {
  if (turningOf(outline) != wanted) std::reverse(outline.begin(), outline.end());
}

double turnAtXy(Vec3 from, Vec3 corner, Vec3 to) {
  return std::atan2(crossXy(corner - from, to - corner), dotXy(corner - from, to - corner));
}

std::optional<double> totalTurnXy(std::span<const Vec3> outline, double slack) {
  const size_t count = outline.size();
  double total = 0;
  for (size_t i = 0; i < count; ++i) {
    const double turn =
        turnAtXy(outline[previousCorner(i, count)], outline[i], outline[nextCorner(i, count)]);
    if (std::abs(turn) > kPi - slack) return std::nullopt;
    total += turn;
  }
  return total;
}

void dropIdleCorners(Outline& outline) {
  const double toleranceSquared = tolerances().pointSquared;
  const auto idle = [toleranceSquared](Vec3 from, Vec3 corner, Vec3 to) {
    return isIdle(from, corner, to, toleranceSquared);
  };
  // Up to the first idle corner, every corner stays where it is.
  const size_t count = outline.size();
  size_t end = leadingBusyCorners(outline, toleranceSquared);
  for (size_t i = end; i < count; ++i) {
    const Vec3 corner = outline[i];
    while (end >= 2 && idle(outline[end - 2], outline[end - 1], corner)) --end;
    outline[end++] = corner;
  }

  size_t first = 0;
  while (end - first >= kFewestCorners) {
    if (idle(outline[end - 2], outline[end - 1], outline[first])) {
      --end;
    } else if (idle(outline[end - 1], outline[first], outline[first + 1])) {
      ++first;
    } else {
      break;
    }
  }
  outline.resize(end);
  outline.erase(outline.begin(), outline.begin() + first);
}

std::optional<Outline> cleanedOutline(std::span<const Vec3> points) {
  if (!hasUsableCoordinates(points)) return std::nullopt;
  const double repeatSquared = repeatDistanceSquared();
  const auto repeats = [repeatSquared](Vec3 a, Vec3 b) { return lengthSquaredXy(b - a) <= repeatSquared; };
  Outline outline;
  outline.reserve(points.size());
  for (const Vec3& p : points)
    if (outline.empty() || !repeats(outline.back(), p)) outline.push_back(p);
  if (outline.size() >= kFewestCorners && repeats(outline.back(), outline.front())) outline.pop_back();

  dropIdleCorners(outline);
  if (outline.size() < kFewestCorners) return std::nullopt;
  return outline;
}

BoxTree edgeBoxesOf(std::span<const Vec3> outline, double margin) {
  return BoxTree(outline.size(), [&](size_t i) {
    return BoxXy::around(outline[i], outline[nextCorner(i, outline.size())]).widened(margin);
  });
}

}  // namespace tervane
