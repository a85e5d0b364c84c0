// Writes small models in every export format into the working folder, for outside readers to judge.

#include <cstdio>
#include <cstdlib>

#include "examples/authoring/model_builder.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/geometry/model.h"
#include "tervane/model/model_class.h"
#include "tests/support/picture.h"

namespace {

using authoring::ModelBuilder;
using Wide = std::basic_string<WideChar>;

constexpr const char* kHostile = "\"/><script>'&\\\nÄ€";

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(EXIT_FAILURE);
}

// From (95, -10, 0) to (105, 10, 30).
authoring::Record& addBox(ModelBuilder& model) {
  return model.element("BX").at({100, 0, 0}).text(1511, "10").text(1512, "20").text(1513, "30");
}

ModelBuilder box() {
  ModelBuilder model("Åäö duct 90°");
  model.header().point(1466, {0, -2, 0});
  addBox(model).material(model.material("Glass", {255, 0, 0}, 50, 40));
  model.element("PC")
      .point(1451, {100, 2, 3})
      .number(1101, 12)
      .number(1130, 1)
      .text(1512, "400")
      .text(1513, "200");
  return model;
}

// Curved grids with and without poles, and fans.
ModelBuilder roundSolids() {
  ModelBuilder model;
  model.element("BA").at({}).text(1519, "50").color({0, 0, 255});
  model.element("CF").at({0, 0, 100}).text(1519, "0").text(1520, "40").color({0, 255, 0});
  model.element("CY").at({0, 0, 200}).text(1513, "100").text(1517, "60").color({255, 0, 255});
  return model;
}

ModelBuilder lines() {
  ModelBuilder model("0");
  model.pen(4, {0, 255, 0}, 2, 1);
  model.pen(5, {0, 255, 0}, 2, 1);
  model.element("PL").points(1452, {{0, 0, 0}, {1, 2, 3}, {40, 2, 3}}).number(1104, 4);
  model.element("CR").at({}).text(1519, "10").number(1104, 5);
  model.element("PL").points(1452, {{0, 0, 0}, {0, 0, 7}}).number(1104, 99);
  return model;
}

ModelBuilder hostile() {
  ModelBuilder model(kHostile);
  model.header().text(1506, kHostile);
  model.element("TE").number(1303, 10).text(1534, kHostile);
  return model;
}

// A 40 by 20 face whose texture repeats every 10 and 5 units, and a ball.
ModelBuilder textured() {
  const std::string bmp = tervane::test::Picture(3, 2, tervane::test::kRed).toBmp();
  ModelBuilder model;
  const authoring::Record& tiles = model.material("Tiles", {1, 2, 3})
                                       .attach({bmp.begin(), bmp.end()})
                                       .number(1119, 9)
                                       .number(1302, 10)
                                       .number(1303, 5);
  model.element("RF").at({}).text(1511, "40").text(1512, "20").material(tiles);
  model.element("BA").at({}).text(1519, "5").material(tiles);
  return model;
}

void writeAll(const Wide& name, const ModelBuilder& builder) {
  const authoring::Bytes stream = builder.stream();
  CZmodel model;
  CGmModel picture;
  short error = 0;
  require(model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), error) &&
              model.update() && model.createPic(picture),
          "reading");
  const auto path = [&](const WideChar* ending) { return name + ending; };

  CByteStream out;
  require(model.writeZmdJson(out, picture, 1, CZmodel::jsonConnectionPoints) &&
              out.writeToFile(path(WIDE(".json")).c_str()),
          "model JSON");
  require(model.writeZmdJson(out, picture, 2, CZmodel::jsonConnectionPoints | CZmodel::jsonCentered) &&
              out.writeToFile(path(WIDE(".doubled.json")).c_str()),
          "model JSON, doubled and centred");
  require(model.writeThreeJsJSON(path(WIDE(".three.json")).c_str(), 1, 0), "three.js");
  require(model.writeThreeJsJSON(out, nullptr, 2, CZmodel::jsonCentered) &&
              out.writeToFile(path(WIDE(".doubled.three.json")).c_str()),
          "three.js, doubled and centred");
  require(model.writeX3d(WIDE("."), name.c_str(), false, 0, 0), "X3D");
  require(model.writeX3d(WIDE("."), name.c_str(), true, 640, 480), "HTML");
  require(model.exportDxf(nullptr, path(WIDE(".dxf")).c_str(), nullptr, 16, 0), "DXF");
  require(model.exportDxfPic(nullptr, picture, nullptr, &out, WIDE("A\n0\nEOF"), 64,
                             CZmodel::dxfSolids2d | CZmodel::dxfColorByLayer) &&
              out.writeToFile(path(WIDE(".flat.dxf")).c_str()),
          "flat DXF");
}

}  // namespace

int main() {
  writeAll(WIDE("box"), box());
  writeAll(WIDE("round"), roundSolids());
  writeAll(WIDE("lines"), lines());
  writeAll(WIDE("hostile"), hostile());
  writeAll(WIDE("textured"), textured());
}
