// Writes the product of the managed tests into the working folder, with what the native classes make of it.

#include <fstream>

#include "examples/authoring/solids.h"
#include "tervane/model/model_geometry.h"

namespace {

using namespace authoring;

enum : int16_t { kDetailModes = 1157, kLevels = 1158, kPlatforms = 1159, kAll = 7 };

void addConnection(ModelBuilder& model, int id, const char* width, const char* height) {
  model.element("PC")
      .point(1451, {1, 2, 3})
      .point(1461, {0, 1, 0})
      .number(1129, id)
      .number(1130, 1)
      .number(kLevels, kAll)
      .number(kPlatforms, kAll)
      .text(1512, width)
      .text(1513, height);
}

ModelBuilder product() {
  ModelBuilder model("Plate");
  model.header().number(kDetailModes, 3);
  model.parameter("L", 50, 10, 200, 5);
  model.parameter("W", 20);
  model.pen(3, {10, 20, 30}, -2, 7);
  model.pen(17, {1, 2, 3}, 4, 1);
  const Record& steel = model.material("Steel", {200, 100, 50}, 40, 10);
  const Record& outline = rectangleProfile(model, {0, 0, 0}, 400, 300);
  const Record& hole = circleProfile(model, {0, 0, 0}, 60);
  extrusion(model, {outline, hole}, 50)
      .text(kHeightVariable, "L")
      .flags(kBothFaces)
      .material(steel)
      .number(kLevels, kAll)
      .number(kPlatforms, kAll);
  model.element("TE").number(1127, 2).text(1501, "T1");
  addConnection(model, 350, "80", "40");
  addConnection(model, 250, "100.05", "49.95");
  addConnection(model, 150, "10", "10");
  return model;
}

}  // namespace

int main() {
  const Bytes bytes = product().stream();
  std::ofstream("plate.zmd", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  CZ3dGeometry geometry;
  return geometry.readZmodel(WIDE("plate.zmd")) && geometry.write3dDxf(WIDE("plate3d.dxf"), 0) &&
                 geometry.write2dDxf(WIDE("plate2d.dxf"), 0) &&
                 geometry.writeThreeJsJSON(WIDE("plate.json"), 2, 0)
             ? 0
             : 1;
}
