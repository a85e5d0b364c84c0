#pragma once

#include "model/core/kinds/profiles/solid.h"

namespace tervane::model {

/// How the edges of a solid, or of one piece of it, are drawn.
struct EdgeStyle {
  Linetype linetype;
  bool firstUndrawn = false, lastUndrawn = false;  ///< the outlines of its first and last section

  Linetype drawnIf(bool drawn) const { return drawn ? linetype : Linetype{GM_LINETYPE_UNDRAWN}; }
  Linetype first() const { return drawnIf(!firstUndrawn); }
  Linetype last() const { return drawnIf(!lastUndrawn); }
  EdgeStyle withoutOutlines() const { return {linetype, true, true}; }
};

/// `flags` if the condition holds, else none.
constexpr uint16_t flagsIf(bool condition, unsigned flags) {
  return condition ? static_cast<uint16_t>(flags) : 0;
}

/// What a generator works from, and the geometry that it has written so far.
class SolidBuild {
 public:
  SolidBuild(const zmodel_datatype& model, const Solid& element) : solid(element), model_(model) {}
  SolidBuild(const SolidBuild&) = delete;

  const Solid& solid;

  NodeWriter& out() { return out_; }
  Nodes nodes() const { return nodesOf(nodes_); }

  double tolerance() const { return model_.header.tolerance; }
  int zm_solid_segment_count() const;
  double zm_solid_angle_step() const { return kTwoPi / zm_solid_segment_count(); }
  EdgeStyle edgeStyle() const {
    return {solid.line_type, solid.has(Solid::kFirstOutlineUndrawn), solid.has(Solid::kLastOutlineUndrawn)};
  }

  /// Switches to a material, or below 1 to the solid's own surface, unless that is in use already.
  void zm_solid_set_material(int32_t id);
  void useOwnSurface() { zm_solid_set_material(0); }

  /// Appends a face in its material, if it could be made.
  void addFace(const std::optional<OwnedModel>& face, int16_t material);
  void addDisc(Vec3 center, Vec3 normal, double radius, int16_t material);
  /// The discs that the solid's flags ask for at the two ends of a tube.
  void addEndDiscs(Vec3 start, Vec3 startNormal, Vec3 end, Vec3 endNormal, double radius);

  /// The header for the curves that follow; false for more of them than a skin can have.
  bool addSkinHeader(size_t sections, uint16_t flags);

 private:
  static constexpr int32_t kNoMaterialYet = -1;

  const zmodel_datatype& model_;
  OwnedModel nodes_;
  NodeWriter out_{&nodes_};
  int32_t material_ = kNoMaterialYet;
};

}  // namespace tervane::model
