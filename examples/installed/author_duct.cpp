// Authors a straight round duct whose diameter is a parameter, and draws it at two diameters.
#include <tervane/model.h>
#include <tervane/view.h>

#include <fstream>

#include "model_builder.h"

int main() {
  authoring::ModelBuilder model("Round duct");
  model.parameter("D", 200, 80, 1250);  // name, default, minimum, maximum
  model.parameter("L", 1000, 100, 3000);
  const authoring::Record& steel = model.material("Galvanised steel", {196, 202, 208});
  authoring::Record& duct = model.element("CY");  // a round duct
  duct.at({0, 0, 0}, {1, 0, 0})                   // the centre of its first end, and its axis
      .text(1517, "D")                            // the formula of its diameter
      .text(1513, "L")                            // and of its length
      .flags(0x100)                               // hollow: its open ends show
      .material(steel);
  const authoring::Bytes file = model.stream();
  if (!std::ofstream("duct.zmd", std::ios::binary)
           .write(reinterpret_cast<const char*>(file.data()), file.size()))
    return 1;

  zdraw_init();
  CZ3dGeometry product;
  if (!product.readZmodel(WIDE("duct.zmd"))) return 1;
  product.setRenderBkgColor(255, 255, 255);
  // The first drawing fits the duct into the picture; the second keeps that scale.
  product.setZmodelParameterSetValues(WIDE("D=100"));
  if (!product.drawPng(WIDE("duct-100.png"), 800, 600)) return 1;
  product.setZmodelParameterSetValues(WIDE("D=400"));
  return product.drawPng(WIDE("duct-400.png"), 800, 600) ? 0 : 1;
}
