/*
 * Finds what two polygons have in common by intersecting convex pieces in pairs, adding up the
 * areas and, if wanted, writing each common piece as a face or a polyline. The pieces are the
 * triangles of two outlines or the faces of two models; overlapFaces() handles both. As it simply
 * adds, pieces of one polygon that overlap each other count more than once. The exported functions
 * at the end turn pointers and counts into spans and results into a status or an area.
 */
#include "geometry/core/polygons/pieces/overlap.h"

#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/polygons/measures.h"
#include "geometry/core/polygons/outline.h"
#include "geometry/core/polygons/pieces/face_runs.h"
#include "geometry/core/polygons/pieces/triangulation.h"
#include "tervane/geometry/polygon_overlap.h"

namespace tervane {
namespace {

struct PieceOutput {
  NodeWriter& out;
  Linetype linetype;
  bool asFaces = true;

  void write(const Outline& piece) const {
    // A writer that tests false gets nothing, while the caller goes on adding up areas.
    if (!out) return;
    if (!asFaces) return addPolyline(out, linetype, piece);
    std::vector<FaceCorner> face;
    for (const Vec3& corner : piece) face.push_back({corner, linetype});
    addFace(out, face);
  }
};

// The tree over b spares each face of a the pairs whose boxes do not meet. A unit square cut into
// two triangles, overlapped with itself, gives 0.5 + 0.5 = 1. Faces must be convex, as
// commonPolygonXy() requires.
template <class Face>
double overlapFaces(const std::vector<Face>& a, const std::vector<Face>& b, const PieceOutput& pieces) {
  const BoxTree boxes(b.size(), [&](size_t i) { return BoxXy::around(b[i]); });
  double area = 0;
  for (const Face& face : a) {
    boxes.forEachMeeting(BoxXy::around(face), [&](size_t i) {
      const Outline common = commonPolygonXy(face, b[i]);
      if (common.empty()) return;
      area += areaXy(common);
      pieces.write(common);
    });
  }
  return area;
}

/// Empty if a face has too few corners or no end.
std::optional<std::vector<Outline>> facesOf(const gm_model& model) {
  const FaceRuns runs = faceRunsOf(model);
  if (runs.lastIsOpen) return std::nullopt;
  std::vector<Outline> faces;
  for (const Nodes run : runs.faces) {
    // One face that is too short rejects the whole model, not just itself.
    if (run.size() < kFewestCorners) return std::nullopt;
    faces.push_back(cornersOf(run));
  }
  return faces;
}

// Also ensures that there is a first node to read, on which gm_triangles_unionpic_xy relies.
bool couldHoldFace(const gm_model* model) {
  return model != nullptr && nodesOf(*model).size() >= kFewestCorners;
}

Overlap overlapModels(const gm_model& a, const gm_model& b, const PieceOutput& pieces) {
  // Both models are read before anything is written, so an unusable b leaves no half of a result.
  const auto facesOfA = facesOf(a), facesOfB = facesOf(b);
  if (!facesOfA || !facesOfB) return {GM_POLYGON_UNUSABLE};
  return {kSuccess, overlapFaces(*facesOfA, *facesOfB, pieces)};
}

}  // namespace

Overlap overlapXy(std::span<const Vec3> a, std::span<const Vec3> b, Linetype linetype, NodeWriter& out) {
  const Triangulation first = triangulateXy(a);
  if (first.status != kSuccess) return {first.status};
  const Triangulation second = triangulateXy(b);
  if (second.status != kSuccess) return {second.status};
  return {kSuccess, overlapFaces(first.triangles, second.triangles, {out, linetype})};
}

Overlap overlapXy(std::span<const Vec3> a, std::span<const Vec3> b) {
  NodeWriter nowhere(nullptr);
  // The linetype does not matter, since no piece is written.
  return overlapXy(a, b, 0, nowhere);
}

}  // namespace tervane

using namespace tervane;

int gm_poly_union_xy(const gm_point* a, int na, const gm_point* b, int nb, gm_point* out, int capacity) {
  if (out == nullptr) return 0;
  return guarded(0, [&] {
    const Outline common = commonPolygonXy(pointsAt(a, na), pointsAt(b, nb), std::max(capacity, 0));
    for (size_t i = 0; i < common.size(); ++i) common[i].storeTo(out[i]);
    return static_cast<int>(common.size());
  });
}

int gm_triangles_overlap_xy(const gm_model* a, const gm_model* b, gm_model* out, int asFaces,
                            uint16_t linetype, double* area) {
  // `out` may be one of the two.
  OwnedModel pieces;
  // Stays the result if either model is missing or has too few nodes.
  Overlap overlap{kBadArgument};
  const int status = writeToOptional(out != nullptr ? &pieces : nullptr, [&](NodeWriter& writer) {
    if (couldHoldFace(a) && couldHoldFace(b))
      overlap = overlapModels(*a, *b, {writer, linetype, asFaces != 0});
    return overlap.status;
  });
  // The pieces are collected apart and moved only now, when a and b have been read for the last
  // time.
  if (out != nullptr) pieces.moveTo(*out);
  if (area != nullptr) *area = status == kSuccess ? overlap.area : 0;
  return status;
}

int gm_triangles_unionpic_xy(const gm_model* a, const gm_model* b, gm_model* out) {
  if (!couldHoldFace(a) || !couldHoldFace(b) || out == nullptr) return kBadArgument;
  // The new faces take the parameter of the first node of a as their linetype.
  return gm_triangles_overlap_xy(a, b, out, 1, nodesOf(*a).front().parameter, nullptr);
}

double gm_triangles_unionarea_xy(const gm_model* a, const gm_model* b) {
  double area = 0;
  const int status = gm_triangles_overlap_xy(a, b, nullptr, 1, 0, &area);
  // A failure comes back as its status in place of the area.
  return status != kSuccess ? status : area;
}

int gm_poly_unionpic_xy(const gm_point* a, int na, const gm_point* b, int nb, gm_model* out,
                        uint16_t linetype) {
  gm_model_reset(out);
  return writeTo(out, [&](NodeWriter& writer) {
    return overlapXy(pointsAt(a, na), pointsAt(b, nb), linetype, writer).status;
  });
}

double gm_poly_unionarea_xy(const gm_point* a, int na, const gm_point* b, int nb) {
  const Overlap overlap =
      guarded(Overlap{kOutOfMemory}, [&] { return overlapXy(pointsAt(a, na), pointsAt(b, nb)); });
  return overlap.status != kSuccess ? overlap.status : overlap.area;
}
