#pragma once

#include "model/core/elements/element.h"

namespace tervane::model {

/// A planar outline that skins and solids are made from: a curve through its points, or a circle, rectangle
/// or regular polygon about its first point.
class Profile : public zm_object {
 public:
  static constexpr ElementKind kKind = otProfile;

  /// Any type below is a curve too, and any above a polygon with that many corners.
  enum Type : int16_t { kCurve = 0, kCircle = 1, kRectangle = 2 };
  enum Option : uint16_t { kValueIsDiameter = 0x1, kAlwaysHidden = 0x4 };
  /// What a curve does at a point. Any other type is a sharp corner.
  enum PointType : uint8_t { kRoundedCorner = 0, kArcToNext = 1 };

  /// The value is the radius of a corner, or the height of an arc, which is positive to the right of its
  /// chord. The first point of a circle or polygon holds the radius, and the first two of a rectangle its
  /// width and height.
  struct Point {
    Vec3 position;
    uint8_t type = kRoundedCorner;
    float value = 0;
  };

  struct DefinedPoint : Point {
    uint16_t sideMaterial = 0;
    Tag variable;  ///< the parameter that gives the value
  };

  int16_t type = kCurve;
  uint16_t flags = 0;  ///< the curve flags of the geometry kernel
  uint16_t options = 0;
  float width = 0;  ///< of an open profile, in a family description
  Tag existenceVariable, linetypeVariable;

  Vec3 definedNormal = kAxisZ, normal = kAxisZ;  ///< as stored: of any length
  float definedAngle = 0, angle = 0;             ///< in degrees about the normal
  std::vector<DefinedPoint> definedPoints;
  std::vector<Point> points;

  bool isCurve() const { return type <= kCurve; }
  bool isClosed() const;
  /// Of a circle or polygon, which must have a point.
  float radius() const;
  /// Where a circle or polygon starts, and the direction of a rectangle's width.
  Vec3 xDirection() const;

  Vec3 zm_profile_get_normal() const { return normal; }
  bool zm_profile_has_arcs() const;
  /// An index without a defined point is ignored.
  void zm_profile_set_point_var(int index, std::string_view name);

  void read(const Attributes& record) override;
  void reset() override;
  bool evaluate(const zmodel_datatype& model) override;
  std::vector<Vec3> handle_points() const override;
  void move(Vec3 by) override;
  void transform(const SystemChange& change) override;
  void set_handle_point(int index, Vec3 point) override;
  void project_handle_point(int index, Vec3 planePoint, Vec3 planeNormal) override;
  void build_picture(NodeWriter& out, zmodel_datatype& model) override;
  Tag condition_name(uint16_t) const override { return existenceVariable; }
  std::array<Vec3, 2> zm_section_end_points() const override;

 private:
  void assignVariables(std::string_view assignments);
  /// The points whose position counts: only the centre, unless the profile is a curve.
  std::span<Point> placedPoints();
};

}  // namespace tervane::model
