#pragma once

#include "model/core/elements/element.h"

namespace tervane::model {

/// 0 is X, 1 is Y and any other code Z.
using AxisCode = uint16_t;

constexpr Vec3 axisOf(const Frame& frame, AxisCode code) {
  return code == 0 ? frame.x : code == 1 ? frame.y : frame.z;
}

/// A frame that carries other elements. They are placed in the unrotated system and then turned with it.
class CoordSystem : public zm_object {
 public:
  static constexpr ElementKind kKind = otCoordSystem;

  Vec3 origin, definedOrigin;
  Vec3 xAxis, yAxis;
  float size = 0;
  std::array<Tag, 3> angleTexts;  ///< about X, Y and Z: a number or a parameter, either after a '-'
  std::array<float, 3> angles{};  ///< their current values in degrees

  Frame zm_cs_object_get_base_cs() const { return Frame::fromXy(origin, xAxis, yAxis); }
  /// Turned about its own X, then Y, then Z axis.
  Frame zm_cs_object_get_cs() const;
  bool isRotated() const;

  void read(const Attributes& record) override;
  void reset() override { origin = definedOrigin; }
  bool evaluate(const zmodel_datatype& model) override;
  std::vector<Vec3> handle_points() const override { return {origin}; }
  void move(Vec3 by) override { origin += by; }
};

}  // namespace tervane::model
