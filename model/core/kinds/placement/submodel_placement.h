#pragma once

#include "model/core/elements/element.h"
#include "model/core/elements/pose.h"

namespace tervane::model {

/// Places a whole nested model, which takes parameter values and materials from its host.
class SubmodelPlacement : public zm_object {
 public:
  static constexpr ElementKind kKind = otSubmodelPlacement;

  struct Assignment {
    Tag name;    ///< of a parameter of the nested model
    Name value;  ///< a number, or the name of one of the host's parameters
  };

  struct MaterialMapping {
    int16_t nestedId, hostId;
  };

  Pose definedPose, pose;  ///< of the nested model's origin, Z axis and X axis
  int32_t submodelId = 0;
  std::vector<Assignment> assignments;
  std::vector<MaterialMapping> mappings;
  Tag conditionName;
  Tag angleText;  ///< a number or a parameter, either after a '-'

  /// Gives the nested model its parameters' defaults, then the values assigned here.
  void zm_submodel_assign_params(zmodel_datatype& nested, const zmodel_datatype& host) const;
  /// Gives the nested model's materials their stored finish, then that of the host's they are mapped to.
  void zm_submodel_map_materials(zmodel_datatype& nested, const zmodel_datatype& host) const;

  void read(const Attributes& record) override;
  void reset() override { pose = definedPose; }
  bool evaluate(const zmodel_datatype& model) override;
  std::vector<Vec3> handle_points() const override { return {pose.point}; }
  void move(Vec3 by) override { pose.point += by; }
  void transform(const SystemChange& change) override { pose.transform(change); }
  void build_picture(NodeWriter& out, zmodel_datatype& model) override;
  Tag condition_name(uint16_t detailMode) const override {
    return detailMode == kDetailLod ? tag : conditionName;
  }
  bool lod_test(uint16_t) const override { return true; }
  bool platform_test(uint16_t platform) const override { return (platform & platforms) != 0; }
};

}  // namespace tervane::model
