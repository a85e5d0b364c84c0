/*
 * Measures a model without changing it: its bounding box, and the corners of its lines and faces
 * with near-duplicates left out. For the box, a builder reads the shape at the front of the
 * remaining nodes, widens the bounds and says how many nodes it used, and the loop drops that many
 * and goes on. Curves, text and placed references are measured as whole runs, other nodes one at a
 * time by their kind. The flat functions at the end turn these results into status codes and
 * output nodes, and one maps a segment count to an option bit.
 */
#include "geometry/core/nodes/passes/queries.h"

#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/point_grid.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/kind_table.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/model_queries.h"

namespace tervane {
namespace {

constexpr int kCirclePoints = 24;
// 15 degrees, the same spacing that 24 points give on a full circle.
constexpr double kArcStep = kPi / 12;
constexpr double kAlongAxis = 0.99999;
constexpr size_t kXrefPlacementNodeCount = 3;

bool isCorner(uint16_t kind) {
  return isKindWithin(kind, GMNODE_PLINE_STARTPOINT, GMNODE_PLINE_ENDPOINT) ||
         isKindWithin(kind, GMNODE_PFACE_STARTPOINT, GMNODE_PFACE_ENDPOINT) ||
         isKindWithin(kind, GMNODE_MESH_STARTPOINT, GMNODE_MESH_ENDPOINT) ||
         isKindWithin(kind, GMNODE_CMESH_STARTPOINT, GMNODE_CMESH_POINT) || kind == GMNODE_SURFACE_POINT;
}

// The two box kinds are turned down before the ranges under default are tried, so a box stored in
// the model never widens the measured one, whatever those ranges span.
bool isMeasuredPoint(uint16_t kind) {
  switch (kind) {
    case GMNODE_BBOX_MIN:
    case GMNODE_BBOX_MAX: return false;
    case GMNODE_HIDE_POINT:
    case GMNODE_CONNPOINT_P:
    case GMNODE_TORUS_P:
    case GMNODE_NUT_P: return true;
    default:
      return isCorner(kind) || isKindWithin(kind, kFirstMarkerPoint, kLastMarkerPoint) ||
             isKindWithin(kind, GMNODE_PAFACE_STARTPOINT, GMNODE_PAFACE_ENDPOINT) ||
             isKindWithin(kind, GMNODE_CURVE_STARTPOINT, GMNODE_CURVE_ENDPOINT);
  }
}

class BoundsBuilder {
 public:
  /// Takes in the shape that `nodes` start with, and gives the number of nodes read.
  size_t addNext(Nodes nodes) {
    const uint16_t kind = nodes[0].kind;
    // A run that is cut short fails the count test and falls through to the single-node case at
    // the end, so no read goes past the span.
    const auto starts = [&](uint16_t firstKind, size_t count) {
      return kind == firstKind && nodes.size() >= count;
    };
    if (starts(GMNODE_ARC_CENTER, kArcNodeCount)) {
      addArc(ellipticArcOf(nodes));
      return kArcNodeCount;
    }
    if (starts(GMNODE_CIRCLE_CENTER, kCircleNodeCount)) {
      addCircle(vectorOf(nodes[0]), vectorOf(nodes[1]), nodes[2].x);
      return kCircleNodeCount;
    }
    if (starts(GMNODE_TXTLINE_POS, kTextLineHeadNodeCount)) {
      add(textBox(vectorOf(nodes[0]), vectorOf(nodes[1]), vectorOf(nodes[2]),
                  nodes[kTextLineFontNode].parameter));
      return kTextLineHeadNodeCount;
    }
    if (starts(GMNODE_XREF_POS, kXrefPlacementNodeCount)) {
      // The second and third nodes hold the sides as vectors from the corner, so the four points
      // are those of a parallelogram, which may lie at any angle.
      const Vec3 corner = vectorOf(nodes[0]), x = vectorOf(nodes[1]), y = vectorOf(nodes[2]);
      add(std::array{corner, corner + x, corner + y, corner + x + y});
      return kXrefPlacementNodeCount;
    }
    if (isMeasuredPoint(kind)) add(vectorOf(nodes[0]));
    // At least one node is used up even if it adds nothing, which is what lets the loop in
    // boundsOfNodes end.
    return 1;
  }

  std::optional<ModelBounds> bounds() const { return bounds_; }

 private:
  void add(Vec3 p) {
    // The first point becomes both low and high, so no artificial starting limits can leak into
    // the result.
    bounds_ = bounds_ ? ModelBounds{minimum(bounds_->low, p), maximum(bounds_->high, p)} : ModelBounds{p, p};
  }

  void add(std::span<const Vec3> points) {
    for (const Vec3& point : points) add(point);
  }

  void addArc(const EllipticArc& arc) {
    Vec3 points[kDefaultEllipsePointLimit];
    add(std::span(points, fillEllipse(arc, kArcStep, points)));
  }

  void addCircle(Vec3 center, Vec3 normal, double radius) {
    // A circle square to an axis gets an exact box from two points: centre (1, 1, 0), radius 2 and
    // normal z give a reach of (2, 2, 0), hence (-1, -1, 0) to (3, 3, 0). The sign of the normal
    // does not matter. Other circles are sampled, so their box can fall slightly short of the true
    // curve.
    for (const Vec3& axis : {kAxisZ, kAxisY, kAxisX}) {
      if (std::abs(dot(normal, axis)) > kAlongAxis) {
        const Vec3 reach = (Vec3{1, 1, 1} - axis) * radius;
        add(std::array{center - reach, center + reach});
        return;
      }
    }
    Vec3 points[kCirclePoints];
    fillCircle(center, radius, normal, std::nullopt, points);
    add(points);
  }

  std::optional<ModelBounds> bounds_;
};

}  // namespace

std::optional<ModelBounds> boundsOfNodes(Nodes nodes) {
  BoundsBuilder builder;
  while (!nodes.empty()) nodes = nodes.subspan(builder.addNext(nodes));
  return builder.bounds();
}

// A corner is dropped if it lies closer than the tolerance to one already kept, not to one that
// was dropped. With a tolerance of 1, points at 0, 0.6 and 1.2 along a line leave 0 and 1.2. The
// kept corners stay in source order.
std::vector<Vec3> distinctCorners(Nodes nodes) {
  const double toleranceSquared = tolerances().pointSquared;
  PointGrid grid(std::sqrt(toleranceSquared));
  std::vector<Vec3> corners;
  for (const gm_node& node : nodes) {
    if (!isCorner(node.kind)) continue;
    const Vec3 point = vectorOf(node);
    if (grid.findFirst(point, [&](size_t i) { return lengthSquared(corners[i] - point) < toleranceSquared; }))
      continue;
    // The index is taken before the push, so it is the one the corner is about to get. At
    // tolerance zero the strict comparison can never hold, so the grid stays empty and every
    // corner is kept.
    if (toleranceSquared > 0) grid.add(point, corners.size());
    corners.push_back(point);
  }
  return corners;
}

}  // namespace tervane

using namespace tervane;

int gm_model_get_bounding_box(const gm_model* model, double min[3], double max[3]) {
  if (model == nullptr || min == nullptr || max == nullptr) return kBadArgument;
  const std::optional<ModelBounds> bounds = boundsOfNodes(nodesOf(*model));
  // A model without a measurable node has no box; min and max are then left as they were.
  if (!bounds) return kBadArgument;
  bounds->low.storeTo(min);
  bounds->high.storeTo(max);
  return kSuccess;
}

int gm_model_get_face_points(const gm_model* src, gm_model* out) {
  return writeTo(ifGiven(out, src), [&](NodeWriter& points) {
    // The count and the corners are taken from src before the reset, since they would be lost if
    // out were the same model.
    const int32_t sourceCount = src->count;
    const std::vector<Vec3> corners = distinctCorners(nodesOf(*src));
    gm_model_reset(out);
    points.reserve(sourceCount);
    for (const Vec3& corner : corners) points.add(GMNODE_POINT, 0, corner);
    return successIf(!corners.empty());
  });
}

// Only exact counts have a bit: 32 gives 0x08, while 30 gives 0, as does any other count outside
// the table.
int gm_segments_to_option(int16_t segments) {
  constexpr std::pair<int, int> kOptionBits[] = {{24, 0x04}, {32, 0x08}, {48, 0x10}, {64, 0x20}};
  for (const auto& [count, bit] : kOptionBits) {
    if (count == segments) return bit;
  }
  return 0;
}
