/*
 * Draws the figure that follows the cursor while the view asks for a point. In picture mode a copy
 * of a ready picture is moved to the cursor. For the other modes a short-lived PointSketch reads
 * the question, the points given so far and the cursor from the view, works out the figure in
 * world coordinates and draws it in pixels.
 */
#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "view/paint/feedback.h"
#include "view/paint/frame.h"
#include "view/scene/camera/camera.h"

namespace tervane::view {
namespace {

constexpr int32_t kCrossReachPixels = 25;
constexpr int kCirclePoints = 16;
constexpr double kLeastRadius = 0.1;
constexpr double kSharpestArc = 2 * kOneDegree, kFlattestArc = 179 * kOneDegree;
constexpr double kArcStep = kPi / 16;
constexpr size_t kMostStretchedPoints = 50;
constexpr Rgb kBallColor{0, 255, 255};

/// The figures that follow the cursor. Points are in world coordinates.
class PointSketch {
 public:
  explicit PointSketch(const View& view)
      : view_(view),
        question_(view.mode.ask.question),
        given_(view.mode.poly.points),
        cursor_(planePointOfView(view, view.mode.ask.cursorView)),
        canvas_(view) {}

  void draw() const {
    if (canvas_.dc() == nullptr) return;
    switch (question_.mode) {
      case PointMode::kCross: return drawCross();
      case PointMode::kLine: return drawLine();
      case PointMode::kRadius: return drawRound(kCirclePoints, std::nullopt);
      case PointMode::kRect: return drawRectangle(question_.base, false);
      case PointMode::kArc: return drawArc();
      case PointMode::kStretch: return drawStretched();
      case PointMode::kBalls: return drawBalls();
      case PointMode::kPolygon:
        return drawRound(view_.mode.ask.polygonCorners, direction(question_.base, cursor_));
      // The base is the centre, so the first corner mirrors the cursor: base (5, 5) and cursor (8,
      // 7) give (2, 3).
      case PointMode::kCenteredRect: return drawRectangle(2 * question_.base - cursor_, true);
      case PointMode::kPlain:
      case PointMode::kPicture: return;
    }
  }

 private:
  Pixel pixelOf(Vec3 p) const { return view_.transform.pixelOfWorld(p); }
  void join(Vec3 from, Vec3 to) const { canvas_.line(pixelOf(from), pixelOf(to)); }
  void join(std::span<const Vec3> points) const {
    for (size_t i = 1; i < points.size(); ++i) join(points[i - 1], points[i]);
  }

  void drawCross() const {
    // Measured on the work plane between two pixels, so the cross keeps about the same size on
    // screen at every zoom.
    const double reach = distance(planePointAt(view_, {0, 0}), planePointAt(view_, {kCrossReachPixels, 0}));
    for (const Vec3 axis : {kAxisX, kAxisY}) join(cursor_ - axis * reach, cursor_ + axis * reach);
  }

  void drawLine() const {
    if (given_.empty()) return;
    join(given_);
    canvas_.line(pixelOf(given_.back()), view_.transform.pixelOfView(view_.mode.ask.cursorView));
  }

  void drawRound(int corners, std::optional<Vec3> start) const {
    const double radius = distance(question_.base, cursor_);
    if (!(radius > kLeastRadius)) return;
    const std::vector<Vec3> points = circlePoints(question_.base, radius, question_.normal, start, corners);
    join(points);
    if (!points.empty()) join(points.back(), points.front());
  }

  void drawRectangle(Vec3 first, bool withDiagonals) const {
    // Each missing corner lies where a line along one side meets a line along the other: from (0,
    // 0) and (4, 3), with sides along X and Y, come (4, 0) and (0, 3). Without a solution it falls
    // back to the first corner.
    const auto cornerAlong = [&](Vec3 side, Vec3 otherSide) {
      return nearestOnLineToLine(first, normalized(side), cursor_, normalized(otherSide)).value_or(first);
    };
    const Vec3 second = cornerAlong(question_.dir1, question_.dir2);
    const Vec3 fourth = cornerAlong(question_.dir2, question_.dir1);
    join(std::array{first, second, cursor_, fourth, first});
    if (!withDiagonals) return;
    join(first, cursor_);
    join(second, fourth);
  }

  void drawArc() const {
    join(given_);
    const Vec3 start = question_.base, end = question_.second;
    const double angle = angleBetweenUnits(direction(start, cursor_), direction(start, end));
    // Near 0 degrees the cursor lies almost on the chord, and near 180 almost on its extension
    // behind the start. Such points give no usable circle, so the chord is drawn instead. The
    // negated test also catches an angle that is not a number.
    if (!(angle >= kSharpestArc && angle <= kFlattestArc)) return join(start, end);
    join(arcPointsThrough(std::nullopt, start, cursor_, end, kArcStep));
  }

  void drawStretched() const {
    const std::span<const Vec3> shown = given_.first(std::min(given_.size(), kMostStretchedPoints));
    std::vector<Vec3> points(shown.begin(), shown.end());
    const Vec3 offset = view_.plane.snapped(cursor_) - question_.base;
    // The first and last shown points stay in place; with five points, indices 1 to 3 move.
    // Testing i + 1 avoids the wrap that size() - 1 would have on an empty list.
    for (size_t i = 1; i + 1 < points.size(); ++i) points[i] += offset;
    join(points);
  }

  void drawBalls() const {
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, kBallColor.colorRef()));
    const GdiObject<HBRUSH> brush(CreateSolidBrush(kBallColor.colorRef()));
    const HDC dc = canvas_.dc();
    // Declared after the pen and brush, so it is destroyed before them; GDI must not delete a tool
    // that is still selected.
    const SavedDc withoutTools(dc);
    SelectObject(dc, pen.get());
    SelectObject(dc, brush.get());
    const int32_t radius = view_.mode.ask.markRadius;
    for (const Vec3 point : given_) {
      const Pixel at = pixelOf(point);
      Ellipse(dc, at.x - radius, at.y - radius, at.x + radius, at.y + radius);
    }
  }

  const View& view_;
  const PointQuestion& question_;
  // Borrowed from the view, so the sketch must not outlive those points.
  std::span<const Vec3> given_;
  Vec3 cursor_;  ///< on the work plane
  XorCanvas canvas_;
};

void drawPictureAtCursor(const View& view) {
  const Vec3 cursor = view.plane.snapped(planePointOfView(view, view.mode.ask.cursorView));
  // moveNodes() shifts nodes in place, so the copy keeps the stored picture where it was for the
  // next cursor position.
  OwnedModel picture = copyOfNodes(nodesOf(view.mode.askPicture2));
  moveNodes(nodesOf(picture), flattened(view.transform.toView(cursor)));
  highlightPicture(view, picture);
}

}  // namespace

void drawPointFeedback(const View& view) {
  if (view.mode.ask.question.mode == PointMode::kPicture) return drawPictureAtCursor(view);
  PointSketch(view).draw();
}

}  // namespace tervane::view
