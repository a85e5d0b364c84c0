/*
 * Turns a round tube bent about a corner, stored as four nodes, into faces, a mesh or a smooth
 * surface, and reads, writes and scales those nodes. The arc is not stored: bend() derives it from
 * the legs and the tangent length each time. stationsOf divides it into ring positions, from which
 * addFaces, addMesh and addSurface build their output; without a bend there are no stations and
 * nothing is written. The C functions at the end pass members of kElbowKind to shared callers,
 * except gm_elbow, which writes the nodes itself.
 */
#include "geometry/solids/fittings/elbow/elbow.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"

namespace tervane {
namespace {

constexpr double kSharpestCorner = 0.0628318530717958;  // 3.6 degrees
constexpr double kFlattestCorner = 3.1328660073298185;  // 179.5 degrees

constexpr int kFewestRings = 5, kMostRings = 10;
constexpr double kRingsPerSlenderness = 0.5;
constexpr double kFewestRingsRoundedUp = 5.0001;

constexpr uint16_t kElbowEdgeCode = 0x22;  // the inner rings are not drawn

struct Station {
  Vec3 point, tangent;
};

// A bend that is long for its thickness gets more rings. With a tangent length of 400 and a
// diameter of 100, 4 * 0.5 + 5.0001 truncates to 7; from a ratio of 10 upwards the count stays at
// 10.
int ringCount(const Elbow& elbow) {
  const double rings = elbow.tangentLength / elbow.diameter * kRingsPerSlenderness + kFewestRingsRoundedUp;
  return std::clamp(truncateTo(rings), kFewestRings, kMostRings);
}

// gm_elbow_centre_line: the places of the rings, at equal angles. None if the elbow has no bend.
std::vector<Station> stationsOf(const Elbow& elbow) {
  const std::optional<Bend> bend = elbow.bend();
  if (!bend) return {};
  const int steps = ringCount(elbow) - 1;
  // `leg1` points away from the corner, so the centre line sets out against it. `outwards` points
  // from the bend's centre to its start, which makes angle 0 the start.
  const Vec3 ahead = -elbow.leg1, outwards = unitCross(ahead, bend->normal);
  std::vector<Station> stations(steps + 1);
  for (int i = 1; i < steps; ++i) {
    const double angle = i * bend->sweep / steps;
    const Vec3 radial = std::cos(angle) * outwards + std::sin(angle) * ahead;
    stations[i] = {bend->center + bend->radius * radial, unitCross(bend->normal, radial)};
  }
  // The ends are taken straight from the bend, free of the rounding in sine and cosine, so the
  // outer rings sit at the tangent points themselves.
  stations.front() = {bend->start, ahead};
  stations.back() = {bend->end, elbow.leg2};
  return stations;
}

// All rings start on the same side of the bend's plane.
std::vector<Vec3> ringAt(const Elbow& elbow, const Station& station, int segments) {
  // This axis is square to every tangent of the arc, so points with the same index line up from
  // ring to ring and the tube is not twisted.
  return circlePoints(station.point, elbow.diameter / 2, station.tangent, unitCross(elbow.leg1, elbow.leg2),
                      segments);
}

}  // namespace

constinit const SolidKind kElbowKind = solidKindOf<Elbow>(GMNODE_ELBOW_PINT, SolidKind::kDxfAsMesh);

std::optional<Elbow> Elbow::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run) return std::nullopt;
  // The line type travels as the parameter of the first node and the flags as that of the second,
  // as write stores them.
  const auto& [corner, leg1, leg2, sizes] = *run;
  return Elbow{vectorOf(corner), vectorOf(leg1),   vectorOf(leg2), sizes.x,
               sizes.y,          corner.parameter, leg1.parameter};
}

bool Elbow::write(NodeWriter& out) const {
  // Tested before anything is added, so a refusal leaves the output untouched. The angle between
  // the legs is not tested: an elbow without a bend can be stored, but yields no faces.
  if (!areSizes({diameter, tangentLength})) return false;
  out.reserve(kNodeCount);
  out.add(GMNODE_ELBOW_PINT, linetype, corner);
  out.add(GMNODE_ELBOW_DIR1, flags, normalized(leg1));
  out.add(GMNODE_ELBOW_DIR2, 0, normalized(leg2));
  out.add(GMNODE_ELBOW_DIM, 0, {diameter, tangentLength, 0});
  return true;
}

void Elbow::scale(std::span<gm_node> run, const SystemChange& change) {
  const auto stretch = [&](Vec3 unit) { return length(change.vector(unit)); };
  // Copies, because the old directions are still needed for the stretches after their nodes are
  // overwritten.
  const Vec3 leg1 = vectorOf(run[1]), leg2 = vectorOf(run[2]), normal = unitCross(leg1, leg2);
  // The section has to stay round, so the diameter follows the smallest stretch across the tube. A
  // stretch of 2 along the normal and 1 within the plane gives min(2, 1, 1) = 1: the diameter is
  // unchanged.
  const double across =
      std::min({stretch(normal), stretch(unitCross(leg1, normal)), stretch(unitCross(leg2, normal))});
  setVector(run[0], change.point(vectorOf(run[0])));
  setVector(run[1], normalized(change.vector(leg1)));
  setVector(run[2], normalized(change.vector(leg2)));
  setVector(run[3], {run[3].x * across, run[3].y * std::min(stretch(leg1), stretch(leg2)), run[3].z});
}

std::optional<Bend> Elbow::bend() const {
  const double cornerAngle = angleBetweenUnits(leg1, leg2);
  // The arc touches each leg at the tangent length. Legs 60 degrees apart with a tangent length of
  // 100 give a radius of tan(30) * 100 = 57.7 and a sweep of 180 - 60 = 120 degrees.
  const double radius = std::tan(cornerAngle / 2) * tangentLength;
  // Written as a negated range so that a NaN angle is refused as well.
  if (!(cornerAngle >= kSharpestCorner && cornerAngle <= kFlattestCorner) ||
      !areSizes({tangentLength, radius}))
    return std::nullopt;
  const Vec3 normal = unitCross(leg2, leg1);
  const Vec3 start = corner + tangentLength * leg1, end = corner + tangentLength * leg2;
  return Bend{start + radius * unitCross(leg1, normal), normal, start, end, radius, kPi - cornerAngle};
}

int64_t Elbow::faceCount(const Fineness& fineness) const {
  return bend() ? (ringCount(*this) - 1) * fineness.segments * 4 : 0;
}

int64_t Elbow::meshCount(const Fineness& fineness) const { return kFewestRings * (fineness.segments + 1); }

int64_t Elbow::surfaceCount(const Fineness& fineness) const {
  return kFewestRings * 2 * fineness.segments + 1;
}

void Elbow::addFaces(const Fineness& fineness, NodeWriter& out) const {
  const std::vector<Station> stations = stationsOf(*this);
  const auto rimAt = [&](size_t i) {
    const bool isDrawn = (i == 0 && !hasFlag(flags, GM_ELBOW_NO_START_CIRCLE)) ||
                         (i + 1 == stations.size() && !hasFlag(flags, GM_ELBOW_NO_END_CIRCLE));
    return RimCircle{stations[i].point, stations[i].tangent, diameter / 2,
                     isDrawn ? linetype : Linetype{GM_LINETYPE_UNDRAWN}};
  };
  for (size_t i = 1; i < stations.size(); ++i)
    addFaceRing(out, rimAt(i - 1), rimAt(i), GM_LINETYPE_INNER, fineness.segments);
}

bool Elbow::addMesh(const Fineness& fineness, NodeWriter& out) const {
  std::vector<Vec3> points;
  for (const Station& station : stationsOf(*this)) {
    const std::vector<Vec3> ring = ringAt(*this, station, fineness.segments);
    points.insert(points.end(), ring.begin(), ring.end());
  }
  if (points.empty()) return false;
  uint16_t edgeCode = kElbowEdgeCode;
  if (hasFlag(flags, GM_ELBOW_NO_START_CIRCLE)) edgeCode |= kMeshFirstRowHidden;
  if (hasFlag(flags, GM_ELBOW_NO_END_CIRCLE)) edgeCode |= kMeshSecondRowHidden;
  if (linetype == GM_LINETYPE_UNDRAWN) edgeCode |= kMeshCrossEdgesHidden;
  addMeshRings(out, points, fineness.segments, linetype, edgeCode, fineness.has(GM_MESH_CLOSED_RINGS));
  return true;
}

bool Elbow::addSurface(const Fineness& fineness, NodeWriter& out) const {
  const std::vector<Station> stations = stationsOf(*this);
  if (stations.empty()) return false;
  const int64_t rows = std::ssize(stations);
  addSurfaceHeader(out, kSurfaceWrappedGrid, rows, fineness.segments, 2 * rows * fineness.segments);
  // Rows go from the end back to the start. Each normal points from the centre line to its vertex,
  // square to the tube's surface.
  for (auto station = stations.rbegin(); station != stations.rend(); ++station) {
    for (const Vec3 point : ringAt(*this, *station, fineness.segments))
      addSurfaceVertex(out, direction(station->point, point), point);
  }
  return true;
}

}  // namespace tervane

using namespace tervane;

int gm_elbow(gm_model* model, const double corner[3], const double dir1[3], const double dir2[3],
             double diameter, double tangentLength, uint16_t lineType, uint16_t elbowFlags) {
  return writeTo(ifGiven(model, corner, dir1, dir2), [&](NodeWriter& out) {
    // The directions need not be unit vectors here, as write normalizes them before they are
    // stored.
    const Elbow elbow{vectorAt(corner), vectorAt(dir1), vectorAt(dir2), diameter,
                      tangentLength,    lineType,       elbowFlags};
    return successIf(elbow.write(out));
  });
}

int gm_elbow_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kElbowKind.faces, src, index, dst, n, options);
}

int gm_elbow_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kElbowKind.mesh, src, index, dst, n, options);
}

int gm_elbow_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kElbowKind.surface, src, index, dst, n, options);
}

int gm_elbow_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                     gm_model* shadow, int16_t n, double step, uint32_t options) {
  return callEdgeGenerator(kElbowKind.edges, src, index, eye, edges, shadow, {n, step, options});
}

int gm_elbow_facemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kElbowKind.faceCount, src, index, n);
}

int gm_elbow_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kElbowKind.scale);
}
