#pragma once

#include "model/core/kinds/placement/coord_system.h"

namespace tervane::model {

struct Plane {
  Vec3 point, normal;
};

/// A plane at an offset from its host, which is the world, a coordinate system or another such plane.
/// Handle points of other elements are put on it.
class CoordPlane : public zm_object {
 public:
  static constexpr ElementKind kKind = otCoordPlane;

  struct Reference {
    int32_t id;
    int16_t handle;  ///< negative for the whole element
    zm_object* element = nullptr;
  };

  int32_t hostId = 0;  ///< 0 for the world
  zm_object* host = nullptr;
  Vec3 point;
  std::vector<Reference> references;
  AxisCode axisCode = 0;
  float definedOffset = 0, offset = 0;
  ShortText<8> offsetText;  ///< a parameter, possibly after a '-'

  /// Empty if the chain of hosts loops or meets another kind of element.
  std::optional<Plane> zm_dsgplane_get_plane(bool rotated) const;
  /// The id of the coordinate system at the end of that chain, or 0 for the world; empty likewise.
  std::optional<int32_t> zm_dsgplane_find_host_cs() const;
  bool zm_dsgplane_is_hosted_on(int32_t elementId) const;
  /// The host's id, then those of the references.
  std::vector<int32_t> zm_dsgplane_collect_refs() const;

  void read(const Attributes& record) override;
  bool link_refs(const zmodel_datatype& model) override;
  bool evaluate(const zmodel_datatype& model) override;
  std::vector<Vec3> handle_points() const override { return {point}; }

 private:
  struct Root {
    const CoordSystem* system;  ///< null for the world
    double offset;
  };

  std::optional<Root> root() const;
};

}  // namespace tervane::model
