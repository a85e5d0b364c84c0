/*
 * Writes a model as a DXF drawing, to a file or into a byte stream. The picture, given or built
 * here under temporary settings, is converted to shapes that DXF can hold, and these are checked
 * for finite numbers. They then go into one block, which is inserted once at the origin on the
 * chosen layer. The calls on the DXF writer follow the order of the sections in the file: header,
 * tables, blocks, entities.
 */
#include "tervane/geometry/dxf.h"

#include "foundation/numeric.h"
#include "geometry/core/nodes/kind_table.h"
#include "geometry/core/status.h"
#include "geometry/solids/representations/builders.h"
#include "model/core/elements/pose.h"
#include "model/core/update/picture.h"
#include "model/interface/export/writers.h"
#include "tervane/model/model_class.h"

namespace tervane::model {
namespace {

// Limits the layer name, and sizes the buffer for the block name with one more for the terminator.
constexpr size_t kLongestName = 99;
constexpr double kDimensionWidthFactor = 0.7;
constexpr double kLinetypeScale = 50;
constexpr short kForeground = 7;

uint32_t conversionOf(const DxfOptions& options) {
  const uint32_t general =
      GM_MESH_CLOSED_RINGS |
      (hasFlag(options.flags, CZmodel::dxfSolids2d) ? uint32_t{GM_DXF_FILLS_AS_FACES} : 0);
  // A count that is not listed, such as 20, is treated as 32, while 16 adds no flag.
  switch (options.segments) {
    case 16: return general;
    case 24: return general | GM_SEGMENTS_24;
    case 48: return general | GM_SEGMENTS_48;
    case 64: return general | GM_SEGMENTS_64;
    default: return general | GM_SEGMENTS_32;
  }
}

// While it lives the model draws plain colours, and leaves the layout of its dimensions to the DXF writer.
class DrawingForDxf {
 public:
  // std::exchange stores the old value and sets the new one in one step. The text code is worked
  // out from the header before dimtext_mode is overwritten.
  explicit DrawingForDxf(zmodel_datatype& model)
      : model_(model),
        materialMode_(std::exchange(model.material_mode, CZmodel::mmPlainColors)),
        textMode_(std::exchange(model.header.dimtext_mode,
                                static_cast<uint16_t>(dimensionTextCode(model.header)))) {}
  // A copy would put the old settings back a second time, perhaps over newer ones.
  DrawingForDxf(const DrawingForDxf&) = delete;
  // As a destructor this also runs when building the picture throws, so the caller's model gets
  // its settings back.
  ~DrawingForDxf() {
    model_.material_mode = materialMode_;
    model_.header.dimtext_mode = textMode_;
  }

 private:
  zmodel_datatype& model_;
  uint16_t materialMode_, textMode_;
};

OwnedModel pictureOf(zmodel_datatype& model) {
  // Must live until the picture is built, as the builder reads the changed settings from the
  // model. A writer failure is not returned from here; zm_dxf_write_model finds out through its
  // MemoryWatch.
  const DrawingForDxf settings(model);
  OwnedModel picture;
  NodeWriter out(&picture);
  zm_model_build_picture(model, out);
  return picture;
}

// No reader accepts a number that is not finite.
bool isWritable(const gm_node& node) {
  // Nodes of kind kOther are passed before vectorOf is called on them.
  return payloadRole(node.kind) == PayloadRole::kOther || isFinite(vectorOf(node));
}

std::string zm_dxf_model_layer_name(WideView modelName) {
  constexpr WideChar kAUmlaut = 0xC4, kARing = 0xC5, kOUmlaut = 0xD6;
  std::string layer;
  // Upper case comes first, so the tests below need capitals only. "Box 2/b" becomes "BOX_2_B",
  // and a name of three spaces becomes "___", not the fallback.
  for (const WideChar c : toUpper(modelName.substr(0, kLongestName))) {
    layer += isAsciiLetter(c) || isAsciiDigit(c) ? static_cast<char>(c)
             : c == kAUmlaut || c == kARing      ? 'A'
             : c == kOUmlaut                     ? 'O'
                                                 : '_';
  }
  return layer.empty() ? "ZMODEL" : layer;
}

void writeHeadAndTables(CGmDxf& dxf, const zm_model_header& header, const std::string& layer) {
  dxf.beginDxf();
  dxf.createTextStyle("Arial", "Arial.ttf", 1, 1);
  dxf.setDefaultTextStyle("Arial");
  dxf.setDimTextStyle("Arial", kDimensionWidthFactor);
  dxf.setDimTextHeight(header.dimtext_height);
  dxf.setDimTextArrowLength(header.dimtext_arrow);
  const Vec3 viewpoint = normalized(header.viewpoint);
  dxf.setViewDirections(viewpoint.data(), upSeenFrom(viewpoint).data());

  const auto& [x1, y1, x2, y2] = header.limits;
  dxf.headerSection(Vec3{x1, y1, 0}.data(), Vec3{x2, y2, 0}.data(), kLinetypeScale);
  dxf.beginTablesSection();
  dxf.beginLayerTable();
  dxf.addLayerTableRec("0", nullptr, kForeground, 0);
  // The caller may have chosen "0" itself, and that layer is already in the table.
  if (layer != "0") dxf.addLayerTableRec(layer.c_str(), nullptr, kForeground, 1);
  dxf.endLayerTable();
  dxf.endTablesSection();
}

// A drawing that runs out of memory stays lost, so the last call speaks for all.
int writeBlockAndInsert(CGmDxf& dxf, const gm_model& shapes, const std::string& layer, uint16_t flags) {
  char name[kLongestName + 1];
  // The name is made before any section is begun, so a failure here leaves no half-open section
  // behind.
  if (const int status = CGmDxf::createBlockName("ZMODEL_", name, sizeof name); status != kSuccess)
    return status;
  dxf.beginBlocksSection(1);
  const int32_t block = dxf.registerBlock(name);
  dxf.endBlockRegistration();
  dxf.beginBlockDefinition(block, kOrigin.data(), layer.c_str());
  // The shapes lie on layer "0" with colour by block, so in a DXF reader they take their layer
  // from the insert below. With dxfColorByLayer the colours follow the layer too, instead of the
  // model.
  dxf.writeGmModel(
      block, "0", CGmDxf::kLayerGiven, CGmDxf::kColorByBlock,
      hasFlag(flags, CZmodel::dxfColorByLayer) ? CGmDxf::kColorModeByLayer : CGmDxf::kColorModeFromModel,
      hasFlag(flags, CZmodel::dxfSolids2d) ? CGmDxf::kFacesAsSolids : 0, &shapes);
  dxf.endBlockDefinition(block);
  dxf.endBlocksSection();

  dxf.beginEntitiesSection();
  dxf.insert(0, layer.c_str(), block, kOrigin.data(), kAxisZ.data(), 0, CGmDxf::kColorByLayer);
  return dxf.endEntitiesSection();
}

}  // namespace

int zm_dxf_write_model(zmodel_datatype& model, const gm_model* picture, const DxfOptions& options,
                       const WideChar* path, CByteStream* stream) {
  // The caller reports any shortage on the way, so no file may be written after one.
  const MemoryWatch memory;
  OwnedModel shapes;
  NodeWriter out(&shapes);
  // A given picture is used as it stands, and the model then supplies just the header settings and
  // the name.
  const OwnedModel built = picture == nullptr ? pictureOf(model) : OwnedModel();
  buildDxfModel(picture != nullptr ? *picture : built, conversionOf(options), out);
  if (out.failed()) return kOutOfMemory;
  // Checked before any DXF is produced, so one infinite or NaN coordinate rejects the whole
  // export.
  if (!std::ranges::all_of(nodesOf(shapes), isWritable)) return kBadArgument;

  const std::string layer = options.layer.empty() ? zm_dxf_model_layer_name(model.header.name)
                                                  : std::string(options.layer.substr(0, kLongestName));
  CGmDxf dxf;
  writeHeadAndTables(dxf, model.header, layer);
  if (const int status = writeBlockAndInsert(dxf, shapes, layer, options.flags); status != kSuccess)
    return status;
  if (memory.ranOut()) return kOutOfMemory;
  // A path wins over a stream: with both given, the file is written and the stream is left alone.
  // With neither, the result is kBadArgument.
  if (!viewOf(path).empty()) return dxf.writeToFile(path);
  return stream != nullptr && stream->copyFrom(dxf.stream()) ? kSuccess : kBadArgument;
}

}  // namespace tervane::model
