// The area of a polygon model, and the filters that drop some of its faces.

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/polygons/measures.h"
#include "geometry/core/polygons/outline.h"
#include "geometry/core/polygons/pieces/face_runs.h"
#include "geometry/core/polygons/pieces/triangulation.h"

using namespace tervane;

namespace {

// The longest run of corners that gm_polymodel_area_xy() can measure and removeFaces() accepts. It
// also sizes the corner buffer of the former, so the length test there must stay ahead of the
// copying.
constexpr size_t kLongestRun = 99;
constexpr double kMalformedArea = -1;

// Measures every later corner against the line through the first two. One corner farther off than
// the point tolerance is enough to give the face an area.
bool lacksArea(const Outline& face) {
  if (face.size() < kFewestCorners || coincideXy(face[0], face[1])) return true;
  const Vec3 way = headingXy(face[0], face[1]).unit;
  return std::none_of(face.begin() + 2, face.end(),
                      [&](Vec3 p) { return distanceToLineXy(p, face[0], way) > tolerances().point; });
}

bool hasEdgeOn(const Outline& face, Vec3 start, Vec3 end) {
  for (size_t i = 0; i < face.size(); ++i) {
    if (isOnSegmentXy(face[i], start, end) && isOnSegmentXy(face[nextCorner(i, face.size())], start, end))
      return true;
  }
  return false;
}

// Two border points make a segment, which takes the faces that have both ends of an edge on it. A
// longer border takes a face by its centroid, and a centroid exactly on the border counts as
// inside.
bool liesIn(const Outline& face, std::span<const Vec3> border) {
  if (border.size() == 2) return hasEdgeOn(face, border[0], border[1]);
  return locateXy(centroidXy(face), border) != Location::kOutside;
}

int removeFaces(gm_model* model, std::span<const Vec3> border) {
  return writeTo(model, [&](NodeWriter&) {
    FaceRuns runs = faceRunsOf(*model);
    std::vector<Nodes>& faces = runs.faces;
    const auto isTooLong = [](Nodes face) { return face.size() > kLongestRun; };
    // Tested before the model is touched: its content is replaced only by moveTo() below.
    if (runs.lastIsOpen || std::any_of(faces.begin(), faces.end(), isTooLong)) return kBadArgument;

    // Faces without area are dropped only when the border took none, so a single call never does
    // both.
    if (std::erase_if(faces, [&](Nodes face) { return liesIn(cornersOf(face), border); }) == 0)
      std::erase_if(faces, [](Nodes face) { return lacksArea(cornersOf(face)); });

    OwnedModel kept;
    NodeWriter out(&kept);
    out.reserve(model->count);
    for (const Nodes face : faces) out.add(face);
    kept.moveTo(*model);
    return kSuccess;
  });
}

}  // namespace

double gm_polymodel_area_xy(const gm_model* model) {
  if (model == nullptr) return kMalformedArea;
  double area = 0;
  std::array<Vec3, kLongestRun> corners;
  for (NodeReader nodes(*model); !nodes.atEnd();) {
    const bool isFace = nodes.isAt(GMNODE_PFACE_STARTPOINT);
    if (!isFace && !nodes.isAt(GMNODE_PLINE_STARTPOINT)) {
      nodes.skip();
      continue;
    }
    const Nodes run = nodes.takeThrough(isFace ? GMNODE_PFACE_ENDPOINT : GMNODE_PLINE_ENDPOINT);
    // One malformed run, of 100 nodes for instance, makes the whole result -1 and discards the sum
    // so far.
    if (run.empty() || run.size() > kLongestRun) return kMalformedArea;
    for (size_t i = 0; i < run.size(); ++i) corners[i] = vectorOf(run[i]);
    area += areaXy(std::span(corners).first(run.size()));
  }
  return area;
}

int gm_polymodel_remove_dummy_faces_xy(gm_model* model) { return removeFaces(model, {}); }

int gm_polymodel_remove_faces_in_border_xy(gm_model* model, const gm_point* border, int n) {
  return removeFaces(model, pointsAt(border, n));
}
