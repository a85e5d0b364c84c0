/*
 * Holds the behaviour that the kinds of element share: reading common attributes, calculating
 * formulas, deciding visibility, placing by handle points and writing surface attributes. Values
 * from the file are stored as defaults, a reset copies the line type back, and evaluation then
 * overrides current values from the parameters of the model. Formulas must be bound to a parameter
 * set before they are calculated against it. Failures come back as false or an empty optional, so
 * callers decide what to do about them.
 */
#include "model/core/elements/element.h"

#include "foundation/numeric.h"
#include "foundation/text/parse.h"
#include "geometry/core/math/lines/intersections.h"
#include "tervane/geometry/attribute_writers.h"

namespace tervane::model {
namespace {

enum : AttributeId { kMaterial = 1116, kLodLevels = 1158, kPlatforms = 1159, kTag = 1541 };

// Conditions below this are false.
constexpr double kLeastTruth = 0.1;
constexpr double kHighestFormulaLinetype = 100;
constexpr uint16_t kTransparencyProperty = 6;

bool failsDetailTests(const zm_object& element, const zm_model_header& header) {
  // Levels and platforms count in this one detail mode only. Within it, a level or platform that
  // the model leaves unset excludes nothing, and failing either test is enough.
  if (header.detail_mode != kDetailLod) return false;
  return (header.lod_level != kNoLevel && !element.lod_test(header.lod_level)) ||
         (header.platform != kNoPlatform && !element.platform_test(header.platform));
}

Linetype roundedLinetype(double value) { return static_cast<Linetype>(roundTo<int16_t>(value)); }

}  // namespace

bool zm_object::bind(const zm_varset& params) {
  bool allBound = true;
  // The &= does not short-circuit, so the formulas after a failed one are still bound.
  for (zm_fnc& formula : formulas()) allBound &= zm_fnc_bind(formula, params);
  return allBound;
}

void zm_object::set_handle_point(int index, Vec3 point) {
  // Moves the whole element by the difference: with the handle at (1, 2, 0) and the target (4, 2,
  // 0) it moves by (3, 0, 0). An index without a point, such as kWholeElement, counts from the
  // origin, so the target itself becomes the movement.
  move(point - zm_object_get_handle_point(*this, index).value_or(kOrigin));
}

void zm_object::project_handle_point(int index, Vec3 planePoint, Vec3 planeNormal) {
  const std::optional<Vec3> point = zm_object_get_handle_point(*this, index);
  // The normal also serves as the direction of the line, which makes the projection perpendicular:
  // onto the plane z = 0, (2, 3, 5) goes to (2, 3, 0). Without an intersection the point is its
  // own target and stays put. Unlike set_handle_point, an index without a point does nothing.
  if (point)
    set_handle_point(index,
                     intersectLinePlane(*point, planeNormal, planePoint, planeNormal).value_or(*point));
}

void zm_object_read_common(zm_object& element, const Attributes& record, Colored colored) {
  element.default_line_type = record.zm_att_u16(kLinetypeAttribute, 1);
  element.tag = record.zm_att_text(kTag);
  element.lod_levels = record.zm_att_u16(kLodLevels);
  element.platforms = record.zm_att_u16(kPlatforms);
  // Colour and material keep the values they had, which for a new element are red and 0.
  if (colored == Colored::kNo) return;
  element.color = record.zm_att_color(kColorAttribute);
  element.material = record.zm_att_i16(kMaterial);
}

void zm_object_reset(zm_object& element) {
  // An earlier regeneration may have replaced the line type, and the base reset() does not restore
  // it.
  element.line_type = element.default_line_type;
  element.reset();
}

std::optional<Vec3> zm_object_get_handle_point(const zm_object& element, int index) {
  const std::vector<Vec3> points = element.handle_points();
  return isIndexInto(index, static_cast<int32_t>(points.size())) ? std::optional(points[index])
                                                                 : std::nullopt;
}

bool zm_object_hidden(const zm_object& element, const zm_fnc& existence, const zmodel_datatype& model) {
  if (failsDetailTests(element, model.header)) return true;
  const Calculation exists = zm_fnc_calc(existence, model.params);
  // A calculation without a number leaves the element present. With one, 0.05 hides it and 0.1
  // does not.
  return exists.hasNumber() && exists.value < kLeastTruth;
}

bool zm_object_hidden_by_condition(const zm_object& element, const zmodel_datatype& model) {
  const Tag name = element.condition_name(model.header.detail_mode);
  // An element that names no variable, or one that the parameters lack, is not hidden by this
  // condition.
  const std::optional<double> exists = name.empty() ? std::nullopt : zm_varset_get_nmb(model.params, name);
  return (exists && *exists < kLeastTruth) || failsDetailTests(element, model.header);
}

bool calculateInto(float& value, const zm_fnc& formula, const zm_varset& params) {
  // The value keeps what the reset gave it, and having no formula counts as success.
  if (formula.empty()) return true;
  const Calculation result = zm_fnc_calc(formula, params);
  value = result.asFloat();
  return result.hasNumber();
}

bool zm_object_eval_formulas(std::span<const zm_fnc> formulas, std::span<float> values,
                             const zm_varset& params) {
  bool allCalculated = true;
  // The shorter span sets the limit: 3 formulas with 2 values calculate 2. A failure does not stop
  // the rest.
  for (size_t i = 0; i < std::min(formulas.size(), values.size()); ++i)
    allCalculated &= calculateInto(values[i], formulas[i], params);
  return allCalculated;
}

void zm_object_eval_line_type(zm_object& element, const zm_fnc& formula, const zm_varset& params) {
  const double value = zm_fnc_calc(formula, params).value;
  // The range is tested before rounding, so 2.6 gives line type 3, but 0.9 and 100.4 are ignored.
  if (value >= 1 && value <= kHighestFormulaLinetype) element.line_type = roundedLinetype(value);
}

void zm_object_line_type_from_var(zm_object& element, std::string_view name, const zm_varset& params) {
  if (name.empty()) return;
  if (const std::optional<double> value = zm_varset_get_nmb(params, name))
    element.line_type = roundedLinetype(*value);
}

std::optional<double> signedParameter(const zm_varset& params, std::string_view text) {
  const bool negated = text.starts_with('-');
  const std::optional<double> value = zm_varset_get_nmb(params, text.substr(negated ? 1 : 0));
  // With A = 30, "-A" gives -30. An unknown name stays empty, with or without the sign.
  return value && negated ? -*value : value;
}

std::optional<float> zm_angle_from_text(const zm_varset& params, std::string_view text) {
  const std::string_view magnitude = text.substr(text.starts_with('-') ? 1 : 0);
  // The first character after an optional minus decides: "-45" is a literal, "-A" a parameter. A
  // name that starts with a digit is therefore never looked up.
  if (!magnitude.empty() && isAsciiDigit(magnitude.front())) {
    const double literal = parseDouble(text).value;
    // A literal beyond a full turn is refused rather than wrapped, so 400 gives nothing. Values of
    // parameters are not limited this way.
    return std::abs(literal) <= kFullTurnDegrees ? std::optional(toFloat(literal)) : std::nullopt;
  }
  const std::optional<double> value = signedParameter(params, text);
  return value ? std::optional(toFloat(*value)) : std::nullopt;
}

void zm_object_set_surface_color(const zm_object& element, NodeWriter& out, const zmodel_datatype& model) {
  // Returning here means that a material id the model lacks writes nothing, not even the element's
  // own colour.
  if (element.material >= 1) return zm_material_append_surface(out, model, element.material);
  gm_surface_color_rgb(out.model(), Finish().shininess, element.color.r, element.color.g, element.color.b);
}

void zm_material_append_surface(NodeWriter& out, const zmodel_datatype& model, int16_t materialId) {
  const zm_material_row* material = zm_material_find_by_id(model, materialId);
  if (material == nullptr) return;
  const Finish& finish = material->finish;
  const auto [r, g, b] = finish.color;
  // A texture needs both a name in the material and material mode 0; otherwise the plain colour is
  // written. Shininess and colour are the same either way.
  if (!material->texture.empty() && model.material_mode == 0) {
    gm_texture_ref(out.model(), material->pictureNumber, finish.shininess, r, g, b);
  } else {
    gm_surface_color_rgb(out.model(), finish.shininess, r, g, b);
  }
  // Transparency is a node of its own after the surface node, and is left out when it is 0.
  if (finish.transparency > 0)
    gm_material_prop(out.model(), kTransparencyProperty, finish.transparency, 0, 0);
}

}  // namespace tervane::model
