/*
 * Stores a nut, a regular prism of five to twenty sides without a bore, as four nodes, and
 * generates its faces, meshes, surfaces and views. Nut::read() decodes the run, prismAlong()
 * spreads it into two matching end polygons, and the generators join corner i of one to corner i
 * of the other. A nut without height is a single flat polygon throughout. For views, Silhouette
 * finds the corners between which the sides face the viewer; its result is right only for a prism
 * whose axis points towards the viewer, which addEdges() arranges first.
 */
#include "geometry/solids/bodies/nut.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/nut.h"

namespace tervane {
namespace {

constexpr int kFewestSides = 5, kMostSides = 20;
constexpr int kUsualSides = 6;
// Used by the counts alone; the generators go by isSolid().
constexpr double kLeastCountedHeight = 0.0001;
// A side draws only its first column, the edge at corner i. Its rows lie on the outlines of the
// caps, and its last column is the first of the next side.
constexpr uint16_t kSideEdgeCode = kMeshFirstRowHidden | kMeshLastRowHidden | kMeshLastColumnHidden;

// The two end polygons, counter-clockwise about `axis`, which leads from the back to the front.
struct Prism {
  Vec3 axis, frontCenter, backCenter;
  // Corner i of `back` lies straight behind corner i of `front`, so one index serves both.
  std::vector<Vec3> front, back;

  size_t next(size_t corner) const { return (corner + 1) % front.size(); }
  // Points outwards because the corners run counter-clockwise: with the axis along z, the side
  // from (1, 0) to (0, 1) gives (1, 1) / sqrt(2).
  Vec3 sideNormal(size_t corner) const {
    return unitCross(direction(back[corner], back[next(corner)]), axis);
  }

  // Both ends are included and the walk wraps: in a hexagon, 4 to 1 gives corners 4, 5, 0, 1. `to`
  // must be a valid corner, or the loop never meets it.
  std::vector<Vec3> stretch(std::span<const Vec3> polygon, size_t from, size_t to) const {
    std::vector<Vec3> points{polygon[from]};
    for (size_t i = from; i != to; i = next(i)) points.push_back(polygon[next(i)]);
    return points;
  }

  void addFrontOutline(NodeWriter& out, Linetype linetype) const {
    std::vector<Vec3> outline = front;
    outline.push_back(front[0]);
    addPolyline(out, linetype, outline);
  }

  // Leaves out both `from` and `to`, since callers draw those separately or pass the corner after
  // the last: in a hexagon, 4 to 1 draws the edges at 5 and 0.
  void addEdgesBetween(NodeWriter& out, Linetype linetype, size_t from, size_t to) const {
    for (size_t i = next(from); i != to; i = next(i)) addLine(out, linetype, front[i], back[i]);
  }
};

// The sides from `first` to `last` face the viewer.
struct Silhouette {
  size_t first = 0, last = 0;

  // `across` points along the silhouette, so the corner most opposed to it starts the visible
  // stretch and the one nearest to it ends it. For a hexagon with corner 0 along `across` this
  // gives first = 3 and last = 0, with sides 3, 4 and 5 in view. The view must not be parallel to
  // the axis, as the cross product would vanish. If no corner stands out from corner 0, there is
  // no silhouette.
  static std::optional<Silhouette> of(const Prism& prism, Vec3 view) {
    const Vec3 across = unitCross(view, prism.axis);
    const auto angleAt = [&](size_t i) {
      return angleBetweenUnits(direction(prism.frontCenter, prism.front[i]), across);
    };
    Silhouette ends;
    for (size_t i = 1; i < prism.front.size(); ++i) {
      if (angleAt(i) > angleAt(ends.first)) ends.first = i;
      if (angleAt(i) < angleAt(ends.last)) ends.last = i;
    }
    return ends.first != ends.last ? std::optional(ends) : std::nullopt;
  }
};

struct Nut {
  static constexpr int kNodeCount = 4;

  Vec3 center, toCorner, axis;
  // The defaults describe the flat hexagon that estimateAnyRun() falls back on.
  int sides = kUsualSides;
  double width = 0, height = 0;
  Linetype linetype = 0;
  uint16_t flags = 0;

  static std::optional<Nut> read(NodeReader& nodes) {
    const auto run = nodes.takeRun<kNodeCount>();
    if (!run) return std::nullopt;
    const auto& [center, corner, axis, size] = *run;
    return Nut{.center = vectorOf(center),
               .toCorner = vectorOf(corner),
               .axis = vectorOf(axis),
               .sides = static_cast<int16_t>(corner.parameter),
               .width = size.x,
               .height = size.y >= tolerances().point ? size.y : 0,
               .linetype = center.parameter,
               .flags = axis.parameter};
  }

  // A nut has to stay regular, so an uneven change scales the width by the smaller of its two
  // stretches: 2 towards the corner and 3 across it double the width. The vectors are transformed
  // before the writes, because `across` is derived from the old directions.
  static void scale(std::span<gm_node> run, const SystemChange& change) {
    const Vec3 toCorner = change.vector(vectorOf(run[1])), axis = change.vector(vectorOf(run[2]));
    const Vec3 across = change.vector(unitCross(vectorOf(run[2]), vectorOf(run[1])));
    setVector(run[0], change.point(vectorOf(run[0])));
    setVector(run[1], normalized(toCorner));
    setVector(run[2], normalized(axis));
    run[3].x = run[3].x * std::min(length(toCorner), length(across));
    run[3].y = run[3].y * length(axis);
  }

  bool hasValidSides() const { return sides >= kFewestSides && sides <= kMostSides; }
  bool isSolid() const { return height > 0; }

  int64_t faceCount(const Fineness&) const { return 7 * std::max(sides, 1); }
  // The clamp keeps a negative number of sides, which read() lets through, from making the count
  // negative.
  int64_t meshCount(const Fineness&) const {
    return (2 * std::max(sides, 0) + 2) * (height > kLeastCountedHeight ? 3 : 1);
  }
  // Six nodes for a side and sides + 3 for a cap: a solid hexagon takes 6 * 6 + 2 * 9 = 54, a flat
  // one 9.
  int64_t surfaceCount(const Fineness&) const {
    return height > kLeastCountedHeight ? 8 * std::max(sides, 0) + 6 : std::max(sides, 0) + 3;
  }

  // `front` is the axis or its opposite, and the corners turn about whichever is given. `center`
  // lies at half height, so a height of 8 puts the ends 4 to either side. `width` is measured over
  // the corners: a hexagon of width 20 has corners 10 from its centre but is only about 17.3
  // across its flats.
  Prism prismAlong(Vec3 front) const {
    const Vec3 frontCenter = center + height / 2 * front;
    const std::vector<Vec3> corners = circlePoints(frontCenter, width / 2, front, toCorner, sides);
    Prism prism{front, frontCenter, center - height / 2 * front, corners, corners};
    for (Vec3& corner : prism.back) corner -= height * front;
    return prism;
  }

  bool addFaces(const Fineness&, NodeWriter& out) const {
    if (!hasValidSides()) return false;
    Prism prism = prismAlong(axis);
    addFaceFan(out, prism.frontCenter, prism.front, linetype);
    if (!isSolid()) return true;
    addFaceRing(out, prism.back, GM_LINETYPE_UNDRAWN, prism.front, GM_LINETYPE_UNDRAWN, GM_LINETYPE_INNER);
    // Turns the back polygon round so that its fan faces away from the front. This has to follow
    // addFaceRing(), which needs the corners of both ends in step.
    std::ranges::reverse(prism.back);
    addFaceFan(out, prism.backCenter, prism.back, linetype);
    return true;
  }

  bool addMesh(const Fineness& fineness, NodeWriter& out) const {
    if (!hasValidSides()) return false;
    const Prism prism = prismAlong(axis);
    const MeshBandStyle cap{linetype, false, true, false, fineness.has(GM_MESH_CLOSED_RINGS)};
    // The first row is the centre repeated once for each corner, so the band closes to a fan of
    // triangles.
    addMeshBand(out, std::vector(sides, prism.frontCenter), prism.front, cap);
    if (!isSolid()) return true;
    addMeshBand(out, std::vector(sides, prism.backCenter), prism.back, cap);
    for (size_t i = 0; i < prism.front.size(); ++i) {
      const size_t j = prism.next(i);
      addMeshQuad(out, prism.front[i], prism.front[j], prism.back[i], prism.back[j], linetype, kSideEdgeCode);
    }
    return true;
  }

  bool addSurface(const Fineness&, NodeWriter& out) const {
    if (!hasValidSides()) return false;
    const Prism prism = prismAlong(axis);
    addSurfaceFan(out, kSurfaceClosedFan, axis, prism.frontCenter, prism.front);
    if (!isSolid()) return true;
    addSurfaceFan(out, kSurfaceClosedFan, -axis, prism.backCenter, prism.back, true);
    for (size_t i = 0; i < prism.front.size(); ++i) {
      const size_t j = prism.next(i);
      // Up the side from the back, counter-clockwise about its outward normal.
      addSurfaceQuad(out, prism.sideNormal(i), prism.back[i], prism.back[j], prism.front[j], prism.front[i]);
    }
    return true;
  }

  bool addEdges(EdgeScene& scene) const {
    if (!hasValidSides()) return false;
    const Vec3 view = scene.eye.direction;
    // The view leads away from the viewer, so an angle above a right angle means that the axis
    // points towards the viewer. Otherwise the opposite end becomes the front.
    const Prism prism = prismAlong(angleBetweenUnits(view, axis) > kHalfPi ? axis : -axis);
    // Tested first, because Silhouette::of() cannot work along the axis. Only the front polygon is
    // seen here.
    if (areParallel(view, axis, tolerances().angle)) {
      addFront(prism, scene);
      return true;
    }
    const std::optional<Silhouette> ends = Silhouette::of(prism, view);
    // Nothing has been written yet, so a failure leaves the scene as it was.
    if (!ends) return false;
    if (arePerpendicular(view, axis, tolerances().angle)) {
      addSideView(prism, *ends, scene.edges);
    } else {
      addFront(prism, scene);
      if (isSolid()) addObliqueWall(prism, *ends, scene);
    }
    if (isSolid()) addWallShadow(prism, *ends, scene.shadow);
    return true;
  }

  void addFront(const Prism& prism, EdgeScene& scene) const {
    prism.addFrontOutline(scene.edges, linetype);
    scene.shadow.header(prism.frontCenter, prism.axis);
    scene.shadow.points(prism.front);
  }

  // Both ends are seen edge-on, so only their visible stretches are drawn. With first = 3 and last
  // = 0 in a hexagon, addLine() draws the edge at 3 and addEdgesBetween() those at 4, 5 and 0, as
  // it stops before corner 1.
  void addSideView(const Prism& prism, Silhouette ends, NodeWriter& out) const {
    addPolyline(out, linetype, prism.stretch(prism.front, ends.first, ends.last));
    if (!isSolid()) return;
    addPolyline(out, linetype, prism.stretch(prism.back, ends.first, ends.last));
    addLine(out, linetype, prism.front[ends.first], prism.back[ends.first]);
    prism.addEdgesBetween(out, linetype, ends.first, prism.next(ends.last));
  }

  // Expects addFront() to have drawn the front polygon. One polyline goes back at `first`, along
  // the visible back edges and forward again at `last`; the edges strictly between follow. For
  // first = 3 and last = 0 those are 4 and 5, and the hidden part takes the back from 0 round to 3
  // with the edges at 1 and 2.
  void addObliqueWall(const Prism& prism, Silhouette ends, EdgeScene& scene) const {
    std::vector<Vec3> outline = prism.stretch(prism.back, ends.first, ends.last);
    outline.insert(outline.begin(), prism.front[ends.first]);
    outline.push_back(prism.front[ends.last]);
    addPolyline(scene.edges, linetype, outline);
    prism.addEdgesBetween(scene.edges, linetype, ends.first, ends.last);
    if (!scene.showsHidden() && !hasFlag(flags, GM_NUT_WITH_HIDDEN)) return;
    addPolyline(scene.edges, GM_LINETYPE_HIDDEN, prism.stretch(prism.back, ends.last, ends.first));
    prism.addEdgesBetween(scene.edges, GM_LINETYPE_HIDDEN, ends.last, ends.first);
  }

  static void addWallShadow(const Prism& prism, Silhouette ends, ShadowWriter& shadow) {
    // Side i lies between corners i and i + 1, so the loop stops before `last`: 3 to 0 in a
    // hexagon casts sides 3, 4 and 5.
    for (size_t i = ends.first; i != ends.last; i = prism.next(i)) {
      shadow.header(prism.back[i], prism.sideNormal(i));
      shadow.points({prism.front[i], prism.back[i], prism.back[prism.next(i)], prism.front[prism.next(i)]});
    }
  }
};

// A run that is cut short counts as a flat hexagon.
template <auto count>
int64_t estimateAnyRun(NodeReader& nodes, const Fineness& fineness) {
  return (Nut::read(nodes).value_or(Nut{}).*count)(fineness);
}

// Only the mesh and surface estimates are replaced, so that they answer even for a run that read()
// refuses: 14 nodes for the mesh and 9 for the surface.
constexpr SolidKind nutKind() {
  SolidKind kind = solidKindOf<Nut>(GMNODE_NUT_P, SolidKind::kDxfAsFaces);
  kind.meshCount = estimateAnyRun<&Nut::meshCount>;
  kind.surfaceCount = estimateAnyRun<&Nut::surfaceCount>;
  return kind;
}

}  // namespace

constinit const SolidKind kNutKind = nutKind();

}  // namespace tervane

using namespace tervane;

int gm_nut(gm_model* model, const double center[3], const double direction[3], const double normal[3],
           uint16_t sides, double width, double height, uint16_t linetype, uint16_t flags) {
  // The height is not checked: zero or less is stored as given and read back as a flat nut.
  if (!areSizes({width}) || sides < kFewestSides || sides > kMostSides) return kBadArgument;
  return writeTo(ifGiven(model, center, direction, normal), [&](NodeWriter& out) {
    // Nut::read() depends on this order and on what each parameter holds. `direction` leads to the
    // first corner, while `normal` is the axis.
    const gm_node run[] = {makeNode(GMNODE_NUT_P, linetype, vectorAt(center)),
                           makeNode(GMNODE_NUT_DIRECTION, sides, normalized(vectorAt(direction))),
                           makeNode(GMNODE_NUT_NORMAL, flags, normalized(vectorAt(normal))),
                           makeNode(GMNODE_NUT_DIM, 0, {width, height, 0})};
    out.reserve(Nut::kNodeCount);
    out.add(run);
  });
}

int gm_nut_facemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options) {
  return callGenerator(kNutKind.faces, src, index, dst, kAnySegments, options);
}

int gm_nut_meshmodel(const gm_model* src, int* index, gm_model* dst, uint32_t options) {
  return callGenerator(kNutKind.mesh, src, index, dst, kAnySegments, options);
}

int gm_nut_surfacemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options) {
  return callGenerator(kNutKind.surface, src, index, dst, kAnySegments, options);
}

int gm_nut_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges, gm_model* shadow,
                   uint32_t options) {
  return callEdgeGenerator(kNutKind.edges, src, index, eye, edges, shadow,
                           {kAnySegments, std::nullopt, options});
}

int gm_nut_facemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kNutKind.faceCount, src, index, n);
}

int gm_nut_meshmodel_count(const gm_model* src, int* index) {
  return callEstimator(kNutKind.meshCount, src, index, kAnySegments);
}

int gm_nut_surfacemodel_count(const gm_model* src, int* index) {
  return callEstimator(kNutKind.surfaceCount, src, index, kAnySegments);
}

int gm_nut_trans(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kNutKind.scale);
}
