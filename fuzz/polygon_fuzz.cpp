// Set operations, triangulation and overlap on arbitrary outlines.
//
// The first byte chooses the scale. Each further three make a point: x and y on a small grid, and a byte that
// moves it by up to a few point tolerances, makes it no number, or starts the next of four outlines.

#include <cstdlib>

#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/node.h"
#include "tervane/geometry/module.h"
#include "tervane/geometry/poly_area.h"
#include "tervane/geometry/polygon_overlap.h"
#include "tervane/geometry/triangulation.h"

namespace {

using namespace tervane;

constexpr size_t kMostPoints = 32, kBytesPerPoint = 3, kOutlines = 4;
constexpr int kGridSize = 16;
constexpr double kScales[] = {1, 1e-5, 1e-4, 1e3, 1e12, 1e68};
constexpr double kNudge = 4e-6;
constexpr uint8_t kNextOutline = 0xFF, kNoNumber = 0xFE;

void require(bool condition) {
  if (!condition) std::abort();
}

void cutIntoPieces(const CGmPointArray& a, const CGmPointArray& b) {
  OwnedModel triangles;
  gm_pface_triangles_xy(&triangles, a.arrayPtr(), a.length(), 1, 0);
  int count = 0;
  gm_poly_release(gm_polymodel_border_xy(&triangles, &count, 0));
  gm_polymodel_remove_faces_in_border_xy(&triangles, b.arrayPtr(), b.length());
  gm_poly_unionpic_xy(a.arrayPtr(), a.length(), b.arrayPtr(), b.length(), &triangles, 1);
  CGmPointArray().buildUnionXy(a, b);
  CGmModel faces;
  a.buildConvexPolygonModelXy(faces, 1, 2, true, 0);
}

// Valid outlines never fail, and the parts of a region add up to it.
void combine(const CGmPolyArea& a, const CGmPolyArea& b, double scale) {
  CGmPolyAreaArray whole, common, rest, united;
  const CGmPolyAreaArray::retValue results[] = {whole.intersectionOf(a, a), common.intersectionOf(a, b),
                                                rest.differenceOf(a, b), united.unionOf(a, b)};
  for (const auto result : results) require(result != CGmPolyAreaArray::failed);
  CGmModel triangles;
  a.createTriangleModel(triangles, 1, 0);
  if (results[3] != CGmPolyAreaArray::ok || scale < 1) return;

  // An area that nothing cuts comes back as it is, and its own measure takes no account of overlaps.
  require(rest.intersectionOf(rest, rest) != CGmPolyAreaArray::failed);
  require(std::abs(common.areaXy() + rest.areaXy() - whole.areaXy()) < 0.05 * scale * scale);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 + kMostPoints * kBytesPerPoint) return 0;
  const double scale = kScales[data[0] % std::size(kScales)];
  CGmPointArray outlines[kOutlines];
  size_t current = 0;
  for (size_t at = 1; at + kBytesPerPoint <= size; at += kBytesPerPoint) {
    const uint8_t detail = data[at + 2];
    if (detail == kNextOutline) current = (current + 1) % kOutlines;
    Vec3 p = Vec3{1.0 * (data[at] % kGridSize), 1.0 * (data[at + 1] % kGridSize)} * scale;
    if (detail != kNextOutline) p += Vec3{1.0 * (detail % kGridSize), 1.0 * (detail / kGridSize)} * kNudge;
    if (detail == kNoNumber) p.x = NAN;
    outlines[current].append(toPoint(p));
  }

  CGmPolyArea areas[2];
  for (size_t i = 0; i < std::size(areas); ++i) {
    areas[i].setBorder(outlines[i]);
    if (outlines[i + 2].length() > 0) areas[i].addHole(outlines[i + 2]);
  }
  cutIntoPieces(outlines[0], outlines[1]);
  combine(areas[0], areas[1], scale);
  return 0;
}
