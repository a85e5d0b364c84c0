/*
 * Multiplies an element's picture by appending transformed copies of its original nodes. A
 * vector's mode selects shifted or mirrored copies, turns about an axis, or a sector array round a
 * submodel placement. Each copy is made afresh from the original and transformed alone, so
 * rounding does not build up from one to the next. The original has to live outside the picture,
 * which grows while it is being read.
 */
#include "model/core/update/copies.h"

#include "model/core/kinds/placement/submodel_placement.h"

namespace tervane::model {
namespace {

using enum PositionVector::Mode;

constexpr int kMostArrayCopies = 199;
constexpr int kFewestSectorCopies = 2;
constexpr double kLeastDegrees = 0.1;
constexpr double kLatestSectorStart = 359.9;
// In radians, unlike the bounds above, since it is compared with the converted angle.
constexpr double kNoSectorStart = 0.0008726646259971639;

struct Hinge {
  Vec3 point, unit;

  // Counter-clockwise, seen from the tip of the axis.
  SystemChange turn(double radians) const {
    // Keeps the part of v along the axis and turns the rest, which holds only if `unit` has length
    // 1.
    const auto turned = [&](Vec3 v) {
      const Vec3 along = dot(v, unit) * unit;
      return along + (v - along) * std::cos(radians) + cross(unit, v) * std::sin(radians);
    };
    // The shift keeps the hinge point fixed. For a quarter turn about Z through (1, 0, 0), that
    // point turns to (0, 1, 0), so the shift is (1, -1, 0).
    return {{point - turned(point), turned(kAxisX), turned(kAxisY), turned(kAxisZ)}};
  }
};

void addMovedCopies(const PositionVector& vector, Nodes original, NodeWriter& out) {
  if (vector.mode == kLinearArray && (vector.count < 1 || vector.count > kMostArrayCopies)) return;
  // An array's offset spans all its copies, while in other modes it is a single step. Offset 12
  // with count 4 gives copies at 3, 6, 9 and 12.
  const Vec3 step = vector.mode == kLinearArray ? vector.offset / vector.count : vector.offset;
  for (int i = 1; i <= vector.count && !out.failed(); ++i) {
    const int32_t start = out.count();
    out.add(original);
    if (vector.mode == kMirroredCopy)
      mirrorNodes(out.since(start), vector.anchor(), normalized(vector.offset));
    moveNodes(out.since(start), step * i);
  }
}

void addTurnedCopies(const Hinge& hinge, double step, int count, Nodes original, NodeWriter& out) {
  // The one check on a kRotation vector's axis, which addCopies() passes on untested.
  if (isNull(hinge.unit)) return;
  for (int i = 1; i <= count && !out.failed(); ++i) {
    const int32_t start = out.count();
    out.add(original);
    transformNodes(out.since(start), hinge.turn(i * step));
  }
}

// The bounds are compared in the single precision that the angles have.
bool isWithin(float degrees, double least, double most) {
  // A NaN fails both comparisons, so such an angle makes no copies.
  return degrees >= toFloat(least) && degrees <= toFloat(most);
}

void addSectorCopies(const PositionVector& vector, Nodes original, NodeWriter& out) {
  const auto* placement = as<SubmodelPlacement>(vector.base);
  if (placement == nullptr || isNull(placement->pose.axis) ||
      !isWithin(vector.angle, 0, kLatestSectorStart) ||
      !isWithin(vector.secondAngle, kLeastDegrees, kFullTurnDegrees) || vector.count < kFewestSectorCopies ||
      vector.count > kMostArrayCopies) {
    return;
  }
  // Round a full circle the last item must not land on the first.
  const int gaps = vector.count + (vector.secondAngle >= kFullTurnDegrees ? 1 : 0);
  // With the original there are count + 1 items. Count 3 over 90 degrees gives steps of 30, and
  // over 360 degrees four gaps of 90; three gaps of 120 would put the last copy on the original.
  const Hinge hinge = {placement->pose.point, normalized(placement->pose.axis)};
  addTurnedCopies(hinge, vector.secondAngle * kOneDegree / gaps, vector.count, original, out);

  const double start = vector.angle * kOneDegree;
  // Turns everything from the first node on, not just the newest copy, so the array keeps its
  // spacing.
  if (start > kNoSectorStart) transformNodes(out.since(0), hinge.turn(start));
}

}  // namespace

const zm_object* copiedBy(const PositionVector& vector, const zm_model_header& header) {
  // A rotation multiplies its target, the other modes their base.
  if (vector.mode == kRotation) return vector.target;
  return vector.isPlainCopy() || (vector.isArray() && header.showsArrays()) ? vector.base : nullptr;
}

void addCopies(const PositionVector& vector, Nodes original, gm_model& picture) {
  NodeWriter out(&picture);
  if (vector.mode == kRotation) {
    addTurnedCopies({vector.anchor(), normalized(vector.axis)}, vector.angle * kOneDegree, vector.count,
                    original, out);
  } else if (vector.mode == kSectorArray) {
    addSectorCopies(vector, original, out);
  } else {
    addMovedCopies(vector, original, out);
  }
}

}  // namespace tervane::model
