#pragma once

// The rows that a model keeps beside its elements.

#include <array>
#include <span>

#include "foundation/io/bytes.h"
#include "geometry/core/math/vec3.h"
#include "model/core/formulas/formula.h"

namespace tervane::model {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;

  bool operator==(const Rgb&) const = default;
};

constexpr Vec3 channelsOf(Rgb color) { return {1.0 * color.r, 1.0 * color.g, 1.0 * color.b}; }

using Floats3 = std::array<float, 3>;

inline constexpr size_t kLongestRowText = 40;
inline constexpr size_t kLongestModelText = 80;

inline constexpr int kPenCount = 26;

struct zm_pen_slot {
  WideString name;
  int16_t width = -1;
  int32_t style = 0;  ///< 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  int16_t startArrow = 0, endArrow = 0;
  Rgb firstColor;
  Rgb color;  ///< the one that hosts and exports see
  float arrowSize = 0;
  float currentArrowSize = 0;
  zm_fnc arrowSizeFormula;
};

/// The slot of pen `number`, from 1, as it is where the file does not describe it.
zm_pen_slot zm_pen_slot_init(int number);

/// What a sub-model's material takes from its host's.
struct Finish {
  Rgb color;
  uint16_t shininess = 50;    ///< percent
  uint16_t transparency = 0;  ///< percent
  uint8_t flag = 0;
};

struct zm_material_row {
  int16_t id = 0;
  int32_t pictureNumber = 0;  ///< by which pictures refer to its texture
  WideString name;
  Finish finish;
  Finish storedFinish;  ///< as read from the file
  float textureWidth = 0, textureHeight = 0;
  uint16_t textureSizeMode = 0;
  std::vector<uint8_t> texture;  ///< a PNG or BMP file, or empty
};

enum class ImageKind { kUnknown = -1, kBmp = 0, kPng = 1 };

ImageKind zm_image_kind(ByteView bytes);

inline constexpr int kLampCount = 5;

struct zm_lamp_row {
  uint16_t type = 0;
  Floats3 position{};
  Floats3 ambient{}, diffuse{}, specular{};
};

/// What a parameter or variable stands for. Any other value means a length.
enum ValueType : uint8_t { kIntegerValue = 1, kBooleanValue = 2, kAngleValue = 3, kFloatValue = 4 };

struct zm_param_row {
  /// Any other mode is a list that cannot be stepped through.
  enum ListMode : uint8_t { kRange = 0, kTableColumn = 1, kPlainList = 2 };

  Name name;
  WideString description;
  bool isSymbol = false;
  uint8_t valueType = 0;
  uint8_t listMode = kRange;
  bool isInstance = false;
  std::vector<zm_list_value> values;
  zm_list_value minimum, maximum, defaultValue;
  float step = 0;
};

zm_list_value zm_paramrow_default_value(const zm_param_row& row);

/// Give `entry` the allowed value after or before its own. False if there is none.
bool zm_param_step_next(zm_varset_entry& entry, const zm_param_row& row, bool testOnly = false);
bool zm_param_step_prev(zm_varset_entry& entry, const zm_param_row& row, bool testOnly = false);

struct zm_var_pair {
  zm_fnc condition, value;
};

/// Takes its listed value in the current table row, or that of its first pair whose condition holds.
struct zm_variable_row {
  Name name;
  WideString description;
  uint8_t valueType = 0;
  bool isList = false;
  bool isPublic = false;
  bool isInstance = false;
  float currentValue = 0;
  std::vector<zm_list_value> values;
  std::vector<zm_var_pair> pairs;
};

struct zm_fontstyle_row {
  int32_t id = 0;
  WideString name, family;
  float factor = 1;
  Rgb color;
};

void zm_fontstyle_add_default(std::vector<zm_fontstyle_row>& styles);

}  // namespace tervane::model
