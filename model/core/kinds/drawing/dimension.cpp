/*
 * Draws a dimension between handle points of two elements and stores no end points of its own.
 * read() keeps element ids and handle numbers, link_refs() turns the ids into pointers, and only
 * after that can transform() and build_picture() look up the points. build_picture() draws the
 * extension lines itself and then goes one of two ways by the header's mode: it writes a dimension
 * node with its texts for the receiver to lay out, or it writes finished arrows, lines and
 * lettering.
 */
#include "geometry/core/text/dimension.h"
#include "foundation/numeric.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/pose.h"
#include "model/core/kinds/drawing/lettering.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kStartHandle = 1101,
  kEndHandle = 1102,
  kSideFlags = 1133,
  kLayoutFlags = 1134,
  kStart = 1201,
  kEnd = 1202,
  kGap = 1312,
  kOldLineDistance = 1313,
  kOverhang = 1314,
  kLineDistance = 1315,
  kValueVariable = 1537,
  kPrefix = 1538,
  kSuffix = 1539,
};

// In the first two modes whoever draws the picture lays the dimension out.
enum Mode : uint16_t { kNoDimensions = 0, kValues = 1, kLabels = 2, kLaidOutLabels = 4 };

// The bits of a dimension node that say which texts follow it.
enum : uint16_t { kWholeTextFollows = 0x1000, kPrefixFollows = 0x2000, kSuffixFollows = 0x4000 };

constexpr size_t kLongestText = 10;
constexpr double kLeastSpan = 0.001;
constexpr double kLetterWidthPerHeight = 0.7124999999999999;
constexpr uint16_t kArrowShininess = 5;

// The system in which a text reads upright from the viewpoint.
Frame readingFrame(Vec3 viewpoint) {
  // The viewpoint becomes the z axis and up x viewpoint the x axis. With up along y and the
  // viewpoint along z this gives x, the way the text runs.
  return Frame::fromZx(kOrigin, viewpoint, unitCross(upSeenFrom(viewpoint), viewpoint));
}

// The text's position takes over the vertical alignment, and its font name tells the horizontal one.
void addDimensionText(NodeWriter& out, const DimensionLayout& placed, const WideString& text, Rgb color) {
  struct Shift {
    uint16_t alignment;
    double heights;
  };
  // The shifts are in text heights along the text's own up direction. At height 10, middle moves
  // the text by -5, top by -12 and bottom by +1; the first flag that is found decides, and without
  // one the position stays.
  constexpr Shift kShifts[] = {{GM_ALIGN_MIDDLE, -0.5}, {GM_ALIGN_TOP, -1.2}, {GM_ALIGN_BOTTOM, 0.1}};

  TextLineLayout layout = {.position = placed.textPoint,
                           .along = placed.textDirection,
                           .normal = placed.normal,
                           .width = placed.sizes.width,
                           .height = placed.sizes.height,
                           .color = channelsOf(color),
                           .align = placed.align};
  for (const auto& [alignment, heights] : kShifts) {
    if (!hasFlag(placed.align, alignment)) continue;
    layout.position += unitCross(placed.normal, placed.textDirection) * (heights * layout.height);
    // The shift has taken care of this alignment, so its bit is cleared to keep it from being
    // applied a second time.
    layout.align &= ~alignment;
    break;
  }
  layout.align |= GM_ALIGN_KEEP_READABLE;
  addLettering(out, layout, text,
               hasFlag(placed.align, GM_ALIGN_CENTER)  ? WIDE("*C")
               : hasFlag(placed.align, GM_ALIGN_RIGHT) ? WIDE("*R")
                                                       : WIDE("*L"));
}

// Measures between handle points of two elements.
class Dimension : public zm_object {
 public:
  void read(const Attributes& record) override {
    // A line distance below this counts as not given, and only then is the old attribute used. An
    // old distance of 15 with a gap of 10 becomes 25, measured from the point itself.
    constexpr double kUnset = 1e-5;
    start_ = {record.zm_att_i32(kStart), record.zm_att_u16(kStartHandle)};
    end_ = {record.zm_att_i32(kEnd), record.zm_att_u16(kEndHandle)};
    layoutFlags_ = record.zm_att_u16(kLayoutFlags);
    sideFlags_ = record.zm_att_u16(kSideFlags);
    gap_ = record.zm_att_f32(kGap, 10);
    lineDistance_ = record.zm_att_f32(kLineDistance);
    // Older files measure the distance from the start of the extension lines.
    if (const float old = record.zm_att_f32(kOldLineDistance); lineDistance_ < kUnset && old > kUnset)
      lineDistance_ = old + gap_;
    overhang_ = record.zm_att_f32(kOverhang, 20);
    definedAngle_ = record.zm_att_f32(kAngleAttribute);
    label_ = record.zm_att_wtext_or_text(kNameAttribute, kOldNameAttribute, kLongestText);
    prefix_ = record.zm_att_wtext(kPrefix, kLongestText);
    suffix_ = record.zm_att_wtext(kSuffix, kLongestText);
    valueVariable_ = record.zm_att_text(kValueVariable);
    existence_ = record.zm_att_formula(kConditionAttribute);
  }

  // The pointers refer to elements that the model holds, so they have to be looked up again if
  // those elements are replaced. A missing element at either end makes the link fail.
  bool link_refs(const zmodel_datatype& model) override {
    start_.element = zm_model_find_object(model, start_.id);
    end_.element = zm_model_find_object(model, end_.id);
    return start_.element != nullptr && end_.element != nullptr;
  }

  void reset() override { angle_ = definedAngle_; }

  bool evaluate(const zmodel_datatype& model) override {
    hidden = zm_object_hidden(*this, existence_, model);
    // A named variable without a value counts as 0, and textFor() then shows that 0 and not the
    // measured span.
    value_ =
        valueVariable_.empty() ? 0 : toFloat(zm_varset_get_nmb(model.params, valueVariable_).value_or(0));
    return true;
  }

  // The points follow their elements; only the side that the dimension lies on is its own.
  void transform(const SystemChange& change) override {
    // The direction is a local that is dropped afterwards; the only lasting result is the new
    // angle_.
    Vec3 along = direction(startPoint(), end_.point());
    zm_orientation_transform(along, angle_, change);
  }

  bool lod_test(uint16_t) const override { return true; }
  bool platform_test(uint16_t) const override { return true; }

  void build_picture(NodeWriter& out, zmodel_datatype& model) override {
    const zm_model_header& header = model.header;
    const Vec3 from = startPoint(), to = end_.point();
    const auto [along, span] = heading(from, to);
    // Two points that coincide give no direction to draw along. The negated >= also turns away a
    // span that is NaN.
    if (header.dimtext_mode == kNoDimensions || !(span >= kLeastSpan)) return;

    // The header's scale is worked into this vector, so gap, line distance and overhang grow
    // together. With scale 2, gap 10, line distance 50 and overhang 20, an extension line runs
    // from 20 to 140 and the dimension line lies at 100.
    const Vec3 outward = zm_dir_angle_vector(along, angle_), scaled = outward * header.dimtext_scale;
    for (const auto& [point, switchedOff] : {std::pair{from, kNoFirstExtension}, {to, kNoSecondExtension}}) {
      if (!hasFlag(sideFlags_, switchedOff))
        addLine(out, header.dimtext_side_pen, point + scaled * gap_,
                point + scaled * (lineDistance_ + overhang_));
    }
    const Vec3 normal = unitCross(along, outward);
    // Of the two normals of the plane, the one that does not point away from the viewpoint is
    // taken.
    const Line line = {from + scaled * lineDistance_, to + scaled * lineDistance_,
                       dot(normal, header.viewpoint) < 0 ? -normal : normal};
    // Mode 0 has returned above, so modes 1 and 2 go to the receiver and every higher one is laid
    // out here.
    header.dimtext_mode <= kLabels ? addForReceiver(out, line, span, header)
                                   : addLaidOut(out, line, span, header);
  }

 private:
  enum SideFlags : uint16_t { kNoFirstExtension = 1, kNoSecondExtension = 2 };

  struct End {
    int32_t id = 0;
    uint16_t handle = 0;
    const zm_object* element = nullptr;

    // The element is used without a test, so link_refs() must have found it first. A handle that
    // yields no point falls back to the origin.
    Vec3 point() const { return zm_object_get_handle_point(*element, handle).value_or(kOrigin); }
  };

  struct Line {
    Vec3 from, to;
    Vec3 normal;  // of the dimension's plane, towards the viewpoint
  };

  std::span<zm_fnc> formulas() override { return {&existence_, 1}; }

  // A start id of 0 stands for the origin, and the element pointer is then not touched.
  Vec3 startPoint() const { return start_.id != 0 ? start_.point() : kOrigin; }

  WideString textFor(double span, const zm_model_header& header) const {
    // In the label modes the label takes the place of the number. Otherwise the variable, if one
    // is named, goes before the measured span.
    if (header.dimtext_mode == kLabels || header.dimtext_mode == kLaidOutLabels)
      return prefix_ + label_ + suffix_;
    const std::string number =
        zm_varset_number_text(valueVariable_.empty() ? span : value_, header.dimtext_decimals);
    return prefix_ + WideString(number.begin(), number.end()) + suffix_;
  }

  void addForReceiver(NodeWriter& out, const Line& line, double span, const zm_model_header& header) const {
    // A label or a variable's value cannot be measured from the line, so it is sent complete. In
    // the other case only the prefix and suffix are sent, and the number is left to the receiver.
    const bool isWhole = header.dimtext_mode == kLabels || !valueVariable_.empty();
    // The whole text excludes the other two bits, since it already contains prefix and suffix. A
    // prefix alone gives 0x2000.
    const int texts = isWhole
                          ? kWholeTextFollows
                          : (prefix_.empty() ? 0 : kPrefixFollows) | (suffix_.empty() ? 0 : kSuffixFollows);
    // The node announces its texts by these bits, so the writes below must agree with them: the
    // line first, then either the whole text or the prefix followed by the suffix.
    out.add(GMNODE_DIMTXT_NORMAL, layoutFlags_ | texts, line.normal);
    addPolyline(out, GM_LINETYPE_DIMENSION, std::array{line.from, line.to});
    if (isWhole) addWideText(out, textFor(span, header));
    if (hasFlag(texts, kPrefixFollows)) addWideText(out, prefix_);
    if (hasFlag(texts, kSuffixFollows)) addWideText(out, suffix_);
  }

  void addLaidOut(NodeWriter& out, const Line& line, double span, const zm_model_header& header) const {
    const WideString text = textFor(span, header);
    const double height = static_cast<double>(header.dimtext_height) * header.dimtext_scale;
    // The text width is an estimate by character count: 8 characters at height 10 make about 57.
    const DimensionSizes sizes = {height, text.size() * height * kLetterWidthPerHeight,
                                  static_cast<double>(header.dimtext_arrow) * header.dimtext_scale};
    // textFor() has already joined prefix, value and suffix, so the layout is told that there is
    // one whole text.
    const std::optional<DimensionLayout> placed =
        layOutDimension(line.from, line.to, line.normal, sizes, layoutFlags_ | kWholeTextFollows,
                        header.tolerance, readingFrame(normalized(header.viewpoint)));
    // Without a layout the arrows, line and text are left out; the extension lines are already
    // written by then.
    if (!placed) return;

    const Linetype pen = header.dimtext_side_pen;
    // The colour is written ahead of the arrow faces that it is meant for.
    out.add(GMNODE_SURFACE_COLOR, kArrowShininess, channelsOf(header.dimtext_color));
    for (const auto& [tip, left, right] : {placed->arrow1, placed->arrow2})
      addFace(out, {{tip, pen}, {left, pen}, {right, pen}});
    // Only the first pieceCount entries of pieces are drawn, as the line may come in fewer parts
    // than there is room for.
    for (const auto& [from, to] : std::span(placed->pieces).first(placed->pieceCount))
      addLine(out, pen, from, to);
    addDimensionText(out, *placed, text, header.dimtext_color);
  }

  End start_, end_;
  uint16_t layoutFlags_ = 0, sideFlags_ = 0;
  double gap_ = 0, lineDistance_ = 0, overhang_ = 0;
  // angle_ is the working copy that transform() changes; reset() restores it from definedAngle_.
  float definedAngle_ = 0, angle_ = 0;
  WideString label_, prefix_, suffix_;
  Tag valueVariable_;
  float value_ = 0;
  zm_fnc existence_;
};

}  // namespace

std::unique_ptr<zm_object> createDimension() { return std::make_unique<Dimension>(); }

}  // namespace tervane::model
