// export_product MODEL FOLDER [NAME=VALUE]...
//
// Reads a product model, sets its parameters, and leaves its pictures and exports in a folder.

#include <tervane/foundation.h>
#include <tervane/model.h>
#include <tervane/view.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using std::filesystem::path;

constexpr int kWidth = 800, kHeight = 600;

std::basic_string<WideChar> wide(const path& file) { return file.string<WideChar>(); }

void require(bool succeeded, const std::string& complaint) {
  if (!succeeded) throw std::runtime_error(complaint);
}

void setParameter(CZmodel& model, const std::string& setting) {
  const size_t equals = setting.find('=');
  require(equals != std::string::npos, "expected NAME=VALUE, not " + setting);
  const std::string name = setting.substr(0, equals), value = setting.substr(equals + 1);
  require(model.setParamValue(name.c_str(), value.c_str()), "the model does not take " + setting);
}

// Lets `write` fill a stream, and saves that under the stem with an ending.
template <class Write>
void save(path stem, const char* ending, Write write) {
  const path file = stem += ending;
  CByteStream stream;
  require(write(stream) && stream.writeToFile(wide(file).c_str()), "cannot write " + file.string());
}

void saveExports(CZ3dGeometry& product, const path& stem) {
  save(stem, ".dxf", [&](CByteStream& out) { return product.write3dDxf(out, 0); });
  // Colours by layer, and planar faces as 2D solids; the solids stay the same 3D meshes as in the ".dxf".
  save(stem, ".bylayer.dxf", [&](CByteStream& out) { return product.write2dDxf(out, 0); });
  save(stem, ".json",
       [&](CByteStream& out) { return product.writeZmdJson(out, 1, CZmodel::jsonConnectionPoints); });
  save(stem, ".three.json", [&](CByteStream& out) { return product.writeThreeJsJSON(out, nullptr, 1, 0); });
  save(stem, ".x3d", [&](CByteStream& out) { return product.writeX3d(out, false, kWidth, kHeight); });
  save(stem, ".html", [&](CByteStream& out) { return product.writeX3d(out, true, kWidth, kHeight); });
}

void savePicture(CZ3dGeometry& product, path stem, const char* ending) {
  const path file = stem += ending;
  require(product.drawPng(wide(file).c_str(), kWidth, kHeight), "cannot draw " + file.string());
}

void savePictures(CZ3dGeometry& product, const path& stem) {
  product.setViewAngle(230, 25);
  product.setRenderBkgColor(255, 255, 255);
  product.zoom(1.3f);
  savePicture(product, stem, ".png");

  product.setViewMode(CZ3dGeometry::vmWireframeDimValues, true);
  product.zoom(1);
  product.setWireframeBkgColor(255, 255, 255);
  product.initPen(1, 0, 1, true, 0, 0, 0);
  product.setDimtextColor(0, 70, 160);
  product.setDimtextHeight(16, true);
  product.setDimlineArrowLength(12, true);
  savePicture(product, stem, ".wireframe.png");
}

}  // namespace

int main(int argc, char** argv) try {
  require(argc >= 3, "usage: export_product MODEL FOLDER [NAME=VALUE]...");
  const path modelFile = argv[1], folder = argv[2];

  zdraw_init();
  CZ3dGeometry product;
  product.setZdrawCalculationReso(2);
  require(product.readZmodel(wide(modelFile).c_str()), "cannot read the model " + modelFile.string());
  for (int i = 3; i < argc; ++i) setParameter(product.zm(), argv[i]);
  require(product.calculatePictureModel(), "the model cannot be built with these values");

  std::filesystem::create_directories(folder);
  saveExports(product, folder / modelFile.stem());
  savePictures(product, folder / modelFile.stem());
  zdraw_close();
} catch (const std::exception& error) {
  std::cerr << "export_product: " << error.what() << '\n';
  return 1;
}
