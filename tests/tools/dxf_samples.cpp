// Writes the drawings that geometry/solids/dxf/check_samples.py reads.

#include <functional>
#include <string>

#include "tervane/geometry.h"

namespace {

const CGmPoint kOrigin, kA(1, 2, 3), kB(11, 2, 3), kC(11, 7, 3), kD(1, 7, 3);
const CGmVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
constexpr char kHostile[] = "x\n0\nEOF\r\n";

bool writeDrawing(const WideChar* path, const char* name, const std::function<void(CGmDxf&, int32_t)>& draw) {
  CGmDxf dxf;
  dxf.createTextStyle(name, name, 0.8f, 2);
  dxf.createTextStyle("Arial", "Arial.ttf", 0, 0);
  dxf.setDefaultTextStyle(name);
  dxf.setDimTextStyle("arial", 0.7);
  dxf.headerSection(kA, kC, 50);
  dxf.beginTablesSection();
  dxf.beginLayerTable();
  dxf.addLayerTableRec(name, nullptr, 7, 1);
  dxf.addLayerTableRec(name, nullptr, 7, 2);
  dxf.endLayerTable();
  dxf.endTablesSection();
  dxf.beginBlocksSection(1);
  const int32_t block = dxf.registerBlock(name);
  dxf.endBlockRegistration();
  dxf.beginBlockDefinition(block, kOrigin, name);
  draw(dxf, block);
  dxf.endBlockDefinition(block);
  dxf.endBlocksSection();
  dxf.beginEntitiesSection();
  dxf.insert(0, name, block, kA, kZ, tervane::kExactPi / 6, CGmDxf::kColorByLayer);
  dxf.endEntitiesSection();
  return dxf.writeToFile(path) == 0;
}

void drawEntities(CGmDxf& dxf, int32_t block) {
  dxf.line(block, "DUCTS", kA, kB, 3);
  dxf.arc(block, "unknown", kA, kZ, 5, tervane::kExactPi / 2, tervane::kExactPi, CGmDxf::kColorByLayer);
  dxf.circle(block, nullptr, kA, CGmVector(0, 0, -1), 4, 0);
  dxf.ellipse(block, nullptr, kA, CGmVector(0.3, -2, 0), CGmVector(6, 0, 0), 0.5, 0, tervane::kExactPi / 2,
              1);
  const int32_t polyline = dxf.beginPolyLine(block, nullptr, 1, 2);
  for (const CGmPoint& p : {kA, kB, kC}) dxf.polyLineVertex(polyline, p, 2);
  dxf.endPolyLine(polyline, 2);
  const int32_t mesh = dxf.beginPolyMesh(block, nullptr, 2, 2, 0, 1, 2);
  for (const CGmPoint& p : {kA, kB, kD, kC}) dxf.polyMeshVertex(mesh, p, 2);
  dxf.endPolyLine(mesh, 2);
  dxf.face3d(block, nullptr, kA, kB, kC, kD, 5, 1);
  dxf.solid2d(block, nullptr, kA, kB, kC, kD, 1);
  dxf.text(block, nullptr, nullptr, kA, kX, kZ, 10, 0, "");
  dxf.text(block, nullptr, nullptr, kA, CGmVector(-1, 0, 0), nullptr, 10,
           GM_ALIGN_KEEP_READABLE | GM_ALIGN_RIGHT | GM_ALIGN_MIDDLE, std::string(900, 'w').c_str());
}

/// Far from the origin, where wrong plane axes show.
void drawTextPlanes(CGmDxf& dxf, int32_t block) {
  for (const CGmVector& normal : {kZ, CGmVector(0, 0, -1), kX, CGmVector(0.01, 0, 1), CGmVector(0.015, 0, -1),
                                  CGmVector(0.02, 0, 1), CGmVector(-1, 0, 1)})
    dxf.text(block, nullptr, "Arial", CGmPoint(5000, -7000, 900), kY, normal, 10, 0, "t");
}

void drawModel(CGmDxf& dxf, int32_t block) {
  CGmModel model;
  model.addPolyLineStartPoint(kA, 1);
  model.addPolyLineMidPoint(kB, 1);
  model.addPolyLineEndPointWithFlags(kC, 0x300);
  model.addSurfaceColor(CGmColor(250, 3, 0), 0);
  model.addLayerNmb(2);
  model.addEllipseArc(kA, kZ, CGmVector(2, 0, 0), 0, tervane::kExactPi / 2, 3, 1);
  model.addPolyFace3(kA, GM_LINETYPE_UNDRAWN, kB, 0, kC, 0);
  model.addLayerNmb(9);
  model.addCircle(kA, kX, 2, 1);
  model.addWtextLineAf(kA, kX, kZ, 5, WIDE("nineteen characters\u00C4\r\n\nlast"), WIDE("Arial"), {}, false,
                       false, false, GM_ALIGN_CENTER);
  const gm_point rim[] = {{2, 2, 3}, {1, 3, 3}, {0, 1, 3}};
  gm_surface_fan(model, 6, kZ, kA, rim, 3);
  gm_surface_quad(model, kZ, kA, kB, kC, kD);
  CGmModel grid;
  gm_mesh_quad(grid, kA, kB, kD, kC, 1, 0);
  int index = 0;
  gm_mesh_grid_to_surface(grid, &index, model);

  model.appendNode(GMNODE_DIMTXT_NORMAL, 0x2000 | 0x4000, CGmVector(0, 0, -1));
  model.appendNode(GMNODE_PLINE_STARTPOINT, 0, kOrigin);
  model.appendNode(GMNODE_PLINE_ENDPOINT, 0, CGmPoint(2012.34, 0, 0));
  model.addWtextBuf(WIDE("L="));
  model.addWtextBuf(WIDE(" mm"));
  dxf.writeGmModel(block, "Ducts", CGmDxf::kLayerByNumber, 0, CGmDxf::kColorModeFromModel, 0, model);
}

void drawSolids(CGmDxf& dxf, int32_t block) {
  CGmModel model;
  model.addDuct(kOrigin, CGmPoint(1000, 0, 0), 200, 1, 0);
  model.addBox(kOrigin, kX, kZ, 2, 4, 6, 1, 0);
  model.generateDxfModel(GM_SEGMENTS_32 | GM_MESH_CLOSED_RINGS);
  dxf.writeGmModel(block, "Ducts", CGmDxf::kLayerGiven, 5, CGmDxf::kColorModeGiven, 0, model);
}

void drawHostile(CGmDxf& dxf, int32_t block) {
  dxf.text(block, kHostile, kHostile, kA, kX, kZ, 1, 0, kHostile);
}

}  // namespace

int main() {
  return writeDrawing(WIDE("entities.dxf"), "Ducts", drawEntities) &&
                 writeDrawing(WIDE("planes.dxf"), "Ducts", drawTextPlanes) &&
                 writeDrawing(WIDE("model.dxf"), "Ducts", drawModel) &&
                 writeDrawing(WIDE("solids.dxf"), "Ducts", drawSolids) &&
                 writeDrawing(WIDE("hostile.dxf"), kHostile, drawHostile)
             ? 0
             : 1;
}
