#pragma once

#include <initializer_list>

#include "model/core/elements/element.h"
#include "model/core/elements/pose.h"

namespace tervane::model {

/// Sizes below this make an element absent.
inline constexpr double kLeastSize = 0.0001;
/// And so do opening angles below this many degrees.
inline constexpr double kLeastOpening = 0.9;

/// Where a size stands in a record: its defined value, what that is if absent, and its formula.
struct SizeField {
  AttributeId attribute;
  float absent;
  AttributeId formula;
};

/// The pattern of the fittings, faces and round curves: a pose and a few sizes, each with an optional
/// formula.
class SizedElement : public zm_object {
 public:
  void read(const Attributes& record) override;
  void reset() override;
  bool evaluate(const zmodel_datatype& model) override;
  void move(Vec3 by) override { pose_.point += by; }
  void transform(const SystemChange& change) override { pose_.transform(change); }
  void build_picture(NodeWriter& out, zmodel_datatype& model) override;
  uint16_t filter_flags() const override { return zm_flags_filter_bits(flags_); }

 protected:
  /// A surface has a colour or material; a curve has a formula for its line type instead.
  enum Look { kSurface, kCurve };

  /// `fields` must be static.
  explicit SizedElement(std::span<const SizeField> fields, Look look = kSurface)
      : fields_(fields), look_(look) {}

  /// Brings the calculated sizes into their bounds; false if they make no sense.
  virtual bool settleSizes() = 0;
  virtual void addShape(gm_model* picture) const = 0;
  /// Whether a size follows its formula.
  virtual bool isCalculated(size_t /*size*/) const { return true; }

  double size(size_t which) const { return sizes_[which]; }
  bool areSizes(std::initializer_list<size_t> which) const;

  /// The element's own axes: u along the reference direction, v across it, n along the direction.
  Vec3 point() const { return pose_.point; }
  Vec3 u() const { return pose_.reference(); }
  Vec3 v() const { return unitCross(n(), u()); }
  Vec3 n() const { return normalized(pose_.axis); }

  uint16_t geometryFlags() const { return zm_flags_geometry_bits(flags_); }
  /// The line type of an edge that a bit of the flags word can switch off.
  Linetype unlessFlag(uint16_t bit) const;

  static constexpr size_t kMostSizes = 6;

  Pose definedPose_, pose_;
  uint16_t flags_ = 0;
  std::array<float, kMostSizes> definedSizes_{}, sizes_{};

 private:
  enum Formula { kAngle = kMostSizes, kExistence, kLinetype, kFormulaCount };

  std::span<zm_fnc> formulas() override { return formulas_; }

  std::span<const SizeField> fields_;
  Look look_;
  std::array<zm_fnc, kFormulaCount> formulas_;
};

/// Adds the two ends of each diameter: center - radius, center + radius.
void addDiameters(std::vector<Vec3>& points, Vec3 center, std::initializer_list<Vec3> radii);

struct ArcPoints {
  Vec3 start, middle, end;
};

/// Of the arc about the pose's point that starts in its reference direction.
ArcPoints zm_arc_points_at_angle(const Pose& pose, double radius, double degrees);

}  // namespace tervane::model
