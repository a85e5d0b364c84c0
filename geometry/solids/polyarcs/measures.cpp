// Lengths along a polyarc, and the corner points that it was built from.

#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/solids/polyarcs/path.h"

namespace tervane {
namespace {

constexpr double kNotOnPath = -1;
constexpr double kOnPathInTolerances = 5;
constexpr double kWidestHalfSweep = 1.5676547341413052;  // 89.82 degrees: beyond it the tangents hardly meet
// The list holds plain coordinates or distances, with no drawing meaning in the node kind.
constexpr uint16_t kBarePoint = 0;

// gm_polyarc_segment_position.
std::optional<double> positionOnSegment(const PathPiece& segment, Vec3 p) {
  const double tolerance = tolerances().point, reach = kOnPathInTolerances * tolerance;
  const double fromStart = distance(segment.start, p), fromEnd = distance(segment.end, p);
  // A segment this short has no usable direction, so only the distance to its start counts.
  if (segment.length < tolerance) return fromStart <= tolerance ? std::optional(fromStart) : std::nullopt;
  const bool isOn =
      distanceToLine(p, segment.start, (segment.end - segment.start) / segment.length) <= reach &&
      fromStart <= segment.length + tolerance && fromEnd <= segment.length + reach;
  if (!isOn) return std::nullopt;
  // Points at the start, or up to five tolerances before it, count as 0. On a segment of length
  // 100, a point 40 along is 60 from the end and gives 40.
  return fromEnd <= segment.length - tolerance && fromStart >= tolerance ? fromStart : 0;
}

std::optional<double> positionOnArc(const PathPiece& piece, Vec3 p) {
  const EllipticArc& arc = *piece.arc;
  const double reach = kOnPathInTolerances * tolerances().point, radius = length(arc.baseAxis);
  const Vec3 toStart = piece.start - arc.center, toPoint = p - arc.center;
  if (!(std::abs(length(toPoint) - radius) < reach && distanceToPlane(p, arc.center, arc.normal) < reach))
    return std::nullopt;
  // The signed angle from the arc's start about its normal, between -180 and 180 degrees. On a
  // sweep of 270 degrees, a point 200 degrees along comes out as -160 and is brought back by a
  // full turn below.
  const double angle = std::atan2(dot(cross(toStart, toPoint), arc.normal), dot(toStart, toPoint));
  // Without this a point just before the start would be taken as almost a full turn along and be
  // rejected.
  if (angle <= 0 && distance(piece.start, p) <= reach) return 0;
  const double along = (angle < 0 ? angle + kTwoPi : angle) * radius;
  // Rounding must not push the end of a path off it.
  return along <= piece.length + reach ? std::optional(std::min(along, piece.length)) : std::nullopt;
}

struct BasePoint {
  std::optional<Vec3> point;  // none for a bevel whose legs do not cross in plan
  double offset;
};

Vec3 cornerOfArc(const PathPiece& piece) {
  const EllipticArc& arc = *piece.arc;
  // The tangents at both ends meet at the radius times the tangent of half the sweep: 30 from the
  // start for a quarter arc of radius 30. The limit keeps a near half circle's corner within about
  // 318 radii.
  const double halfSweep = std::min((arc.endAngle - arc.startAngle) / 2, kWidestHalfSweep);
  return piece.start + std::tan(halfSweep) * cross(arc.normal, piece.start - arc.center);
}

// Empty if a polyline ends with a bevel.
std::vector<BasePoint> basePointsOf(const std::vector<PathPiece>& path) {
  std::vector<BasePoint> points;
  for (size_t i = 0; i < path.size(); ++i) {
    const PathPiece& piece = path[i];
    const double middle = piece.offset + piece.length / 2;
    // A line after an arc starts at a touching point, not at a corner, so it adds nothing. A new
    // polyline after another line marks a sharp corner.
    if (i == 0 || (!piece.arc && piece.startsElement() && !path[i - 1].arc))
      points.push_back({piece.start, piece.offset});
    // A rounded corner is placed halfway along its arc: after a straight of 70, a quarter arc of
    // length 47 puts it at 93.5.
    if (piece.arc) points.push_back({cornerOfArc(piece), middle});
    if (!piece.isBevel()) continue;
    // The corner of a bevel is where the segments on either side cross, so one must follow it in
    // the same polyline.
    if (piece.endsElement) return {};
    points.push_back(
        {crossSegmentsXy(path[i - 1].start, piece.start, piece.end, path[i + 1].end).point, middle});
  }
  if (!path.empty()) points.push_back({path.back().end, path.back().endOffset()});
  return points;
}

template <class Payload>
int listBasePoints(const gm_model* model, gm_model* list, Payload payloadOf) {
  return refillModel(list, [&](NodeWriter& out) {
    if (model == nullptr) return kBadArgument;
    for (const BasePoint& base : basePointsOf(pathOf(nodesOf(*model)))) {
      const std::optional<Vec3> payload = payloadOf(base);
      // A bevel without a crossing fails the list of points but not that of distances, which needs
      // no corner.
      if (!payload) return kBadArgument;
      out.add(kBarePoint, 0, *payload);
    }
    return successIf(out.count() > 0);
  });
}

// `otherwise` without a model, or when memory runs out.
template <class Measure>
double measured(const gm_model* model, double otherwise, Measure measure) {
  // Set before the guarded part, so it stands if that part fails before giving a result.
  double result = otherwise;
  guardedStatus([&] {
    if (model != nullptr) result = measure(pathOf(nodesOf(*model)));
    return kSuccess;
  });
  return result;
}

}  // namespace
}  // namespace tervane

using namespace tervane;

double gm_polyarc_length(const gm_model* model) {
  return measured(model, 0, [](const std::vector<PathPiece>& path) {
    return path.empty() ? 0 : path.back().endOffset();
  });
}

double gm_polyarc_length_to_point(const gm_model* model, const double p[3]) {
  if (p == nullptr) return kNotOnPath;
  return measured(model, kNotOnPath, [point = vectorAt(p)](const std::vector<PathPiece>& path) {
    for (const PathPiece& piece : path) {
      // The test is whether a position was found, so 0 counts. Where a path crosses itself, the
      // earliest piece wins.
      if (const auto along = piece.arc ? positionOnArc(piece, point) : positionOnSegment(piece, point))
        return piece.offset + *along;
    }
    return kNotOnPath;
  });
}

int gm_polyarc_point_at_len(const gm_model* model, double out[3], double length) {
  // The origin remains in `out` if `length` lies beyond the last piece.
  kOrigin.storeTo(out);
  if (model == nullptr || out == nullptr) return kBadArgument;
  return guardedStatus([&] {
    for (const PathPiece& piece : pathOf(nodesOf(*model))) {
      if (piece.endOffset() >= length) {
        piece.pointAt(length - piece.offset).storeTo(out);
        return kSuccess;
      }
    }
    return kBadArgument;
  });
}

int gm_polyarc_get_basepoints(const gm_model* model, gm_model* out) {
  return listBasePoints(model, out, [](const BasePoint& base) { return base.point; });
}

int gm_polyarc_get_basepoints_distances(const gm_model* model, gm_model* out) {
  // The distance travels in x, in the same order as the corners from gm_polyarc_get_basepoints.
  return listBasePoints(model, out, [](const BasePoint& base) { return Vec3{base.offset, 0, 0}; });
}
