#include "geometry/core/polygons/pieces/overlap.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/polygons/measures.h"
#include "geometry/core/polygons/outline.h"
#include "geometry/core/polygons/pieces/face_runs.h"
#include "geometry/core/polygons/pieces/triangulation.h"
#include "tervane/geometry/polygon_overlap.h"

namespace tervane {
namespace {

void writePiece(const Outline& piece, Linetype linetype, NodeWriter& out) {
  std::vector<FaceCorner> face;
  for (const Vec3& corner : piece) face.push_back({corner, linetype});
  addFace(out, face);
}

template <class Face>
double overlapFaces(const std::vector<Face>& a, const std::vector<Face>& b, Linetype linetype,
                    NodeWriter& out) {
  const BoxTree boxes(b.size(), [&](size_t i) { return BoxXy::around(b[i]); });
  double area = 0;
  for (const Face& face : a) {
    boxes.forEachMeeting(BoxXy::around(face), [&](size_t i) {
      const Outline common = commonPolygonXy(face, b[i]);
      if (common.empty()) return;
      area += areaXy(common);
      if (out) writePiece(common, linetype, out);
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
    if (run.size() < kFewestCorners) return std::nullopt;
    faces.push_back(cornersOf(run));
  }
  return faces;
}

bool couldHoldFace(const gm_model* model) {
  return model != nullptr && nodesOf(*model).size() >= kFewestCorners;
}

Overlap overlapModels(const gm_model& a, const gm_model& b, NodeWriter& out) {
  const auto facesOfA = facesOf(a), facesOfB = facesOf(b);
  if (!facesOfA || !facesOfB) return {GM_POLYGON_UNUSABLE};
  return {kSuccess, overlapFaces(*facesOfA, *facesOfB, nodesOf(a).front().parameter, out)};
}

/// The area that `measure(writer)` finds, or its failure as a negative number.
template <class Measure>
double areaOrStatus(Measure measure) {
  Overlap overlap;
  const int status = writeToOptional(nullptr, [&](NodeWriter& nowhere) {
    overlap = measure(nowhere);
    return overlap.status;
  });
  return status != kSuccess ? status : overlap.area;
}

}  // namespace

Overlap overlapXy(std::span<const Vec3> a, std::span<const Vec3> b, Linetype linetype, NodeWriter& out) {
  const Triangulation first = triangulateXy(a);
  if (first.status != kSuccess) return {first.status};
  const Triangulation second = triangulateXy(b);
  if (second.status != kSuccess) return {second.status};
  return {kSuccess, overlapFaces(first.triangles, second.triangles, linetype, out)};
}

Overlap overlapXy(std::span<const Vec3> a, std::span<const Vec3> b) {
  NodeWriter nowhere(nullptr);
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

int gm_triangles_unionpic_xy(const gm_model* a, const gm_model* b, gm_model* out) {
  if (!couldHoldFace(a) || !couldHoldFace(b) || out == nullptr) return kBadArgument;
  // `out` may be one of the two.
  OwnedModel pieces;
  const int status =
      writeTo(&pieces, [&](NodeWriter& writer) { return overlapModels(*a, *b, writer).status; });
  pieces.moveTo(*out);
  return status;
}

double gm_triangles_unionarea_xy(const gm_model* a, const gm_model* b) {
  if (!couldHoldFace(a) || !couldHoldFace(b)) return kBadArgument;
  return areaOrStatus([&](NodeWriter& nowhere) { return overlapModels(*a, *b, nowhere); });
}

int gm_poly_unionpic_xy(const gm_point* a, int na, const gm_point* b, int nb, gm_model* out,
                        uint16_t linetype) {
  gm_model_reset(out);
  return writeTo(out, [&](NodeWriter& writer) {
    return overlapXy(pointsAt(a, na), pointsAt(b, nb), linetype, writer).status;
  });
}

double gm_poly_unionarea_xy(const gm_point* a, int na, const gm_point* b, int nb) {
  return areaOrStatus([&](NodeWriter&) { return overlapXy(pointsAt(a, na), pointsAt(b, nb)); });
}
