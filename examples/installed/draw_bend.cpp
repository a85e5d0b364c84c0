/*
 * Reads a bend model, sets its parameter D to 315, and leaves a picture and a DXF file in the
 * current folder.
 */
#include <tervane/model.h>
#include <tervane/view.h>

#include <cstdio>

int main() {
  zdraw_init();
  CZ3dGeometry product;
  product.setZdrawCalculationReso(2);  // circles of 64 segments, as the demo draws them
  product.setRenderBkgColor(255, 255, 255);
  product.setViewAngle(230, 25);
  product.zoom(1.3f);
  if (!product.readZmodel(WIDE("bend.zmd"))) {
    std::fprintf(stderr, "draw_bend: cannot read bend.zmd in the current folder\n");
    return 1;
  }
  product.setZmodelParameterSetValues(WIDE("D=315"));
  // A failed picture ends the test early, so no DXF is written then.
  if (!product.drawPng(WIDE("bend.png"), 800, 600) || !product.write3dDxf(WIDE("bend.dxf"), 0)) {
    std::fprintf(stderr, "draw_bend: cannot draw or export the bend\n");
    return 1;
  }
  zdraw_close();
}
