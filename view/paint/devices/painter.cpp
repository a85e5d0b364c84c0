/*
 * Holds the drawing steps that GDI and GDI+ share: they turn view coordinates into pixels and clip
 * them before the device's own `line`, `polygon` or `text` is called. Lines are cut at the clip
 * rectangle, while small polygons and texts are dropped whole.
 */
#include "view/paint/devices/painter.h"

#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/text_nodes.h"
#include "view/scene/pictures/text_runs.h"

namespace tervane::view {
namespace {

constexpr double kWindowMargin = 500;

// The part of the text's width that lies before its position. Centring is tested first and so wins
// over right alignment.
double shareBefore(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_CENTER)) return 0.5;
  return hasFlag(align, GM_ALIGN_RIGHT) ? 1 : 0;
}

double shareBelow(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_TOP)) return 1;
  if (hasFlag(align, GM_ALIGN_MIDDLE)) return 0.5;
  return hasFlag(align, GM_ALIGN_BOTTOM) ? 0 : kShareBelowBaseline;
}

}  // namespace

ClipRect clipRectOf(const View& view) {
  const PixelRect rect = viewportRect(view);
  const double margin = view.hwnd != nullptr ? kWindowMargin : 0;
  return {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

PlacedText PlacedText::upright() const {
  PlacedText turned = *this;
  if (hasFlag(align, GM_ALIGN_KEEP_READABLE) && readsUpsideDown(along)) {
    // The position stays, so the sides must be swapped along with the direction, or the text would
    // run off to the other side of it.
    turned.along = -along;
    turned.align = withSidesSwapped(align);
  }
  return turned;
}

void Painter::clippedLine(Vec3 from, Vec3 to) {
  const std::optional<PixelSpan> ends = clip.clip(from, to);
  // LineTo leaves out its end pixel, so a line from (5, 7) to itself would not show. It is drawn
  // to (6, 7) instead.
  if (ends) line(ends->from, ends->to != ends->from ? ends->to : Pixel{ends->to.x + 1, ends->to.y});
}

void Painter::viewQuad(const std::array<Vec3, 4>& corners) {
  // Tested for all corners beforehand, so that no partial outline is drawn.
  if (!std::ranges::all_of(corners, isFinite)) return;
  // Starting at the last corner closes the outline with four lines. The corners are rounded first,
  // so that neighbouring sides meet in the same pixel.
  Vec3 from = vectorOfPixel(view.transform.pixelOfView(corners.back()));
  for (const Vec3 corner : corners) {
    const Vec3 to = vectorOfPixel(view.transform.pixelOfView(corner));
    clippedLine(std::exchange(from, to), to);
  }
}

void Painter::smallPolygon(std::initializer_list<Pixel> corners) {
  if (std::ranges::all_of(corners, [&](Pixel corner) { return clip.contains(corner); })) polygon(corners);
}

void Painter::textIfVisible(const PlacedText& placed, double width) {
  const PlacedText shown = placed.upright();
  const Vec3 across = shown.along * width, up = cross(kAxisZ, shown.along) * shown.height;
  // The corner of the box where the text begins, on its lower side. A centred text that is 100
  // wide begins 50 before its position.
  const Vec3 first = shown.position - across * shareBefore(shown.align) - up * shareBelow(shown.align);
  for (const Vec3 corner : {first, first + across, first + up, first + across + up})
    if (!clip.contains(view.transform.exactPixelOfView(corner))) return;
  if (!shown.text.empty()) text(shown);
}

}  // namespace tervane::view
