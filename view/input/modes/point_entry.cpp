/*
 * Runs the two modes in which the user gives points: a single one that the host asked for, and a
 * polyline. Moving the mouse only updates cursorView, in view coordinates; a click turns it into a
 * snapped point on the working plane. Each start asks the host first and gives up if it refuses.
 * Each end leaves the mode before it notifies the host, so a mode that the host starts in reply is
 * not ended by mistake.
 */
#include "view/input/modes/point_entry.h"

#include "geometry/core/math/lines/nearest.h"
#include "view/input/cursors.h"
#include "view/input/modes/lifecycle.h"
#include "view/input/mouse_modes.h"
#include "view/input/tooltip.h"
#include "view/input/window/interface_texts.h"
#include "view/paint/feedback.h"
#include "view/scene/camera/camera.h"
#include "view/scene/handle/events.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

bool hasBasePoint(PointMode mode) {
  return mode != PointMode::kPlain && mode != PointMode::kCross && mode != PointMode::kPicture;
}

bool obeysOrtho(PointMode mode) {
  return mode == PointMode::kLine || mode == PointMode::kRadius || mode == PointMode::kStretch ||
         mode == PointMode::kPolygon;
}

Vec3 snappedPlanePoint(const View& view, Vec3 viewPoint) {
  return view.plane.snapped(planePointOfView(view, viewPoint));
}

/// A point in line with the last stretch moves that stretch's end. False for one that repeats the last point
/// or lies behind the stretch's start.
bool extend(std::vector<Vec3>& points, Vec3 point) {
  if (!points.empty() && coincide(point, points.back())) return false;
  if (points.size() >= 2) {
    const Vec3 start = points[points.size() - 2];
    // The last stretch's direction, at the new point's distance. From (0, 0) to (4, 0), a click on
    // (10, 0) or (2, 0) replaces the end, (0, 5) adds a point, and (-3, 0) is refused. So is the
    // start itself, where the reach is zero.
    const Vec3 reach = direction(start, points.back()) * distance(start, point);
    if (coincide(point, start - reach)) return false;
    if (coincide(point, start + reach)) points.pop_back();
  }
  points.push_back(point);
  return true;
}

/// The band and the cross can only be erased while the points behind them stand.
template <class Change>
void changePolyline(View& view, Change change) {
  // Read before hideFeedback, which sets the flag. A cross that was hidden stays hidden.
  const bool showedCross = !view.mode.suspended;
  stopTooltipTimer(view);
  hideFeedback(view);
  erasePolylineBand(view);
  change(view.mode.poly);
  drawPolylineBand(view);
  if (showedCross) showFeedback(view);
  startTooltipTimer(view);
}

}  // namespace

void startPointAsking(View& view, const PointQuestion& question, const char* prompt) {
  if (!hostAgrees(view, ZD_EVENT_ASK_POINT_START)) return;
  if (question.mode < PointMode::kPlain || question.mode > PointMode::kCenteredRect)
    return reportWarning("Erroneous getpointmode");
  // Prepared before beginMode, which displaces the running mode, so a failure up to here leaves
  // that mode untouched.
  auto lines = tipLinesOf(viewOf(prompt));

  beginMode(view, MouseMode::kPoint);
  PointAsking& asking = view.mode.ask;
  asking.question = question;
  asking.cursorView = hasBasePoint(question.mode) ? flattened(view.transform.toView(question.base)) : kOrigin;
  asking.tipText1 = std::move(lines.first);
  asking.tipText2 = std::move(lines.second);
  updateCursor(view);
  if (!asking.tipText1.empty()) startTooltipTimer(view);
}

void followPointAsking(View& view, Pixel cursor) {
  const PointQuestion& question = view.mode.ask.question;
  // Only these modes pass the base point on as the reference for snapping.
  const auto reference = obeysOrtho(question.mode) ? std::optional(question.base) : std::nullopt;
  view.mode.ask.cursorView = snappedViewPointAt(view, cursor, reference);
}

void takeAskedPoint(View& view) {
  endMode(view);
  // endMode leaves cursorView alone, so it can still be read here. The point is stored before the
  // host hears of it.
  view.mode.ask.lastPoint = snappedPlanePoint(view, view.mode.ask.cursorView);
  notify(view, ZD_EVENT_POINT_GIVEN);
}

void startPolyline(View& view) {
  if (!hostAgrees(view, ZD_EVENT_ASK_POLYLINE_START)) return;
  beginMode(view, MouseMode::kPolyline);
  PolylineInput& poly = view.mode.poly;
  poly.points.clear();
  poly.lastView = poly.cursorView = kOrigin;
  captureMouse(view);
  updateCursor(view);
  startTooltipTimer(view);
}

void followPolyline(View& view, Pixel cursor) {
  PolylineInput& poly = view.mode.poly;
  std::optional<Vec3> last;
  if (!poly.points.empty()) last = poly.points.back();
  poly.cursorView = snappedViewPointAt(view, cursor, last);
  // The view may have been turned since the last click.
  if (last) poly.lastView = flattened(view.transform.toView(*last));
}

void takePolylinePoint(View& view) {
  if (view.mode.poly.points.size() >= view.mode.poly.maxPoints) return;
  changePolyline(view, [&](PolylineInput& poly) {
    // A refused click leaves lastView at the end of the last accepted stretch.
    if (extend(poly.points, snappedPlanePoint(view, poly.cursorView))) poly.lastView = poly.cursorView;
  });
}

void undoPolylinePoint(View& view) {
  if (view.mode.poly.points.empty()) return;
  changePolyline(view, [&](PolylineInput& poly) {
    // The cursor goes back to the removed point, and the point before it becomes the end: after A
    // and B, the cursor is at B and lastView at A.
    poly.cursorView = poly.lastView;
    poly.points.pop_back();
    if (!poly.points.empty()) poly.lastView = flattened(view.transform.toView(poly.points.back()));
  });
}

void finishPolyline(View& view, bool closes) {
  PolylineInput& poly = view.mode.poly;
  // Makes room for the closing point while the mode still runs, so the push_back below cannot run
  // out of memory after it has ended.
  poly.points.reserve(poly.points.size() + 1);
  endMode(view);
  // Added only after endMode has erased the band, which needs the points as they were drawn. A, B,
  // C becomes A, B, C, A; an empty polyline stays empty.
  if (closes && !poly.isClosed && !poly.points.empty()) poly.points.push_back(poly.points.front());
  notify(view, ZD_EVENT_POLYLINE_ENDED);
}

}  // namespace tervane::view
