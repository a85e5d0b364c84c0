// Polyarcs from their corner points.

#include "geometry/core/math/lines/nearest.h"
#include "geometry/solids/fittings/elbow/elbow.h"
#include "geometry/solids/fittings/round_duct.h"
#include "geometry/solids/polyarcs/path.h"

namespace tervane {
namespace {

using Points = std::span<const Vec3>;

constexpr double kLargestFillet = -0.1;  // this radius and all below it
// Applies to ducts only, and to the requested radius: a diameter of 200 raises a request of 50 to
// 120, but short legs can still make the bend tighter.
constexpr double kTightestBendInDiameters = 0.6;
constexpr double kFlattestCorner = 3.124139361069847;  // 179 degrees
constexpr int kMostNodesPerPoint = 7;                  // a duct and an elbow

constexpr uint16_t kDuctContinuesBefore = GM_DUCT_NO_START_CIRCLE | GM_DUCT_START_JOINED;
constexpr uint16_t kDuctContinuesAfter = GM_DUCT_NO_END_CIRCLE | GM_DUCT_END_JOINED;
constexpr uint16_t kElbowWithinRun =
    GM_ELBOW_NO_START_CIRCLE | GM_ELBOW_NO_END_CIRCLE | GM_ELBOW_START_JOINED | GM_ELBOW_END_JOINED;

// One radius or bevel size for each point.
using Sizes = std::vector<double>;

// An inner point of a path with the headings to both neighbours, each pointing away from the
// corner. The index must have a point on either side, so the first and last points of a path never
// make a Corner.
struct Corner {
  // Must stay declared before the headings, whose initialisers read it.
  Vec3 point;
  Heading back, ahead;

  Corner(Points points, size_t i)
      : point(points[i]), back(heading(point, points[i - 1])), ahead(heading(point, points[i + 1])) {}

  // The other half of each leg belongs to its other corner.
  double room() const { return std::min(back.distance, ahead.distance) / 2; }
  bool hasRoom() const { return room() >= tolerances().point; }
};

bool isPath(Points points) {
  // Neighbouring points must differ, or a leg would have no direction. Points further apart in the
  // list may coincide, so a closed path is accepted.
  return points.size() >= 2 && std::ranges::all_of(points, isFinite) &&
         std::ranges::adjacent_find(points, coincide) == points.end();
}

// gm_polyarc_fillet_corner.
std::optional<CircularArc> filletOf(const Corner& corner, double radius) {
  // The angle lies between the legs: 180 degrees is a straight run, and above 179 there is nothing
  // worth rounding. A radius that is not a number fails both comparisons below and leaves the
  // corner sharp.
  const bool isLargest = radius <= kLargestFillet;
  const double angle = angleBetweenUnits(corner.back.unit, corner.ahead.unit);
  if (!(isLargest || radius >= tolerances().point) || !corner.hasRoom() || angle > kFlattestCorner)
    return std::nullopt;
  // The distance from the corner to where the arc touches each leg. For a right angle with legs of
  // 100 and 60, a radius of 50 asks for 50 but gets 30, half the shorter leg, so the arc's radius
  // becomes 30 and its centre lies 42.4 from the corner.
  const double tangent = isLargest ? corner.room() : std::min(radius / std::tan(angle / 2), corner.room());
  return CircularArc{
      corner.point + tangent / std::cos(angle / 2) * bisector(corner.back.unit, corner.ahead.unit),
      unitCross(corner.ahead.unit, corner.back.unit), corner.point + tangent * corner.back.unit,
      corner.point + tangent * corner.ahead.unit};
}

// Writes a rounded path as lines and arcs, or as ducts and elbows.
struct RoundedPath {
  double diameter;
  Linetype linetype, arcLinetype;

  bool isDuct() const { return diameter > tolerances().point; }

  // gm_polyarc_duct_piece.
  void addStraight(NodeWriter& out, Vec3 from, Vec3 to, uint16_t ductFlags) const {
    // Happens when the fillets at both ends of a leg use up a half each and meet in its middle.
    if (coincide(from, to)) return;
    if (isDuct()) {
      addRoundDuct(out, midpoint(from, to), direction(from, to), diameter, distance(from, to), linetype,
                   ductFlags);
    } else {
      addLine(out, linetype, from, to);
    }
  }

  void addBend(NodeWriter& out, const Corner& corner, const CircularArc& fillet) const {
    // Legs that fold back on themselves give touching points that fall together, and no bend can
    // be drawn between them.
    if (coincide(fillet.start, fillet.end) || coincide(fillet.start, fillet.center)) return;
    if (isDuct()) {
      Elbow{corner.point, corner.back.unit, corner.ahead.unit, diameter, distance(corner.point, fillet.start),
            arcLinetype,  kElbowWithinRun}
          .write(out);
    } else {
      addArc(out, arcLinetype, fillet);
    }
  }

  double usableRadius(double radius) const {
    // A request for the largest fillet has to pass unchanged, since raising it to the minimum
    // would turn it into an ordinary radius. A duct asked for radius 0 is still rounded, while a
    // plain line keeps its sharp corner.
    return isDuct() && radius > kLargestFillet ? std::max(radius, kTightestBendInDiameters * diameter)
                                               : radius;
  }

  void operator()(NodeWriter& out, Points points, const Sizes& radii) const {
    out.reserve(std::ssize(points) * kMostNodesPerPoint);
    // `reached` is where the drawn path ends so far. Three points with a fillet give a straight, a
    // bend and a straight: the first straight is marked as continuing after it, the last as
    // continuing before it. Two points skip the loop and give one straight with no such flags.
    Vec3 reached = points.front();
    uint16_t startFlags = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
      const Corner corner(points, i);
      const std::optional<CircularArc> fillet = filletOf(corner, usableRadius(radii[i]));
      addStraight(out, reached, fillet ? fillet->start : corner.point, startFlags | kDuctContinuesAfter);
      if (fillet) addBend(out, corner, *fillet);
      reached = fillet ? fillet->end : corner.point;
      startFlags = kDuctContinuesBefore;
    }
    addStraight(out, reached, points.back(), startFlags);
  }
};

// Writes polylines in which midpoints come only in pairs, the two ends of a bevel. A corner left
// sharp ends one polyline and starts the next, so it is never mistaken for part of a bevel.
struct BevelledPath {
  Linetype linetype;

  // gm_polyarc_bevel_corner.
  void addCorner(NodeWriter& out, const Corner& corner, double size) const {
    if (size >= tolerances().point && corner.hasRoom()) {
      // With legs of 30 and 100 a size of 20 is cut to 15, so that bevels at both ends of the
      // short leg cannot overlap.
      const double reach = std::min(size, corner.room());
      out.add(GMNODE_PLINE_MIDPOINT, linetype, corner.point + reach * corner.back.unit);
      out.add(GMNODE_PLINE_MIDPOINT, linetype, corner.point + reach * corner.ahead.unit);
    } else {
      out.add(GMNODE_PLINE_ENDPOINT, 0, corner.point);
      out.add(GMNODE_PLINE_STARTPOINT, linetype, corner.point);
    }
  }

  void operator()(NodeWriter& out, Points points, const Sizes& sizes) const {
    out.add(GMNODE_PLINE_STARTPOINT, linetype, points.front());
    for (size_t i = 1; i + 1 < points.size(); ++i) addCorner(out, Corner(points, i), sizes[i]);
    out.add(GMNODE_PLINE_ENDPOINT, 0, points.back());
  }
};

// The list is indexed by point, not by corner: entry 0 belongs to the first point and is never
// read, nor is the one for the last point.
struct ListedSizes {
  const double* each;  // or null
  double common;

  double at(Points, size_t i) const { return each != nullptr ? each[i] : common; }
};

// gm_polyarc_hv_radii.
struct SizesByPlane {
  Vec3 normal;
  double angleTolerance, inPlane, otherwise;

  double at(Points points, size_t i) const {
    // The cross product of both legs is the axis of the bend. With a normal along z, a turn from x
    // to y has its axis along z and takes `inPlane`; a turn from x to z has it along y and takes
    // `otherwise`.
    const Vec3 bendNormal = cross(direction(points[i - 1], points[i]), direction(points[i], points[i + 1]));
    return areParallel(normal, bendNormal, angleTolerance) ? inPlane : otherwise;
  }
};

template <class SizeRule, class Shape>
int build(gm_model* model, Points points, const SizeRule& rule, const Shape& addShape) {
  return refillModel(model, [&](NodeWriter& out) {
    // Comes before the rule, which takes directions between neighbouring points and relies on
    // their being distinct.
    if (!isPath(points)) return kBadArgument;
    // The sizes of the two end points stay 0, as no shape reads them.
    Sizes sizes(points.size());
    for (size_t i = 1; i + 1 < points.size(); ++i) sizes[i] = rule.at(points, i);
    addShape(out, points, sizes);
    return kSuccess;
  });
}

}  // namespace
}  // namespace tervane

using namespace tervane;

int gm_polyarc_build(gm_model* model, const gm_point* points, const double* radii, int n, double radius,
                     double diameter, uint16_t lineType, uint16_t arcLineType) {
  return build(model, pointsAt(points, n), ListedSizes{radii, radius},
               RoundedPath{diameter, lineType, arcLineType});
}

int gm_polyarc_build_hv(gm_model* model, const gm_point* points, int n, double radius, double otherRadius,
                        const double normal[3], double angleTolerance, double diameter, uint16_t lineType,
                        uint16_t arcLineType) {
  // Tested here because vectorAt reads the normal before build gets to check anything.
  if (normal == nullptr) return kBadArgument;
  return build(model, pointsAt(points, n),
               SizesByPlane{vectorAt(normal), angleTolerance, radius, otherRadius},
               RoundedPath{diameter, lineType, arcLineType});
}

int gm_polyarc_build_bevelled(gm_model* model, const gm_point* points, const double* sizes, int n,
                              double size, uint16_t lineType) {
  return build(model, pointsAt(points, n), ListedSizes{sizes, size}, BevelledPath{lineType});
}

int gm_polyarc_build_bevelled_hv(gm_model* model, const gm_point* points, int n, double size,
                                 double otherSize, const double normal[3], double angleTolerance,
                                 uint16_t lineType) {
  if (normal == nullptr) return kBadArgument;
  return build(model, pointsAt(points, n), SizesByPlane{vectorAt(normal), angleTolerance, size, otherSize},
               BevelledPath{lineType});
}
