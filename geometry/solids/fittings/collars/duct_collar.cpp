/*
 * Builds the faces, mesh or surface of a round branch on a round main duct from a run of five
 * nodes. gm_cc_collar checks the caller's input and writes that run; read unpacks it in the same
 * order, and scale changes it in place. The generators share one construction: a ring of points
 * round the free end, and the ring of feet where lines along the branch axis reach the main duct.
 * The other entry points pass on to the functions held in kDuctCollarKind.
 */
#include "geometry/solids/fittings/collars/duct_collar.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/duct_collar.h"

namespace tervane {

// The bindings must keep the order in which gm_cc_collar writes the run. The nodes hold diameters,
// halved here, and the linetype and flags travel as parameters of the first two nodes.
std::optional<DuctCollar> DuctCollar::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run) return std::nullopt;
  const auto& [mainPoint, mainAxis, end, axis, sizes] = *run;
  return DuctCollar{.mainPoint = vectorOf(mainPoint),
                    .mainAxis = vectorOf(mainAxis),
                    .endCenter = vectorOf(end),
                    .axis = vectorOf(axis),
                    .mainRadius = sizes.x / 2,
                    .radius = sizes.y / 2,
                    .cornerLength = sizes.z,
                    .linetype = mainPoint.parameter,
                    .flags = mainAxis.parameter};
}

void DuctCollar::scale(std::span<gm_node> run, const SystemChange& change) {
  const Vec3 mainAxis = vectorOf(run[1]), axis = vectorOf(run[3]);
  // One direction at right angles to both axes serves the cross-sections of both ducts. Parallel
  // axes give no such product, so a normal of the branch axis stands in.
  const Vec3 common = normalized(cross(mainAxis, axis));
  const Vec3 acrossBoth = isNull(common) ? defaultNormal(axis) : common;
  // Keeps the smaller of the factors along two directions across `about`, since one diameter can't
  // describe an oval. With factors 2, 3 and 1 along x, y and z, a main duct along x gets min(3, 1)
  // = 1 and a branch along z min(3, 2) = 2.
  const auto radialScale = [&](Vec3 about) {
    return std::min(length(change.vector(acrossBoth)), length(change.vector(unitCross(about, acrossBoth))));
  };
  setVector(run[0], change.point(vectorOf(run[0])));
  setVector(run[1], normalized(change.vector(mainAxis)));
  setVector(run[2], change.point(vectorOf(run[2])));
  setVector(run[3], normalized(change.vector(axis)));
  // Uses the copies of the axes taken at the top, as run[1] and run[3] are overwritten by now. The
  // corner length goes with the branch diameter.
  const double branchScale = radialScale(axis);
  setVector(run[4], {run[4].x * radialScale(mainAxis), run[4].y * branchScale, run[4].z * branchScale});
}

Vec3 DuctCollar::footOf(Vec3 point) const {
  return approachLine(point, axis, mainPoint, mainAxis, mainRadius).point;
}

std::vector<Vec3> DuctCollar::feetOf(std::vector<Vec3> points) const {
  for (Vec3& point : points) point = footOf(point);
  return points;
}

std::vector<Vec3> DuctCollar::endRing(const Fineness& fineness) const {
  return circlePoints(endCenter, radius, axis, std::nullopt, fineness.segments);
}

void DuctCollar::addFaces(const Fineness& fineness, NodeWriter& out) const {
  const auto unless = [&](uint16_t undrawn) {
    return has(undrawn) ? Linetype{GM_LINETYPE_UNDRAWN} : linetype;
  };
  const std::vector<Vec3> end = endRing(fineness);
  // Rows follow the axis, from the junction to the free end, and each linetype stands beside its
  // own ring.
  addFaceRing(out, feetOf(end), unless(GM_CC_COLLAR_JUNCTION_UNDRAWN), end, unless(GM_CC_COLLAR_END_UNDRAWN),
              GM_LINETYPE_INNER);
}

void DuctCollar::addMesh(const Fineness& fineness, NodeWriter& out) const {
  const std::vector<Vec3> end = endRing(fineness);
  addMeshBand(out, feetOf(end), end,
              {.linetype = linetype,
               .firstRowEdges = !has(GM_CC_COLLAR_JUNCTION_UNDRAWN),
               .secondRowEdges = !has(GM_CC_COLLAR_END_UNDRAWN),
               .crossEdges = true,
               .wrapped = fineness.has(GM_MESH_CLOSED_RINGS)});
}

void DuctCollar::addSurface(const Fineness& fineness, NodeWriter& out) const {
  const std::vector<Vec3> end = endRing(fineness);
  // Takes the free end first, the reverse of the faces and the mesh.
  addSurfaceWall(out, kSurfaceWrappedGrid, end, feetOf(end), endCenter, end);
}

constinit const SolidKind kDuctCollarKind =
    solidKindOf<DuctCollar>(GMNODE_CC_COLLAR_MAIN_P, SolidKind::kDxfAsMesh);

}  // namespace tervane

using namespace tervane;

int gm_cc_collar(gm_model* model, const double mainPoint[3], const double mainDirection[3],
                 double mainDiameter, const double branchPoint[3], const double branchDirection[3],
                 double branchDiameter, double length, uint16_t linetype, uint16_t flags) {
  return writeTo(ifGiven(model, mainPoint, mainDirection, branchPoint, branchDirection),
                 [&](NodeWriter& out) {
                   const Vec3 onMain = vectorAt(mainPoint), end = vectorAt(branchPoint);
                   if (!areSizes({mainDiameter, branchDiameter, distance(onMain, end)})) return kBadArgument;
                   const Vec3 axis = normalized(vectorAt(branchDirection));
                   // The rest of the code counts on an axis that leaves the main duct, so a
                   // direction more than 90 degrees off is reversed. With the main point at the
                   // origin, the branch point at (0, 0, 5) and a direction of (0, 0, -1), (0, 0,
                   // 1) is stored.
                   const bool pointsInwards = angleBetweenUnits(axis, direction(onMain, end)) > kHalfPi;
                   const gm_node run[] = {
                       makeNode(GMNODE_CC_COLLAR_MAIN_P, linetype, onMain),
                       makeNode(GMNODE_CC_COLLAR_MAIN_DIR, flags, normalized(vectorAt(mainDirection))),
                       makeNode(GMNODE_CC_COLLAR_BRANCH_P, 0, end),
                       makeNode(GMNODE_CC_COLLAR_BRANCH_DIR, 0, pointsInwards ? -axis : axis),
                       makeNode(GMNODE_CC_COLLAR_DIAMETERS, 0, {mainDiameter, branchDiameter, length})};
                   out.reserve(DuctCollar::kNodeCount);
                   out.add(run);
                   return kSuccess;
                 });
}

int gm_cc_collar_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kDuctCollarKind.faces, src, index, dst, n, options);
}

int gm_cc_collar_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kDuctCollarKind.mesh, src, index, dst, n, options);
}

int gm_cc_collar_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kDuctCollarKind.surface, src, index, dst, n, options);
}

int gm_cc_collar_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                         gm_model* shadow, uint16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kDuctCollarKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}

int gm_cc_collar_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kDuctCollarKind.scale);
}
