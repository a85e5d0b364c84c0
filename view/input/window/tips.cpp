/*
 * Works out the text of the tip for the resting cursor. A snap point near the cursor comes first,
 * and the host supplies its lines; otherwise the running mode decides, with the polyline showing
 * its offsets and the point question its own text. In that text, codes after a percent sign are
 * replaced by measures between the question's base and the cursor. The caller gets an empty result
 * where nothing is to be shown.
 */
#include "view/input/window/tips.h"

#include "foundation/text/letter_case.h"
#include "geometry/core/math/curves/arcs.h"
#include "view/input/snapping.h"
#include "view/input/window/interface_texts.h"
#include "view/scene/camera/camera.h"
#include "view/scene/handle/events.h"

namespace tervane::view {
namespace {

constexpr size_t kLongestMeasure = 60;

struct Measure {
  WideView code;
  std::optional<double> value;
};

WideString lengthText(const View& view, double length) {
  return toWide(view.units.numberWithUnit(length), kCodePageSystem).substr(0, kLongestMeasure);
}

/// How far the arc rises above its chord.
std::optional<double> arcHeight(Vec3 start, Vec3 through, Vec3 end) {
  const ArcPlane circle = circleThrough(start, through, end);
  // Three points in a line have no circle and so no height.
  if (!circle.found) return std::nullopt;
  const Vec3 middle = midpoint(start, end);
  const double radius = distance(circle.center, start), toChord = distance(circle.center, middle);
  // The sign tells whether the arc passes its chord on the far side from the centre. For a chord
  // from (-3, 0) to (3, 0) with centre (0, 4), the radius is 5 and the distance to the chord 4: an
  // arc through (0, -1) rises 5 - 4 = 1, one through (0, 9) rises 5 + 4 = 9.
  return dot(through - middle, circle.center - middle) < 0 ? radius - toChord : radius + toChord;
}

// Replaces codes such as %X or %ah, in either case, by lengths with their unit. With an offset of
// 5 in x, "%2X" gives the text for 10. If no code matches, the percent sign goes and the rest
// stays, so "%Q" becomes "Q".
WideString withMeasures(const View& view, WideView text) {
  const PointQuestion& question = view.mode.ask.question;
  const Vec3 point = planePointOfView(view, view.mode.ask.cursorView);
  const Vec3 offset = point - question.base;
  const Measure measures[] = {
      {WIDE("X"), offset.x},
      {WIDE("Y"), offset.y},
      {WIDE("Z"), offset.z},
      {WIDE("2X"), 2 * std::abs(offset.x)},
      {WIDE("2Y"), 2 * std::abs(offset.y)},
      {WIDE("L"), distance(question.base, point)},
      {WIDE("D"), 2 * distance(question.base, point)},
      {WIDE("AH"), arcHeight(question.base, point, question.second)},
  };

  WideString expanded;
  for (size_t mark; (mark = text.find('%')) != WideView::npos;) {
    expanded += text.substr(0, mark);
    text.remove_prefix(mark + 1);
    for (const Measure& measure : measures) {
      if (!equalIgnoringAsciiCase(text.substr(0, measure.code.size()), measure.code)) continue;
      // A measure without a value, such as the height of a straight arc, writes nothing, but its
      // code is still removed.
      if (measure.value) expanded += lengthText(view, *measure.value);
      text.remove_prefix(measure.code.size());
      break;
    }
  }
  return expanded += text;
}

std::optional<Tip> snapTip(View& view, SnapNode node) {
  TooltipState& tooltip = view.tooltip;
  view.osnap.pParam = node.point;
  // Cleared before the host is asked: if it fills in nothing, the lines of an earlier point must
  // not appear again.
  tooltip.osnapTip1.clear();
  tooltip.osnapTip2.clear();
  if (!notify(view, ZD_EVENT_SNAP_TIP, static_cast<int32_t>(node.objectId)) || tooltip.osnapTip1.empty())
    return std::nullopt;
  return Tip{.first = tooltip.osnapTip1, .second = tooltip.osnapTip2, .opensUp = true};
}

/// It opens away from the last point, so as not to cover the line.
Tip polylineTip(const View& view) {
  const PolylineInput& poly = view.mode.poly;
  if (poly.points.empty()) {
    const auto [first, second] = tipLinesOf(interfaceText(TextId::kFirstPolylinePoint));
    return {first, second};
  }
  const Vec3 step = planePointOfView(view, poly.cursorView) - poly.points.back();
  return {.first = WIDE("dX=") + lengthText(view, step.x),
          .second = WIDE("dY=") + lengthText(view, step.y),
          .opensLeft = !(step.x > 0),
          .opensUp = step.y > 0};
}

}  // namespace

std::optional<Tip> tipAtCursor(View& view) {
  if (view.has(ZD_OPTION_TOOLTIPS)) {
    // A snap point settles the matter: if the host has no text for it, no tip appears, even when
    // the running mode would have one.
    if (const SnapNode* node = nearestSnapNode(view, cursorPixel(view), view.osnap.searchDistance, true))
      return snapTip(view, *node);
  }
  if (view.mode.current == MouseMode::kPolyline) return polylineTip(view);
  const PointAsking& asking = view.mode.ask;
  if (view.mode.current != MouseMode::kPoint || asking.tipText1.empty()) return std::nullopt;
  return Tip{withMeasures(view, asking.tipText1), withMeasures(view, asking.tipText2)};
}

}  // namespace tervane::view
