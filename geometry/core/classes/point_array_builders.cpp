/*
 * Fills a point array with arcs, circles, ellipses, outlines, offsets and unions. Each builder
 * works out how many points it may need and passes a lambda to rebuild(), which lets it write into
 * fresh storage and only then gives up the old points. Builders with a step reserve an upper bound
 * and keep the count that was written, while those with a number of points write exactly that
 * many. A build that yields nothing leaves the array empty and returns false.
 */
#include <numbers>

#include "geometry/core/classes/conversions.h"
#include "geometry/core/classes/item_block.h"
#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/polygons/polyline_measures.h"
#include "tervane/geometry/polygon_overlap.h"

using namespace tervane;

namespace {

// Replaces the points by those that `fill` writes into a list with `room` places; it returns their count.
// The old points live until then, since the builder's arguments may be among them.
template <class Fill>
bool rebuild(ItemBlock<CGmPoint>& block, int32_t room, Fill&& fill) {
  ItemBlock<CGmPoint> fresh;
  // Without room, or if the reservation fails, `fill` is not called and `fresh` stays empty, so
  // the old points are dropped all the same.
  if (room > 0 && reserveItems(fresh, room, kSparePoints)) {
    fresh.count = static_cast<int32_t>(fill(pointsAt(reinterpret_cast<gm_point*>(fresh.items), room)));
  }
  releaseItems(block);
  // The storage passes from `fresh` to the array here, so `fresh` must not be released afterwards.
  block = fresh;
  return block.count > 0;
}

// The same for a `fill` that writes exactly `count` points.
template <class Fill>
bool rebuildExactly(ItemBlock<CGmPoint>& block, int32_t count, Fill&& fill) {
  return rebuild(block, count, [&](std::span<Vec3> out) {
    fill(out);
    return count;
  });
}

// Enough for a full turn; nothing for a step that is no angle.
int32_t roomForArc(double step) { return step > 0 ? truncateTo(2 * std::numbers::pi / step + 5) : 0; }

}  // namespace

bool CGmPointArray::buildArc3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, double step) {
  // The points are read inside the lambda, which runs before the old storage is released, so they
  // may be elements of this array.
  return rebuild(block_, roomForArc(step), [&](std::span<Vec3> out) {
    return fillArcThrough(std::nullopt, toVec3(start), toVec3(mid), toVec3(end), step, out.data());
  });
}

bool CGmPointArray::buildArc(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start,
                             const CGmPoint& end, double step) {
  const CircularArc arc{toVec3(center), toVec3(normal), toVec3(start), toVec3(end)};
  return rebuild(block_, roomForArc(step),
                 [&](std::span<Vec3> out) { return fillArc(arc, step, out.data()); });
}

bool CGmPointArray::buildArcNp(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start,
                               const CGmPoint& end, int n) {
  const CircularArc arc{toVec3(center), toVec3(normal), toVec3(start), toVec3(end)};
  return rebuildExactly(block_, n, [&](std::span<Vec3> out) { fillArcEvenly(arc, out); });
}

bool CGmPointArray::buildCircle(const CGmPoint& center, double radius, const CGmVector& normal,
                                const CGmVector& startDir, int n) {
  return rebuildExactly(block_, n, [&](std::span<Vec3> out) {
    fillCircle(toVec3(center), radius, toVec3(normal), toVec3(startDir), out);
  });
}

bool CGmPointArray::buildCircle(const CGmPoint& center, double radius, const CGmVector& normal, int n) {
  return rebuildExactly(block_, n, [&](std::span<Vec3> out) {
    // Without a start direction the choice of the first point is left to fillCircle().
    fillCircle(toVec3(center), radius, toVec3(normal), std::nullopt, out);
  });
}

bool CGmPointArray::buildCircleXy(const CGmPoint& center, double radius, int n) {
  return rebuildExactly(block_, n, [&](std::span<Vec3> out) { fillCircleXy(toVec3(center), radius, out); });
}

bool CGmPointArray::buildEllipseArc(const CGmPoint& center, const CGmVector& normal,
                                    const CGmVector& baseAxis, double startAngle, double endAngle,
                                    double ratio, double step) {
  const EllipticArc arc{toVec3(center), toVec3(normal), toVec3(baseAxis), startAngle, endAngle, ratio};
  return rebuild(block_, roomForArc(step), [&](std::span<Vec3> out) {
    const int count = fillEllipse(arc, step, out);
    // Fewer than two points make no arc, so such a result is turned into an empty array.
    return count >= 2 ? count : 0;
  });
}

bool CGmPointArray::buildEllipseArcNp(const CGmPoint& center, const CGmVector& normal,
                                      const CGmVector& baseAxis, double startAngle, double endAngle,
                                      double ratio, int n) {
  const EllipticArc arc{toVec3(center), toVec3(normal), toVec3(baseAxis), startAngle, endAngle, ratio};
  return rebuildExactly(block_, n, [&](std::span<Vec3> out) { fillEllipseEvenly(arc, out); });
}

bool CGmPointArray::buildEdgesXy(const CGmPointArray& line, double width) {
  // The outline gets two places for each point of the line and two more: 3 points reserve 8. A
  // line of fewer than two points has no outline and empties the array. `line` may be this array,
  // since it is read before the old points go.
  return rebuild(block_, line.length() >= 2 ? 2 * line.length() + 2 : 0,
                 [&](std::span<Vec3> out) { return bandOutlineXy(pointsOf(line), width, out); });
}

bool CGmPointArray::buildOffset(const CGmPointArray& line, const CGmVector& normal, const CGmVector& refDir,
                                double distance) {
  return rebuild(block_, line.length() >= 2 ? line.length() + 2 : 0, [&](std::span<Vec3> out) {
    return offsetPolyline(pointsOf(line), toVec3(normal), toVec3(refDir), distance, out);
  });
}

bool CGmPointArray::buildUnionXy(const CGmPointArray& a, const CGmPointArray& b) {
  const int32_t room = a.length() > 0 && b.length() > 0 ? a.length() + b.length() : 0;
  const bool found = rebuild(block_, room, [&](std::span<Vec3> out) {
    // A negative status would otherwise be stored as the point count; here it becomes 0. `room` is
    // also passed on as the capacity: a triangle and a square give 3 + 4 = 7 places.
    return std::max(0, gm_poly_union_xy(a.arrayPtr(), a.length(), b.arrayPtr(), b.length(),
                                        reinterpret_cast<gm_point*>(out.data()), room));
  });
  // The union is a figure in the XY plane, so its points are put at height 0. After a failed build
  // the array is empty and the loop does nothing.
  for (Vec3& p : pointsOf(*this)) p.z = 0;
  return found;
}
