/*
 * Stores a round reduction as a run of five nodes, reads it back and turns it into faces, a mesh
 * or a surface. gm_creduction() writes the run; read() decodes it into radii and normals that
 * point along the axis, and the generators work on that form. They all describe the wall by two
 * rims with equally many corners, paired by index. The C functions at the end hand the work to
 * shared callers through the solid kind.
 */
#include "geometry/solids/fittings/reduction/round_reduction.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/circular_face.h"

namespace tervane {

constinit const SolidKind kRoundReductionKind =
    solidKindOf<RoundReduction>(GMNODE_CREDUCTION_P1, SolidKind::kDxfAsMesh);

std::optional<RoundReduction> RoundReduction::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run || run->front().kind != GMNODE_CREDUCTION_P1) return std::nullopt;
  const auto& [center1, normal1, center2, normal2, diameters] = *run;
  // The flags travel with the first normal and the linetype with the first centre, as
  // gm_creduction() writes them.
  const uint16_t flags = normal1.parameter;
  const Vec3 axis = direction(vectorOf(center1), vectorOf(center2));
  // Callers may store a normal facing either way. Turning each to within a quarter turn of the
  // axis makes both rims run round in the same sense, so that corners with the same index face
  // each other.
  const auto alongAxis = [axis](Vec3 normal) {
    return angleBetween(normal, axis) > kHalfPi ? -normal : normal;
  };
  return RoundReduction{{vectorOf(center1), alongAxis(vectorOf(normal1)), diameters.x / 2,
                         !hasFlag(flags, GM_CONE_NO_START_CIRCLE), hasFlag(flags, GM_CONE_START_JOINED)},
                        {vectorOf(center2), alongAxis(vectorOf(normal2)), diameters.y / 2,
                         !hasFlag(flags, GM_CONE_NO_END_CIRCLE), hasFlag(flags, GM_CONE_END_JOINED)},
                        axis,
                        center1.parameter,
                        flags};
}

void RoundReduction::scale(std::span<gm_node> run, const SystemChange& change) {
  // Taken before the normals are overwritten below, since it depends on the old one. The start's
  // factor serves both diameters.
  const double factor = change.radialScale(vectorOf(run[1]));
  for (gm_node* center : {&run[0], &run[2]}) setVector(*center, change.point(vectorOf(*center)));
  for (gm_node* normal : {&run[1], &run[3]}) setVector(*normal, normalized(change.vector(vectorOf(*normal))));
  setVector(run[4], {run[4].x * factor, run[4].y * factor, run[4].z});
}

RoundReduction::Rims RoundReduction::rimsFrom(Vec3 startDirection, int segments) const {
  // Removes from the start direction its part along the end's normal. For (1, 0, 0) and a normal
  // of (0.6, 0, 0.8) this gives (0.64, 0, -0.48), which lies in the end's plane. If the direction
  // runs along the normal nothing is left, and the default normal steps in.
  const Vec3 projected = cross(end.normal, cross(startDirection, end.normal));
  const Vec3 endDirection = lengthOrZero(projected) > 0 ? projected : defaultNormal(end.normal);
  return {circlePoints(start.center, start.radius, start.normal, startDirection, segments),
          circlePoints(end.center, end.radius, end.normal, endDirection, segments)};
}

// The default normals of two slanted ends can be a quarter turn apart, so the end's only picks the side on
// which both rims start. Starting each at its own would twist the wall.
RoundReduction::Rims RoundReduction::wallRims(int segments) const {
  const Vec3 up = defaultNormal(start.normal);
  // If the two default normals point to opposite sides, the start's is reversed. The end's rim
  // then takes its first corner from the same direction by projection in rimsFrom().
  return rimsFrom(dot(up, defaultNormal(end.normal)) < 0 ? -up : up, segments);
}

void RoundReduction::addFaces(const Fineness& fineness, NodeWriter& out) const {
  const auto rimAt = [this](const ReductionEnd& at) {
    // An undrawn rim still bounds the faces; only the linetype of its edges changes.
    return RimCircle{at.center, at.normal, at.radius, at.drawn ? linetype : Linetype{GM_LINETYPE_UNDRAWN}};
  };
  addFaceRing(out, rimAt(start), rimAt(end), GM_LINETYPE_INNER, fineness.segments);
}

void RoundReduction::addMesh(const Fineness& fineness, NodeWriter& out) const {
  const Rims rims = wallRims(fineness.segments);
  addMeshBand(out, rims.start, rims.end,
              {linetype, start.drawn, end.drawn, true, fineness.has(GM_MESH_CLOSED_RINGS)});
}

void RoundReduction::addSurface(const Fineness& fineness, NodeWriter& out) const {
  const Rims rims = rimsFrom(defaultNormal(start.normal), fineness.segments);
  // Gives the wall's outward normal at corner i: the double cross product is the inward direction
  // reversed, without its part along the wall. For a wall from (2, 0, 0) to (1, 0, 1) round the z
  // axis, inwards is (-1, 0, 0) and the result is (0.71, 0, 0.71).
  const auto normalAt = [&](size_t i) {
    const Vec3 along = direction(rims.start[i], rims.end[i]);
    // A start of radius zero has all its corners in the centre and so no inward direction; the
    // end's rim supplies it instead.
    const bool startsAtApex = coincide(rims.start[i], start.center);
    const Vec3 inwards =
        startsAtApex ? direction(rims.end[i], end.center) : direction(rims.start[i], start.center);
    return normalized(cross(along, cross(along, inwards)));
  };
  // The header announces what follows it, so it leaves itself out of the count: 32 entries for 8
  // segments, a normal and a point for each of 16 corners.
  addSurfaceHeader(out, kSurfaceWrappedGrid, 2, fineness.segments, surfaceCount(fineness) - 1);
  for (const std::vector<Vec3>* row : {&rims.end, &rims.start}) {
    for (size_t i = 0; i < row->size(); ++i) addSurfaceVertex(out, normalAt(i), (*row)[i]);
  }
}

}  // namespace tervane

using namespace tervane;

int gm_creduction(gm_model* model, const double p1[3], const double dir1[3], double d1, const double p2[3],
                  const double dir2[3], double d2, uint16_t lineType, uint16_t coneFlags) {
  if (ifGiven(model, p1, dir1, p2, dir2) == nullptr) return kBadArgument;
  const Vec3 center1 = vectorAt(p1), normal1 = vectorAt(dir1), center2 = vectorAt(p2),
             normal2 = vectorAt(dir2);
  // With coinciding centres there is no axis, so a flat ring takes the reduction's place and the
  // cone flags are dropped. Diameters of 100 and 60 give radii of 30 and 50, the smaller first
  // whichever end it belongs to.
  if (lengthSquared(center2 - center1) < tolerances().pointSquared) {
    return gm_cface(model, p1, dir1, std::min(d1, d2) / 2, std::max(d1, d2) / 2, lineType, lineType);
  }
  return writeTo(model, [&](NodeWriter& out) {
    out.reserve(RoundReduction::kNodeCount);
    out.add(GMNODE_CREDUCTION_P1, lineType, center1);
    out.add(GMNODE_CREDUCTION_DIR1, coneFlags, normalized(normal1));
    out.add(GMNODE_CREDUCTION_P2, 0, center2);
    out.add(GMNODE_CREDUCTION_DIR2, 0, normalized(normal2));
    out.add(GMNODE_CREDUCTION_DIAMETERS, 0, {d1, d2, 0});
  });
}

int gm_creduction_read(const gm_model* src, int* index, gm_creduction_record* out) {
  // Cleared before reading, so a failed call leaves an empty record and not old values.
  if (out != nullptr) *out = {};
  return readAt(src, index, [out](NodeReader& nodes) {
    const std::optional<RoundReduction> cone = RoundReduction::read(nodes);
    if (!cone || out == nullptr) return kBadArgument;
    cone->start.center.storeTo(out->p1);
    cone->end.center.storeTo(out->p2);
    // These are the normals as read() turned them, which can be opposite to the stored ones.
    cone->start.normal.storeTo(out->normal1);
    cone->end.normal.storeTo(out->normal2);
    cone->axis.storeTo(out->axis);
    out->lineType = cone->linetype;
    out->flags = cone->flags;
    out->radius1 = cone->start.radius;
    out->radius2 = cone->end.radius;
    return kSuccess;
  });
}

int gm_creduction_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kRoundReductionKind.faces, src, index, dst, n, options);
}

int gm_creduction_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kRoundReductionKind.mesh, src, index, dst, n, options);
}

int gm_creduction_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kRoundReductionKind.surface, src, index, dst, n, options);
}

int gm_creduction_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                          gm_model* shadow, int16_t n, double step, uint32_t options) {
  return callEdgeGenerator(kRoundReductionKind.edges, src, index, eye, edges, shadow, {n, step, options});
}

int gm_creduction_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kRoundReductionKind.scale);
}
