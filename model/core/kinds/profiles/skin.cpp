// The skin: one surface lofted through curves that are elements of their own.

#include "tervane/geometry/solids/skin.h"

#include "model/core/elements/element_kinds.h"

namespace tervane::model {
namespace {

enum : AttributeId { kPointsPerSection = 1122, kSections = 1203 };

constexpr int32_t kFirstVersionWithKernelFlags = 2003110;

// Older files had one flag, which switched off the silhouettes of both sections and seams.
uint16_t fromOldFlags(uint16_t flags) {
  constexpr uint16_t kNoSilhouettes = 0x10;
  // The self-hiding bit is set for an old skin whatever its stored flags say.
  flags |= GM_SKIN_SELF_HIDING;
  if (flags & kNoSilhouettes) return flags & ~GM_SKIN_SECTION_SILHOUETTES;
  return flags | GM_SKIN_SECTION_SILHOUETTES | GM_SKIN_SEAM_SILHOUETTES;
}

// Accepts null, so the result of a lookup can be passed in unchecked.
bool canBeSection(const zm_object* element) {
  constexpr ElementKind kCurves[] = {otArc, otPolyline, otEllipse, otProfile, otArc3p};
  return element != nullptr && std::count(std::begin(kCurves), std::end(kCurves), element->kind) > 0;
}

// Reading stores only the ids of the sections, and link_refs turns them into pointers that this
// class does not own. Until it has run, the section list is empty, so there are no handle points,
// nothing moves and no picture is built.
class SkinElement : public zm_object {
 public:
  void read(const Attributes& record) override {
    zm_object_read_common(*this, record, Colored::kYes);
    flags_ = record.zm_att_u16(kFlagsAttribute);
    if (record.fileVersion() < kFirstVersionWithKernelFlags) flags_ = fromOldFlags(flags_);
    pointsPerSection_ = record.zm_att_i16(kPointsPerSection);
    sectionIds_ = record.items<int32_t>(kSections);
    existence_ = record.zm_att_formula(kConditionAttribute);
  }

  bool link_refs(const zmodel_datatype& model) override {
    // Clearing first lets the links be made again. Sections that are missing or of the wrong kind
    // are left out, the rest keep their order, and the differing counts report the failure.
    sections_.clear();
    for (const int32_t sectionId : sectionIds_) {
      zm_object* section = zm_model_find_object(model, sectionId);
      if (canBeSection(section)) sections_.push_back(section);
    }
    return sections_.size() == sectionIds_.size();
  }

  bool evaluate(const zmodel_datatype& model) override {
    hidden = zm_object_hidden(*this, existence_, model);
    return true;
  }

  std::vector<Vec3> handle_points() const override {
    // The two ends of the first section and the two ends of the last. With a single section the
    // same pair appears twice.
    if (sections_.empty()) return {};
    const auto first = sections_.front()->zm_section_end_points();
    const auto last = sections_.back()->zm_section_end_points();
    return {first[0], first[1], last[0], last[1]};
  }

  void move(Vec3 by) override {
    // A section may be listed twice, as in a skin that returns to its start.
    std::vector<zm_object*> distinct = sections_;
    // Works on a copy, because sorting by address destroys the order of the loft. Without it,
    // sections A, B, A moved by 10 would shift A by 20. std::less is used because it orders
    // unrelated pointers reliably, which a plain < does not promise.
    std::sort(distinct.begin(), distinct.end(), std::less());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (zm_object* section : distinct) section->move(by);
  }

  // The header lays claim to the curves after it, so with one missing it would take another element's.
  void build_picture(NodeWriter& out, zmodel_datatype& model) override {
    // The number of sections is handed to the header as a 16-bit value, so a larger count could
    // not be stated.
    if (sections_.empty() || sections_.size() > INT16_MAX) return;
    // The sections are drawn into a model of their own first. Only when each has added at least
    // one node do the colour, the header and the curves go to `out`, so a skin given up halfway
    // writes nothing there.
    OwnedModel curves;
    NodeWriter curveWriter(&curves);
    for (zm_object* section : sections_) {
      const int32_t before = curves.count;
      section->build_picture(curveWriter, model);
      if (curves.count <= before) return;
    }
    zm_object_set_surface_color(*this, out, model);
    gm_skin(out.model(), static_cast<int16_t>(sections_.size()), pointsPerSection_,
            static_cast<int16_t>(line_type), zm_flags_geometry_bits(flags_) | GM_SKIN_TRIANGLES);
    out.add(nodesOf(curves));
  }

  uint16_t filter_flags() const override { return zm_flags_filter_bits(flags_); }

  void mark_profiles(uint8_t use) override {
    // The use is set on the linked elements themselves, so other holders of the same curve see it
    // too.
    for (zm_object* section : sections_) section->profile_use = use;
  }

 protected:
  std::span<zm_fnc> formulas() override { return {&existence_, 1}; }

 private:
  uint16_t flags_ = 0;
  int16_t pointsPerSection_ = 0;
  std::vector<int32_t> sectionIds_;
  std::vector<zm_object*> sections_;
  zm_fnc existence_;
};

}  // namespace

std::unique_ptr<zm_object> createSkin() { return std::make_unique<SkinElement>(); }

}  // namespace tervane::model
