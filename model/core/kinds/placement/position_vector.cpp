/*
 * Reads, links and evaluates the vectors that place or multiply elements, and indexes them by the
 * elements they refer to. The mode steers everything: it decides which attributes read takes,
 * which formulas bind prepares and which results evaluate turns into offset, count and angles.
 * VectorIndex looks at the linked pointers, so it has to be built after link_refs, and it holds
 * plain pointers into the model's objects, which must outlive it.
 */
#include "model/core/kinds/placement/position_vector.h"

#include "foundation/numeric.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/kinds/placement/submodel_placement.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kBaseHandle = 1101,
  kTargetHandle = 1102,
  kMode = 1118,
  kWithAttached = 1123,
  kBase = 1201,
  kTarget = 1202,
  kAzimuth = 1310,
  kElevation = 1311,
  kCopyDirection = 1461,
};

constexpr AttributeId kFormulaAttributes[PositionVector::kFormulaCount] = {1514, 1515, 1516,
                                                                           1523, 1521, 1522};

constexpr double kNoRotationDegrees = 0.1;
// A count that a formula leaves just short of a whole number is that number.
constexpr double kCountSlack = 0.1;

struct Bearing {
  float azimuth, elevation;
};

Bearing zm_pv_direction_angles(Vec3 direction) {
  constexpr double kSteep = 5150.890665652527;
  if (std::abs(direction.z) > kSteep) return {0, direction.z > 0 ? 90.f : -90.f};
  const Vec3 level = flattened(direction);
  return {zm_dir_vector_angle(kAxisZ, level),
          toFloat(std::atan2(direction.z, length(level)) * kDegreesPerRadian)};
}

// Stored angles are used only as a pair. If one is absent, its default of -999 falls below the
// limit and both are derived from the direction, so a stored azimuth of 30 without an elevation is
// dropped.
Bearing bearingOf(const Attributes& record, Vec3 direction) {
  constexpr float kMissing = -999, kLeastStored = -998;
  const Bearing stored = {record.zm_att_f32(kAzimuth, kMissing), record.zm_att_f32(kElevation, kMissing)};
  return stored.azimuth < kLeastStored || stored.elevation < kLeastStored ? zm_pv_direction_angles(direction)
                                                                          : stored;
}

}  // namespace

std::unique_ptr<zm_object> createPositionVector() { return std::make_unique<PositionVector>(); }

Vec3 PositionVector::anchor() const {
  return base != nullptr ? zm_object_get_handle_point(*base, baseHandle).value_or(kOrigin) : kOrigin;
}

// bind prepares only the formulas allowed here, so evaluate must not calculate one that this
// denies for the mode.
bool PositionVector::uses(Formula which) const {
  switch (which) {
    case kOffsetY:
    case kOffsetZ: return !isArray();
    case kCount: return mode == kCopies || mode == kRotation || isArray();
    case kAngle: return mode == kRotation || mode == kSectorArray;
    case kSector: return mode == kSectorArray;
    default: return true;
  }
}

void PositionVector::read(const Attributes& record) {
  zm_object_read_common(*this, record, Colored::kNo);
  mode = record.zm_att_u16(kMode);
  baseId = record.zm_att_i32(kBase);
  baseHandle = record.zm_att_i16(kBaseHandle);
  // These modes work on the base alone, so targetId stays 0 and the record supplies a direction
  // instead.
  if (isPlainCopy() || mode == kLinearArray) {
    axis = record.zm_att_point(kCopyDirection);
  } else {
    targetId = record.zm_att_i32(kTarget);
    targetHandle = record.zm_att_i16(kTargetHandle);
  }
  withAttached = mode >= kCopy && mode <= kLinearArray && record.zm_att_u16(kWithAttached) != 0;
  // A rotation has a target as well as an axis, so it comes through the branch above and then
  // replaces the default Z axis.
  if (mode == kRotation) axis = record.zm_att_vector(kDirectionAttribute);
  if (mode == kLinearArray) {
    // evaluate leaves these two angles alone, because uses denies kAngle and kSector to a linear
    // array.
    const Bearing bearing = bearingOf(record, axis);
    angle = bearing.azimuth;
    secondAngle = bearing.elevation;
  }
  for (size_t i = 0; i < formula.size(); ++i) formula[i] = record.zm_att_formula(kFormulaAttributes[i]);
}

bool PositionVector::link_refs(const zmodel_datatype& model) {
  // Linked before the return expression so that a base that fails to link does not keep the target
  // from being linked.
  const bool hasBase = linkOptional(base, baseId, model);
  return linkOptional(target, targetId, model) && hasBase;
}

// A sector array takes its axis and offset from the placement it copies, so link_refs has to come
// first. Starting from the defined pose also undoes what transform did to them.
void PositionVector::reset() {
  const auto* placement = as<SubmodelPlacement>(base);
  if (mode != kSectorArray || placement == nullptr) return;
  axis = placement->definedPose.axis;
  offset = placement->definedPose.reference();
}

bool PositionVector::bind(const zm_varset& params) {
  bool allBound = true;
  for (int which = 0; which < kFormulaCount; ++which) {
    // The &= keeps binding after a failure, so one bad formula does not leave the later ones
    // unbound.
    if (uses(static_cast<Formula>(which))) allBound &= zm_fnc_bind(formula[which], params);
  }
  return allBound;
}

bool PositionVector::evaluate(const zmodel_datatype& model) {
  bool succeeded = true;
  const auto valueOf = [&](Formula which) {
    const Calculation result = zm_fnc_calc(formula[which], model.params);
    // A count must yield a number, while any other formula passes unless its calculation failed.
    succeeded &= which == kCount ? result.hasNumber() : !result.failed();
    return result.value;
  };

  // The stored axis gives only the direction: with an axis of (0, 0, 2) and a kOffsetX of 300 the
  // offset is (0, 0, 300).
  if (mode == kLinearArray) offset = withLength(normalized(axis), valueOf(kOffsetX));
  if (!isArray()) offset = {valueOf(kOffsetX), valueOf(kOffsetY), valueOf(kOffsetZ)};

  count = isPlainCopy() ? 1 : 0;
  // A result of 3.95 becomes 4.05 and is floored to 4, while 3.85 gives 3. For an array the 4 then
  // drops to 3 copies beside the original.
  if (uses(kCount)) count = truncateTo<int16_t>(std::floor(valueOf(kCount) + kCountSlack));
  // An array's formula counts the original too.
  if (isArray() && count > 0) --count;

  if (uses(kAngle)) angle = toFloat(valueOf(kAngle));
  if (uses(kSector)) secondAngle = toFloat(valueOf(kSector));
  // Copies turned by so little would practically coincide with the original. The test needs the
  // angle calculated above.
  if (mode == kRotation && std::abs(angle) < kNoRotationDegrees) count = 0;
  return succeeded;
}

// Only an array's offset follows the system. A linear array's axis is left as it was, and evaluate
// derives the offset from it again, so this has to come after evaluate.
void PositionVector::transform(const SystemChange& change) {
  if (isArray()) offset = change.vector(offset);
  if (mode == kSectorArray) axis = change.vector(axis);
}

VectorIndex::VectorIndex(const zmodel_datatype& model) {
  for (const auto& element : model.objects) {
    auto* vector = as<PositionVector>(element.get());
    if (vector == nullptr) continue;
    all_.push_back(vector);
    if (vector->base != nullptr) byElement_[vector->base].push_back(vector);
    // A vector whose base and target are the same element is listed once for it.
    if (vector->target != nullptr && vector->target != vector->base)
      byElement_[vector->target].push_back(vector);
  }
}

// The span looks into the index's own lists and is valid only as long as the index. An element
// that no vector refers to gets an empty one.
std::span<PositionVector* const> VectorIndex::of(const zm_object& element) const {
  const auto found = byElement_.find(&element);
  return found != byElement_.end() ? std::span<PositionVector* const>(found->second)
                                   : std::span<PositionVector* const>();
}

}  // namespace tervane::model
