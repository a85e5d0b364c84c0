/*
 * Reads and changes the settings kept in a model's header, plus its material mode. Most functions
 * name a header field by a pointer to member and leave the handle check and the access to the
 * shared helpers. Getters still write their outputs for a bad handle, mostly with zeros or empty
 * text, and report the handle through the status. Setters store the value without calling
 * zm_update, so a picture made earlier does not change by itself.
 */
#include "foundation/numeric.h"
#include "model/interface/api/access.h"
#include "tervane/model/model_functions.h"

using namespace tervane;
using namespace tervane::model;

namespace {

using Header = zm_model_header;

constexpr int kNarrowTextSize = 80;
constexpr int kOtherModeTaken = 1;

int statusOf(const zmodel_datatype* model) { return isModel(model) ? kSuccess : kBadArgument; }

// A setting, or its type's zero for a bad handle.
template <class Value, class Owner>
Value get(const zmodel_datatype* model, Value Owner::*setting) {
  return isModel(model) ? model->header.*setting : Value{};
}

// type_identity_t keeps `value` out of the deduction, so the field alone decides the type. That is
// what lets a caller pass a braced list such as {r, g, b}, or a number of another type that
// converts.
template <class Value, class Owner>
int set(zmodel_datatype* model, Value Owner::*setting, std::type_identity_t<Value> value) {
  if (isModel(model)) model->header.*setting = value;
  return statusOf(model);
}

// The view points into the header, so it holds only until that text changes. A bad handle gives an
// empty view, which the callers copy like any other text.
WideView textOf(const zmodel_datatype* model, WideString Header::*text) {
  return isModel(model) ? WideView(model->header.*text) : WideView();
}

int giveNarrow(const zmodel_datatype* model, WideString Header::*text, char* buffer) {
  copyAsNarrow(buffer, kNarrowTextSize, textOf(model, text), kCodePageSystem);
  return statusOf(model);
}

int giveWide(const zmodel_datatype* model, WideString Header::*text, WideChar* buffer, int32_t size) {
  // A negative size means that the caller vouches for a buffer of kLongestModelText + 1
  // characters.
  copyTerminated(buffer, size < 0 ? kLongestModelText + 1 : size, textOf(model, text));
  return statusOf(model);
}

// Levels and platforms are each one of three bits, or none.
bool isChoice(uint16_t value) { return value <= 2 || value == 4; }

}  // namespace

int zm_get_model_name(const zmodel_datatype* model, char* text) {
  return giveNarrow(model, &Header::name, text);
}

int zm_get_model_desc(const zmodel_datatype* model, char* text) {
  return giveNarrow(model, &Header::description, text);
}

int zm_get_model_namew(const zmodel_datatype* model, WideChar* text, int32_t size) {
  return giveWide(model, &Header::name, text, size);
}

int zm_get_model_descw(const zmodel_datatype* model, WideChar* text, int32_t size) {
  return giveWide(model, &Header::description, text, size);
}

int zm_get_default_viewpoint(const zmodel_datatype* model, double point[3]) {
  get(model, &Header::viewpoint).storeTo(point);
  return statusOf(model);
}

int zm_set_default_viewpoint(zmodel_datatype* model, const double point[3]) {
  return point != nullptr ? set(model, &Header::viewpoint, Vec3::from(point)) : kBadArgument;
}

// Bad arguments leave all three settings as they were. A valid mode that the model does not
// support is replaced by the other one, and the return value kOtherModeTaken tells the caller so.
int zm_set_detail_mode(zmodel_datatype* model, uint16_t mode, uint16_t level, uint16_t platform) {
  if (!isModel(model) || (mode != kDetailCat && mode != kDetailLod) || !isChoice(level) ||
      !isChoice(platform))
    return kBadArgument;
  Header& header = model->header;
  const bool isSupported = hasFlag(header.supported_detail_modes, mode);
  // Equal truth values select kDetailCat. An unsupported kDetailCat compares false with true and
  // becomes kDetailLod; an unsupported kDetailLod compares false with false and becomes
  // kDetailCat. Level and platform are stored in either case.
  header.detail_mode = isSupported == (mode == kDetailCat) ? kDetailCat : kDetailLod;
  header.lod_level = level;
  header.platform = platform;
  return isSupported ? kSuccess : kOtherModeTaken;
}

int zm_get_detail_mode(const zmodel_datatype* model, uint16_t* mode, uint16_t* level, uint16_t* platform) {
  give(mode, get(model, &Header::detail_mode));
  give(level, get(model, &Header::lod_level));
  give(platform, get(model, &Header::platform));
  return statusOf(model);
}

// There is no status here: a bad handle gives 0, the same as a model with no supported mode.
int zm_get_suppported_detail_modes(const zmodel_datatype* model) {
  return get(model, &Header::supported_detail_modes);
}

int zm_get_viewmodes(const zmodel_datatype* model, uint16_t* modes) {
  give(modes, get(model, &Header::view_modes));
  return statusOf(model);
}

int zm_get_hiddenline_mode(const zmodel_datatype* model) {
  return isModel(model) ? model->header.hidden_line_mode : kBadArgument;
}

int zm_get_plan_limits(const zmodel_datatype* model, double* x1, double* y1, double* x2, double* y2) {
  // A bad handle gives kUnstatedLimits here, not the zeros that get() would give.
  const std::array<float, 4> limits = isModel(model) ? model->header.limits : kUnstatedLimits;
  give(x1, limits[0]);
  give(y1, limits[1]);
  give(x2, limits[2]);
  give(y2, limits[3]);
  return statusOf(model);
}

// The nominal height is the stored one, and this is that height times dimtext_scale. The setter
// changes the nominal value, so what it stores comes back from here scaled: 2.5 with a scale of 2
// reads as 5.
float zm_get_dimtxt_height(const zmodel_datatype* model) {
  return get(model, &Header::dimtext_scale) * zm_get_dimtxt_nominal_height(model);
}

float zm_get_dimarrow_length(const zmodel_datatype* model) {
  return get(model, &Header::dimtext_scale) * zm_get_dimarrow_nominal_length(model);
}

float zm_get_dimtxt_nominal_height(const zmodel_datatype* model) {
  return get(model, &Header::dimtext_height);
}

float zm_get_dimarrow_nominal_length(const zmodel_datatype* model) {
  return get(model, &Header::dimtext_arrow);
}

int zm_set_dimtxt_nominal_height(zmodel_datatype* model, float height) {
  return set(model, &Header::dimtext_height, height);
}

int zm_set_dimarrow_nominal_length(zmodel_datatype* model, float length) {
  return set(model, &Header::dimtext_arrow, length);
}

int zm_set_dimtext_mode(zmodel_datatype* model, uint16_t mode) {
  return set(model, &Header::dimtext_mode, mode);
}

int zm_set_dimtext_sidepen(zmodel_datatype* model, uint16_t pen) {
  return set(model, &Header::dimtext_side_pen, pen);
}

int zm_set_dimtext_color(zmodel_datatype* model, uint8_t r, uint8_t g, uint8_t b) {
  return set(model, &Header::dimtext_color, {r, g, b});
}

int zm_set_connectionpoint_pen(zmodel_datatype* model, uint16_t pen) {
  return set(model, &Header::cp_pen, pen);
}

int zm_set_material_mode(zmodel_datatype* model, int16_t mode) {
  // This field lies outside the header, so set() cannot reach it. Values other than 1 are stored
  // as 0.
  if (isModel(model)) model->material_mode = mode == 1 ? 1 : 0;
  return statusOf(model);
}

int zm_set_solid_resolution(zmodel_datatype* model, uint16_t segments) {
  const bool isOffered = segments == 16 || segments == 32 || segments == 64;
  // Another count, such as 24, is ignored without an error: the old resolution stays and a good
  // handle still gives kSuccess.
  return isOffered ? set(model, &Header::solid_resolution, segments) : statusOf(model);
}

int zm_set_rendered_dimtxt_max_decimal_count(zmodel_datatype* model, uint16_t decimals) {
  return set(model, &Header::dimtext_decimals, decimals);
}

// The getters that give a parameter's value as text pass this count on when they format it.
int zm_set_parameter_max_printout_decimal_count(zmodel_datatype* model, uint16_t decimals) {
  return set(model, &Header::param_decimals, decimals);
}
