/*
 * Draws a sub-model's stored picture at a pose, with a scale factor for each axis. read fills the
 * defined values, reset copies them into the working ones, and evaluate overwrites those with
 * formula results, which build_picture applies to a copy of the picture. reset therefore has to
 * run before evaluate.
 */
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/pose.h"
#include "tervane/geometry/model_transforms.h"
#include "tervane/geometry/representations.h"

namespace tervane::model {
namespace {

// Places the stored picture of a sub-model, scaled, in the element's own line type.
class SubmodelReference : public zm_object {
 public:
  void read(const Attributes& record) override {
    default_line_type = record.zm_att_u16(kLinetypeAttribute, 1);
    definedPose_ = poseOf(record);
    flags_ = record.zm_att_u16(kFlagsAttribute);
    submodelId_ = record.zm_att_i32(kSubmodel);
    for (size_t i = 0; i < definedScale_.size(); ++i)
      definedScale_[i] = record.zm_att_f32(kScaleAttributes[i], kUnstatedScale);
    for (size_t i = 0; i < formulas_.size(); ++i) formulas_[i] = record.zm_att_formula(kFormulaAttributes[i]);
  }

  // move, transform and evaluate change the working pose and scale in place. Without this fresh
  // start, moves would add up from one regeneration to the next.
  void reset() override {
    pose_ = definedPose_;
    scale_ = definedScale_;
  }

  bool evaluate(const zmodel_datatype& model) override {
    // Both results are computed before they are combined, so a failing scale does not keep the
    // angle from being calculated. The line type has no say in the result.
    const bool scaled = zm_object_eval_formulas(formulas_, scale_, model.params);
    const bool turned = calculateInto(pose_.angle, formulas_[kAngle], model.params);
    zm_object_eval_line_type(*this, formulas_[kLinetype], model.params);
    // The negated comparison also catches NaN, which a plain "less than" would let through. A
    // factor of 0 or -1 hides the element too.
    hidden = zm_object_hidden(*this, formulas_[kExistence], model) ||
             std::any_of(scale_.begin(), scale_.end(), [](float factor) { return !(factor >= kLeastScale); });
    return scaled && turned;
  }

  std::vector<Vec3> handle_points() const override { return {pose_.point}; }
  void move(Vec3 by) override { pose_.point += by; }
  void transform(const SystemChange& change) override { pose_.transform(change); }
  uint16_t filter_flags() const override { return zm_flags_filter_bits(flags_); }

  void build_picture(NodeWriter& out, zmodel_datatype& model) override {
    const zm_submodel* submodel = zm_submodel_find(model, submodelId_);
    if (submodel == nullptr) return;
    // The stored picture belongs to the model and may be drawn by several references, so scaling
    // and line type are applied to a copy.
    OwnedModel picture;
    gm_model_append_model(&picture, &submodel->picture);
    // Scaling comes before the placement, so the factors act along the picture's own axes and not
    // those of the host.
    gm_model_scale(&picture, scale_[0], scale_[1], scale_[2]);
    // With a line type outside this range the picture keeps its own.
    if (line_type >= 1 && line_type <= kPenCount)
      gm_model_change_linetype(&picture, 0, static_cast<int16_t>(line_type));
    transformToWorld(picture, pose_.frame());
    out.add(nodesOf(picture));
  }

 private:
  // These index both formulas_ and kFormulaAttributes, so a new entry needs its attribute at the
  // same position. kFormulaCount gives the array sizes and has to stay last.
  enum Formula { kScaleX, kScaleY, kScaleZ, kAngle, kExistence, kLinetype, kFormulaCount };

  static constexpr AttributeId kSubmodel = 1201;
  static constexpr AttributeId kScaleAttributes[] = {1301, 1302, 1303};
  static constexpr AttributeId kFormulaAttributes[kFormulaCount] = {
      1511, 1512, 1513, kAngleFormulaAttribute, kConditionAttribute, kLinetypeFormulaAttribute};
  static constexpr float kUnstatedScale = 100;
  static constexpr double kLeastScale = 0.0001;

  std::span<zm_fnc> formulas() override { return formulas_; }

  Pose definedPose_, pose_;
  Floats3 definedScale_{}, scale_{};
  uint16_t flags_ = 0;
  int32_t submodelId_ = 0;
  std::array<zm_fnc, kFormulaCount> formulas_;
};

}  // namespace

std::unique_ptr<zm_object> createSubmodelRef() { return std::make_unique<SubmodelReference>(); }

}  // namespace tervane::model
