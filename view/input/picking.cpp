/*
 * Finds the object at a point, and the objects that a rectangle takes, by reading each object's
 * picture in view coordinates. Both ways turn picture nodes into shapes with `readShape` and reach
 * lines and box sides through `anyVisibleEdge`, so that an undrawn edge takes no part. The object
 * list is searched after the pictures have been regenerated. In the rendered mode a point is
 * looked up in the rendered picture instead, and a rectangle takes nothing.
 */
#include "view/input/picking.h"

#include <new>

#include "foundation/memory/allocator.h"
#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/polygons/measures.h"
#include "tervane/geometry/shadows.h"
#include "view/input/selection.h"
#include "view/scene/pictures/line_runs.h"
#include "view/scene/pictures/pictures.h"
#include "view/scene/pictures/text_runs.h"

namespace tervane::view {
namespace {

/// An edge below this share of the pick tolerance counts as a point.
constexpr double kShortEdgeShare = 0.25;

using PictureBox = std::array<Vec3, 4>;

/// A polyline or a face of a picture, or else the box of a text or an image.
struct Shape {
  Nodes run = {};
  bool isFace = false;
  // When set, this decides alone and `run` is not looked at.
  std::optional<PictureBox> box = {};
};

// A text or image that could not be read becomes an empty shape, which has no edges and is never
// hit.
template <class Run>
Shape boxOf(const std::optional<Run>& run) {
  return run ? Shape{.box = run->corners()} : Shape();
}

/// Any other node is passed over as an empty shape.
Shape readShape(NodeReader& nodes) {
  // The default branch has to skip its node: the callers loop until the reader is at its end.
  switch (nodes.peek().kind) {
    case GMNODE_PLINE_STARTPOINT: return {.run = takePolyline(nodes)};
    case GMNODE_PFACE_STARTPOINT:
      return {.run = takeCorners(nodes, GMNODE_PFACE_MIDPOINT, GMNODE_PFACE_ENDPOINT), .isFace = true};
    case GMNODE_TXTLINE_POS: return boxOf(TextLine::read(nodes));
    case GMNODE_XREF_ID: return boxOf(ImageReference::read(nodes));
    default: nodes.skip(); return {};
  }
}

/// Whether `test(a, b)` holds for an edge of the shape that is shown.
template <class Test>
bool anyVisibleEdge(const View& view, const Shape& shape, Test&& test) {
  if (shape.box) {
    const PictureBox& box = *shape.box;
    return test(box[0], box[1]) || test(box[1], box[2]) || test(box[2], box[3]) || test(box[3], box[0]);
  }
  const size_t count = shape.run.size();
  // A face is closed and a polyline is not: four nodes give a face the edges 0-1, 1-2, 2-3 and
  // 3-0, a polyline the first three. Adding on the left, rather than subtracting from `count`,
  // keeps an empty run from wrapping round.
  for (size_t i = 0; i + (shape.isFace ? 0 : 1) < count; ++i) {
    // The linetype of an edge is that of its start node.
    const Linetype linetype = shape.run[i].parameter;
    if (linetype == GM_LINETYPE_UNDRAWN || (linetype == GM_LINETYPE_HIDDEN && !showsHiddenEdges(view)))
      continue;
    if (test(vectorOf(shape.run[i]), vectorOf(shape.run[(i + 1) % count]))) return true;
  }
  return false;
}

template <class Test>
bool anyVisibleEdge(const View& view, const gm_model& picture, Test&& test) {
  for (NodeReader nodes(picture); !nodes.atEnd();) {
    if (anyVisibleEdge(view, readShape(nodes), test)) return true;
  }
  return false;
}

// The points that are hit, in view coordinates.

std::optional<Vec3> hitOnEdge(Vec3 a, Vec3 b, Vec3 pick, double tolerance) {
  // An edge seen nearly end on has no usable direction, and the division below would be by almost
  // nothing. With a tolerance of 8, that is an edge under 2 in both x and y; its end with the
  // greater z is the hit.
  if (std::abs(b.x - a.x) < tolerance * kShortEdgeShare &&
      std::abs(b.y - a.y) < tolerance * kShortEdgeShare) {
    if (distanceXy(b, pick) < tolerance) return b.z > a.z ? b : a;
    return std::nullopt;
  }
  const double edgeLength = distanceXy(a, b);
  // The pick must be nearer to both ends than the edge is long. For an edge from (0, 0) to (10,
  // 0), a pick at (-1, 0) is 11 from the far end and misses.
  const bool isBeside = edgeLength > distanceXy(a, pick) && edgeLength > distanceXy(b, pick);
  // The cross product is the edge length times the distance from the line, so no division is
  // needed: length 10, tolerance 2 and a pick 1 off the line give 10 < 20, a hit. The negated test
  // makes a NaN a miss.
  if (!isBeside || !(std::abs(crossXy(b - a, pick - b)) < tolerance * edgeLength)) return std::nullopt;
  // The foot of the perpendicular, with z interpolated along the edge.
  return a + (b - a) * (dotXy(pick - a, b - a) / lengthSquaredXy(b - a));
}

std::optional<Vec3> hitOnFace(Nodes face, Vec3 pick) {
  if (face.size() < 3 ||
      gm_nodepoly_point_in_area_xy(pick.data(), face.data(), static_cast<int>(face.size())) <= 0)
    return std::nullopt;
  const Vec3 start = vectorOf(face[0]);
  const Vec3 normal = unitCross(direction(start, vectorOf(face[1])), direction(start, vectorOf(face[2])));
  // The depth comes from the plane of the first three corners. Where the line along z does not
  // meet that plane in a point, the pick itself stands.
  return intersectLinePlane(pick, kAxisZ, start, normal).value_or(pick);
}

std::optional<PickHit> hitOnObject(const View& view, size_t index, Vec3 pick) {
  for (NodeReader nodes(view.objects.rows[index].picture); !nodes.atEnd();) {
    const Shape shape = readShape(nodes);
    std::optional<Vec3> point;
    if (shape.box) {
      if (locateXy(pick, *shape.box) != Location::kOutside) return PickHit{index, std::nullopt};
    } else if (shape.isFace) {
      point = hitOnFace(shape.run, pick);
    } else {
      // The result travels in `point`; returning true merely stops at the first edge hit, which
      // need not be the nearest.
      anyVisibleEdge(view, shape, [&](Vec3 a, Vec3 b) {
        point = hitOnEdge(a, b, pick, view.transform.pickUnits());
        return point.has_value();
      });
    }
    if (point) return PickHit{index, view.transform.toWorld(*point)};
  }
  return std::nullopt;
}

std::optional<PickHit> pickInRenderedPicture(View& view, const PickRequest& request) {
  if (!view.has(ZD_OPTION_RENDERED_PICKING) || view.hwnd == nullptr) return std::nullopt;
  // Has to exist before the picking starts, so that it notices a shortage during it.
  const ShortageWatch memory;
  const std::optional<uint32_t> picked = pickRendered(view, request);
  // A click that missed for want of memory must not pass for one on nothing.
  if (!picked && memory.ranOut()) throw std::bad_alloc();
  const uint32_t id = picked.value_or(0);
  const std::optional<size_t> index = id != 0 ? view.objects.indexOf(id) : std::nullopt;
  return index ? std::optional(PickHit{*index, std::nullopt}) : std::nullopt;
}

bool crosses(const View& view, const gm_model& picture, const PictureBox& rect) {
  return anyVisibleEdge(view, picture, [&](Vec3 a, Vec3 b) {
    return anyVisibleEdge(view, Shape{.box = rect}, [&](Vec3 from, Vec3 to) {
      return crossSegmentsXy(a, b, from, to, true).outcome == SegmentCrossing::kOnBoth;
    });
  });
}

bool liesWithin(const View& view, const gm_model& picture, const PictureBox& rect) {
  // Without this, an object that shows no edges would count as lying within.
  bool hasEdge = false;
  const bool sticksOut = anyVisibleEdge(view, picture, [&](Vec3 a, Vec3 b) {
    hasEdge = true;
    return locateXy(a, rect) == Location::kOutside || locateXy(b, rect) == Location::kOutside;
  });
  return hasEdge && !sticksOut;
}

}  // namespace

std::optional<PickHit> pickObject(View& view, const PickRequest& request) {
  regenerateIfInvalid(view);
  if (!isFinite(request.viewPoint)) return std::nullopt;
  if (view.isRendered()) return pickInRenderedPicture(view, request);
  // Later objects win: if 2 and 5 both lie under the point, 5 is returned.
  for (size_t index = view.objects.rows.size(); index-- > 0;) {
    if (view.objects.rows[index].has(ZD_OBJECT_NO_PICK) && !request.includeUnpickable) continue;
    if (const std::optional<PickHit> hit = hitOnObject(view, index, request.viewPoint)) return hit;
  }
  return std::nullopt;
}

void selectInRect(View& view, PixelSpan rect) {
  // The pictures of the rendered mode are not in view coordinates.
  if (view.isRendered()) return;
  regenerateIfInvalid(view);
  const Vec3 from = view.transform.viewPointAt(rect.from), to = view.transform.viewPointAt(rect.to);
  // The corners go round the rectangle, so that neighbours in the array form its sides.
  const PictureBox corners = {from, Vec3{from.x, to.y, 0}, to, Vec3{to.x, from.y, 0}};
  // With window selection on, a drag to the right takes just what lies within; a drag to the left
  // also takes what is crossed.
  const bool takesCrossed = !(view.has(ZD_OPTION_WINDOW_SELECTION) && rect.to.x > rect.from.x);
  for (size_t index = 0; index < view.objects.rows.size(); ++index) {
    const Object& object = view.objects.rows[index];
    if (object.has(ZD_OBJECT_NO_PICK)) continue;
    if (liesWithin(view, object.picture, corners) || (takesCrossed && crosses(view, object.picture, corners)))
      selectObject(view, index, true);
  }
}

}  // namespace tervane::view
