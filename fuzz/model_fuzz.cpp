// A model file through reading, regeneration, its picture, the face model, the exports and the family build:
// none may crash, hang or leak.

#include <memory>

#include "geometry/core/nodes/node.h"
#include "tervane/foundation/string_array.h"
#include "tervane/geometry/representations.h"
#include "tervane/model/exports.h"
#include "tervane/model/family_model.h"
#include "tervane/model/model_class.h"
#include "tests/support/temp_folder.h"

namespace tervane {
namespace {

// A few bytes can ask for thousands of copies, whose faces would take all the fuzzer's time.
constexpr int kMaxNodes = 2000;
constexpr int kMaxExportedNodes = 20000;
constexpr uint16_t kCoarsestCircle = 16;

struct Settings {
  uint16_t detailMode, level, platform, dimensionMode;
};

// Between them they reach both ways of drawing a dimension, and the arrays.
constexpr Settings kSettings[] = {{1, 0, 0, 1}, {2, 4, 1, 3}};

void exportAll(zmodel_datatype* model) {
  static const test::TempFolder folder;
  zm_export_dxfw(nullptr, model, folder.file("model.dxf").wide.c_str(), "", kCoarsestCircle, 0);
  zm_write_threejs_json(model, folder.file("model.json").wide.c_str(), 1, 0);
  zm_write_x3d(model, folder.file(".").wide.c_str(), WIDE("model"), false, 0, 0);
}

// Whether the model is small enough to be exported. A failed update leaves it to be drawn all the same.
bool draw(zmodel_datatype* model, const Settings& settings) {
  zm_set_detail_mode(model, settings.detailMode, settings.level, settings.platform);
  zm_set_dimtext_mode(model, settings.dimensionMode);
  zm_update(model);
  OwnedModel picture, faces;
  if (zm_create_pic(model, &picture) != 0 || picture.count > kMaxNodes) return false;
  return gm_model_create_facemodel(&picture, &faces, 0) == 0 && faces.count <= kMaxExportedNodes;
}

void buildFamilies(const uint8_t* bytes, size_t size) {
  CZmodel model;
  short readError = 0;
  if (!model.readStream(nullptr, bytes, static_cast<int32_t>(size), readError)) return;
  for (const int flags :
       {CZmodelRfa::bfPurgeUnreferencedVariables | CZmodelRfa::bfDropAllNotExistingItems,
        CZmodelRfa::bfLODDetailMode | CZmodelRfa::bfBuildSubModels | CZmodelRfa::bfBuildVariableEquations}) {
    CZmodelRfa family;
    CWszArray lines;
    int error = 0;
    family.build(model, flags, error);
    family.rotate(CZmodelRfa::rmQuarterX);
    CZmodelRfa(family).sprintTo(lines);
  }
}

}  // namespace
}  // namespace tervane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace tervane;
  const std::unique_ptr<zmodel_datatype, decltype(&zm_release)> model(
      zm_read_streambuf(nullptr, bytes, static_cast<uint32_t>(size), nullptr), zm_release);
  if (!model) return 0;
  buildFamilies(bytes, size);
  zm_set_connectionpoint_pen(model.get(), 1);
  zm_set_solid_resolution(model.get(), kCoarsestCircle);
  for (const Settings& settings : kSettings) {
    if (!draw(model.get(), settings)) return 0;
    zm_stepnext_param_at(model.get(), 0);
  }
  exportAll(model.get());
  return 0;
}
