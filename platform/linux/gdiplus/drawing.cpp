/*
 * Draws lines, filled shapes and images. The methods run inside perform(), turn world coordinates
 * into pixels themselves, clip them, and only then hand them to Cairo, whose own matrix stays the
 * identity while paths are built. Polygons and ellipses go through fillShape(), rectangles and
 * images straight to fill(), because the two groups place whole coordinates differently. Colours
 * come from the tool, except for images, which serve as the source through a premultiplied copy.
 */
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/linux/gdiplus/graphics_state.h"

using namespace tervane::platform;

namespace Gdiplus {
namespace {

// Moves a whole coordinate, the upper left corner of a pixel to Cairo, to the middle of that
// pixel.
constexpr double kToPixelCentre = 0.5;
// In pixels. Edges that clipping creates along its borders thus fall outside the visible area.
constexpr double kClipMargin = 2;
/// Wider pens would overflow Cairo, and this much covers any surface.
constexpr double kMaxPenWidth = 4.0 * Surface::kMaxSide;
/// Up to this width a solid line covers both its end pixels, so that polylines have no notches.
constexpr double kMaxThinWidth = 1.5;

Status statusOf(const Canvas& canvas) { return canvas.ok() ? Ok : GenericError; }

Position transformed(const cairo_matrix_t& matrix, double x, double y, double offset) {
  cairo_matrix_transform_point(&matrix, &x, &y);
  return {x + offset, y + offset};
}

std::vector<Position> cornersOf(double x, double y, double width, double height) {
  return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

/// Fills with the canvas's source.
Status fill(const GraphicsState& state, Canvas& canvas, std::vector<Position> corners, double offset) {
  // The corners are transformed before clipping, since the visible area is in pixels and the
  // transformation may rotate the shape.
  const cairo_matrix_t matrix = state.toDevice();
  for (Position& corner : corners) corner = transformed(matrix, corner.x, corner.y, offset);
  for (const Position corner : clipPolygon(std::move(corners), state.context->visibleArea(), kClipMargin))
    cairo_line_to(canvas, corner.x, corner.y);
  // Where a polygon overlaps itself, areas covered an even number of times stay empty.
  cairo_set_fill_rule(canvas, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(canvas);
  return statusOf(canvas);
}

Status fillShape(const GraphicsState& state, Color colour, std::vector<Position> corners) {
  Canvas canvas = state.canvas(state.smoothShapes);
  canvas.setColour(colour.GetValue());
  // Without smoothing, the corners stay on whole coordinates, so the shape covers the same pixels
  // as a rectangle with those corners would.
  return fill(state, canvas, std::move(corners), state.smoothShapes ? kToPixelCentre : 0);
}

/// `skipped` is the length in pixels that was cut from the start of the line.
void setDashes(Canvas& canvas, const std::vector<REAL>& pattern, double width, double skipped) {
  std::vector<double> lengths(pattern.begin(), pattern.end());
  for (double& length : lengths) length *= width;
  const double period = std::accumulate(lengths.begin(), lengths.end(), 0.0);
  // A pattern shorter than a pixel is drawn solid. This also keeps a zero divisor from fmod() and
  // an all-zero pattern from Cairo, which would put the canvas into an error state.
  if (period < 1) return;
  // An odd count of lengths takes two rounds to repeat.
  cairo_set_dash(canvas, lengths.data(), static_cast<int>(lengths.size()), std::fmod(skipped, 2 * period));
}

/// A copy, which also lets an image be drawn onto itself. Empty if memory is short.
Surface premultipliedCopyOf(const ImagePixels& image) {
  Surface copy;
  copy.allocate(image.width(), image.height());
  for (int y = 0; y < copy.height(); ++y) {
    // read() gives straight colours whatever the image holds at the moment, so multiplying them
    // here cannot happen twice.
    image.read(0, y, copy.width(), copy.row(y));
    std::transform(copy.row(y), copy.row(y) + copy.width(), copy.row(y), premultiplied);
  }
  return copy;
}

}  // namespace

Status Graphics::Clear(const Color& colour) {
  return perform([&](GraphicsState& state) {
    const Device& device = *state.context->device;
    // A surface with alpha holds premultiplied colours; on one without, the value goes in as it
    // is. The colour replaces what was there instead of being blended, and the transformation
    // plays no part.
    const Pixel pixel = device.hasAlpha ? premultiplied(colour.GetValue()) : colour.GetValue();
    if (device.surface) device.surface->fill(state.context->visibleArea(), pixel);
    return Ok;
  });
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
  return perform([&](GraphicsState& state) {
    // NaN has to be refused here, as std::clamp() would let it through to Cairo.
    if (pen == nullptr || std::isnan(pen->width_)) return InvalidParameter;
    const cairo_matrix_t matrix = state.toDevice();
    // The hypotenuse is the length that a horizontal unit has after the transformation, so
    // rotation alone does not change the width. A pen of 2 at a scale of 3 gives 6 pixels, and one
    // of 0 gives 1.
    const double width = std::clamp(pen->width_ * std::hypot(matrix.xx, matrix.yx), 1.0, kMaxPenWidth);
    const Position from = transformed(matrix, x1, y1, kToPixelCentre);
    const Position to = transformed(matrix, x2, y2, kToPixelCentre);
    // The margin exceeds half the line width, so the cut ends and their caps stay out of sight.
    const auto visible = clipSegment(from, to, state.context->visibleArea(), width + kClipMargin);
    if (!visible) return Ok;

    Canvas canvas = state.canvas(state.smoothShapes);
    canvas.setColour(pen->colour_.GetValue());
    cairo_set_line_width(canvas, width);
    if (!pen->dashes_.empty()) {
      // The dashes go on as if the line had not been cut: 100 pixels clipped at a share of 0.25
      // start 25.5 into the pattern, the half being the way from the pixel's edge to its centre.
      setDashes(canvas, pen->dashes_, width,
                visible->start * std::hypot(to.x - from.x, to.y - from.y) + kToPixelCentre);
    } else if (width <= kMaxThinWidth) {
      cairo_set_line_cap(canvas, CAIRO_LINE_CAP_SQUARE);
    }
    for (const Position end : {from.towards(to, visible->start), from.towards(to, visible->end)})
      cairo_line_to(canvas, end.x, end.y);
    cairo_stroke(canvas);
    return statusOf(canvas);
  });
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  return perform([&](GraphicsState& state) {
    if (brush == nullptr) return InvalidParameter;
    // An empty or negative size draws nothing and counts as success.
    if (width < 1 || height < 1) return Ok;
    Canvas canvas = state.canvas(state.smoothShapes);
    canvas.setColour(brush->colour_.GetValue());
    // The offset is 0 even with smoothing, because rectangles begin at the upper left corner of
    // their first pixel.
    return fill(state, canvas, cornersOf(x, y, width, height), 0);
  });
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count) {
  return perform([&](GraphicsState& state) {
    if (brush == nullptr || points == nullptr || count < 1) return InvalidParameter;
    std::vector<Position> corners(count);
    std::transform(points, points + count, corners.begin(), [](Point point) {
      return Position{1.0 * point.X, 1.0 * point.Y};
    });
    return fillShape(state, brush->colour_, std::move(corners));
  });
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
  return perform([&](GraphicsState& state) {
    if (brush == nullptr) return InvalidParameter;
    // A circle 200 wide has radii of 100, whose hypotenuse is 141.4 with a root of 11.9, so it
    // gets 16 + 118 = 134 corners.
    const double radiusX = width / 2.0;
    const double radiusY = height / 2.0;
    // With this many corners the chords stay within a twentieth of a pixel of the curve.
    std::vector<Position> corners(16 + static_cast<size_t>(10 * std::sqrt(std::hypot(radiusX, radiusY))));
    for (size_t i = 0; i < corners.size(); ++i) {
      const double angle =
          2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(corners.size());
      corners[i] = {x + radiusX * (1 + std::cos(angle)), y + radiusY * (1 + std::sin(angle))};
    }
    return fillShape(state, brush->colour_, std::move(corners));
  });
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  return perform([&](GraphicsState& state) {
    if (image == nullptr || !image->pixels_) return InvalidParameter;
    if (width == 0 || height == 0) return Ok;
    // Declared before the canvas and therefore destroyed after it, so the pixels outlive Cairo's
    // use of them.
    const Surface source = premultipliedCopyOf(*image->pixels_);
    if (isEmpty(source.bounds())) return OutOfMemory;

    Canvas canvas = state.canvas(false);
    cairo_matrix_t placement = state.toDevice();
    cairo_matrix_translate(&placement, x, y);
    // Maps the pixels of the image onto the target: 50 pixels drawn 100 wide are scaled by 2. The
    // factor 1.0 prevents an integer division, and a negative size mirrors the image.
    cairo_matrix_scale(&placement, 1.0 * width / source.width(), 1.0 * height / source.height());
    // Cairo ties a source to the matrix in force when it is set. So the placement must come before
    // the source, and the identity after it, as fill() passes corners already in pixels.
    cairo_set_matrix(canvas, &placement);
    cairo_set_source_surface(canvas, cairoSurfaceOf(source, true).get(), 0, 0);
    // Repeats the border pixels outwards; otherwise the edges of a scaled image would blend with
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(canvas), CAIRO_EXTEND_PAD);
    cairo_identity_matrix(canvas);
    return fill(state, canvas, cornersOf(x, y, width, height), 0);
  });
}

}  // namespace Gdiplus
