/*
 * Holds an image as an element with a position, a width and a height, and puts it into the picture
 * as a reference to a numbered picture. read() fills the defined extent, reset() copies it to the
 * current one, and evaluate() then lets the formulas change the sizes and decides on hiding.
 * Moving, handles and output use the current extent only, so the defined one stays as it was read.
 */
#include "foundation/numeric.h"
#include "geometry/core/nodes/writers/attributes.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/sized_element.h"
#include "tervane/geometry/attribute_writers.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kFit = 1133,
  kDefinedWidth = 1301,
  kDefinedHeight = 1302,
  kWidthFormula = 1511,
  kHeightFormula = 1512
};

constexpr uint16_t kKeepsProportions = 0x1;
constexpr size_t kShortestImage = 11;

// An image that lies level, whatever it is placed on, with its lower left corner at its position.
class BitmapElement : public zm_object {
 public:
  void read(const Attributes& record) override {
    zm_object_read_common(*this, record, Colored::kNo);
    flags_ = record.zm_att_u16(kFlagsAttribute);
    keepsProportions_ = hasFlag(record.zm_att_u16(kFit), kKeepsProportions);
    defined_ = {record.zm_att_vector(kPointAttribute), record.zm_att_f32(kDefinedWidth, 100),
                record.zm_att_f32(kDefinedHeight, 100)};
    formulas_ = {record.zm_att_formula(kConditionAttribute), record.zm_att_formula(kWidthFormula),
                 record.zm_att_formula(kHeightFormula)};
    // An attachment of 10 bytes or fewer is ignored and image_ keeps what it had; one of 11 is
    // taken.
    if (std::vector<uint8_t> bytes = record.attachment(); bytes.size() >= kShortestImage)
      image_.bytes = std::move(bytes);
  }

  void reset() override { current_ = defined_; }

  bool evaluate(const zmodel_datatype& model) override {
    bool sized = calculateInto(current_.width, formulas_[kWidth], model.params);
    // With kept proportions the height formula is not calculated, so a failure in it cannot count
    // against the element. The &= calculates the height even after the width has failed.
    if (!keepsProportions_) sized &= calculateInto(current_.height, formulas_[kHeight], model.params);
    // The sizes are tested as a negated >= so that a NaN, for which each comparison is false,
    // hides the image too.
    hidden = zm_object_hidden(*this, formulas_[kExistence], model) ||
             !(current_.width >= kLeastSize && current_.height >= kLeastSize);
    return sized;
  }

  std::vector<Vec3> handle_points() const override {
    // The corners go round from the position: 100 by 50 at the origin gives (0,0), (100,0),
    // (100,50), (0,50).
    const Vec3 corner = current_.position, right = kAxisX * current_.width, up = kAxisY * current_.height;
    return {corner, corner + right, corner + right + up, corner + up};
  }

  void move(Vec3 by) override { current_.position += by; }
  uint16_t filter_flags() const override { return zm_flags_filter_bits(flags_); }
  BitmapImage* image() override { return &image_; }

  void build_picture(NodeWriter& out, zmodel_datatype&) override {
    gm_xref(out.model(), kImageReferenceToBitmap, image_.pictureNumber, keepsProportions_, 0,
            current_.position.data(), kAxisX.data(), kAxisZ.data(), current_.width, current_.height);
  }

 private:
  // The order has to match the list that read() assigns to formulas_.
  enum Formula { kExistence, kWidth, kHeight, kFormulaCount };

  struct Extent {
    Vec3 position;
    float width = 0, height = 0;
  };

  std::span<zm_fnc> formulas() override { return formulas_; }

  Extent defined_, current_;
  uint16_t flags_ = 0;
  bool keepsProportions_ = false;
  BitmapImage image_;
  std::array<zm_fnc, kFormulaCount> formulas_;
};

}  // namespace

std::unique_ptr<zm_object> createBitmap() { return std::make_unique<BitmapElement>(); }

}  // namespace tervane::model
