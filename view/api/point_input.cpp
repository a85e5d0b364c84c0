/*
 * Starts the modes in which the user picks a point or draws a polyline, and reads back what input
 * has left in the view. The zd_point_ask functions describe their feedback as a PointQuestion
 * built inside askPoint, which interrupts running input first and then hands the question to
 * startPointAsking. Whatever does not fit into the question, such as point lists, corner counts
 * and pictures, is put into view.mode while the question is being built. The getters read the last
 * point, the polyline and the cursor from that same state.
 */
#include "tervane/view/point_input.h"

#include "view/api/frames.h"
#include "view/input/mouse_modes.h"
#include "view/scene/camera/camera.h"
#include "view/scene/pictures/pictures.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr uint16_t kShowCross = 0x1;
constexpr double kLeastBandWidth = 1e-7;
constexpr int32_t kProbePixels = 100;

/// `prepare(view)` sets what the question's feedback needs, and gives the question.
template <class Prepare>
int askPoint(zd_handle_type* handle, bool hasArguments, const char* prompt, Prepare prepare) {
  // Bad arguments are turned away before withInputInterrupted is reached, so a wrong call does not
  // disturb the input that is running.
  if (!hasArguments) return withView(handle, [](View&) { return kBadArgument; });
  // The feedback of a running mode can only be erased while the data behind it stands.
  return withInputInterrupted(handle, [&](View& view) { startPointAsking(view, prepare(view), prompt); });
}

/// Returns the last one.
Vec3 takePoints(View& view, std::span<const Vec3> points) {
  // Copies the points into the view, so the caller's array need not outlive the call. This is the
  // list that zd_poly_get_last reads, so asking with points replaces an earlier polyline.
  view.mode.poly.points.assign(points.begin(), points.end());
  // Drops the width that an earlier zd_poly_draw may have left, which would otherwise apply to
  // these points.
  view.mode.poly.bandWidth = 0;
  // The list must not be empty, as back() would then be undefined; the callers check n before they
  // get here.
  return points.back();
}

int askRectangle(zd_handle_type* handle, PointMode mode, const double* base, const double* xAxis,
                 const double* yAxis, const char* prompt) {
  return askPoint(handle, base != nullptr, prompt, [&](View&) {
    PointQuestion question{mode, Vec3::from(base)};
    // The axes count only as a pair. If one is missing, the other is ignored and both directions
    // keep their defaults.
    if (xAxis != nullptr && yAxis != nullptr) {
      question.dir1 = Vec3::from(xAxis);
      question.dir2 = Vec3::from(yAxis);
    }
    return question;
  });
}

std::string coordinateText(const Units& units, double value) {
  return units.inInches ? inchText(value) : units.numberWithUnit(value);
}

zd_edit_mode editModeOf(const View& view) {
  const ViewOperations& operations = view.operations;
  // The order of the tests is the precedence: a selection rectangle or a view operation hides the
  // mouse mode beneath it, which is reported only if none of them is on.
  if (view.mouse.rectSelecting) return ZD_EDIT_RECTANGLE_SELECTION;
  if (operations.zoomsAtCursor) return ZD_EDIT_ZOOM_AT_CURSOR;
  if (operations.zoomWindow.isOn()) return ZD_EDIT_ZOOM_WINDOW;
  if (operations.zoom.isOn()) return ZD_EDIT_ZOOM_DRAG;
  if (operations.pan.isOn()) return ZD_EDIT_PAN;
  if (operations.rotation.isOn()) return ZD_EDIT_VIEW_ROTATION;
  // The numbers of MouseMode reach the host through this cast, so they have to agree with
  // zd_edit_mode.
  return static_cast<zd_edit_mode>(view.mode.current);
}

}  // namespace

int zd_point_ask(zd_handle_type* handle, uint16_t flags, const char* prompt) {
  const PointMode mode = hasFlag(flags, kShowCross) ? PointMode::kCross : PointMode::kPlain;
  return askPoint(handle, true, prompt, [&](View&) { return PointQuestion{mode}; });
}

int zd_point_ask_line(zd_handle_type* handle, const gm_point* points, int n, const char* prompt) {
  return askPoint(handle, points != nullptr && n >= 1, prompt, [&](View& view) {
    // All points are kept for the feedback, and the last one becomes the base: after A, B and C
    // the question starts from C.
    return PointQuestion{PointMode::kLine, takePoints(view, pointsAt(points, n))};
  });
}

int zd_point_ask_radius(zd_handle_type* handle, const double base[3], const double normal[3],
                        const char* prompt) {
  return askPoint(handle, base != nullptr && normal != nullptr, prompt, [&](View&) {
    return PointQuestion{.mode = PointMode::kRadius, .base = Vec3::from(base), .normal = Vec3::from(normal)};
  });
}

int zd_point_ask_polygon(zd_handle_type* handle, uint16_t corners, const double base[3],
                         const double normal[3], const char* prompt) {
  return askPoint(handle, base != nullptr && normal != nullptr, prompt, [&](View& view) {
    view.mode.ask.polygonCorners = corners;
    return PointQuestion{.mode = PointMode::kPolygon, .base = Vec3::from(base), .normal = Vec3::from(normal)};
  });
}

int zd_point_ask_rect(zd_handle_type* handle, const double base[3], const double xAxis[3],
                      const double yAxis[3], const char* prompt) {
  return askRectangle(handle, PointMode::kRect, base, xAxis, yAxis, prompt);
}

int zd_point_ask_centered_rect(zd_handle_type* handle, const double base[3], const double xAxis[3],
                               const double yAxis[3], const char* prompt) {
  return askRectangle(handle, PointMode::kCenteredRect, base, xAxis, yAxis, prompt);
}

int zd_point_ask_winrect(zd_handle_type* handle, const double base[3], const char* prompt) {
  return askPoint(handle, base != nullptr, prompt, [&](View& view) {
    PointQuestion question{PointMode::kRect, Vec3::from(base)};
    // In the top view the default directions are used. In other views the rectangle must follow
    // the window's edges, so three pixels are projected onto the plane to find them.
    if (!view.transform.topView) {
      // Window y grows downwards, so (0, 100) is the lower left corner of the probe, (100, 100)
      // lies to its right and (0, 0) above it. That makes dir1 point right on the screen and dir2
      // up.
      const Vec3 corner = planePointAt(view, {0, kProbePixels});
      question.dir1 = direction(corner, planePointAt(view, {kProbePixels, kProbePixels}));
      question.dir2 = direction(corner, planePointAt(view, {0, 0}));
    }
    return question;
  });
}

int zd_point_ask_arc(zd_handle_type* handle, const double start[3], const double end[3], const char* prompt) {
  return askPoint(handle, start != nullptr && end != nullptr, prompt, [&](View& view) {
    // The list is shared with polylines and with zd_point_ask_arc_ex, so old points would
    // otherwise stay behind the new arc.
    view.mode.poly.points.clear();
    return PointQuestion{PointMode::kArc, Vec3::from(start), Vec3::from(end)};
  });
}

int zd_point_ask_arc_ex(zd_handle_type* handle, const gm_point* points, int n, const double end[3],
                        const char* prompt) {
  return askPoint(handle, points != nullptr && n >= 2 && end != nullptr, prompt, [&](View& view) {
    // The last point takes the place that start has in zd_point_ask_arc; at least one more must
    // come before it.
    return PointQuestion{PointMode::kArc, takePoints(view, pointsAt(points, n)), Vec3::from(end)};
  });
}

int zd_point_ask_stretch(zd_handle_type* handle, const gm_point* points, int n, const double base[3],
                         const char* prompt) {
  return askPoint(handle, points != nullptr && n >= 3 && base != nullptr, prompt, [&](View& view) {
    // The returned last point is not used, because the caller names the base itself.
    takePoints(view, pointsAt(points, n));
    return PointQuestion{PointMode::kStretch, Vec3::from(base)};
  });
}

int zd_point_ask_pic(zd_handle_type* handle, const gm_model* model, const char* prompt) {
  return askPoint(handle, model != nullptr, prompt, [&](View& view) {
    Object figure;
    // The picture is made from a copy, which leaves the caller's model untouched.
    figure.model = copyOfNodes(nodesOf(*model));
    makePicture(view, figure);
    // Copy before move: the next line empties figure.picture, so the reverse order would leave
    // askPicture without nodes. zd_selset_get_snap searches this copy.
    view.mode.askPicture = copyOfNodes(nodesOf(figure.picture));
    view.mode.askPicture2 = std::move(figure.picture);
    return PointQuestion{PointMode::kPicture};
  });
}

int zd_point_ask_balls(zd_handle_type* handle, const gm_point* points, int n, uint16_t markRadius,
                       const char* prompt) {
  return askPoint(handle, points != nullptr && n >= 1, prompt, [&](View& view) {
    view.mode.ask.markRadius = markRadius;
    return PointQuestion{PointMode::kBalls, takePoints(view, pointsAt(points, n))};
  });
}

int zd_point_get_last(zd_handle_type* handle, double out[3]) {
  return withView(handle, [&](View& view) { return storedIfGiven(view.mode.ask.lastPoint, out); });
}

int zd_poly_draw(zd_handle_type* handle, uint16_t maxPoints, double bandWidth, uint16_t polyFlags) {
  return withInputInterrupted(handle, [&](View& view) {
    PolylineInput& poly = view.mode.poly;
    poly.maxPoints = maxPoints;
    // Widths up to 1e-7, negative ones and NaN all become 0.
    poly.bandWidth = bandWidth > kLeastBandWidth ? bandWidth : 0;
    poly.isClosed = polyFlags != 0;
    startPolyline(view);
  });
}

int zd_poly_get_last(zd_handle_type* handle, gm_point* out, int max) {
  return withView(handle, [&](View& view) {
    if (out == nullptr) return kBadArgument;
    const std::span<Vec3> room = pointsAt(out, max);
    // With five points stored and max at 3, the first three are copied and 3 is returned, so a
    // result equal to max may mean that there are more.
    const size_t count = std::min(room.size(), view.mode.poly.points.size());
    std::copy_n(view.mode.poly.points.begin(), count, room.begin());
    return static_cast<int>(count);
  });
}

int zd_curpos_get(zd_handle_type* handle, double* x, double* y) {
  return withView(handle, [&](View& view) {
    store(x, view.mouse.cursorPos.x);
    store(y, view.mouse.cursorPos.y);
    return successIf(given(x, y));
  });
}

int zd_curpos_get_3d(zd_handle_type* handle, double out[3]) {
  return withView(handle, [&](View& view) { return storedIfGiven(view.mouse.cursorPos, out); });
}

int zd_curpos_get_ucs(zd_handle_type* handle, char* xText, char* yText, int size) {
  return withView(handle, [&](View& view) {
    // The size holds for each buffer, so both must have that much room.
    copyTerminated(xText, size, coordinateText(view.units, view.mouse.cursorPos.x));
    copyTerminated(yText, size, coordinateText(view.units, view.mouse.cursorPos.y));
    return successIf(given(xText, yText));
  });
}

int zd_curpos_get_zmove_dz(zd_handle_type* handle, double* dz) {
  // Stored before the handle is looked at, so that dz reads 0 after a failure too.
  store(dz, 0);
  return withView(handle, [&](View& view) {
    // The distance has a meaning only while a vertical move is running; in other modes the call is
    // refused.
    if (view.mode.current != MouseMode::kZMove || dz == nullptr) return kBadArgument;
    store(dz, view.mode.drag.zMoveDz);
    return kSuccess;
  });
}

int zd_cancel(zd_handle_type* handle) {
  // If escape returns false, the host gets kBadArgument even though its handle was accepted.
  return withView(handle, [](View& view) { return escape(view) ? kSuccess : kBadArgument; });
}

int zd_editmode_get(zd_handle_type* handle) { return withView(handle, editModeOf); }

int zd_drag_rotate(zd_handle_type* handle, const double from[3], const double to[3]) {
  return withViewAtRest(handle, [&](View& view) {
    if (from == nullptr || to == nullptr) return kBadArgument;
    const Vec3 a = Vec3::from(from), b = Vec3::from(to);
    const double angle = angleBetween(a, b);
    // Each call adds to the rotation before it, so one value that is not finite would spoil all
    // later ones.
    if (!std::isfinite(angle)) return kBadArgument;
    // The angle alone has no sign. The cross product is a turned a quarter counterclockwise about
    // Z, and b is clockwise of a if it lies more than 90 degrees from that. With a = (1, 0, 0) the
    // product is (0, 1, 0); b = (0, -1, 0) is 180 degrees from it, so the turn is -90 degrees.
    const bool isClockwise = angleBetween(unitCross(kAxisZ, a), b) > kHalfPi;
    // Turns add up: two calls of 30 degrees leave 60.
    view.mode.drag.rotation = rotatedAboutZ(view.mode.drag.rotation, isClockwise ? -angle : angle);
    view.mode.drag.rotated = true;
    return kSuccess;
  });
}

int zd_get_last_edit_cs(zd_handle_type* handle, gm_cs cs) {
  return withView(handle, [&](View& view) {
    if (cs == nullptr) return kBadArgument;
    view.mode.drag.lastEditCs.storeTo(cs);
    return kSuccess;
  });
}

int zd_get_p_param(zd_handle_type* handle, double out[3]) {
  return withView(handle, [&](View& view) { return storedIfGiven(view.osnap.pParam, out); });
}

int zd_set_p_param(zd_handle_type* handle, const double point[3]) {
  return withView(handle, [&](View& view) {
    if (point == nullptr) return kBadArgument;
    view.osnap.pParam = Vec3::from(point);
    return kSuccess;
  });
}
