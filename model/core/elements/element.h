#pragma once

#include "geometry/core/nodes/node_writer.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "model/core/handle/model.h"
#include "model/core/reading/attributes.h"

namespace tervane::model {

enum ElementKind : uint16_t {
  otBox = 301,
  otCircDuct = 302,
  otCircReduction = 303,
  otBall = 304,
  otCircFace = 305,
  otSectorFace = 306,
  otSegmentFace = 307,
  otArcFace = 308,
  otRingSectorFace = 309,
  otBallSegment = 310,
  otRectCircReduction = 311,
  otElbow = 312,
  otCpCollar = 313,
  otCcCollar = 314,
  otPlaneFace = 315,
  otQuadFace = 316,
  otCircle = 317,
  otArc = 318,
  otPolyline = 319,
  otEllipse = 320,
  otPolyarcFace = 321,
  otProfile = 322,
  otSubmodelRef = 323,
  otNut = 324,
  otSkin = 325,
  otArc3p = 326,
  otTorus = 327,
  otSolid = 328,
  otSubmodelPlacement = 329,
  otPoint = 330,
  otNodePoint = 331,
  otConnectionPoint = 332,
  otText = 340,
  otBitmap = 341,
  otCoordSystem = 342,
  otPositionVector = 400,
  otDimension = 401,
  otCoordPlane = 402,
};

/// The handle point number that stands for an element as a whole.
inline constexpr int kWholeElement = -1;

/// A PNG or BMP file that pictures refer to by number.
struct BitmapImage {
  int32_t pictureNumber = 0;
  std::vector<uint8_t> bytes;
};

/// A text that the host supplies under a tag.
struct TaggedText {
  Tag tag;
  WideString text;  ///< empty until the host has given one
};

/// An element of a model. It keeps what the file defines apart from its current geometry, which every
/// regeneration resets, evaluates and then places. Each kind overrides the handlers that it needs.
class zm_object {
 public:
  virtual ~zm_object() = default;

  ElementKind kind{};
  int32_t id = 0;
  Linetype default_line_type = 1;
  Linetype line_type = 1;
  int16_t material = 0;  ///< below 1 the element has its own colour
  Rgb color = {255, 0, 0};
  Tag tag;
  uint16_t lod_levels = 0;
  uint16_t platforms = 0;

  bool hidden = false;      ///< absent in the current regeneration
  uint8_t profile_use = 0;  ///< a ProfileUse, while a picture is built

  virtual void read(const Attributes& record) = 0;
  /// Finds the elements that this one refers to; false if one is missing. It must not keep or follow the
  /// pointers of an earlier call, whose elements may be gone.
  virtual bool link_refs(const zmodel_datatype&) { return true; }

  /// Current geometry := defined geometry.
  virtual void reset() {}
  /// Binds every one of formulas(); false if any names what the set lacks.
  virtual bool bind(const zm_varset& params);
  /// Calculates the current values from `model.params` and sets `hidden`; false if a formula failed.
  virtual bool evaluate(const zmodel_datatype&) { return true; }

  /// The points by which other elements are placed on this one, and this one on others.
  virtual std::vector<Vec3> handle_points() const { return {}; }
  /// Where a curve that serves as the section of a skin starts and ends.
  virtual std::array<Vec3, 2> zm_section_end_points() const { return {}; }
  virtual void move(Vec3) {}
  virtual void transform(const SystemChange&) {}
  /// Unless a kind can change its shape, these two move the whole element. `index` comes from the file.
  virtual void set_handle_point(int index, Vec3 point);
  virtual void project_handle_point(int index, Vec3 planePoint, Vec3 planeNormal);

  /// Appends the current geometry. A sub-model is regenerated on the way, so nothing here is const.
  virtual void build_picture(NodeWriter&, zmodel_datatype&) {}
  /// The filter bits of the flags word.
  virtual uint16_t filter_flags() const { return 0; }
  /// Sets `profile_use` of the elements that this one is built on.
  virtual void mark_profiles(uint8_t) {}
  /// Null unless the element is a bitmap, or a text that takes its wording from a tag.
  virtual BitmapImage* image() { return nullptr; }
  virtual TaggedText* taggedText() { return nullptr; }

  /// The variable that says whether the element exists, for the kinds that name one.
  virtual Tag condition_name(uint16_t /*detailMode*/) const { return {}; }
  virtual bool lod_test(uint16_t level) const { return level == kLevel350; }
  virtual bool platform_test(uint16_t platform) const { return platform == kPreviewPlatform; }

 protected:
  virtual std::span<zm_fnc> formulas() { return {}; }
};

/// `element` as a kind's class, which names its kind in `kKind`; null for null or for another kind.
template <class Kind>
Kind* as(zm_object* element) {
  return element != nullptr && element->kind == Kind::kKind ? static_cast<Kind*>(element) : nullptr;
}
template <class Kind>
const Kind* as(const zm_object* element) {
  return as<Kind>(const_cast<zm_object*>(element));
}

enum ProfileUse : uint8_t { kNoProfile = 0, kProfileToBuildOn = 1, kProfileBuiltOn = 2 };

/// A curve is drawn once by the first skin or solid that is built on it; later ones leave it undrawn.
inline Linetype sectionLinetype(const zm_object& curve) {
  return curve.profile_use == kProfileBuiltOn ? Linetype{GM_LINETYPE_UNDRAWN} : curve.line_type;
}

/// Line type, tag, levels and platforms; with colour also the colour and the material.
enum class Colored : bool { kNo, kYes };
void zm_object_read_common(zm_object& element, const Attributes& record, Colored colored);

void zm_object_reset(zm_object& element);

/// Points `link` at the element with this id, or at none for id 0. False if that element is missing.
inline bool linkOptional(zm_object*& link, int32_t id, const zmodel_datatype& model) {
  link = id != 0 ? zm_model_find_object(model, id) : nullptr;
  return id == 0 || link != nullptr;
}

/// Empty for an index that the element has no point for.
std::optional<Vec3> zm_object_get_handle_point(const zm_object& element, int index);

/// The top four bits of a flags word say where the element is left out; the rest go to the geometry kernel.
constexpr uint16_t zm_flags_filter_bits(uint16_t flags) { return flags & 0xF000; }
constexpr uint16_t zm_flags_geometry_bits(uint16_t flags) { return flags & 0x0FFF; }

/// Whether the element is absent for the model's level and platform, or by its existence formula or variable.
bool zm_object_hidden(const zm_object& element, const zm_fnc& existence, const zmodel_datatype& model);
bool zm_object_hidden_by_condition(const zm_object& element, const zmodel_datatype& model);

/// Calculates each formula that is not empty into its value. One that gives no number writes 0 and makes the
/// result false.
bool calculateInto(float& value, const zm_fnc& formula, const zm_varset& params);
bool zm_object_eval_formulas(std::span<const zm_fnc> formulas, std::span<float> values,
                             const zm_varset& params);

/// Each leaves the line type alone unless it finds a number; that of a formula must lie in 1 to 100.
void zm_object_eval_line_type(zm_object& element, const zm_fnc& formula, const zm_varset& params);
void zm_object_line_type_from_var(zm_object& element, std::string_view name, const zm_varset& params);

/// The number of the parameter that `text` names, negated after a leading '-'.
std::optional<double> signedParameter(const zm_varset& params, std::string_view text);
/// The same, or a literal from -360 to 360.
std::optional<float> zm_angle_from_text(const zm_varset& params, std::string_view text);

/// Write the attribute nodes of an element's colour or material; nothing for a material that is missing.
void zm_object_set_surface_color(const zm_object& element, NodeWriter& out, const zmodel_datatype& model);
void zm_material_append_surface(NodeWriter& out, const zmodel_datatype& model, int16_t materialId);

}  // namespace tervane::model
