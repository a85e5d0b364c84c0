/*
 * Draws the polylines, arcs and circles of an object's picture as line strips. drawLines takes the
 * nodes of one curve at a time from the reader and hands them to LineDrawer, which turns arcs and
 * circles into points at the angle step of the picture resolution. Line types are looked up as
 * pens for colour and width. The colour goes through the shared Materials and is put back at the
 * end, whereas the line width stays set in OpenGL.
 */
#include "view/opengl/scene/lines.h"

#include "foundation/numeric.h"
#include "geometry/core/math/curves/tessellation.h"
#include "view/scene/pictures/line_runs.h"

namespace tervane::view {
namespace {

constexpr double kThinnestLine = 0.5, kWidestLine = 20;
constexpr double kWidestStroke = 3;
constexpr double kPenWidthShare = 0.5, kStrokeWidthShare = 0.3;

constexpr int kFewestArcPoints = 5;
/// No sound arc comes near it.
constexpr int kMostArcPoints = 4096;

class LineDrawer {
 public:
  LineDrawer(const View& view, Materials& materials, Primitives& out, bool selected)
      : view_(view), materials_(materials), out_(out), selected_(selected) {}

  void drawPolyline(Nodes points) {
    Linetype linetype = points.front().parameter;
    useLinetype(linetype);
    out_.begin(GL_LINE_STRIP);
    for (const gm_node& point : points) {
      // The point goes out before the colour changes, so a midpoint's line type takes effect from
      // the next point on.
      out_.add(vectorOf(point));
      // Within a strip only the colour can change.
      if (point.kind == GMNODE_PLINE_MIDPOINT && point.parameter != linetype)
        useColorOf(linetype = point.parameter);
    }
    out_.end();
  }

  void drawArc(const std::array<gm_node, 4>& run) {
    const auto& [centre, normal, baseAxis, parameters] = run;
    const double start = parameters.x;
    double sweep = parameters.y - start;
    // Adds as many whole turns as make the sweep non-negative: from 6 to 1 radians the sweep of -5
    // becomes about 1.283.
    if (sweep < 0) sweep += std::ceil(-sweep / kTwoPi) * kTwoPi;
    // Infinite or NaN angles would make the point count below meaningless.
    if (!std::isfinite(sweep)) return;

    constexpr double kSpareStep = 0.01;
    // One point more than there are steps. At 10 degrees a quarter turn has 9 steps and 10 points;
    // the spare hundredth keeps a rounding error such as 9.000001 from adding an eleventh.
    const int count = truncateTo(std::ceil(sweep / kOneDegree / stepDegrees() - kSpareStep) + 1);
    const EllipticArc arc{vectorOf(centre), vectorOf(normal), vectorOf(baseAxis), start,
                          start + sweep,    parameters.z};
    // The lower limit keeps short arcs round: 5 degrees at a step of 10 would otherwise be a
    // single straight line.
    drawStrip(centre.parameter, evenEllipsePoints(arc, std::clamp(count, kFewestArcPoints, kMostArcPoints)));
  }

  void drawCircle(const std::array<gm_node, 3>& run) {
    const auto& [centre, normal, radius] = run;
    const int count = roundTo(kFullTurnDegrees / stepDegrees());
    std::vector<Vec3> points =
        circlePoints(vectorOf(centre), radius.x, vectorOf(normal), std::nullopt, count);
    // A strip does not close by itself, so the first point is repeated. The check is needed
    // because front() on an empty vector is undefined.
    if (!points.empty()) points.push_back(points.front());
    drawStrip(centre.parameter, points);
  }

 private:
  double stepDegrees() const { return view_.pictures.resolution.angle; }

  void drawStrip(Linetype linetype, std::span<const Vec3> points) {
    useLinetype(linetype);
    out_.begin(GL_LINE_STRIP);
    for (const Vec3& point : points) out_.add(point);
    out_.end();
  }

  /// A line type without a pen leaves everything as it is.
  void useLinetype(Linetype linetype) {
    useColorOf(linetype);
    const auto pixelsOf = [&](double units) { return std::floor(units * view_.transform.scaleX + 0.5); };
    double width = 0;
    if (const Pen* pen = view_.tools.userPen(linetype)) {
      const double share = pen->width * kPenWidthShare;
      // A negative pen width is in pixels, a positive one in units that scale with the view. A
      // width of -4 draws 2 pixels; 0.4 at 20 pixels per unit gives a share of 0.2 and so 4
      // pixels. A width of zero ends up at the thinnest line.
      width = std::clamp(share < 0 ? -share : pixelsOf(share), kThinnestLine, kWidestLine);
    } else if (const Pen* stroke = view_.tools.extraPen(linetype)) {
      width = std::min(pixelsOf(stroke->width * kStrokeWidthShare), kWidestStroke);
    }
    if (width > 0) glLineWidth(toGlFloat(width));
  }

  void useColorOf(Linetype linetype) {
    const Pen* pen = view_.tools.userPen(linetype);
    // User pens take precedence over the extra ones, as they do for the width.
    if (pen == nullptr) pen = view_.tools.extraPen(linetype);
    if (pen == nullptr) return;
    materials_.use(Material::unshaded(unitChannels(selected_ ? view_.render.facePicHighlight : pen->color)));
  }

  const View& view_;
  Materials& materials_;
  Primitives& out_;
  bool selected_;
};

}  // namespace

void drawLines(const View& view, Materials& materials, Primitives& out, const Object& object) {
  const Material before = materials.current();
  LineDrawer drawer(view, materials, out, object.selected);
  for (NodeReader nodes(object.picture); !nodes.atEnd();) {
    // Only peeks, because the take functions read a run from its first node on. Other nodes must
    // be skipped explicitly, or the loop would not advance.
    switch (nodes.peek().kind) {
      case GMNODE_PLINE_STARTPOINT: drawer.drawPolyline(takePolyline(nodes)); break;
      case GMNODE_ARC_CENTER:
        if (const auto run = nodes.takeRun<4>()) drawer.drawArc(*run);
        break;
      case GMNODE_CIRCLE_CENTER:
        if (const auto run = nodes.takeRun<3>()) drawer.drawCircle(*run);
        break;
      default: nodes.skip();
    }
  }
  // The lines' unshaded colours must not carry over to what is drawn next.
  materials.use(before);
}

}  // namespace tervane::view
