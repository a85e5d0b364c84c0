#pragma once

#include "model/core/kinds/profiles/profile.h"

namespace tervane::model {

/// A body made from profiles. Its geometry comes from the generators in model/core/solids.
class Solid : public zm_object {
 public:
  static constexpr ElementKind kKind = otSolid;

  /// Any other type builds nothing.
  enum Type : int16_t { kExtrusion = 0, kBlend = 1, kRevolve = 2, kSweep = 3, kSweptBlend = 4 };
  enum Flag : uint16_t {
    kTopFace = 0x01,     ///< closes the last section
    kBottomFace = 0x02,  ///< closes the first
    kLastOutlineUndrawn = 0x04,
    kFirstOutlineUndrawn = 0x08,
    kNeverPresent = 0x10,
    kAgainstNormal = 0x20,  ///< the direction of an extrusion
    kNotHollow = 0x40,      ///< its round ducts hide as bodies, not as tubes
  };
  /// Where an extrusion ends.
  enum EndMode : int16_t { kAtHeight = 0, kOnPlane = 1, kOnRoundSolid = 2 };

  struct ProfileLink {
    int32_t id;
    Profile* element = nullptr;
  };

  struct CircularProfile {
    Vec3 center;
    Vec3 direction;  ///< of the extrusion, as long as the profile's stored normal
    double radius;
    int32_t profileId;
  };

  struct SweepLocation {
    Vec3 point;          ///< where the line of the path's first segment meets the profile's plane
    Vec3 profileNormal;  ///< along that segment
    Vec3 pathNormal;     ///< made perpendicular to it
  };

  int16_t type = kExtrusion;
  uint16_t flags = 0;
  int16_t topMaterial = 0, bottomMaterial = 0;  ///< below 1 the solid's own
  EndMode endMode = kAtHeight;
  float definedValue = 0, value = 0;  ///< the height of an extrusion, or the degrees of a revolve
  Tag valueVariable, existenceVariable;
  std::vector<ProfileLink> profiles;  ///< those after an extrusion's first are its holes
  int32_t referenceId = 0;            ///< the axis, the path, or what an extrusion ends on; 0 for none
  zm_object* reference = nullptr;     ///< of any kind

  bool has(Flag flag) const { return (flags & flag) != 0; }
  /// Null if there is none.
  const Profile* firstProfile() const { return profiles.empty() ? nullptr : profiles[0].element; }
  /// The normal of `profile` as it is stored, reversed if the solid runs against it.
  Vec3 directionFrom(const Profile& profile) const {
    return has(kAgainstNormal) ? -profile.normal : profile.normal;
  }

  /// Empty unless the solid is the extrusion of a circle.
  std::optional<CircularProfile> zm_solid_circular_profile() const;
  /// The reference's id, even if that is 0, then those of the profiles.
  std::vector<int32_t> zm_solid_collect_refs() const;
  /// Empty without a profile and a path, or if the path sets out along the profile's plane.
  std::optional<SweepLocation> zm_solid_sweep_profile_location() const;

  void read(const Attributes& record) override;
  bool link_refs(const zmodel_datatype& model) override;
  void reset() override { value = definedValue; }
  bool evaluate(const zmodel_datatype& model) override;
  std::vector<Vec3> handle_points() const override;
  void build_picture(NodeWriter& out, zmodel_datatype& model) override;
  void mark_profiles(uint8_t use) override;
  Tag condition_name(uint16_t detailMode) const override {
    return detailMode == kDetailLod ? tag : existenceVariable;
  }
  bool lod_test(uint16_t level) const override { return level == kNoLevel || (level & lod_levels); }
  bool platform_test(uint16_t platform) const override {
    return platform == kNoPlatform || (platform & platforms);
  }

 private:
  /// Whether the reference is an axis or a path.
  bool followsReference() const { return type == kRevolve || type == kSweep || type == kSweptBlend; }
};

}  // namespace tervane::model
