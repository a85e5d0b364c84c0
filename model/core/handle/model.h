#pragma once

#include <memory>
#include <unordered_map>

#include "geometry/core/nodes/node.h"
#include "model/core/handle/tables.h"
#include "model/core/status.h"

struct zmodel_datatype;

namespace tervane::model {

class zm_object;

inline constexpr uint32_t kModelMagic = 123456789;

// Each is also a bit of the sets that say what a model or an element supports.
enum DetailMode : uint16_t { kDetailCat = 1, kDetailLod = 2 };
enum LodLevel : uint16_t { kNoLevel = 0, kLevel200 = 1, kLevel300 = 2, kLevel350 = 4 };
enum Platform : uint16_t { kNoPlatform = 0, kPreviewPlatform = 1 };

/// The settings that a model hands down to its sub-models.
struct DrawingSettings {
  uint16_t hidden_line_mode = 0;
  uint16_t dimtext_mode = 0;
  float dimtext_height = 30;
  float dimtext_arrow = 25;
  uint16_t dimtext_side_pen = 1;
  float dimtext_scale = 1;  ///< on height and arrow: the variable "$DS"
  Rgb dimtext_color;
  uint16_t cp_pen = 1;  ///< of connection-point symbols; 0 draws none
  double tolerance = 1e-5;
  uint16_t solid_resolution = 32;
  float cp_size = 60;
  uint16_t dimtext_decimals = 2;
  uint16_t param_decimals = 2;
  uint16_t detail_mode = kDetailCat;
  uint16_t lod_level = kNoLevel;
  uint16_t platform = kNoPlatform;
};

inline constexpr uint16_t kAllViewModes = 7;
inline constexpr std::array<float, 4> kUnstatedLimits = {-1000, -1000, 1000, 1000};
inline constexpr Vec3 kDefaultViewpoint = {-0.5, -1, 0.5};

struct zm_model_header : DrawingSettings {
  WideString name, description;
  uint16_t supported_detail_modes = kDetailCat;
  uint16_t view_modes = kAllViewModes;
  std::array<float, 4> limits = {-500, -500, 500, 500};  ///< x1, y1, x2, y2
  Vec3 viewpoint = kDefaultViewpoint;
  bool cat_array_copies = false;
  bool host_materials = true;

  /// Whether linear and sector arrays make their copies.
  bool showsArrays() const { return detail_mode != kDetailCat || cat_array_copies; }
};

/// An embedded sub-model: a stored picture, or a whole model.
struct zm_submodel {
  int32_t id = 0;
  WideString name;
  uint8_t flag = 0;
  OwnedModel picture;
  std::unique_ptr<zmodel_datatype> model;  ///< null unless it is nested; empty if it could not be loaded
};

}  // namespace tervane::model

/// A product model. Hosts hold it by an opaque pointer.
struct zmodel_datatype {
  zmodel_datatype();
  ~zmodel_datatype();

  uint32_t magic = tervane::model::kModelMagic;
  int32_t file_version = 0;

  /// An entry for each parameter row, then one for each variable, then "$D".
  tervane::model::zm_varset params;

  /// From the last record of the file to the first, which is the order of every pass over them.
  std::vector<std::unique_ptr<tervane::model::zm_object>> objects;
  std::unordered_map<int32_t, tervane::model::zm_object*> objectsById;
  int32_t next_id = 1;

  uint16_t list_row = 0;       ///< the current row of the table that the list parameters form
  uint16_t material_mode = 0;  ///< 1 draws textured materials in their plain colour
  tervane::model::zm_model_header header;

  uint16_t lamp_count = 0;
  std::array<tervane::model::zm_lamp_row, tervane::model::kLampCount> lamps;
  tervane::model::Floats3 ambient{};
  std::array<tervane::model::zm_pen_slot, tervane::model::kPenCount> pens;  ///< pen n in slot n - 1

  std::vector<tervane::model::zm_material_row> materials;
  std::vector<tervane::model::zm_submodel> submodels;
  std::vector<tervane::model::zm_param_row> param_rows;
  std::vector<tervane::model::zm_variable_row> variables;
  std::vector<tervane::model::zm_fontstyle_row> font_styles;
};

namespace tervane::model {

/// Whether a host's pointer is a model handle.
inline bool isModel(const zmodel_datatype* handle) {
  return handle != nullptr && loadUnaligned<uint32_t>(handle) == kModelMagic;
}

/// Each finds the first with that id, or gives null.
zm_object* zm_model_find_object(const zmodel_datatype& model, int32_t id);
const zm_material_row* zm_material_find_by_id(const zmodel_datatype& model, int16_t id);
zm_material_row* zm_material_find_by_id(zmodel_datatype& model, int16_t id);
const zm_submodel* zm_submodel_find(const zmodel_datatype& model, int32_t id);
zmodel_datatype* zm_submodel_find_model(const zmodel_datatype& model, int32_t id);

/// The model's materials, followed by those of its sub-models, depth first.
std::vector<const zm_material_row*> zm_model_collect_materials(const zmodel_datatype& model);
/// Give out picture numbers from `next` on, in that same order.
void zm_model_number_materials(zmodel_datatype& model, int32_t& next);
void zm_model_number_bitmaps(zmodel_datatype& model, int32_t& next);
int32_t zm_model_next_material_number(const zmodel_datatype& model);

/// Rebuilds the parameter set: every parameter at its default and every variable 0.
void zm_model_build_varset(zmodel_datatype& model);
/// The value of "$D".
double dimensionTextCode(const DrawingSettings& settings);

void zm_model_propagate_settings(zmodel_datatype& model, const DrawingSettings& settings);
void zm_model_reset_objects(zmodel_datatype& model);

/// The sizes that profiles are expanded within, for a family description and for the picture.
using LengthLimits = std::array<float, 5>;
inline constexpr LengthLimits zm_default_length_limits = {1, 999999, 1, 1, 999999};
inline constexpr LengthLimits zm_geometry_length_limits = {0.01f, 999999, 0.01f, 0.01f, 999999};

}  // namespace tervane::model
