/*
 * Stores flat rings and discs as runs of three nodes and turns them into faces, meshes, surfaces,
 * edge pictures and node counts. The adding function checks and writes a run; the reader turns a
 * run back into a value whose methods produce the models. The public functions reach those methods
 * through a kind record built at compile time. Both rims of a ring come from the same point
 * generator with one segment count, which pairs their points by index.
 */
#include "geometry/solids/faces/circular_face.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/circular_face.h"

namespace tervane {
namespace {

// Each representation has its own idea of the smallest hole.
constexpr double kLeastOpenHole = 0.1;
constexpr double kLeastDrawnHole = 0.0001;
constexpr double kLeastCountedHole = 1e-6;

struct CircularFace {
  static constexpr int kNodeCount = 3;

  Vec3 center, normal;
  double innerRadius = 0, outerRadius = 0;
  Linetype innerLinetype = 0, outerLinetype = 0;

  static std::optional<CircularFace> read(NodeReader& nodes) {
    const auto run = nodes.takeRun<kNodeCount>();
    if (!run) return std::nullopt;
    // The inner linetype travels in the center node and the outer one in the normal node.
    const auto& [center, normal, radii] = *run;
    return CircularFace{vectorOf(center), vectorOf(normal), radii.x,
                        radii.y,          center.parameter, normal.parameter};
  }

  static void scale(std::span<gm_node> run, const SystemChange& change) {
    // Taken from the old normal, so it must come before that node is rewritten.
    const double factor = change.radialScale(vectorOf(run[1]));
    setVector(run[0], change.point(vectorOf(run[0])));
    setVector(run[1], normalized(change.vector(vectorOf(run[1]))));
    setVector(run[2], {run[2].x * factor, run[2].y * factor, run[2].z});
  }

  // A hole of radius 0.05 makes a disc for faces, mesh and surface, yet the edge picture draws its
  // circle and surfaceCount reckons two rims.
  bool isDisc() const { return innerRadius < kLeastOpenHole; }

  std::vector<Vec3> rim(double radius, const Fineness& fineness) const {
    return circlePoints(center, radius, normal, std::nullopt, fineness.segments);
  }

  int64_t faceCount(const Fineness& f) const { return (isDisc() ? 3 : 4) * f.segments; }
  // A disc has two rows here as well, since addMesh gives it an inner row of radius 0. With 16
  // segments this is 34 nodes.
  int64_t meshCount(const Fineness& f) const { return 2 * f.segments + 2; }
  // A ring of 16 segments takes a header, a normal and 2 * 16 points, which is 34 nodes.
  int64_t surfaceCount(const Fineness& f) const {
    return (innerRadius > kLeastCountedHole ? 2 : 1) * f.segments + 2;
  }

  void addFaces(const Fineness& fineness, NodeWriter& out) const {
    if (isDisc()) return addFaceFan(out, center, rim(outerRadius, fineness), outerLinetype);
    // A ring winds against its normal, as it does in stored face models.
    addFaceRing(out, {center, normal, innerRadius, innerLinetype},
                {center, normal, outerRadius, outerLinetype}, GM_LINETYPE_UNDRAWN, fineness.segments);
  }

  void addMesh(const Fineness& fineness, NodeWriter& out) const {
    // The mesh has a single linetype. The inner one wins when it is drawn, and the row flags say
    // which rims show.
    const bool innerDrawn = !isDisc() && innerLinetype != GM_LINETYPE_UNDRAWN;
    addMeshBand(out, rim(isDisc() ? 0 : innerRadius, fineness), rim(outerRadius, fineness),
                {.linetype = innerDrawn ? innerLinetype : outerLinetype,
                 .firstRowEdges = innerDrawn,
                 .secondRowEdges = outerLinetype != GM_LINETYPE_UNDRAWN,
                 .crossEdges = false,
                 .wrapped = fineness.has(GM_MESH_CLOSED_RINGS)});
  }

  void addSurface(const Fineness& fineness, NodeWriter& out) const {
    if (isDisc()) return addSurfaceFan(out, kSurfaceClosedFan, normal, center, rim(outerRadius, fineness));
    // The last count is what follows the header: the normal and both rims, 33 nodes for 16
    // segments.
    addSurfaceHeader(out, kSurfaceWrappedFlatGrid, 2, fineness.segments, 2 * fineness.segments + 1);
    out.add(GMNODE_SURFACE_NORMAL, 0, normal);
    for (const double radius : {innerRadius, outerRadius}) {
      for (const Vec3 point : rim(radius, fineness)) out.add(GMNODE_SURFACE_POINT, 0, point);
    }
  }

  void addEdges(EdgeScene& scene) const {
    const bool outerDrawn = outerLinetype != GM_LINETYPE_UNDRAWN;
    // The dot product is a cosine only while the normal has unit length, as addCircularFace and
    // scale leave it. Edge-on, the near half of the outer rim covers the rest of the face, and no
    // shadow is written because no area shows.
    if (std::abs(dot(normal, scene.eye.direction)) < tolerances().cosPerpendicular) {
      const Vec3 aside = outerRadius * unitCross(scene.eye.direction, normal);
      if (outerDrawn) addArc(scene.edges, outerLinetype, {center, normal, center - aside, center + aside});
      return;
    }
    if (outerDrawn) addCircle(scene.edges, outerLinetype, center, normal, outerRadius);
    if (innerRadius > kLeastDrawnHole && innerLinetype != GM_LINETYPE_UNDRAWN) {
      addCircle(scene.edges, innerLinetype, center, normal, innerRadius);
    }
    if (scene.shadow) addShadow(scene.fineness, scene.shadow);
  }

  void addShadow(const Fineness& fineness, ShadowWriter& shadow) const {
    const int n = fineness.segments;
    if (innerRadius < tolerances().point) return shadow.disc(center, normal, outerRadius, n);
    const std::vector<Vec3> inner = rim(innerRadius, fineness), outer = rim(outerRadius, fineness);
    // Starting from the last point closes the ring: with 4 segments the pairs are 3-0, 0-1, 1-2
    // and 2-3.
    for (int i = 0, before = n - 1; i < n; before = i++) {
      shadow.header(center, shadow.towardViewer(normal), GM_SHADOW_TWO_RIMS | GM_SHADOW_DISC);
      shadow.points({outer[before], outer[i], inner[i], inner[before]});
    }
  }
};

constexpr SolidKind circularFaceKind() {
  SolidKind kind = solidKindOf<CircularFace>(GMNODE_CFACE_CENTER, SolidKind::kDxfAsFaces);
  // A run that is cut short counts as a disc.
  kind.surfaceCount = [](NodeReader& nodes, const Fineness& fineness) {
    // The default face has an inner radius of 0, so a short run gives 18 nodes for 16 segments.
    return CircularFace::read(nodes).value_or(CircularFace{}).surfaceCount(fineness);
  };
  return kind;
}

}  // namespace

// Constant initialisation makes the record ready before dynamic initialisers run.
constinit const SolidKind kCircularFaceKind = circularFaceKind();

bool addCircularFace(NodeWriter& out, Vec3 center, Vec3 normal, double innerRadius, double outerRadius,
                     Linetype innerLinetype, Linetype outerLinetype) {
  // Checked before anything is added, so a refused face adds no nodes. The negated comparison also
  // refuses a NaN, while equal radii pass.
  if (!areSizes({outerRadius}) || !(innerRadius <= outerRadius)) return false;
  out.reserve(CircularFace::kNodeCount);
  out.add(GMNODE_CFACE_CENTER, innerLinetype, center);
  out.add(GMNODE_CFACE_NORMAL, outerLinetype, normalized(normal));
  out.add(GMNODE_CFACE_RADIUS, 0, {innerRadius, outerRadius, 0});
  return true;
}

}  // namespace tervane

using namespace tervane;

int gm_cface(gm_model* model, const double center[3], const double normal[3], double innerRadius,
             double outerRadius, uint16_t innerLinetype, uint16_t outerLinetype) {
  return writeTo(ifGiven(model, center, normal), [&](NodeWriter& out) {
    // A refusal by addCircularFace becomes a failure status here.
    return successIf(addCircularFace(out, vectorAt(center), vectorAt(normal), innerRadius, outerRadius,
                                     innerLinetype, outerLinetype));
  });
}

int gm_cface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kCircularFaceKind.faces, src, index, dst, n, options);
}

int gm_cface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kCircularFaceKind.mesh, src, index, dst, n, options);
}

int gm_cface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kCircularFaceKind.surface, src, index, dst, n, options);
}

int gm_cface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                     gm_model* shadow, uint16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kCircularFaceKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}

int gm_cface_facemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kCircularFaceKind.faceCount, src, index, n);
}

int gm_cface_surfacemodel_count(const gm_model* src, int* index, int16_t n) {
  // Uses the replaced counter, so a run that is cut short still gets an estimate.
  return callEstimator(kCircularFaceKind.surfaceCount, src, index, n);
}
