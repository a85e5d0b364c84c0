/*
 * Times two things on a chain of 200 ducts, in wireframe and in rendered mode: drawing straight to
 * a PNG, and encoding a finished bitmap as PNG. Both start from the same prepared product, and
 * loading it stays outside the time.
 */
#include "bench/duct_chain.h"
#include "bench/workload.h"
#include "platform/gdiplus.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/image_holder.h"
#include "tervane/model/model_geometry.h"
#include "tervane/view/module.h"

namespace tervane::bench {
namespace {

constexpr int kDucts = 200, kWidth = 1024, kHeight = 768;

void prepare(CZ3dGeometry& product, int mode) {
  zdraw_init();
  const authoring::Bytes bytes = ductChain(kDucts);
  CZbStreamBuffer stream;
  require(stream.copyDataFrom(bytes.data(), static_cast<int32_t>(bytes.size())) && product.setZmodel(stream),
          "reading");
  product.setViewMode(mode, true);
  product.setWireframeBkgColor(255, 255, 255);
  product.setViewAngle(300, 20);
}

Run drawing(int mode) {
  return [mode](Stopwatch& stopwatch) {
    CZ3dGeometry product;
    prepare(product, mode);
    CByteBuffer png;
    // Work that is done just once per product falls into this drawing, so the timed one below
    // measures a repeated drawing.
    require(product.drawPng(png, kWidth, kHeight), "the first drawing");
    stopwatch.start();
    require(product.drawPng(png, kWidth, kHeight), "drawing");
    return stopwatch.seconds();
  };
}

Run encoding(int mode) {
  return [mode](Stopwatch& stopwatch) {
    CZ3dGeometry product;
    prepare(product, mode);
    Gdiplus::Bitmap bitmap(kWidth, kHeight, PixelFormat32bppARGB);
    {
      // The inner block ends the Graphics object before the bitmap is encoded, so nothing is still
      // drawing on the bitmap then.
      Gdiplus::Graphics graphics(&bitmap);
      require(product.drawPicture(graphics, kWidth, kHeight), "drawing");
    }
    CByteBuffer png;
    stopwatch.start();
    // Success is 0 here, unlike the calls above that return true.
    require(encodeImageToBuffer(&bitmap, WIDE("image/png"), png) == 0, "encoding");
    return stopwatch.seconds();
  };
}

const Workload kWorkloads[] = {{"png/wireframe", drawing(CZ3dGeometry::vmWireframe)},
                               {"png/wireframe.encode", encoding(CZ3dGeometry::vmWireframe)},
                               {"png/rendered", drawing(CZ3dGeometry::vmRendered)},
                               {"png/rendered.encode", encoding(CZ3dGeometry::vmRendered)}};

}  // namespace
}  // namespace tervane::bench
