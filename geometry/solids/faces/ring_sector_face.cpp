// The face between two concentric arcs.

#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/faces/sector_arc.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/sector_faces.h"

namespace tervane {
namespace {

// The ends of the inner arc on the outer one's chord; empty if that misses the inner circle or is a diameter.
std::optional<CircularArc> innerArcOnChord(const CircularArc& outer, double thickness) {
  const Vec3 along = direction(outer.start, outer.end);
  const Heading inwards = heading(outer.start, outer.center);
  const double angle = angleBetweenUnits(along, inwards.unit);
  const double innerRadius = inwards.distance - thickness;
  // By the law of sines in the triangle of centre, outer end and inner end. With an outer radius
  // of 5, a thickness of 1 and a chord 3 away from the centre, sin(angle) is 0.6 and this gives 5
  // / 4 * 0.6 = 0.75.
  const double sineAtInnerEnd = inwards.distance / innerRadius * std::sin(angle);
  // Negated so that a NaN is turned away too. An inner radius of 0 makes the sine infinite and
  // ends here as well, and the lower limit on the angle keeps the division by sin(angle) below
  // from blowing up.
  if (!(angle > kHalfDegree && std::abs(sineAtInnerEnd) < 1)) return std::nullopt;
  // At the nearer crossing the angle is the supplement of the asin, which leaves asin - angle at
  // the centre. In the example the inset is 4 - sqrt(16 - 9), about 1.35, and by symmetry it
  // serves both ends.
  const Vec3 inset = along * (std::sin(std::asin(sineAtInnerEnd) - angle) * innerRadius / std::sin(angle));
  return CircularArc{outer.center, outer.normal, outer.start + inset, outer.end - inset};
}

CircularArc innerArcOnRadii(const CircularArc& outer, double thickness) {
  return {outer.center, outer.normal, movedToward(outer.start, outer.center, thickness),
          movedToward(outer.end, outer.center, thickness)};
}

struct RingSectorFace {
  // The arc's nodes and one more, with the thickness in x and the end type as its parameter.
  static constexpr int kNodeCount = kSectorArcNodeCount + 1;

  CircularArc inner, outer;
  // True only if chord ends were asked for and could be built, so that addNearEdges tests the ends
  // that the inner arc really has.
  bool chordEnds;
  Linetype startLinetype, endLinetype, innerLinetype, outerLinetype;

  static std::optional<RingSectorFace> read(NodeReader& nodes) {
    const Nodes run = nodes.take(kNodeCount);
    if (run.empty()) return std::nullopt;
    const CircularArc outer = sectorArcOf(run);
    const double thickness = run.back().x;
    const std::optional<CircularArc> onChord =
        run.back().parameter == GM_RINGSECTOR_CHORD_ENDS ? innerArcOnChord(outer, thickness) : std::nullopt;
    // The line types sit on the arc's nodes in the order in which gm_ringsectorface stores them:
    // start, end, inner, outer.
    return RingSectorFace{onChord.value_or(innerArcOnRadii(outer, thickness)),
                          outer,
                          onChord.has_value(),
                          run[0].parameter,
                          run[1].parameter,
                          run[2].parameter,
                          run[3].parameter};
  }

  static void scale(std::span<gm_node> run, const SystemChange& change) {
    const double factor = scaleSectorArc(run, change);
    // The thickness has to grow with the radius to keep the ring's proportions: at a factor of 2,
    // a radius of 5 and a thickness of 1 become 10 and 2.
    run.back().x = run.back().x * factor;
  }

  /// Of equally many points.
  struct Rims {
    std::vector<Vec3> inner, outer;

    int32_t size() const { return static_cast<int32_t>(inner.size()); }
    // The inner rim comes first, so in addMesh the first row's flag belongs to the inner arc and
    // the last row's to the outer one.
    std::vector<Vec3> rows() const {
      std::vector<Vec3> both = inner;
      both.insert(both.end(), outer.begin(), outer.end());
      return both;
    }
  };

  Rims rims(const Fineness& fineness) const {
    Rims both{arcPoints(inner, fineness.angleStep), arcPoints(outer, fineness.angleStep)};
    // With ends on the chord the two arcs span different angles, so one step can cut them into
    // different counts. Each is refined against the other, because quads and rows pair their
    // points by index.
    densify(both.inner, both.outer.size());
    densify(both.outer, both.inner.size());
    return both;
  }

  void addFaces(const Fineness& fineness, NodeWriter& out) const {
    const Rims rim = rims(fineness);
    const CrossLinetypes spokes{startLinetype, GM_LINETYPE_UNDRAWN, endLinetype};
    for (int32_t i = 0; i + 1 < rim.size(); ++i) {
      // A corner's line type is that of the edge to the next corner. With 3 points on each rim,
      // the first quad has the start line and an undrawn spoke, the second an undrawn spoke and
      // the end line.
      addFace(out, {{rim.inner[i], spokes.at(i, rim.size())},
                    {rim.outer[i], outerLinetype},
                    {rim.outer[i + 1], spokes.at(i + 1, rim.size())},
                    {rim.inner[i + 1], innerLinetype}});
    }
  }

  void addMesh(const Fineness& fineness, NodeWriter& out) const {
    const Rims rim = rims(fineness);
    addMeshRows(out, rim.rows(), rim.size(),
                gridLinetypeOf({startLinetype, endLinetype, innerLinetype, outerLinetype}),
                kMeshInnerRowsHidden | kMeshInnerColumnsHidden |
                    meshBitsIfUndrawn(startLinetype, kMeshFirstColumnHidden) |
                    meshBitsIfUndrawn(endLinetype, kMeshLastColumnHidden) |
                    meshBitsIfUndrawn(innerLinetype, kMeshFirstRowHidden) |
                    meshBitsIfUndrawn(outerLinetype, kMeshLastRowHidden));
  }

  void addSurface(const Fineness& fineness, NodeWriter& out) const {
    const Rims rim = rims(fineness);
    // The last number counts the normal and both rows, so it is 9 for rims of 4 points.
    addSurfaceHeader(out, kSurfaceFlatGrid, 2, rim.size(), 2 * rim.size() + 1);
    out.add(GMNODE_SURFACE_NORMAL, 0, outer.normal);
    for (const Vec3 point : rim.rows()) out.add(GMNODE_SURFACE_POINT, 0, point);
  }

  bool addEdges(EdgeScene& scene) const {
    // Comes before the edge-on test, because the ends of an arc without a radius have no angles to
    // compare.
    if (!hasRadius(outer)) return false;
    if (isSeenEdgeOn(outer, scene)) {
      addNearEdges(scene.edges, scene.eye.direction);
      return true;
    }
    addDrawnLine(scene.edges, startLinetype, inner.start, outer.start);
    addDrawnLine(scene.edges, endLinetype, inner.end, outer.end);
    if (isDrawn(innerLinetype)) addArc(scene.edges, innerLinetype, inner);
    if (isDrawn(outerLinetype)) addArc(scene.edges, outerLinetype, outer);
    if (scene.shadow) addShadow(scene.shadow, rims(scene.fineness));
    return true;
  }

  void addNearEdges(NodeWriter& out, Vec3 view) const {
    // Ends on the chord lie on one line, so a single test serves both, while ends on radii are
    // tested one by one. The outer arc's angles decide in either case.
    const EdgeOnArc edgeOn(outer, view);
    if (chordEnds ? edgeOn.showsChord() : edgeOn.showsStartRadius())
      addDrawnLine(out, startLinetype, inner.start, outer.start);
    if (chordEnds ? edgeOn.showsChord() : edgeOn.showsEndRadius())
      addDrawnLine(out, endLinetype, inner.end, outer.end);
    edgeOn.addAsOuterRim(out, outerLinetype);
    EdgeOnArc(inner, view).addAsInnerRim(out, innerLinetype);
  }

  void addShadow(ShadowWriter& shadow, const Rims& rim) const {
    // The whole face is not convex, so each step casts its own quad, out along the outer rim and
    // back along the inner one.
    for (int32_t i = 0; i + 1 < rim.size(); ++i) {
      shadow.header(outer.center, shadow.towardViewer(outer.normal), GM_SHADOW_TWO_RIMS);
      shadow.points({rim.outer[i], rim.outer[i + 1], rim.inner[i + 1], rim.inner[i]});
    }
  }

  // Four corners for each quad, so 8 for rims of 3 points.
  int64_t faceCount(const Fineness& fineness) const { return 4 * (rims(fineness).size() - 1); }
  int64_t meshCount(const Fineness& fineness) const { return 2 * fineness.segments + 2; }
  int64_t surfaceCount(const Fineness& fineness) const { return 2 * fineness.segments + 2; }
};

}  // namespace

constinit const SolidKind kRingSectorFaceKind =
    solidKindOf<RingSectorFace>(GMNODE_RINGSECFACE_CENTER, SolidKind::kDxfAsFaces);

}  // namespace tervane

using namespace tervane;

int gm_ringsectorface(gm_model* model, const double centre[3], const double start[3], const double mid[3],
                      const double end[3], double thickness, uint16_t ltStartEnd, uint16_t ltEndEnd,
                      uint16_t ltInnerArc, uint16_t ltOuterArc, uint16_t endType) {
  const std::optional<CircularArc> arc = sectorArcThrough(centre, start, mid, end);
  // A NaN would make the comparison with the radius false and get into the run, so it is refused
  // first.
  if (!arc || std::isnan(thickness)) return kBadArgument;
  // No inner arc is left then, so a plain sector is written, without the inner line type and the
  // end type. A thickness equal to the radius still gives a ring sector, with an inner radius of
  // 0.
  if (thickness > distance(arc->center, arc->start))
    return gm_sectorface(model, centre, start, mid, end, ltStartEnd, ltEndEnd, ltOuterArc);
  return writeTo(model, [&](NodeWriter& out) {
    out.reserve(RingSectorFace::kNodeCount);
    addSectorArc(out, GMNODE_RINGSECFACE_CENTER, *arc, {ltStartEnd, ltEndEnd, ltInnerArc, ltOuterArc});
    out.add(GMNODE_RINGSECFACE_THICKNESS, endType, {thickness, 0, 0});
  });
}

int gm_ringsectorface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kRingSectorFaceKind.faces, src, index, dst, n, 0);
}

int gm_ringsectorface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kRingSectorFaceKind.mesh, src, index, dst, n, 0);
}

int gm_ringsectorface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kRingSectorFaceKind.surface, src, index, dst, n, 0);
}

int gm_ringsectorface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                              gm_model* shadow, int16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kRingSectorFaceKind.edges, src, index, eye, edges, shadow,
                           {n, angleStep, options});
}

int gm_ringsectorface_facemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kRingSectorFaceKind.faceCount, src, index, n);
}

// Goes through the kind's own scale, which adjusts the thickness node along with the arc.
int gm_ringsectorface_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs) {
  return transformRunAt(model, index, cs, fromCs, *kRingSectorFaceKind.scale);
}
