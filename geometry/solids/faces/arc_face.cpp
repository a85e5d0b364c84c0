/*
 * Describes a strip of wall that stands on an arc and rises along the arc's normal by a width.
 * gm_arcface stores it as a run of five nodes, ArcFace::read turns such a run into a value, and
 * from that come faces, a mesh or a surface. All three use the points of rims, so they agree on
 * how the arc is divided. kArcFaceKind ties the type to the kind of its first node, and the C
 * functions at the end call through it.
 */
#include "geometry/solids/faces/arc_face.h"

#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/arc_face.h"

namespace tervane {

std::optional<ArcFace> ArcFace::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run) return std::nullopt;
  const auto& [center, normal, start, end, size] = *run;
  // Stored files rely on the crossed order of the straight edges' line types.
  return ArcFace{.arc = {vectorOf(center), vectorOf(normal), vectorOf(start), vectorOf(end)},
                 .width = size.x,
                 .upperLinetype = center.parameter,
                 .lowerLinetype = normal.parameter,
                 .endLinetype = start.parameter,
                 .startLinetype = end.parameter,
                 .outlineLinetype = size.parameter};
}

void ArcFace::scale(std::span<gm_node> run, const SystemChange& change) {
  const Heading radius = heading(vectorOf(run[0]), vectorOf(run[2]));
  const Vec3 toStart = change.vector(radius.unit);
  const Vec3 toEnd = change.vector(direction(vectorOf(run[0]), vectorOf(run[3])));
  const Vec3 tangent = change.vector(unitCross(vectorOf(run[1]), radius.unit));
  const Vec3 center = change.point(vectorOf(run[0])), normal = change.vector(vectorOf(run[1]));
  // An uneven change would make an ellipse of the arc, so the least of three factors is used and
  // it stays a circle. With x stretched by 2 and a start at 5 along x, toStart has length 2 but
  // the tangent 1, and the radius stays 5.
  const double newRadius = radius.distance * std::min({length(toStart), length(toEnd), length(tangent)});
  // From here on the nodes are overwritten, so whatever needs their old values has to be worked
  // out above.
  setVector(run[0], center);
  setVector(run[1], normalized(normal));
  setVector(run[2], movedAlong(center, toStart, newRadius));
  setVector(run[3], movedAlong(center, toEnd, newRadius));
  // The length that the normal has before it is normalized is the factor for the width.
  run[4].x = run[4].x * length(normal);
}

CircularArc ArcFace::rimAt(double height) const {
  const Vec3 rise = height * arc.normal;
  return {arc.center + rise, arc.normal, arc.start + rise, arc.end + rise};
}

ArcFace::Rims ArcFace::rims(double angleStep) const {
  const std::vector<Vec3> lower = arcPoints(lowerRim(), angleStep);
  Rims result{lower, lower};
  for (Vec3& point : result.upper) point += width * arc.normal;
  return result;
}

int64_t ArcFace::faceCount(const Fineness& fineness) const {
  // Counts four for each quad that addFaces makes: 9 points on the rim give 8 quads and 32. Both
  // must divide the arc by the same angle step.
  return 4 * (std::ssize(arcPoints(lowerRim(), fineness.angleStep)) - 1);
}

void ArcFace::addFaces(const Fineness& fineness, NodeWriter& out) const {
  const auto [lower, upper] = rims(fineness.angleStep);
  const Linetype inner = GM_LINETYPE_INNER;
  for (size_t i = 0; i + 1 < lower.size(); ++i) {
    // Each corner carries the line type of the edge that leaves it, so the order of corners and
    // types belongs together. Edges between neighbouring quads are inner; an arc of a single step
    // has both straight edges in one quad.
    addFace(out, {{upper[i + 1], upperLinetype},
                  {upper[i], i == 0 ? startLinetype : inner},
                  {lower[i], lowerLinetype},
                  {lower[i + 1], i + 2 == lower.size() ? endLinetype : inner}});
  }
}

void ArcFace::addMesh(const Fineness& fineness, NodeWriter& out) const {
  const auto [lower, upper] = rims(fineness.angleStep);
  std::vector<Vec3> points;
  // Rows run from the arc's end to its start, each with the lower point first. The table below
  // depends on it: the first row is the end edge, the last column the upper rim.
  for (size_t i = lower.size(); i-- > 0;) points.insert(points.end(), {lower[i], upper[i]});

  const std::pair<Linetype, uint16_t> borders[] = {{upperLinetype, kMeshLastColumnHidden},
                                                   {lowerLinetype, kMeshFirstColumnHidden},
                                                   {startLinetype, kMeshLastRowHidden},
                                                   {endLinetype, kMeshFirstRowHidden}};
  std::optional<Linetype> firstDrawn;
  uint16_t edgeCode = 0;
  // The mesh gets one line type, so the first drawn one in this order wins, and outlineLinetype
  // serves only if all four are undrawn.
  for (const auto& [linetype, hiddenBit] : borders) {
    if (linetype == GM_LINETYPE_UNDRAWN) {
      edgeCode |= hiddenBit;
    } else if (!firstDrawn) {
      firstDrawn = linetype;
    }
  }
  addMeshRows(out, points, 2, firstDrawn.value_or(outlineLinetype), edgeCode);
}

void ArcFace::addSurface(const Fineness& fineness, NodeWriter& out) const {
  const auto [lower, upper] = rims(fineness.angleStep);
  addSurfaceWall(out, kSurfaceGrid, upper, lower, lowerRim().center, lower);
}

constinit const SolidKind kArcFaceKind = solidKindOf<ArcFace>(GMNODE_ARCFACE_CENTER, SolidKind::kDxfAsMesh);

}  // namespace tervane

using namespace tervane;

int gm_arcface(gm_model* model, const double center[3], const double start[3], const double mid[3],
               const double end[3], double width, uint16_t upperLinetype, uint16_t lowerLinetype,
               uint16_t endLinetype, uint16_t startLinetype, uint16_t outlineLinetype) {
  return writeTo(ifGiven(model, start, end), [&](NodeWriter& out) {
    const ArcPlane plane =
        arcPlaneOf(optionalVectorAt(center), vectorAt(start), optionalVectorAt(mid), vectorAt(end));
    // The centre and mid point are optional, so they may not be enough to find a plane. This is
    // checked before the model is touched.
    if (!plane.found) return kBadArgument;
    // The order must be the one that read unpacks, with the straight edges' line types crossed in
    // the same way.
    const gm_node run[] = {makeNode(GMNODE_ARCFACE_CENTER, upperLinetype, plane.center),
                           makeNode(GMNODE_ARCFACE_NORMAL, lowerLinetype, plane.normal),
                           makeNode(GMNODE_ARCFACE_STARTPOINT, endLinetype, vectorAt(start)),
                           makeNode(GMNODE_ARCFACE_ENDPOINT, startLinetype, vectorAt(end)),
                           makeNode(GMNODE_ARCFACE_DIM, outlineLinetype, {width, 0, 0})};
    out.reserve(ArcFace::kNodeCount);
    out.add(run);
    return kSuccess;
  });
}

int gm_arcface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kArcFaceKind.faces, src, index, dst, n, options);
}

int gm_arcface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kArcFaceKind.mesh, src, index, dst, n, 0);
}

int gm_arcface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kArcFaceKind.surface, src, index, dst, n, options);
}

int gm_arcface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                       gm_model* shadow, uint16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kArcFaceKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}

int gm_arcface_facemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kArcFaceKind.faceCount, src, index, n);
}

int gm_arcface_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kArcFaceKind.scale);
}
