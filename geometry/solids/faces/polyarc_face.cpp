// The flat face whose border may hold arcs. Only its edges keep them; all else comes from a polygon face.

#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/faces/polygon_face.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/polygon_faces.h"

namespace tervane {
namespace {

// A run of corner and arc nodes. An arc node lies between the two ends of its arc, and the node
// before it holds the linetype for the whole arc. The nodes are copied, so the face does not
// depend on the model it came from.
class PolyarcFace {
 public:
  explicit PolyarcFace(Nodes run) : run_(run.begin(), run.end()) {}

  static std::optional<PolyarcFace> read(NodeReader& nodes) {
    const Nodes run = takeFaceRun(nodes, GMNODE_PAFACE_ENDPOINT);
    // Arc points count here as well; areaOf tests the corners that are left after flattening.
    if (run.size() < PolygonFace::kLeastCorners) return std::nullopt;
    return PolyarcFace(run);
  }

  PolygonFace polygon(double step) const {
    PolygonFace face;
    for (size_t i = 0; i < run_.size(); ++i) {
      // For the nodes corner, arc point, corner, end, the first pass adds the arc from node 0 up
      // to node 2 and skips the arc point. The next pass starts at node 2.
      if (i + 2 < run_.size() && isArcPoint(i + 1)) {
        std::vector<Vec3> arc = arcPointsThrough(std::nullopt, at(i), at(i + 1), at(i + 2), step);
        // The end of the arc is the next node, which is added with its own linetype.
        arc.pop_back();
        for (const Vec3 point : arc) face.addCorner(point, run_[i].parameter);
        ++i;
      } else {
        face.addCorner(at(i), run_[i].parameter);
      }
    }
    return face;
  }

  bool addFaces(const Fineness& fineness, NodeWriter& out) const {
    const std::optional<PolygonFace> face = areaOf(fineness);
    if (face) face->addFaces(fineness, out);
    return face.has_value();
  }

  bool addMesh(const Fineness& fineness, NodeWriter& out) const {
    const std::optional<PolygonFace> face = areaOf(fineness);
    return face && face->addMesh(fineness, out);
  }

  bool addSurface(const Fineness& fineness, NodeWriter& out) const {
    const std::optional<PolygonFace> face = areaOf(fineness);
    return face && face->addSurface(fineness, out);
  }

  // The writers return the point where their edge ends, and the walk goes on from there. An
  // undrawn arc is passed over in two steps, its start and then its arc point.
  void addEdges(EdgeScene& scene) const {
    for (size_t i = 0; i < run_.size();) {
      if (isArcPoint(i) || !isDrawn(run_[i].parameter)) {
        ++i;
      } else {
        i = isArcPoint(i + 1) ? addArcEdge(scene.edges, i) : addStraightEdges(scene.edges, i);
      }
    }
    if (scene.shadow)
      polygon(scene.fineness.angleStep).addShadow(scene.shadow, PolygonFace::Pieces::kTriangles);
  }

  int64_t faceCount(const Fineness& fineness) const {
    // Flattens the border to count its real corners, while the mesh and surface counts only
    // estimate them.
    const std::optional<PolygonFace> face = areaOf(fineness);
    return face ? face->faceCount(fineness) : 0;
  }
  int64_t meshCount(const Fineness& fineness) const {
    return PolygonFace::meshCountOf(likelyCorners(fineness));
  }
  int64_t surfaceCount(const Fineness& fineness) const {
    return PolygonFace::surfaceCountOf(likelyCorners(fineness));
  }

 private:
  /// The point after the last is the first.
  Vec3 at(size_t i) const { return vectorOf(run_[i % run_.size()]); }
  // An index out of range is no arc point, so callers may ask about i + 1 at the end of the run;
  // at() wraps instead.
  bool isArcPoint(size_t i) const { return i < run_.size() && run_[i].kind == GMNODE_PAFACE_ARCPOINT; }

  // A single shallow arc may leave only its two ends.
  std::optional<PolygonFace> areaOf(const Fineness& fineness) const {
    PolygonFace face = polygon(fineness.angleStep);
    if (face.size() < PolygonFace::kLeastCorners) return std::nullopt;
    return face;
  }

  int64_t likelyCorners(const Fineness& fineness) const {
    const auto isArc = [](const gm_node& node) { return node.kind == GMNODE_PAFACE_ARCPOINT; };
    // Reckons half a circle for each arc: 16 segments, 2 arcs and 6 nodes give 8 * 2 + 6 = 22.
    return fineness.segments / 2 * std::ranges::count_if(run_, isArc) + std::ssize(run_);
  }

  // These two return the index of the point where they end.

  size_t addArcEdge(NodeWriter& out, size_t i) const {
    // If the three points yield no arc, a straight edge joins the two ends.
    if (!addArcThrough(out, run_[i].parameter, std::nullopt, at(i), at(i + 1), at(i + 2)))
      addLine(out, run_[i].parameter, at(i), at(i + 2));
    return i + 2;
  }

  size_t addStraightEdges(NodeWriter& out, size_t i) const {
    out.add(GMNODE_PLINE_STARTPOINT, run_[i].parameter, at(i));
    // With four drawn corners the line starts at 0, passes 1, 2 and 3 and ends at index 4, which
    // at() wraps to the first corner. The index moves on at least once, so the walk in addEdges
    // cannot stall.
    while (++i < run_.size() && isDrawn(run_[i].parameter) && !isArcPoint(i + 1))
      out.add(GMNODE_PLINE_MIDPOINT, run_[i].parameter, at(i));
    out.add(GMNODE_PLINE_ENDPOINT, 0, at(i));
    return i;
  }

  std::vector<gm_node> run_;
};

int appendPoint(gm_model* model, uint16_t kind, const double point[3], Linetype linetype) {
  // Appends one node without looking at those before it; the caller keeps the order of start,
  // middle and end.
  return writeTo(ifGiven(model, point), [&](NodeWriter& out) { out.add(kind, linetype, vectorAt(point)); });
}

}  // namespace

constinit const SolidKind kPolyarcFaceKind =
    solidKindOf<PolyarcFace>(GMNODE_PAFACE_STARTPOINT, SolidKind::kDxfAsFaces);

}  // namespace tervane

using namespace tervane;

int gm_paface_startpoint(gm_model* model, const double point[3], uint16_t lt) {
  return appendPoint(model, GMNODE_PAFACE_STARTPOINT, point, lt);
}

int gm_paface_midpoint(gm_model* model, const double point[3], uint16_t lt) {
  return appendPoint(model, GMNODE_PAFACE_MIDPOINT, point, lt);
}

int gm_paface_arcpoint(gm_model* model, const double point[3]) {
  // The linetype stays 0, since the node before the arc point decides how the arc is drawn.
  return appendPoint(model, GMNODE_PAFACE_ARCPOINT, point, 0);
}

int gm_paface_endpoint(gm_model* model, const double point[3], uint16_t lt) {
  // This linetype is for the edge back to the start point, and the node ends the run for the
  // reader.
  return appendPoint(model, GMNODE_PAFACE_ENDPOINT, point, lt);
}

// Arcs are recognised by node kind, so the given number of them is not used. A negative n counts
// as an empty run.
int gm_paface_to_pface(const gm_node* nodes, int n, int /*arcs*/, gm_model* out, double angleStep) {
  return writeTo(ifGiven(out, nodes), [&](NodeWriter& writer) {
    const PolygonFace face = PolyarcFace(Nodes(nodes, std::max(n, 0))).polygon(angleStep);
    // The polygon is finished before the reset, so the nodes may lie in the very model that is
    // emptied.
    gm_model_reset(out);
    writer.reserve(std::ssize(face.points()));
    face.addWhole(writer);
  });
}

int gm_paface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kPolyarcFaceKind.faces, src, index, dst, n, options);
}

int gm_paface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kPolyarcFaceKind.mesh, src, index, dst, n, 0);
}

int gm_paface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kPolyarcFaceKind.surface, src, index, dst, n, options);
}

int gm_paface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                      gm_model* shadow, int16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kPolyarcFaceKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}

int gm_paface_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options) {
  return callEstimator(kPolyarcFaceKind.faceCount, src, index, n, options);
}

int gm_paface_meshmodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kPolyarcFaceKind.meshCount, src, index, n);
}

int gm_paface_surfacemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kPolyarcFaceKind.surfaceCount, src, index, n);
}
