#pragma once

#include "model/core/elements/element.h"

namespace tervane::model {

/// Places a target element relative to a handle point of a base element, or multiplies one of the two.
class PositionVector : public zm_object {
 public:
  static constexpr ElementKind kKind = otPositionVector;

  /// Any higher mode places, like kPlace.
  enum Mode : uint16_t {
    kPlace = 0,         ///< moves the whole target
    kPlacePoint = 1,    ///< moves one of the target's handle points
    kCopy = 2,          ///< the base once more, moved by the offset
    kCopies = 3,        ///< the base `count` times more, each an offset further
    kMirroredCopy = 4,  ///< the base mirrored across the offset, then moved by it
    kRotation = 5,      ///< places the target and adds `count` copies, each `angle` further about the axis
    kLinearArray = 6,   ///< `count` copies of the base, spread over the offset
    kSectorArray = 7,   ///< `count` copies of a sub-model placement, spread over a sector about its axis
  };

  /// A linear array takes its length from kOffsetX.
  enum Formula { kOffsetX, kOffsetY, kOffsetZ, kCount, kAngle, kSector, kFormulaCount };

  uint16_t mode = kPlace;
  int32_t baseId = 0, targetId = 0;
  int16_t baseHandle = 0, targetHandle = 0;
  zm_object* base = nullptr;
  zm_object* target = nullptr;
  bool withAttached = false;  ///< whether copies include the elements placed on the original

  /// Degrees: the step of a rotation; the start and extent of a sector; a linear array's azimuth and
  /// elevation.
  float angle = 0, secondAngle = 0;
  Vec3 axis = kAxisZ;
  Vec3 offset;
  int16_t count = 0;
  std::array<zm_fnc, kFormulaCount> formula;

  bool isArray() const { return mode == kLinearArray || mode == kSectorArray; }
  bool isPlainCopy() const { return mode == kCopy || mode == kCopies || mode == kMirroredCopy; }
  bool places() const { return !isArray() && !isPlainCopy(); }

  /// The base's handle point, or the origin.
  Vec3 anchor() const;

  void read(const Attributes& record) override;
  bool link_refs(const zmodel_datatype& model) override;
  void reset() override;
  bool bind(const zm_varset& params) override;
  bool evaluate(const zmodel_datatype& model) override;
  void transform(const SystemChange& change) override;

 private:
  bool uses(Formula which) const;
};

/// A model's position vectors by the elements they refer to, each list in the model's order.
class VectorIndex {
 public:
  explicit VectorIndex(const zmodel_datatype& model);

  std::span<PositionVector* const> all() const { return all_; }
  /// Those whose base or target the element is.
  std::span<PositionVector* const> of(const zm_object& element) const;

 private:
  std::vector<PositionVector*> all_;
  std::unordered_map<const zm_object*, std::vector<PositionVector*>> byElement_;
};

}  // namespace tervane::model
