/*
 * Measures what the pictures cover, as boxes in view coordinates and as a sphere in the world. A
 * builder gathers points and boxes and starts out empty, so an empty drawing can fall back on the
 * limits, and the limits on a fixed cube. The pictures are read as they stand and must therefore
 * be made beforehand. Their coordinates depend on the picture mode, which decides where a
 * transformation is needed.
 */
#include "view/scene/pictures/extents.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/text/dimension.h"
#include "geometry/core/text/text_nodes.h"
#include "geometry/solids/representations/edge_runs.h"
#include "view/scene/pictures/text_runs.h"

namespace tervane::view {
namespace {

constexpr ModelBounds kBoxOfNothing{{-1000, -1000, -1000}, {1000, 1000, 1000}};
constexpr double kLeastRadius = 1;

constexpr int kCirclePoints = 24;
constexpr int kMostEllipsePoints = 65;
constexpr double kEllipseStep = 0.2617993877991492;

class BoxBuilder {
 public:
  void add(const ModelBounds& more) {
    // The difference shows an infinity or NaN at either end. A single such corner would spoil the
    // box for everything added later.
    if (!isFinite(more.high - more.low)) return;
    box_ = box_ ? ModelBounds{minimum(box_->low, more.low), maximum(box_->high, more.high)} : more;
  }
  void add(Vec3 point) { add({point, point}); }
  void add(const gm_model& picture) {
    if (const auto bounds = boundsOfNodes(nodesOf(picture))) add(*bounds);
  }

  ModelBounds orElse(const ModelBounds& fallback) const { return box_.value_or(fallback); }

 private:
  std::optional<ModelBounds> box_;
};

/// `nodes` stands on the first of the dimension's two points.
void addDimensionText(const View& view, NodeReader nodes, uint16_t flags, BoxBuilder& box) {
  // The reader moves on with each call, so both points must be taken before the text that follows
  // them.
  const Vec3 from = vectorOf(nodes.next()), to = vectorOf(nodes.next());
  const WideString text = readDimensionText(nodes, flags, distance(from, to), view.units);
  const double height = view.tools.font1001.height;
  // Without an arrow length, half the text height serves as the gap: 2.5 for a height of 5.
  const double gap = view.tools.dimArrowLength > 0 ? view.tools.dimArrowLength : height / 2;
  // The text width is an estimate, so the box is approximate. The nodes are already in view
  // coordinates, hence the z axis as the normal.
  const auto layout = layOutDimension(from, to, kAxisZ, {height, estimatedTextWidth(text, height), gap},
                                      flags, tolerances().point);
  if (!layout) return;
  const Vec3 along = layout->textDirection, up = cross(layout->normal, along);
  for (const Vec3 corner :
       textBox(layout->textPoint, along * layout->sizes.width, up * layout->sizes.height, layout->align)) {
    box.add(corner);
  }
}

void addViewPicture(const View& view, const gm_model& picture, BoxBuilder& box) {
  box.add(picture);
  // Dimension texts have no extent without a font of positive height; the lines still count.
  if (!view.tools.font1001.defined || !(view.tools.font1001.height > 0)) return;
  const Nodes nodes = nodesOf(picture);
  // Stops one short of the end, because a start point needs a second point after it.
  for (int32_t at = 0; at + 1 < std::ssize(nodes); ++at) {
    if (nodes[at].kind != GMNODE_PLINE_STARTPOINT || nodes[at].parameter != GM_LINETYPE_DIMENSION) continue;
    // The flags stand in the node before the start point, if that is a GMNODE_DIMTXT_NORMAL;
    // otherwise they are 0.
    const bool hasFlags = at > 0 && nodes[at - 1].kind == GMNODE_DIMTXT_NORMAL;
    addDimensionText(view, NodeReader(picture, at), hasFlags ? nodes[at - 1].parameter : 0, box);
  }
}

void addPicture(const View& view, const gm_model& picture, BoxBuilder& box) {
  if (!view.isRendered()) return addViewPicture(view, picture, box);
  // Rendered pictures are in world coordinates. A copy is transformed, so that the object's own
  // picture stays as it is.
  OwnedModel inView = copyOfNodes(nodesOf(picture));
  transformToLocal(inView, view.transform.viewCs);
  addViewPicture(view, inView, box);
}

ModelBounds limitsInView(const View& view) {
  const Vec3 low = view.plane.limitsMin, high = view.plane.limitsMax;
  BoxBuilder box;
  // All eight corners are needed, since in a turned view any of them may lie outermost.
  for (const double x : {low.x, high.x}) {
    for (const double y : {low.y, high.y}) {
      for (const double z : {low.z, high.z}) {
        box.add(view.transform.planView ? Vec3{x, y, z} : view.transform.toView({x, y, z}));
      }
    }
  }
  return box.orElse(kBoxOfNothing);
}

double radiusOfSurfaces(const gm_model& picture, Vec3 centre) {
  double farthestSquared = 0;
  const auto reach = [&](Vec3 point) {
    const double squared = lengthSquared(point - centre);
    // Squares are compared and one root is taken at the end. Points that are not finite are left
    // out, as they would make the radius useless.
    if (std::isfinite(squared)) farthestSquared = std::max(farthestSquared, squared);
  };
  forEachEdgeRun(nodesOf(picture), [&](Nodes run) {
    // Circles and arcs are measured at points sampled along the curve, polylines and surfaces at
    // their nodes. Other runs do not count.
    if (isCircle(run)) {
      std::ranges::for_each(CircleRun::of(run).points(kCirclePoints), reach);
    } else if (isArc(run)) {
      std::ranges::for_each(ellipsePoints(ellipticArcOf(run), kEllipseStep, kMostEllipsePoints), reach);
    } else if (isPolyline(run) || run[0].kind == GMNODE_SURFACE_POINT) {
      for (const gm_node& node : run) reach(vectorOf(node));
    }
  });
  return std::sqrt(farthestSquared);
}

}  // namespace

void updateExtents(View& view) {
  BoxBuilder box;
  for (const Object& object : view.objects.rows) addPicture(view, object.picture, box);
  const ModelBounds limits = limitsInView(view);
  // Read before the limits join the box. With objects from 0 to 10 and limits from -5 to 5 along
  // an axis, `objects` covers 0 to 10 and `drawing` -5 to 10.
  view.extents.objects = box.orElse(limits);
  box.add(limits);
  view.extents.drawing = box.orElse(limits);
}

void widenExtents(View& view, const gm_model& picture) {
  BoxBuilder box;
  addPicture(view, picture, box);
  // The box can only grow here; it shrinks again at the next updateExtents(). A picture without a
  // finite box leaves it unchanged.
  box.add(view.extents.drawing);
  view.extents.drawing = box.orElse(view.extents.drawing);
}

void updatePictureSphere(View& view) {
  BoxBuilder box;
  for (const Object& object : view.objects.rows) box.add(object.picture);
  const auto [low, high] = box.orElse(kBoxOfNothing);

  Vec3 centre = midpoint(low, high);
  double radius = 0;
  // Rendered pictures are in the world already, and their farthest point gives a closer radius
  // than the box: a ball of radius 1 has a box whose half diagonal is 1.73.
  if (view.isRendered()) {
    for (const Object& object : view.objects.rows) {
      radius = std::max(radius, radiusOfSurfaces(object.picture, centre));
    }
  } else {
    // The radius must be taken first, while the centre and `high` are both still in view
    // coordinates.
    radius = distance(centre, high);
    centre = view.transform.toWorld(centre);
  }
  view.extents.picCentre = centre;
  // Keeps the radius above zero, for instance when the pictures consist of a single point.
  view.extents.picExtent = std::max(radius, kLeastRadius);
}

}  // namespace tervane::view
