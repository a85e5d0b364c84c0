/*
 * Exposes the text functions as flat calls that take plain arrays, pointers and numbers. The
 * wrappers gather these into vectors, views and layouts, hand them to the node functions and turn
 * the outcome into a status. Four of them form a chain: gm_wtextline calls gm_wtextline_a, which
 * converts to UTF-8 and calls gm_textline_write, as gm_textline does directly. The encoding passed
 * along that chain ends up in the line's colour node, so the stored bytes can be decoded later.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/text/dimension.h"
#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/text_nodes.h"

using namespace tervane;

namespace {

// The info starts zeroed and just the first pieceCount pieces are copied, so the slots behind them
// stay zero. The layout's count must therefore not exceed the arrays of the info.
gm_dimtext_info toInfo(const DimensionLayout& layout) {
  gm_dimtext_info info{};
  storeUnaligned<Vec3>(info.textPoint, layout.textPoint);
  storeUnaligned<Vec3>(info.textDir, layout.textDirection);
  storeUnaligned<Vec3>(info.normal, layout.normal);
  info.height = layout.sizes.height;
  info.width = layout.sizes.width;
  info.arrowLen = layout.sizes.arrowLength;
  info.align = layout.align;
  info.pieceCount = layout.pieceCount;
  for (int i = 0; i < layout.pieceCount; ++i) {
    storeUnaligned<Vec3>(info.pieceStart[i], layout.pieces[i].start);
    storeUnaligned<Vec3>(info.pieceEnd[i], layout.pieces[i].end);
  }
  storeUnaligned<DimensionLayout::Arrow>(info.arrow1, layout.arrow1);
  storeUnaligned<DimensionLayout::Arrow>(info.arrow2, layout.arrow2);
  return info;
}

}  // namespace

// The writers copy their texts first: one may be the payload of a node, which moves when the model grows.

int gm_text(gm_model* model, const double pos[3], const double dir[3], uint16_t lt1, uint16_t lt2,
            const char* text) {
  // The temporary string lives until addLabel returns, which is as long as the view made from it
  // is needed.
  return writeTo(ifGiven(model, pos, dir, text), [&](NodeWriter& out) {
    addLabel(out, vectorAt(pos), lt1, vectorAt(dir), lt2, std::string(text));
  });
}

int gm_wtext_buf(gm_model* model, const WideChar* text) {
  return writeTo(ifGiven(model, text), [&](NodeWriter& out) { addWideText(out, WideString(text)); });
}

int gm_wtext_read_buf(const gm_model* model, int* index, WideChar* out, uint32_t size) {
  // Done before the model or index is looked at, so that a caller who ignores a failure finds an
  // empty text and not leftovers.
  copyTerminated(out, size, {});
  return readAt(model, index, [&](NodeReader& nodes) {
    return guardedStatus([&] {
      // Leaves room for the terminator: a size of 10 allows 9 characters. Sizes 0 and 1 both allow
      // none, as the maximum keeps 0 - 1 from wrapping to a huge limit.
      const std::optional<WideString> text = readWideText(nodes, std::max<size_t>(size, 1) - 1);
      if (text) copyTerminated(out, size, *text);
      // An empty text counts as success; failure means that the node was not wide text, and it has
      // been skipped by then.
      return successIf(text.has_value());
    });
  });
}

int gm_textline_write(uint16_t encoding, gm_model* model, const double pos[3], const double xdir[3],
                      const double normal[3], double width, double height, const char* text, uint16_t isBold,
                      uint16_t isItalic, uint16_t isUnderlined, const char* font, uint8_t r, uint8_t g,
                      uint8_t b, uint16_t alignFlags) {
  // The normal and font are left out of this check: a line without a normal lies in a plane facing
  // Z.
  return writeTo(ifGiven(model, pos, xdir, text), [&](NodeWriter& out) {
    // The colour keeps its range of 0 to 255 as doubles; multiplying by 1.0 makes the conversion
    // explicit, since braces do not allow an integer variable to narrow to double.
    const TextLineLayout layout{.position = vectorAt(pos),
                                .along = vectorAt(xdir),
                                .normal = optionalVectorAt(normal).value_or(kAxisZ),
                                .width = width,
                                .height = height,
                                .bold = isBold,
                                .italic = isItalic,
                                .underlined = isUnderlined,
                                .color = {1.0 * r, 1.0 * g, 1.0 * b},
                                .align = alignFlags};
    return successIf(addTextLine(out, layout, std::string(text), std::string(viewOf(font)), encoding));
  });
}

int gm_textline(gm_model* model, const double pos[3], const double xdir[3], const double normal[3],
                double width, double height, const char* text, uint16_t isBold, uint16_t isItalic,
                uint16_t isUnderlined, const char* font, uint8_t r, uint8_t g, uint8_t b) {
  // Alignment 0 means that the position is at the left end of the baseline, with a quarter of the
  // height below it.
  return gm_textline_write(kTextEncodingSystem, model, pos, xdir, normal, width, height, text, isBold,
                           isItalic, isUnderlined, font, r, g, b, 0);
}

int gm_wtextline_a(gm_model* model, const double pos[3], const double xdir[3], const double normal[3],
                   double width, double height, const WideChar* text, uint16_t isBold, uint16_t isItalic,
                   uint16_t isUnderlined, const WideChar* font, uint8_t r, uint8_t g, uint8_t b,
                   uint16_t alignFlags) {
  // Here an empty text is an error, whereas gm_textline_write accepts one and adds nothing.
  if (viewOf(text).empty()) return kBadArgument;
  return guardedStatus([&] {
    // Both strings must outlive the call below, which receives pointers into them.
    const std::string utf8Text = toNarrow(text, kCodePageUtf8),
                      utf8Font = toNarrow(viewOf(font), kCodePageUtf8);
    return gm_textline_write(kTextEncodingUtf8, model, pos, xdir, normal, width, height, utf8Text.c_str(),
                             isBold, isItalic, isUnderlined, utf8Font.c_str(), r, g, b, alignFlags);
  });
}

int gm_wtextline(gm_model* model, const double pos[3], const double xdir[3], const double normal[3],
                 double width, double height, const WideChar* text, uint16_t isBold, uint16_t isItalic,
                 uint16_t isUnderlined, const WideChar* font, uint8_t r, uint8_t g, uint8_t b) {
  return gm_wtextline_a(model, pos, xdir, normal, width, height, text, isBold, isItalic, isUnderlined, font,
                        r, g, b, 0);
}

void gm_get_text_corners(const double pos[3], const double xdir[3], const double normal[3], double length,
                         double height, uint16_t align, double c1[3], double c2[3], double c3[3],
                         double c4[3]) {
  if (!given(pos, xdir, normal)) return;
  // Only the direction of xdir counts, as the size of the box comes from length and height. The
  // corners follow the order of textBox: from the start of the lower edge along xdir, then up and
  // back.
  const Vec3 along = normalized(vectorAt(xdir));
  const auto box = textBox(vectorAt(pos), along * length, unitCross(vectorAt(normal), along) * height, align);
  box[0].storeTo(c1);
  box[1].storeTo(c2);
  box[2].storeTo(c3);
  box[3].storeTo(c4);
}

int gm_text_is_upside_down(const double dir[3]) { return dir != nullptr && readsUpsideDown(vectorAt(dir)); }

void gm_text_swap_horiz_alignment(uint16_t* flags) {
  // The change is made in place, and a second call restores the flags.
  if (flags != nullptr) *flags = withSidesSwapped(*flags);
}

void gm_model_swap_textlines(gm_model* model) {
  // Vectors are overwritten where they stand; no node is added or removed, so indices into the
  // model stay valid.
  if (model != nullptr) turnTextLinesUpright(nodesOf(*model));
}

int gm_locate_dimtext(const double p1[3], const double p2[3], const double normal[3], double height,
                      double width, double arrowLen, uint16_t flags, double minLen, const gm_cs cs,
                      gm_dimtext_info* out) {
  if (p1 == nullptr || p2 == nullptr || normal == nullptr || out == nullptr) return kBadArgument;
  const DimensionSizes sizes{height, width, arrowLen};
  const auto layout = layOutDimension(vectorAt(p1), vectorAt(p2), vectorAt(normal), sizes, flags, minLen,
                                      cs != nullptr ? Frame::from(cs) : Frame());
  *out = toInfo(layout.value_or(DimensionLayout{normalized(vectorAt(normal)), sizes}));
  // When no layout was found, out has been filled all the same, with the unit normal, the given
  // sizes and defaults for the rest. Callers must go by the status to tell the two cases apart.
  return successIf(layout.has_value());
}
