#include <tervane/model.h>
#include <tervane/view.h>

int main() {
  zdraw_init();
  CZ3dGeometry product;
  if (!product.readZmodel(WIDE("bend.zmd"))) return 1;
  product.setZmodelParameterSetValues(WIDE("D=315"));
  return product.drawPng(WIDE("bend.png"), 800, 600) && product.write3dDxf(WIDE("bend.dxf"), 0) ? 0 : 1;
}
