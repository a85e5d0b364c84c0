// The circle sector and the circle segment: an arc whose points are fanned from one apex.

#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/faces/sector_arc.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/sector_faces.h"

namespace tervane {
namespace {

// Holds all that the generators need, so the sector and the segment differ here only in what their
// read puts in: the sector's apex is the centre, the segment's is the middle of the chord. Edges
// and shadows are left to the derived types, as they depend on the real outline.
struct ArcFan {
  static constexpr int kNodeCount = kSectorArcNodeCount;

  CircularArc arc;
  Vec3 apex;
  Linetype arcLinetype, startLinetype, endLinetype, gridLinetype;

  // The arc's nodes are the whole run, so the factor that scaleSectorArc returns has no further
  // length to adjust.
  static void scale(std::span<gm_node> run, const SystemChange& change) { scaleSectorArc(run, change); }

  void addFaces(const Fineness& fineness, NodeWriter& out) const {
    // The first and last spokes are the straight borders of the face, and those between them only
    // divide it, so they stay undrawn. The temporary vector of points lives until the call
    // returns, which is as long as the span needs it.
    addOpenFan(out, apex, arcPoints(arc, fineness.angleStep), arcLinetype,
               {startLinetype, GM_LINETYPE_UNDRAWN, endLinetype});
  }

  void addMesh(const Fineness& fineness, NodeWriter& out) const {
    std::vector<Vec3> rows = arcPoints(arc, fineness.angleStep);
    // Taken before the resize, which doubles the vector: 5 arc points become 10, but the mesh
    // still has 5 columns.
    const auto columns = static_cast<int32_t>(rows.size());
    // The second row repeats the apex in each column, so the grid closes to a fan. That row has no
    // length, which is why its edge is hidden whatever the line types are.
    rows.resize(2 * rows.size(), apex);
    addMeshRows(out, rows, columns, gridLinetype,
                kMeshInnerRowsHidden | kMeshLastRowHidden | kMeshInnerColumnsHidden |
                    meshBitsIfUndrawn(arcLinetype, kMeshFirstRowHidden) |
                    meshBitsIfUndrawn(startLinetype, kMeshFirstColumnHidden) |
                    meshBitsIfUndrawn(endLinetype, kMeshLastColumnHidden));
  }

  void addSurface(const Fineness& fineness, NodeWriter& out) const {
    addSurfaceFan(out, kSurfaceFan, arc.normal, apex, arcPoints(arc, fineness.angleStep));
  }

  int64_t faceCount(const Fineness& fineness) const {
    // Three corners for each triangle, and one triangle fewer than there are points: 5 points give
    // 12.
    return 3 * (std::ssize(arcPoints(arc, fineness.angleStep)) - 1);
  }
  int64_t meshCount(const Fineness& fineness) const { return 2 * fineness.segments + 2; }
  int64_t surfaceCount(const Fineness& fineness) const { return fineness.segments + 3; }
};

struct SectorFace : ArcFan {
  static std::optional<SectorFace> read(NodeReader& nodes) {
    const Nodes run = nodes.take(kNodeCount);
    if (run.empty()) return std::nullopt;
    // The order in which gm_sectorface stores them. The fourth node's parameter is not read.
    const Linetype rim = run[0].parameter, start = run[1].parameter, end = run[2].parameter;
    return SectorFace{
        {sectorArcOf(run), vectorOf(run[0]), rim, start, end, gridLinetypeOf({start, end, rim})}};
  }

  bool addEdges(EdgeScene& scene) const {
    if (isSeenEdgeOn(arc, scene)) {
      // Without a radius the ends have no angles for EdgeOnArc to measure. The view from other
      // directions needs no angles, and checks the radius only for the shadow.
      if (!hasRadius(arc)) return false;
      const EdgeOnArc edgeOn(arc, scene.eye.direction);
      // The two radii face different ways, so one can show while the other is hidden.
      if (edgeOn.showsStartRadius()) addDrawnLine(scene.edges, startLinetype, apex, arc.start);
      if (edgeOn.showsEndRadius()) addDrawnLine(scene.edges, endLinetype, apex, arc.end);
      edgeOn.addAsOuterRim(scene.edges, arcLinetype);
      return true;
    }
    addRadii(scene.edges);
    if (isDrawn(arcLinetype)) addArc(scene.edges, arcLinetype, arc);
    if (scene.shadow && hasRadius(arc)) addShadow(scene.shadow, scene.fineness.angleStep);
    return true;
  }

  void addRadii(NodeWriter& out) const {
    // Two undrawn radii are equal as well, so the first test keeps them out of the polyline.
    // Otherwise equal radii become one line with its corner at the apex.
    if (isDrawn(startLinetype) && startLinetype == endLinetype) {
      // The end point's parameter holds flags, which a line type could set by accident.
      const Vec3 radii[] = {arc.start, apex, arc.end};
      addPolyline(out, startLinetype, radii, startLinetype & ~kPolylineClosedOutline);
    } else {
      addDrawnLine(out, startLinetype, apex, arc.start);
      addDrawnLine(out, endLinetype, apex, arc.end);
    }
  }

  // Shadow outlines must be convex, so more than half a circle is cut into thirds.
  void addShadow(ShadowWriter& shadow, double step) const {
    const std::vector<Vec3> rim = arcPoints(arc, step);
    const size_t steps = rim.size() - 1;
    const double opening =
        angleInPlane(arc.end - apex, direction(apex, arc.start), cross(arc.normal, arc.start - apex));
    // Rounded up, so that there are never more than three pieces: 10 steps give a stride of 12 / 3
    // = 4 and pieces of 4, 4 and 2 steps. Up to half a circle, the stride covers the whole rim and
    // the loop runs once.
    const size_t stride = opening > kPi + tolerances().angle ? (steps + 2) / 3 : steps;
    for (size_t first = 0; first < steps; first += stride) {
      shadow.header(apex, shadow.towardViewer(arc.normal), GM_SHADOW_RIM);
      // One point more than there are steps, so that neighbouring pieces share a rim point and
      // leave no gap. The apex then completes the outline.
      shadow.points(std::span(rim).subspan(first, std::min(stride, steps - first) + 1));
      shadow.point(apex);
    }
  }
};

// The two halves of the chord take the place of the radii.
struct SegmentFace : ArcFan {
  static std::optional<SegmentFace> read(NodeReader& nodes) {
    const Nodes run = nodes.take(kNodeCount);
    if (run.empty()) return std::nullopt;
    const CircularArc arc = sectorArcOf(run);
    const Linetype rim = run[0].parameter, chord = run[1].parameter;
    // The chord's line type is given to both the first and the last spoke, which run from the
    // chord's middle to its ends and so draw it in two halves.
    return SegmentFace{{arc, midpoint(arc.start, arc.end), rim, chord, chord, isDrawn(chord) ? chord : rim}};
  }

  bool addEdges(EdgeScene& scene) const {
    if (isSeenEdgeOn(arc, scene)) {
      if (!hasRadius(arc)) return false;
      const EdgeOnArc edgeOn(arc, scene.eye.direction);
      if (edgeOn.showsChord()) addDrawnLine(scene.edges, startLinetype, arc.start, arc.end);
      edgeOn.addAsOuterRim(scene.edges, arcLinetype);
      return true;
    }
    // Drawn in one piece from end to end, as the apex in the middle matters only to the fan.
    addDrawnLine(scene.edges, startLinetype, arc.start, arc.end);
    if (isDrawn(arcLinetype)) addArc(scene.edges, arcLinetype, arc);
    scene.shadow.arcFace(arc.center, arc.normal, arc.start, arc.end, scene.fineness.angleStep);
    return true;
  }
};

int writeArcFan(gm_model* model, uint16_t firstKind, const std::optional<CircularArc>& arc,
                const SectorLinetypes& linetypes) {
  // A missing arc is passed on as a null model, so that writeTo reports both failures. The lambda
  // dereferences the arc and must not run in that case.
  return writeTo(arc ? model : nullptr,
                 [&](NodeWriter& out) { addSectorArc(out, firstKind, *arc, linetypes); });
}

}  // namespace

// Initialised at compile time, so code that runs during the start-up of other files can already
// use the kinds.
constinit const SolidKind kSectorFaceKind =
    solidKindOf<SectorFace>(GMNODE_SECTORFACE_CENTER, SolidKind::kDxfAsFaces);
constinit const SolidKind kSegmentFaceKind =
    solidKindOf<SegmentFace>(GMNODE_SEGFACE_CENTER, SolidKind::kDxfAsFaces);

}  // namespace tervane

using namespace tervane;

int gm_sectorface(gm_model* model, const double centre[3], const double start[3], const double mid[3],
                  const double end[3], uint16_t ltStartRadius, uint16_t ltEndRadius, uint16_t ltArc) {
  // The arc's line type moves to the front, where SectorFace::read looks for it; the last node has
  // none to carry and gets 0.
  return writeArcFan(model, GMNODE_SECTORFACE_CENTER, sectorArcThrough(centre, start, mid, end),
                     {ltArc, ltStartRadius, ltEndRadius, 0});
}

int gm_segmentface(gm_model* model, const double centre[3], const double start[3], const double mid[3],
                   const double end[3], uint16_t ltChord, uint16_t ltArc) {
  // SegmentFace::read takes only the first two line types, the arc's and then the chord's, so the
  // other two are filled with 0.
  return writeArcFan(model, GMNODE_SEGFACE_CENTER, sectorArcThrough(centre, start, mid, end),
                     {ltArc, ltChord, 0, 0});
}

int gm_sectorface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kSectorFaceKind.faces, src, index, dst, n, 0);
}

int gm_sectorface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kSectorFaceKind.mesh, src, index, dst, n, 0);
}

int gm_sectorface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  // Only the surface generator passes on options from the caller; those for faces and meshes have
  // no such parameter and hand over 0.
  return callGenerator(kSectorFaceKind.surface, src, index, dst, n, options);
}

int gm_sectorface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                          gm_model* shadow, int16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kSectorFaceKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}

int gm_sectorface_facemodel_count(const gm_model* src, int* index, int16_t n) {
  // Leads to ArcFan::faceCount, which cuts the arc with the same step as addFaces does.
  return callEstimator(kSectorFaceKind.faceCount, src, index, n);
}

int gm_sectorface_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs) {
  // Rewrites the run's own nodes through ArcFan::scale, so the face is still a circular sector
  // after an uneven stretch.
  return transformRunAt(model, index, cs, fromCs, *kSectorFaceKind.scale);
}

int gm_segmentface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kSegmentFaceKind.faces, src, index, dst, n, 0);
}

int gm_segmentface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kSegmentFaceKind.mesh, src, index, dst, n, 0);
}

int gm_segmentface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  // The surface is fanned from the chord's middle, through the same ArcFan code as the sector's.
  return callGenerator(kSegmentFaceKind.surface, src, index, dst, n, options);
}

int gm_segmentface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                           gm_model* shadow, int16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kSegmentFaceKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}
