// export_product MODEL FOLDER [NAME=VALUE]...
//
// Reads a product model, sets its parameters, and leaves its pictures and exports in a folder.

#include <tervane/foundation.h>
#include <tervane/model.h>
#include <tervane/view.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using std::filesystem::path;

constexpr int kWidth = 800, kHeight = 600;

std::basic_string<WideChar> wide(const path& file) { return file.string<WideChar>(); }

void require(bool succeeded, const std::string& complaint) {
  if (!succeeded) throw std::runtime_error(complaint);
}

// Every model file is a database stream, which begins with these bytes.
constexpr std::string_view kStreamSignature = "ZBASEOSTREAM";

// Says why a file that the library would not read is no model: it is missing, empty, something else, or a
// stream that is cut short or damaged.
std::string whyUnreadable(const path& file) {
  const std::string name = file.string();
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return "there is no file " + name;
  if (!std::filesystem::is_regular_file(file, error)) return name + " is not a file";
  std::ifstream in(file, std::ios::binary);
  std::string start(kStreamSignature.size(), '\0');
  in.read(start.data(), std::ssize(start));
  if (in.gcount() == 0) return in.eof() ? name + " is empty" : "cannot read " + name;
  if (std::string_view(start).substr(0, in.gcount()) != kStreamSignature.substr(0, in.gcount()))
    return name + " is not a product model: a model file begins with \"" + std::string(kStreamSignature) +
           '"';
  return "the model " + name + " is cut short or damaged";
}

std::string describeParameter(const CZmodel& model, const std::string& name) {
  double minimum = 0, maximum = 0, step = 0, defaultValue = 0;
  std::ostringstream text;
  text << name;
  if (model.getParamValueRange(name.c_str(), minimum, maximum, step, defaultValue)) {
    text << " (" << minimum << " to " << maximum;
    if (step > 0) text << " in steps of " << step;
    text << ", default " << defaultValue << ')';
  }
  return text.str();
}

std::string parameterList(const CZmodel& model) {
  const int count = model.nmbOfParams();
  if (count <= 0) return "it has no parameters";
  std::string list = "it takes ";
  for (int index = 0; index < count; ++index) {
    char name[64] = {};
    if (!model.getParamNameAt(index, name)) continue;
    list += (index > 0 ? ", " : "") + describeParameter(model, name);
  }
  return list;
}

// A whole finite number, or nothing, which empties the parameter.
bool isNumberOrEmpty(const std::string& text) {
  if (text.empty()) return true;
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  double number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  return error == std::errc() && end == last && std::isfinite(number);
}

void setParameter(CZmodel& model, const std::string& setting) {
  const size_t equals = setting.find('=');
  require(equals != std::string::npos && equals > 0, "expected NAME=VALUE, not " + setting);
  const std::string name = setting.substr(0, equals), value = setting.substr(equals + 1);
  char text[64] = {};
  require(model.getParamValue(name.c_str(), text),
          "the model has no parameter " + name + "; " + parameterList(model));
  double current = 0;
  const bool numeric = model.getParamValue(name.c_str(), current);
  // A parameter that reads as a number takes nothing but a number; the library would take "300abc" as 300.
  require(!numeric || isNumberOrEmpty(value), name + " takes a number, not \"" + value + "\"" +
                                                  (value.find_first_of(";,") != std::string::npos
                                                       ? " (give each NAME=VALUE as an argument of its own)"
                                                       : ""));
  require(model.setParamValue(name.c_str(), value.c_str()),
          "the model does not take " + setting + "; " + parameterList(model));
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
  require(product.readZmodel(wide(modelFile).c_str()), whyUnreadable(modelFile));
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
