/*
 * Writes one line of text whose words are fixed, made from a calculated number, or supplied from
 * outside under a tag. read() takes the attributes that the source calls for, reset() restores
 * pose and height, and evaluate() calculates the height and, for a number, composes wording_.
 * build_picture() shows a supplied text before wording_ and estimates the line's width from the
 * characters that are left after cutting.
 */
#include "foundation/numeric.h"
#include "foundation/text/format.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/pose.h"
#include "model/core/kinds/drawing/lettering.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kTextKind = 1127,
  kStyle = 1133,
  kAlignment = 1141,
  kDecimals = 1142,
  kFontStyle = 1205,
  kDefinedHeight = 1303,
  kHeightFormula = 1513,
  kNumberFormula = 1525,
  kWording = 1534,
  kPrefix = 1538,
  kSuffix = 1539,
};

constexpr size_t kLongestText = 200;
constexpr size_t kLongestNumberText = 195;
constexpr double kLeastHeight = 0.05;
// Serves to estimate the line width: 10 characters at height 20 make 130.
constexpr double kLetterWidthPerHeight = 0.65;

// Negative decimals mean at most that many.
WideString numberText(double value, int decimals) {
  // The sign is only a marker, and a negative precision would count as none given, hence the
  // abs(). For 2.5, both 3 and -3 first give 2.500, and -3 then shortens it to 2.5.
  WideString text = formatText(WIDE("%0.*f"), std::abs(decimals), value);
  if (decimals < 0) dropTrailingZeros(text);
  return text;
}

// A line of text: fixed, made of a number, or supplied by the host under a tag.
class Text : public zm_object {
 public:
  void read(const Attributes& record) override {
    zm_object_read_common(*this, record, Colored::kYes);
    definedPose_ = poseOf(record);
    definedPose_.axis = record.triple(kDirectionAttribute).value_or(kAxisZ);
    definedHeight_ = record.zm_att_f32(kDefinedHeight);
    flags_ = record.zm_att_u16(kFlagsAttribute);
    fontStyle_ = record.zm_att_i32(kFontStyle);
    alignment_ = record.zm_att_u16(kAlignment);
    style_ = record.zm_att_u16(kStyle);
    source_ = record.zm_att_u16(kTextKind);
    formulas_[kExistence] = record.zm_att_formula(kConditionAttribute);
    formulas_[kHeight] = record.zm_att_formula(kHeightFormula);

    // A tagged text has a wording too, which is shown as long as nothing has been supplied.
    if (source_ == kFixed || source_ == kTagged) wording_ = record.zm_att_wtext(kWording, kLongestText);
    if (source_ == kTagged) supplied_.tag = record.zm_att_text(kOldNameAttribute);
    // What follows belongs to numbers only; for the other sources these fields keep their initial
    // values.
    if (source_ != kNumber) return;
    decimals_ = record.zm_att_i16(kDecimals);
    formulas_[kValue] = record.zm_att_formula(kNumberFormula);
    prefix_ = record.zm_att_wtext(kPrefix, kLongestText);
    suffix_ = record.zm_att_wtext(kSuffix, kLongestText);
  }

  void reset() override {
    pose_ = definedPose_;
    height_ = definedHeight_;
    // A number's wording is a result of evaluate(). Clearing it keeps an old number from being
    // shown when the next calculation fails.
    if (source_ == kNumber) wording_.clear();
  }

  bool evaluate(const zmodel_datatype& model) override {
    hidden = zm_object_hidden(*this, formulas_[kExistence], model);
    const bool sized = calculateInto(height_, formulas_[kHeight], model.params);
    if (source_ != kNumber) return sized;
    float value = 0;
    // The value is calculated even if the height has failed, but either failure leaves the wording
    // as reset() left it.
    if (!calculateInto(value, formulas_[kValue], model.params) || !sized) return false;
    // Where there is too much, the prefix and then the suffix give way: a cut number would be a wrong one.
    const WideString number = numberText(value, decimals_).substr(0, kLongestNumberText);
    // The number is at most 195 long, so the subtraction cannot wrap round. With a prefix of 190,
    // a number of 10 and a suffix of 20, the prefix is cut to 185 and no suffix is left; with a
    // prefix of 150, the suffix fits whole.
    wording_ = (prefix_.substr(0, kLongestNumberText - number.size()) + number + suffix_)
                   .substr(0, kLongestNumberText);
    return true;
  }

  std::vector<Vec3> handle_points() const override { return {pose_.point}; }
  void move(Vec3 by) override { pose_.point += by; }
  void transform(const SystemChange& change) override { pose_.transform(change); }
  uint16_t filter_flags() const override { return zm_flags_filter_bits(flags_); }
  // Only a tagged text offers a place for a supplied wording; the pointer leads into this element
  // and is valid no longer than it.
  TaggedText* taggedText() override { return source_ == kTagged ? &supplied_ : nullptr; }

  void build_picture(NodeWriter& out, zmodel_datatype& model) override {
    const WideView shown =
        WideView(supplied_.text.empty() ? wording_ : supplied_.text).substr(0, kLongestText);
    // A height below 0.05, such as a formula's 0, is replaced by the defined one. A NaN fails the
    // comparison and is replaced as well.
    const double height = height_ >= kLeastHeight ? height_ : definedHeight_;
    const TextLineLayout layout = {.position = pose_.point,
                                   .along = pose_.reference(),
                                   .normal = pose_.axis,
                                   .width = shown.size() * height * kLetterWidthPerHeight,
                                   .height = height,
                                   .bold = hasFlag(style_, kBold),
                                   .italic = hasFlag(style_, kItalic),
                                   .underlined = hasFlag(style_, kUnderlined),
                                   .color = channelsOf(color),
                                   .align = alignment_};
    addLettering(out, layout, shown, fontIn(model));
  }

 private:
  enum Source : uint16_t { kFixed = 0, kNumber = 1, kTagged = 2 };
  enum Style : uint16_t { kBold = 1, kItalic = 2, kUnderlined = 4 };
  enum Formula { kExistence, kHeight, kValue, kFormulaCount };

  std::span<zm_fnc> formulas() override { return formulas_; }

  WideView fontIn(const zmodel_datatype& model) const {
    // The first row with the id decides; an id that is not in the table gives the usual font.
    for (const zm_fontstyle_row& style : model.font_styles) {
      if (style.id == fontStyle_) return style.family;
    }
    return kUsualFont;
  }

  Pose definedPose_, pose_;
  float definedHeight_ = 0, height_ = 0;
  uint16_t flags_ = 0, alignment_ = 0, style_ = 0, source_ = kFixed;
  int32_t fontStyle_ = 0;
  int16_t decimals_ = 0;
  WideString wording_, prefix_, suffix_;
  TaggedText supplied_;
  std::array<zm_fnc, kFormulaCount> formulas_;
};

}  // namespace

std::unique_ptr<zm_object> createText() { return std::make_unique<Text>(); }

}  // namespace tervane::model
