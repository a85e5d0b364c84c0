#include "geometry/solids/hiding/shadow_face.h"

#include <algorithm>

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "tervane/geometry/shadows.h"

namespace tervane {
namespace {

// Where a segment crosses an outline in plan, as parts of the way from its start to its end.
struct BorderCrossings {
  int count = 0;                 // of distinct places, as far as 2
  double first = 0, second = 0;  // in the order of the outline
  double least = 1, most = 0;

  void add(double at, double sameWithin) {
    if (count == 0) {
      first = at;
      count = 1;
    } else if (count == 1 && std::abs(at - first) > sameWithin) {
      second = at;
      count = 2;
    }
    least = std::min(least, at);
    most = std::max(most, at);
  }
};

// Crossings at the ends of the segment do not count, nor does an edge that runs along it. A corner within
// the tolerance counts for both its edges, so that no segment slips through between them.
BorderCrossings crossOutline(Vec3 a, Vec3 b, Nodes outline) {
  BorderCrossings crossings;
  const Vec3 way = b - a;
  const double reach = std::sqrt(lengthSquaredXy(way));
  if (!(reach > tolerances().viewPlane) || outline.empty()) return crossings;
  const double onLine = tolerances().viewPlane * reach, atEnd = tolerances().point / reach;

  // Each edge starts where the one before it ends.
  Vec3 to = vectorOf(outline[0]) - a;
  double toLeft = crossXy(way, to);
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec3 from = to;
    const double fromLeft = toLeft;
    to = vectorOf(outline[i + 1 < outline.size() ? i + 1 : 0]) - a;
    toLeft = crossXy(way, to);
    if (std::min(fromLeft, toLeft) > onLine || std::max(fromLeft, toLeft) < -onLine) continue;
    if (std::abs(fromLeft) <= onLine && std::abs(toLeft) <= onLine) continue;
    const Vec3 crossing = from + (to - from) * std::clamp(fromLeft / (fromLeft - toLeft), 0.0, 1.0);
    const double at = dotXy(crossing, way) / (reach * reach);
    if (at > atEnd && at < 1 - atEnd) crossings.add(at, atEnd);
  }
  return crossings;
}

bool shareEdge(const OutlineLocation& a, const OutlineLocation& b) {
  if (a.hitEdge == 0 || b.hitEdge == 0) return false;
  return a.hitEdge == b.hitEdge || a.arrivingEdge == b.hitEdge || b.arrivingEdge == a.hitEdge ||
         (a.arrivingEdge != 0 && a.arrivingEdge == b.arrivingEdge);
}

bool liesAlongView(Vec3 normal) { return std::abs(normal.z) > tolerances().cosParallel; }

// Far more than rounding can move the height of a point above a plane, for each unit of the coordinates.
constexpr double kHeightRounding = 1e-9;

}  // namespace

bool ShadowFace::covers(Vec3 point) const { return locate(point).place != OutlineLocation::kOutside; }

ShadowFace::Probe ShadowFace::probe(Vec3 point, int side) const {
  const bool isNear = box().meets(BoxXy::around(point, point));
  return {point, side, isNear ? locate(point) : OutlineLocation()};
}

bool ShadowFace::runsBehindBorder(const Probe& a, const Probe& b) {
  return a.side < 0 && b.side < 0 && shareEdge(a.location, b.location);
}

// `covered` is a part of the segment from `a` to `b` that lies within the outline.
std::optional<ShadowFace::Stretch> ShadowFace::partBehindPlane(Stretch covered, Vec3 a, Vec3 b,
                                                               bool mayRunOnBorder) const {
  const Vec3 from = covered.from.value_or(a), to = covered.to.value_or(b);
  const int fromSide = sideOf(from), toSide = sideOf(to);
  if (fromSide == 0 && toSide == 0) {
    const bool isCovered = has(GM_SHADOW_CLOSED) && (!mayRunOnBorder || probe(midpoint(from, to)).isInside());
    return isCovered ? std::optional(covered) : std::nullopt;
  }
  if (fromSide <= 0 && toSide <= 0) return covered;
  if (fromSide >= 0 && toSide >= 0) return std::nullopt;

  const double fromHeight = heightAbovePlane(from, origin(), normal());
  const double toHeight = heightAbovePlane(to, origin(), normal());
  (fromSide < 0 ? covered.to : covered.from) = from + (to - from) * (fromHeight / (fromHeight - toHeight));
  return covered;
}

std::optional<ShadowFace::Stretch> ShadowFace::hiddenStretchAcrossBorder(const Probe& a,
                                                                         const Probe& b) const {
  const auto pointAt = [&](double part) { return a.point + (b.point - a.point) * part; };
  const auto behind = [&](std::optional<Vec3> from, std::optional<Vec3> to, bool mayRunOnBorder) {
    return partBehindPlane({from, to}, a.point, b.point, mayRunOnBorder);
  };
  const BorderCrossings crossings = crossOutline(a.point, b.point, outline());
  if (crossings.count == 0) {
    const bool isCovered = covers(pointAt(0.5)) && covers(pointAt(0.25)) && covers(pointAt(0.75));
    return isCovered ? std::optional(Stretch()) : std::nullopt;
  }

  // A segment that starts on the border at a flat angle may cross that same edge on its way in.
  const Vec3 first = pointAt(crossings.first);
  if (a.isOnBorder()) return behind({}, pointAt(crossings.most), true);
  if (b.isOnBorder()) return behind(pointAt(crossings.least), {}, true);
  if (a.isInside()) return behind({}, first, false);
  if (b.isInside()) return behind(first, {}, false);
  if (crossings.count > 1) {
    const auto [entry, exit] = std::minmax(crossings.first, crossings.second);
    return behind(pointAt(entry), pointAt(exit), true);
  }

  const bool coversStart = covers(midpoint(a.point, first)), coversEnd = covers(midpoint(first, b.point));
  if (coversStart && coversEnd) return Stretch();
  if (coversStart) return behind({}, first, false);
  return coversEnd ? behind(first, {}, false) : std::nullopt;
}

std::optional<ShadowFace::Stretch> ShadowFace::hiddenStretch(const Probe& a, const Probe& b,
                                                             double minPieceLength) const {
  if (a.isOnBorder() && b.isOnBorder()) return partBehindPlane({}, a.point, b.point, true);
  // A shortest piece below 0 counts as 0, as it does where the pieces are written.
  const double shortest = std::max(minPieceLength, 0.0);
  if (lengthSquaredXy(b.point - a.point) < shortest * shortest) {
    const auto isHidden = [&](const Probe& end) {
      return end.isInside() ? !isInFront(end.side) : end.isOnBorder() && end.side < 0;
    };
    return isHidden(a) || isHidden(b) ? std::optional(Stretch()) : std::nullopt;
  }
  if (a.isOutside() || b.isOutside()) return hiddenStretchAcrossBorder(a, b);
  return partBehindPlane({}, a.point, b.point, false);
}

// Of the piece from `from` to `to` that runs along the border.
int8_t ShadowFace::sideInPlan(Vec3 from, Vec3 to) const {
  double farthest = 0;
  for (const gm_node& corner : outline()) {
    const double left = crossXy(to - from, vectorOf(corner) - from);
    if (std::abs(left) > std::abs(farthest)) farthest = left;
  }
  return farthest >= 0 ? 1 : -1;
}

// What becomes of the piece from `from` to `to` of an edge that starts at `start`, where it runs right behind
// the border. A hidden line there would only be drawn over the face's own edge; but where a face on the other
// side shares the border and no edge is drawn over it, the border lies inside what covers the piece. Empty
// when nothing changes.
std::optional<EdgeKnot> ShadowFace::behindBorder(EdgeKnot start, Vec3 from, Vec3 to, const HideRules& rules,
                                                 const DrawnOverTest& isDrawnOver) const {
  const int8_t side = sideInPlan(from, to);
  if (start.behindBorder == side) return std::nullopt;
  if (start.behindBorder == 0) return EdgeKnot{from, start.linetype, side};
  return EdgeKnot{from,
                  isDrawnOver(from, to) ? Linetype{GM_LINETYPE_UNDRAWN} : rules.hiddenFormOf(start.linetype)};
}

bool ShadowFace::cut(EdgeKnot start, Vec3 end, const HideRules& rules, const DrawnOverTest& isDrawnOver,
                     std::vector<EdgeKnot>& pieces) const {
  if (!box().meets(BoxXy::around(start.point, end))) return false;
  const int startSide = sideOf(start.point), endSide = sideOf(end);
  if (isInFront(startSide) && isInFront(endSide)) return false;
  return cutAcross(start, end, startSide, endSide, rules, isDrawnOver, pieces);
}

bool ShadowFace::cutNear(EdgeKnot start, Vec3 end, int startSide, int endSide, const HideRules& rules,
                         const DrawnOverTest& isDrawnOver, std::vector<EdgeKnot>& pieces) const {
  const Probe a = probe(start.point, startSide), b = probe(end, endSide);
  if (runsBehindBorder(a, b)) {
    const std::optional<EdgeKnot> knot = behindBorder(start, a.point, b.point, rules, isDrawnOver);
    if (knot) pieces.push_back(*knot);
    return knot.has_value();
  }
  const std::optional<Stretch> hidden = hiddenStretch(a, b, rules.options.minPieceLength);
  if (!hidden) return false;

  const bool mayRunOnBorder = (hidden->from && hidden->to) || a.isOnBorder() || b.isOnBorder();
  const Vec3 from = hidden->from.value_or(a.point), to = hidden->to.value_or(b.point);
  std::optional<EdgeKnot> knot = EdgeKnot{from, rules.hiddenFormOf(start.linetype)};
  if (mayRunOnBorder && runsBehindBorder(hidden->from ? probe(from) : a, hidden->to ? probe(to) : b)) {
    knot = behindBorder(start, from, to, rules, isDrawnOver);
    if (!knot) return false;
  }
  if (hidden->from) pieces.push_back(start);
  pieces.push_back(*knot);
  if (hidden->to) pieces.push_back({to, start.linetype, start.behindBorder});
  return true;
}

// Each point of the box lies as far above the plane through the face's origin as the box's corner that is
// lowest along the normal, at most; a margin far above the rounding of each point's own height makes the
// plane test of every point of the box come out in front.
bool ShadowFace::isWhollyInFront(const BoxXy& box, double lowZ, double highZ) const {
  const Vec3 low{box.minX, box.minY, lowZ}, high{box.maxX, box.maxY, highZ}, at = origin(), up = normal();
  double height = 0, scale = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const double lowest = up[axis] > 0 ? low[axis] : high[axis];
    height += (at[axis] - lowest) * up[axis];
    scale += (std::abs(at[axis]) + std::abs(lowest)) * std::abs(up[axis]);
  }
  const double limit = has(GM_SHADOW_CLOSED) ? -tolerances().planeSide : tolerances().planeSide;
  return height + kHeightRounding * scale < limit;
}

ShadowFace::CircleVerdict ShadowFace::judgeCircle(Vec3 center, Vec3 circleNormal, double radius) const {
  if (!judgesCircles()) return kJudgeByPieces;
  const double tolerance = tolerances().point;
  const double outer = length(vectorOf(outline().front()) - origin());
  const double inner = has(GM_SHADOW_TWO_RIMS) ? length(vectorOf(outline().back()) - origin()) : 0;
  const bool isOnRim = std::abs(radius - outer) < tolerance ||
                       (has(GM_SHADOW_TWO_RIMS) && std::abs(radius - inner) < tolerance);
  const bool isBetweenRims = radius > inner && radius < outer;

  const bool isFaceOn = has(GM_SHADOW_DISC) && center.z < origin().z + tolerance && liesAlongView(normal()) &&
                        liesAlongView(circleNormal) &&
                        distanceToLine(center, origin(), normal()) <= tolerance;
  if (isFaceOn) {
    const bool isInPlane = std::abs(center.z - origin().z) <= tolerances().planeSide;
    if (isOnRim) return isInPlane ? kCircleVisible : kCircleRemoved;
    return isBetweenRims && (!isInPlane || has(GM_SHADOW_CLOSED)) ? kCircleHidden : kCircleVisible;
  }

  const bool isConcentric =
      coincide(center, origin()) && std::abs(dot(circleNormal, normal())) > tolerances().cosParallel;
  if (!isConcentric) return kJudgeByPieces;
  if (isOnRim) return kCircleVisible;
  return isBetweenRims && has(GM_SHADOW_CLOSED) && has(GM_SHADOW_DISC) ? kCircleHidden : kJudgeByPieces;
}

}  // namespace tervane
