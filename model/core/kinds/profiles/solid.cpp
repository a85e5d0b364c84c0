/*
 * Reads a solid from its record, links it to its profiles and reference, and has a generator
 * chosen by type build its geometry. Reading leaves only ids and the defined value; linking then
 * supplies the pointers, and evaluation the hidden state and the current value. Handle points and
 * pictures rest on both steps. What the reference means depends on the type: an axis or path for
 * revolves and sweeps, or the thing an extrusion ends on.
 */
#include "model/core/kinds/profiles/solid.h"

#include "foundation/numeric.h"
#include "geometry/core/math/lines/intersections.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/solids/generators.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kType = 1149,
  kTopMaterial = 1151,
  kBottomMaterial = 1152,
  kProfiles = 1206,
  kAxisOrPath = 1207,
  kEndPlane = 1208,
  kEndSolid = 1209,
  kHeight = 1303,
  kAngle = 1310,
  kHeightVariable = 1513,
  kAngleVariable = 1521,
};

constexpr float kDefaultHeight = 100;
constexpr float kDefaultAngle = 360;

// In the order of the solid types.
constexpr bool (*kGenerators[])(SolidBuild&) = {zm_solid_build_extrusion, zm_solid_build_blend,
                                                zm_solid_build_revolve, zm_solid_build_sweep,
                                                zm_solid_build_swept_blend};

}  // namespace

std::unique_ptr<zm_object> createSolid() { return std::make_unique<Solid>(); }

std::optional<Solid::CircularProfile> Solid::zm_solid_circular_profile() const {
  const Profile* circle = firstProfile();
  // Only the first profile is looked at, so an extruded circle with holes still counts. The points
  // are checked because the centre is read from the first of them.
  if (type != kExtrusion || circle == nullptr || circle->type != Profile::kCircle || circle->points.empty())
    return std::nullopt;
  return CircularProfile{circle->points[0].position, directionFrom(*circle), circle->radius(), circle->id};
}

std::vector<int32_t> Solid::zm_solid_collect_refs() const {
  std::vector<int32_t> ids = {referenceId};
  for (const ProfileLink& profile : profiles) ids.push_back(profile.id);
  return ids;
}

std::optional<Solid::SweepLocation> Solid::zm_solid_sweep_profile_location() const {
  const Profile *section = firstProfile(), *path = as<Profile>(reference);
  if (section == nullptr || section->points.empty() || path == nullptr || path->points.size() < 2)
    return std::nullopt;
  const Vec3 start = path->points[0].position;
  const Vec3 along = direction(start, path->points[1].position);
  Vec3 normal = normalized(section->normal);
  // Turns the normal to the path's side, so the result does not depend on which way the profile
  // was stored. For a path along z, a normal of (0,0,-1) becomes (0,0,1).
  if (dot(normal, along) < 0) normal = -normal;

  const std::optional<Vec3> point = intersectLinePlane(start, along, section->points[0].position, normal);
  if (!point) return std::nullopt;
  // The double cross product removes from the path's normal its part along the profile's normal.
  // With the latter (0,0,1) and a path normal of (0.6,0,0.8), the result is (1,0,0).
  return SweepLocation{*point, normal, unitCross(normal, cross(normalized(path->normal), normal))};
}

void Solid::read(const Attributes& record) {
  zm_object_read_common(*this, record, Colored::kYes);
  type = record.zm_att_i16(kType);
  flags = record.zm_att_u16(kFlagsAttribute);
  topMaterial = record.zm_att_i16(kTopMaterial);
  bottomMaterial = record.zm_att_i16(kBottomMaterial);
  existenceVariable = record.zm_att_text(kConditionAttribute);
  // Profiles are appended, so reading expects a solid that has none yet.
  for (const int32_t profileId : record.items<int32_t>(kProfiles)) profiles.push_back({profileId});
  // The type must have been read by now, because it decides whether this attribute applies.
  if (followsReference()) referenceId = record.zm_att_i32(kAxisOrPath);

  if (type == kRevolve) {
    definedValue = record.zm_att_f32(kAngle, kDefaultAngle);
    valueVariable = record.zm_att_text(kAngleVariable);
  } else if (type == kExtrusion) {
    definedValue = record.zm_att_f32(kHeight, kDefaultHeight);
    valueVariable = record.zm_att_text(kHeightVariable);
    const int32_t planeId = record.zm_att_i32(kEndPlane);
    // A plane takes precedence over a solid, and ids below 1 mean none. If neither is given, the
    // end mode stays at the height.
    referenceId = planeId >= 1 ? planeId : record.zm_att_i32(kEndSolid);
    if (referenceId >= 1) endMode = planeId >= 1 ? kOnPlane : kOnRoundSolid;
  }
}

bool Solid::link_refs(const zmodel_datatype& model) {
  bool linked = linkOptional(reference, referenceId, model);
  for (ProfileLink& profile : profiles) {
    profile.element = as<Profile>(zm_model_find_object(model, profile.id));
    // The loop goes on after a failure, so the links that can be made are made even when the
    // result is false.
    linked &= profile.element != nullptr;
  }
  return linked;
}

bool Solid::evaluate(const zmodel_datatype& model) {
  hidden = zm_object_hidden_by_condition(*this, model) || has(kNeverPresent);
  // The defined value is set first and remains in force if the variable is not found, although the
  // result is then false.
  value = definedValue;
  if (valueVariable.empty()) return true;
  const std::optional<double> number = zm_varset_get_nmb(model.params, valueVariable);
  if (number) value = toFloat(*number);
  return number.has_value();
}

std::vector<Vec3> Solid::handle_points() const {
  const Profile* profile = firstProfile();
  if (type != kExtrusion || profile == nullptr) return {};
  std::vector<Vec3> onTop = profile->handle_points();
  // The stored normal may have any length, so it is normalised before it is scaled. The current
  // value is used even if the extrusion ends on a plane or a solid.
  for (Vec3& point : onTop) point += normalized(directionFrom(*profile)) * value;
  return onTop;
}

void Solid::build_picture(NodeWriter& out, zmodel_datatype& model) {
  // The type comes from the record as a bare number, so it is checked before it serves as an index
  // into the generators.
  if (profiles.empty() || !isIndexInto(type, static_cast<int32_t>(std::size(kGenerators)))) return;
  SolidBuild build(model, *this);
  if (kGenerators[type](build)) out.add(build.nodes());
}

void Solid::mark_profiles(uint8_t use) {
  for (const ProfileLink& profile : profiles) {
    if (profile.element != nullptr) profile.element->profile_use = use;
  }
  // The reference of an extrusion is no profile of the solid, so it is left unmarked.
  if (followsReference() && reference != nullptr) reference->profile_use = use;
}

}  // namespace tervane::model
