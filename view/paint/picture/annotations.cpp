/*
 * Draws the parts of a picture that carry text or images: labels, text lines, dimensions and image
 * references. Each public function takes its nodes from the reader, decides from the pass whether
 * and how to show them, and calls the pass's painter in view coordinates. Passes that erase,
 * highlight or use XOR get simpler shapes, such as an outline in place of the text or the image.
 */
#include "view/paint/picture/annotations.h"

#include "geometry/core/text/dimension.h"
#include "geometry/core/text/text_nodes.h"
#include "view/scene/pictures/text_runs.h"

namespace tervane::view {
namespace {

constexpr WideView kStandardFace = WIDE("Arial");
constexpr uint16_t kTextsInEveryView = 1;
/// The cosine of five degrees: a dimension that runs more steeply into the screen is left out.
constexpr double kSteepestDimension = 0.9962;
/// An image is not turned, so it shows only where its lower edge runs this nearly to the right.
constexpr double kLevelImageCosine = 0.99;

bool showsTexts(const View& view) {
  return view.transform.topView || view.paint.text3DMode == kTextsInEveryView;
}

// A negative height is in pixels, a positive one in drawing units. At 2 pixels per unit, -12
// becomes 6 units, and so the text keeps its size on the screen when the view is zoomed.
double heightInUnits(const Font& font, const ViewTransform& transform) {
  return font.height < 0 ? -font.height / transform.scaleX : font.height;
}

void drawDimensionLines(const PicturePass& pass, const DimensionLayout& layout) {
  Painter& painter = pass.painter;
  for (const auto& piece : std::span(layout.pieces).first(layout.pieceCount))
    painter.viewLine(piece.start, piece.end);

  // The arrows are filled in the colour of the dimension pen. The fill is dropped afterwards so
  // that later shapes do not inherit it.
  pass.setSymbolFill(pass.tools.pen1001.color);
  const auto pixelOf = [&](Vec3 p) { return pass.transform.pixelOfView(p); };
  // An arrow with a clipped corner is left out, though the lines above are still drawn as far as
  // they reach.
  for (const DimensionLayout::Arrow& arrow : {layout.arrow1, layout.arrow2})
    painter.smallPolygon({pixelOf(arrow[0]), pixelOf(arrow[1]), pixelOf(arrow[2])});
  painter.dropFill();
}

/// A window shows an image that reaches into it, a surface only one that lies within.
bool isShown(const View& view, Pixel first, Pixel last) {
  const PixelRect rect = viewportRect(view);
  // The swap turns the test for lying within into one for overlapping. With a viewport from 0 to
  // 99, an image from 90 to 120 passes for a window, as 120 >= 0 and 90 <= 99, but fails for a
  // surface, as 120 > 99.
  if (view.hwnd != nullptr) std::swap(first, last);
  return first.x >= rect.left && first.y >= rect.top && last.x <= rect.right && last.y <= rect.bottom;
}

// True only if the image itself was drawn. On false, the caller draws the outline instead.
bool drawImage(const PicturePass& pass, const ImageReference& image) {
  const auto stored = pass.view.paint.bitmaps.find(image.id);
  const bool isLevel = normalized(image.width).x > kLevelImageCosine;
  if (pass.isXor || !isLevel || stored == pass.view.paint.bitmaps.end()) return false;
  // The position is the lower left corner. Only the lengths of the two sides are used, laid along
  // the view's axes, so `first` is the upper left pixel and `last` the lower right one.
  const Pixel first = pass.transform.pixelOfView(image.position + kAxisY * length(image.height));
  const Pixel last = pass.transform.pixelOfView(image.position + kAxisX * length(image.width));
  if (!isShown(pass.view, first, last)) return false;

  Painter& painter = pass.painter;
  // The area is filled with the background, and false makes the caller go over the outline in the
  // background pen as well.
  if (pass.erases()) {
    painter.usePen(pass.tools.backgroundPen);
    painter.setFill(pass.tools.backgroundColor);
    painter.polygon(std::array{first, Pixel{last.x, first.y}, last, Pixel{first.x, last.y}});
    painter.dropFill();
    return false;
  }
  const ImageFit fit = image.keepsProportions ? kFitToWidth : kFitStretched;
  // Both end pixels belong to the image, hence the 1: from 10 to 19 it is 10 wide. With
  // kFitToWidth the height given here is replaced by one that follows from the width.
  return painter.image(stored->second, {first.x, first.y, last.x - first.x + 1, last.y - first.y + 1, fit});
}

const Pen& imageOutlinePen(const PicturePass& pass) {
  if (pass.erases()) return pass.tools.backgroundPen;
  return pass.selected || pass.mode == ZD_DRAW_XOR ? pass.tools.rubberBandPen2 : pass.tools.greyDashPen;
}

}  // namespace

// A label takes three nodes: its position with the font number, its direction with the alignment,
// and its characters.
void drawLabel(const PicturePass& pass, NodeReader& nodes) {
  const auto run = nodes.takeWholeRun<3>();
  // The nodes are taken before the other tests, so a label that is not shown is still read.
  if (!run || pass.isXor || !showsTexts(pass.view)) return;
  const auto& [position, along, characters] = *run;
  const WideString text = toWide(textIn(characters, kTextChunkBytes), kCodePageSystem);

  // An unknown font number falls back to a default Font. If the font is not defined, the text is
  // one unit high.
  const Font* numbered = pass.tools.font(position.parameter);
  const Font font = numbered != nullptr ? *numbered : Font();
  const double height = font.defined ? heightInUnits(font, pass.transform) : 1;
  // The width is only an estimate, and it decides both where the box begins and whether the text
  // counts as visible.
  pass.painter.textIfVisible({.position = vectorOf(position),
                              .along = normalized(vectorOf(along)),
                              .height = height,
                              .align = textAlignFlags(along.parameter),
                              .color = pass.textColor(font.color),
                              .text = text,
                              .face = font.defined ? kStandardFace : WideView()},
                             estimatedTextWidth(text, height));
}

// A normal or erasing pass writes the characters, and an XOR pass draws the outline of their box.
// A highlighting pass without XOR draws nothing here.
void drawTextLine(const PicturePass& pass, NodeReader& nodes) {
  const std::optional<TextLine> line = TextLine::read(nodes);
  if (!line || line->hasStrokeFont() || !showsTexts(pass.view)) return;
  Painter& painter = pass.painter;
  const double height = length(line->height);

  if (pass.isXor) {
    painter.usePen(pass.mode == ZD_DRAW_XOR ? pass.tools.backgroundPen : pass.tools.rubberBandPen);
    // The measured width may be empty, if the text could not be measured, and is passed on as
    // such.
    painter.viewQuad(line->corners(painter.textWidth(line->text, line->font, height)));
  } else if (!pass.highlights()) {
    painter.textIfVisible({.position = line->position,
                           .along = normalized(line->width),
                           .height = height,
                           .align = line->align,
                           .color = pass.textColor(line->color),
                           .text = line->text,
                           .face = line->font,
                           .style = line->style},
                          length(line->width));
  }
}

void drawDimension(const PicturePass& pass, NodeReader& nodes) {
  const auto run = nodes.takeWholeRun<3>();
  if (!run) return;
  const uint16_t flags = (*run)[0].parameter;
  const Vec3 p1 = vectorOf((*run)[1]), p2 = vectorOf((*run)[2]);
  const Heading span = heading(p1, p2);
  // The text is read even if it is cleared just below, because its nodes belong to this dimension.
  WideString text = readDimensionText(nodes, flags, span.distance, pass.view.units);
  const Font& font = pass.tools.font1001;
  // Without text the height becomes 0, but the lines and arrows are still laid out and drawn.
  if (pass.highlights() || !font.defined) text.clear();

  pass.painter.usePen(pass.penFor(pass.tools.pen1001));
  // The z part of the unit vector is the cosine of the angle to the line of sight. Within five
  // degrees, a dimension of length 10 would shrink to less than 0.9 once flattened, too short to
  // lay out sensibly.
  if (std::abs(span.unit.z) > kSteepestDimension) return;
  const double scale = pass.transform.scaleX;
  const double height = text.empty() ? 0 : heightInUnits(font, pass.transform);
  const DimensionSizes sizes{height, estimatedTextWidth(text, height), pass.tools.arrowUnits(scale)};
  // The layout works in the plane of the screen, so both points lose their depth first. The last
  // argument is the size of a pixel in units: 0.25 at 4 pixels per unit.
  const auto layout = layOutDimension(flattened(p1), flattened(p2), kAxisZ, sizes, flags, 1 / scale);
  if (!layout) return;

  drawDimensionLines(pass, *layout);
  pass.painter.textIfVisible({.position = layout->textPoint,
                              .along = layout->textDirection,
                              .height = layout->sizes.height,
                              .align = layout->align,
                              .color = pass.textColor(font.color),
                              .text = text,
                              .face = kStandardFace},
                             layout->sizes.width);
}

void drawImageReference(const PicturePass& pass, NodeReader& nodes) {
  const std::optional<ImageReference> image = ImageReference::read(nodes);
  if (!image || !image->isBitmap) return;
  // A selected image gets its outline on top of the image. One that is missing, turned, out of
  // sight or drawn in XOR gets the outline alone.
  if (drawImage(pass, *image) && !pass.selected) return;
  pass.painter.usePen(imageOutlinePen(pass));
  pass.painter.viewQuad(image->corners());
}

}  // namespace tervane::view
