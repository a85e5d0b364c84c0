/*
 * Builds the faces, mesh or surface of a round spigot on a plane from a run of four nodes.
 * gm_cp_collar finds the foot centre, turns the plane's normal away from the collar and writes the
 * run, which read unpacks and scale changes in place. The generators take their points from rings,
 * which projects a circle at the free end along the axis on to the plane. The axis runs from the
 * free end to the plane, opposite to that of a duct collar.
 */
#include "geometry/solids/fittings/collars/plane_collar.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/plane_collar.h"

namespace tervane {

// No node holds the axis: it is worked out from the two centres, so it still joins them after
// scale has moved both. The bindings must keep the order in which gm_cp_collar writes the run.
std::optional<PlaneCollar> PlaneCollar::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run) return std::nullopt;
  const auto& [foot, normal, end, sizes] = *run;
  return PlaneCollar{.footCenter = vectorOf(foot),
                     .endCenter = vectorOf(end),
                     .planeNormal = vectorOf(normal),
                     .axis = direction(vectorOf(end), vectorOf(foot)),
                     .radius = sizes.x / 2,
                     .flare = sizes.y,
                     .linetype = foot.parameter,
                     .flags = normal.parameter};
}

void PlaneCollar::scale(std::span<gm_node> run, const SystemChange& change) {
  // Has to be worked out before the two points are overwritten, as it depends on the old axis. The
  // diameter and the flare both take this factor.
  const double factor = change.radialScale(direction(vectorOf(run[0]), vectorOf(run[2])));
  setVector(run[0], change.point(vectorOf(run[0])));
  setVector(run[1], normalized(change.vector(vectorOf(run[1]))));
  setVector(run[2], change.point(vectorOf(run[2])));
  setVector(run[3], {run[3].x * factor, run[3].y * factor, run[3].z});
}

Vec3 PlaneCollar::footOf(Vec3 point) const {
  return intersectLinePlane(point, axis, footCenter, planeNormal).value_or(point);
}

PlaneCollar::Rings PlaneCollar::rings(const Fineness& fineness) const {
  const std::vector<Vec3> end = circlePoints(endCenter, radius, axis, std::nullopt, fineness.segments);
  // The junction starts as a copy of the end ring, so both have the same number of points, and
  // point i of one lies on the same line along the axis as point i of the other.
  Rings result{end, end};
  for (Vec3& point : result.junction) point = footOf(point);
  return result;
}

void PlaneCollar::addFaces(const Fineness& fineness, NodeWriter& out) const {
  const auto unless = [&](uint16_t undrawn) {
    return has(undrawn) ? Linetype{GM_LINETYPE_UNDRAWN} : linetype;
  };
  const auto [end, junction] = rings(fineness);
  // Rows follow the axis here too, which puts the free end first.
  addFaceRing(out, end, unless(GM_CP_COLLAR_END_UNDRAWN), junction, unless(GM_CP_COLLAR_JUNCTION_UNDRAWN),
              GM_LINETYPE_INNER);
}

void PlaneCollar::addMesh(const Fineness& fineness, NodeWriter& out) const {
  const auto [end, junction] = rings(fineness);
  addMeshBand(out, end, junction,
              {.linetype = linetype,
               .firstRowEdges = !has(GM_CP_COLLAR_END_UNDRAWN),
               .secondRowEdges = true,
               .crossEdges = true,
               .wrapped = fineness.has(GM_MESH_CLOSED_RINGS)});
}

void PlaneCollar::addSurface(const Fineness& fineness, NodeWriter& out) const {
  const auto [end, junction] = rings(fineness);
  // The junction comes first, the reverse of the faces and the mesh.
  addSurfaceWall(out, kSurfaceWrappedGrid, junction, end, endCenter, end);
}

constinit const SolidKind kPlaneCollarKind =
    solidKindOf<PlaneCollar>(GMNODE_CP_COLLAR_PLANE_P, SolidKind::kDxfAsMesh);

}  // namespace tervane

using namespace tervane;

int gm_cp_collar(gm_model* model, const double planePoint[3], const double planeNormal[3],
                 const double ductPoint[3], const double ductDirection[3], double diameter, double flare,
                 uint16_t linetype, uint16_t flags) {
  return writeTo(ifGiven(model, planePoint, planeNormal, ductPoint, ductDirection), [&](NodeWriter& out) {
    const Vec3 onPlane = vectorAt(planePoint), end = vectorAt(ductPoint);
    if (!areSizes({diameter, length(end - onPlane)})) return kBadArgument;
    const Vec3 normal = normalized(vectorAt(planeNormal));
    // planePoint may be anywhere on the plane; the stored foot is where the duct's own line meets
    // it. For the plane z = 0, an end at (0, 0, 5) and a direction of (0.6, 0, 0.8), that is
    // (-3.75, 0, 0). A duct parallel to the plane keeps the end as its foot.
    const Vec3 foot =
        intersectLinePlane(end, normalized(vectorAt(ductDirection)), onPlane, normal).value_or(end);
    // The normal is reversed if it points to the side of the free end: in that example (0, 0, 1)
    // gives a product of 5 and is stored as (0, 0, -1). The edge picture relies on this sense for
    // the ellipse's ratio and for telling front from back.
    const gm_node run[] = {
        makeNode(GMNODE_CP_COLLAR_PLANE_P, linetype, foot),
        makeNode(GMNODE_CP_COLLAR_PLANE_NORMAL, flags, dot(normal, end - onPlane) <= 0 ? normal : -normal),
        makeNode(GMNODE_CP_COLLAR_DUCT_P, 0, end), makeNode(GMNODE_CP_COLLAR_DIMS, 0, {diameter, flare, 0})};
    out.reserve(PlaneCollar::kNodeCount);
    out.add(run);
    return kSuccess;
  });
}

int gm_cp_collar_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kPlaneCollarKind.faces, src, index, dst, n, options);
}

int gm_cp_collar_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kPlaneCollarKind.mesh, src, index, dst, n, options);
}

int gm_cp_collar_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kPlaneCollarKind.surface, src, index, dst, n, options);
}

int gm_cp_collar_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                         gm_model* shadow, uint16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kPlaneCollarKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}

int gm_cp_collar_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kPlaneCollarKind.scale);
}
