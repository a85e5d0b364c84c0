// The faces and the mesh grid of a skin.

#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/faces/sector_arc.h"
#include "geometry/solids/skins/skin.h"
#include "tervane/geometry/solids/sector_faces.h"

namespace tervane {
namespace {

// Without arcs every seam is a real crease, and so is one of the two that meet on closed sections.
CrossLinetypes faceSeams(const Skin& skin) {
  CrossLinetypes seams = skin.seamLinetypes();
  seams.inner =
      skin.hasCurves ? skin.linetypeUnless(GM_SKIN_NO_INNER_SEAMS, GM_LINETYPE_INNER) : skin.linetype;
  if (!skin.hasCurves && skin.hasClosed && skin.has(GM_SKIN_NO_FIRST_SEAM)) seams.last = skin.linetype;
  return seams;
}

void addFlatFaces(const Skin& skin, NodeWriter& out) {
  const SkinSection& section = skin.sections[0];
  CrossLinetypes spokes = skin.seamLinetypes();
  // A closed section has no border spokes, so its first and last are drawn like the inner ones.
  if (section.closed) spokes.first = spokes.last = spokes.inner;
  addOpenFan(out, section.fanApex(), section.points, section.linetype, spokes);
}

void addBandFaces(const Skin& skin, NodeWriter& out) {
  const CrossLinetypes seams = faceSeams(skin);
  for (int32_t band = 0; band + 1 < skin.rowCount(); ++band) {
    const SkinSection &a = skin.row(band), &b = skin.row(band + 1);
    // From the second band on, row a has been drawn already as row b of the band before; marking
    // it undrawn keeps that line from being added twice.
    const Linetype notYetDrawn = band == 0 ? a.linetype : Linetype{GM_LINETYPE_UNDRAWN};
    for (int32_t i = 0; i + 1 < skin.points; ++i) {
      // Each corner carries the line type of the edge that starts there: along section a, then
      // seam i, along section b, and back by seam i + 1.
      addFace(out, {{a.points[i + 1], notYetDrawn},
                    {a.points[i], seams.at(i, skin.points)},
                    {b.points[i], b.linetype},
                    {b.points[i + 1], seams.at(i + 1, skin.points)}});
    }
  }
}

// Only an open circular arc bounds a segment face.
bool addFlatMesh(const Skin& skin, NodeWriter& out) {
  const SkinSection& section = skin.sections[0];
  const std::vector<Vec3>& points = section.points;
  const Fineness fineness{.segments =
                              Fineness::isSegmentCount(skin.segments) ? skin.segments : Fineness().segments};
  if (section.isArc && !section.closed && section.arc.ratio == 1) {
    OwnedModel segment;
    // The arc is rebuilt from three of its points; of 9, those at index 0, 4 and 8.
    gm_segmentface(&segment, nullptr, points.front().data(), points[points.size() / 2].data(),
                   points.back().data(), section.linetype, section.linetype);
    NodeReader nodes(segment);
    return kSegmentFaceKind.mesh(nodes, fineness, out) == kSuccess;
  }
  PolygonFace face;
  for (const Vec3 corner : section.corners()) face.addCorner(corner, section.linetype);
  return face.size() >= PolygonFace::kLeastCorners && face.addMesh(fineness, out);
}

uint16_t edgeCodeOf(const Skin& skin) {
  const bool planar = skin.isPlanar();
  // One bit covers all inner rows, so row 1 speaks for them. addPieceByPiece splits curved skins
  // at their drawn sections to make that hold.
  uint16_t code = meshBitsIfUndrawn(skin.row(0).linetype, kMeshFirstRowHidden) |
                  meshBitsIfUndrawn(skin.row(1).linetype, kMeshInnerRowsHidden);
  // On a closed skin the last row is the first one again, so its line is left to the first row.
  if (skin.closed || !isDrawn(skin.sections.back().linetype)) code |= kMeshLastRowHidden;
  if (planar && skin.has(GM_SKIN_NO_INNER_SEAMS)) code |= kMeshInnerColumnsHidden;
  // Corner seams outrank the flags that hide the outer columns, unless the skin is planar.
  if (planar || !skin.has(GM_SKIN_CORNER_SEAMS)) {
    if (skin.has(GM_SKIN_NO_FIRST_SEAM)) code |= kMeshFirstColumnHidden;
    if (skin.has(GM_SKIN_NO_LAST_SEAM)) code |= kMeshLastColumnHidden;
  }
  return code;
}

}  // namespace

bool addSkinFaces(Skin& skin, NodeWriter& out) {
  if (!skin.prepareAndBend()) return false;
  (skin.isFlatFace() ? addFlatFaces : addBandFaces)(skin, out);
  return true;
}

int64_t countSkinFaceNodes(Skin& skin) {
  if (!skin.prepare()) return 0;
  const int64_t steps = skin.points - 1;
  if (skin.isFlatFace()) return 3 * steps;
  // Four nodes per face: 3 rows of 5 points give 4 * 4 * 2 = 32. If bending fails, the section
  // count stands in for the number of bands.
  return 4 * steps * (skin.prepareAndBend() ? skin.rowCount() - 1 : std::ssize(skin.sections));
}

bool addSkinMesh(Skin& skin, NodeWriter& out) {
  if (!skin.prepareAndBend()) return false;
  if (skin.isFlatFace()) return addFlatMesh(skin, out);
  if (skin.rowCount() > INT16_MAX || skin.points > INT16_MAX) return false;
  std::vector<Vec3> grid;
  // Rows follow one another, so row r, column c lands at r * points + c: with 5 points, row 2,
  // column 1 is entry 11.
  for (int32_t r = 0; r < skin.rowCount(); ++r)
    grid.insert(grid.end(), skin.row(r).points.begin(), skin.row(r).points.end());
  addMeshRows(out, grid, skin.points, skin.linetype, edgeCodeOf(skin));
  return true;
}

}  // namespace tervane
