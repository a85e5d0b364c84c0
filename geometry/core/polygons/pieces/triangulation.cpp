/*
 * Cuts an outline into triangles in the XY plane and writes them as faces. An outline of more than
 * three points is first cleared of repeated points, then tested for turning back and for crossing
 * itself, and only then clipped ear by ear. Each failed test ends the work with a status of its
 * own and no triangles. One entry point writes the triangles to a model, the other runs the same
 * steps for the status alone.
 */
#include "geometry/core/polygons/pieces/triangulation.h"

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/polygons/pieces/ear_clipper.h"

namespace tervane {
namespace {

// Each point is compared with the last one kept, not with its neighbour in the input. The closing
// point goes last, and the size test keeps a lone point from being compared with itself and
// removed.
Outline withoutRepeats(std::span<const Vec3> points, double z) {
  Outline outline;
  outline.reserve(points.size());
  for (const Vec3& p : points)
    if (outline.empty() || !coincideXy(outline.back(), p)) outline.push_back({p.x, p.y, z});
  if (outline.size() > 1 && coincideXy(outline.back(), outline.front())) outline.pop_back();
  return outline;
}

bool hasEndOnLine(Vec3 start, Vec3 end, Vec3 lineStart, Vec3 lineEnd) {
  const auto isOnLine = [&](Vec3 p) {
    return std::abs(crossXy(lineEnd - lineStart, p - lineStart)) <=
           tolerances().point * distanceXy(lineStart, lineEnd);
  };
  return isOnLine(start) || isOnLine(end);
}

// Edges that merely touch are left to the search for ears.
bool crossesItself(const Outline& outline) {
  bool crosses = false;
  edgeBoxesOf(outline, 0).forEachMeetingPair([&](size_t i, size_t j) {
    const Vec3 a1 = outline[i], a2 = outline[nextCorner(i, outline.size())];
    const Vec3 b1 = outline[j], b2 = outline[nextCorner(j, outline.size())];
    // Every meeting pair is visited, so the result is gathered with |= and a later harmless pair
    // cannot clear it.
    crosses |=
        crossProperlyXy(a1, a2, b1, b2) && !hasEndOnLine(a1, a2, b1, b2) && !hasEndOnLine(b1, b2, a1, a2);
  });
  return crosses;
}

Triangulation singleTriangle(std::span<const Vec3> corners) {
  return {kSuccess, {Triangle{corners[0], corners[1], corners[2]}}};
}

}  // namespace

Triangulation triangulateXy(std::span<const Vec3> points, double z) {
  if (points.size() < kFewestCorners) return {GM_POLYGON_TOO_FEW_POINTS};
  if (points.size() == kFewestCorners) return singleTriangle(points);
  if (!hasUsableCoordinates(points)) return {GM_POLYGON_UNUSABLE};

  const Outline outline = withoutRepeats(points, z);
  if (outline.size() < kFewestCorners) return {GM_POLYGON_TOO_FEW_POINTS};
  // A triangle given as four points with the first repeated ends here, with its corners at height
  // `z`. Three given points returned earlier and kept their own heights.
  if (outline.size() == kFewestCorners) return singleTriangle(outline);

  if (!totalTurnXy(outline, tolerances().angle)) return {GM_POLYGON_TURNS_BACK};
  if (crossesItself(outline)) return {GM_POLYGON_CROSSES_ITSELF};
  return clipEars(outline, turningOf(outline), EarRules::kMayTouch);
}

void writeTriangleFaces(std::span<const Triangle> triangles, Linetype linetype, NodeWriter& out) {
  for (const auto& [a, b, c] : triangles) addFace(out, {{a, linetype}, {b, linetype}, {c, linetype}});
}

}  // namespace tervane

using namespace tervane;

int gm_pface_triangles_xy(gm_model* model, const gm_point* points, int n, uint16_t linetype, double height) {
  gm_model_reset(model);
  return writeTo(model, [&](NodeWriter& out) {
    const Triangulation cut = triangulateXy(pointsAt(points, n), height);
    // Written whatever the status is, since a failed cut may still hold the triangles found before
    // it.
    writeTriangleFaces(cut.triangles, linetype, out);
    return cut.status;
  });
}

int gm_poly_check_area_xy(const gm_point* points, int n) {
  return guardedStatus([&] { return triangulateXy(pointsAt(points, n)).status; });
}
