#include "view/paint/grid.h"

#include "view/paint/devices/painter.h"

namespace tervane::view {
namespace {

constexpr uint16_t kGridOff = 0;
constexpr uint16_t kGridInTopView = 1;
/// More rows or columns than this in sight make a black area, which fewer of them fill as well.
constexpr double kMostLines = 4096;
/// Below this the work plane is seen nearly edge on.
constexpr double kLeastFacing = 0.01;

/// The part of the work plane that may show dots.
ModelBounds areaInSight(const View& view, const ClipRect& clip) {
  ModelBounds area{view.plane.limitsMin, view.plane.limitsMax};
  if (std::abs(view.transform.viewCs.z.z) < kLeastFacing) return area;

  const auto under = [&](double x, double y) {
    return view.transform.onPlane(view.transform.viewPointAt({roundToPixel(x), roundToPixel(y)}), 0);
  };
  const double left = clip.left - 1, top = clip.top - 1, right = clip.right + 1, bottom = clip.bottom + 1;
  const Vec3 a = under(left, top), b = under(right, top), c = under(right, bottom), d = under(left, bottom);
  area.low = maximum(area.low, minimum(minimum(a, b), minimum(c, d)));
  area.high = minimum(area.high, maximum(maximum(a, b), maximum(c, d)));
  return area;
}

/// The multiples of `step` from the one nearest to `low` to the one nearest to `high`.
std::vector<double> linesBetween(double low, double high, double step) {
  const double first = std::floor(low / step + 0.5), count = std::floor(high / step + 0.5) - first + 1;
  std::vector<double> lines;
  if (!std::isfinite(count) || count < 1) return lines;
  const double stride = std::ceil(count / kMostLines);
  for (double index = 0; index < count; index += stride) lines.push_back((first + index) * step);
  return lines;
}

}  // namespace

void drawGrid(const View& view, HDC dc) {
  const WorkPlane& plane = view.plane;
  if (plane.gridMode == kGridOff || (plane.gridMode == kGridInTopView && !view.transform.topView)) return;
  if (!(plane.gridStep > 0)) return;

  const ClipRect clip = clipRectOf(view);
  const ModelBounds area = areaInSight(view, clip);
  const std::vector<double> rows = linesBetween(area.low.y, area.high.y, plane.gridStep);
  std::optional<Pixel> previous;
  for (const double x : linesBetween(area.low.x, area.high.x, plane.gridStep)) {
    for (const double y : rows) {
      const Pixel dot = view.transform.pixelOfWorld({x, y, 0});
      if (std::exchange(previous, dot) != dot && clip.contains(dot))
        SetPixel(dc, dot.x, dot.y, Rgb().colorRef());
    }
  }
}

}  // namespace tervane::view
