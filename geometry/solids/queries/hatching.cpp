/*
 * Replaces faces by evenly spaced parallel lines, with an outline if one is asked for.
 * gm_model_hatch_faces goes through a whole model and copies what it doesn't hatch, while the
 * other two entry points hatch the one face at an index. hatchPolygon and hatchDisc take the nodes
 * of their face from the reader, which leaves it at the next one. A polygon is turned into a frame
 * where the lines run along y and are counted along x, and its crossings are joined in pairs; the
 * lines of a disc follow from its radius.
 */
#include "tervane/geometry/hatching.h"

#include "foundation/memory/allocator.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/writers/lines.h"

namespace tervane {
namespace {

// 10 degrees. A direction closer to the normal than this says too little about a direction within
// the face.
constexpr double kLeastSlant = 0.17453292519943278;
// No line is drawn within this share of the spacing from the far side.
constexpr double kEndMargin = 0.1;
// The centre, the normal, and a node whose y is the radius.
constexpr int kCircularFaceNodes = 3;
// Each line takes two nodes.
constexpr int64_t kMostLines = kMaxBlockSize / (2 * sizeof(gm_node));

struct Hatch {
  std::optional<Vec3> direction;
  double spacing;
  Linetype linetype, outlineLinetype;

  // The second test matters if the tolerance is 0, since lineCount divides by the spacing. A NaN
  // fails both.
  bool isDrawable() const { return spacing >= tolerances().point && spacing > 0; }
  bool isOutlined() const { return outlineLinetype != GM_LINETYPE_UNDRAWN; }

  Vec3 alongLines(Vec3 normal) const {
    const bool isUsable = direction && !areParallel(*direction, normal, kLeastSlant);
    // The double cross product is the direction laid into the plane of the face and reversed: for
    // a normal along z, (1, 0, 1) becomes (-1, 0, 0).
    return isUsable ? normalized(cross(normal, cross(normal, *direction))) : defaultNormal(normal);
  }

  int32_t lineCount(double width) const {
    // Lines start at the near side. A width of 10 with a spacing of 3 gives 4 of them, at 0, 3, 6
    // and 9; a width of 9 gives 3, as the one at 9 would fall on the far side.
    const double count = std::ceil(width / spacing - kEndMargin);
    // Tested before the cast, which is undefined for a value beyond the range of the integer.
    if (count > kMostLines) throw std::length_error("more hatch lines than a model holds");
    return count > 0 ? static_cast<int32_t>(count) : 0;
  }
};

// Its sign decides from which side the lines are counted, so it follows the face's winding.
Vec3 normalOf(std::span<const Vec3> corners) {
  // Sums the triangles fanned out from the first corner. Those outside a concave outline count
  // negative, so the direction holds for it too, and a repeated first corner at the end adds
  // nothing.
  Vec3 sum;
  for (size_t i = 2; i < corners.size(); ++i)
    sum += cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
  return normalized(sum);
}

// Where the line at `x` crosses a closed outline, in order. A corner on the line counts as lying before it,
// so that the crossings always come in pairs.
std::vector<Vec3> crossingsAt(double x, std::span<const Vec3> outline) {
  // The first line passes through the lowest corner. On a unit square its crossings are at y = 0
  // and y = 1, so it is drawn along the near edge.
  const auto isBeyond = [&](Vec3 corner) { return corner.x > x + tolerances().point; };
  std::vector<Vec3> crossings;
  for (size_t i = 1; i < outline.size(); ++i) {
    const Vec3 a = outline[i - 1], b = outline[i];
    // The ends differ in x here, so the division holds. Because of the tolerance, `x` may lie
    // slightly outside the edge, and the clamp keeps the point on it.
    if (isBeyond(a) != isBeyond(b))
      crossings.push_back(a + (b - a) * std::clamp((x - a.x) / (b.x - a.x), 0.0, 1.0));
  }
  std::sort(crossings.begin(), crossings.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
  return crossings;
}

// A face without an end takes all the nodes that are left with it.
void hatchPolygon(NodeReader& nodes, const Hatch& hatch, NodeWriter& out) {
  const Nodes run = nodes.takeThrough(GMNODE_PFACE_ENDPOINT);
  if (run.empty()) nodes.skip(nodes.remaining());
  // The nodes are taken by now, so a face that can't be hatched leaves nothing in the output, not
  // even its outline.
  if (run.size() < 3 || !hatch.isDrawable()) return;

  std::vector<Vec3> outline;
  for (const gm_node& node : run) outline.push_back(vectorOf(node));
  // Closes the outline, both for drawing it and for the edge from the last corner to the first.
  outline.push_back(outline.front());
  if (hatch.isOutlined()) addPolyline(out, hatch.outlineLinetype, outline);
  const Vec3 normal = normalOf(outline);
  // A face without area has no plane to hatch, but its outline has been written.
  if (isNull(normal) || !isFinite(normal)) return;

  const Frame plane = Frame::fromYz(outline.front(), hatch.alongLines(normal), normal);
  for (Vec3& corner : outline) corner = plane.toLocal(corner);
  // Turning very large corners can overflow, and the search for the lowest and highest x needs
  // values that can be ordered.
  if (!std::all_of(outline.begin(), outline.end(), isFinite)) return;
  const auto [low, high] =
      std::minmax_element(outline.begin(), outline.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
  const int32_t lines = hatch.lineCount(high->x - low->x);
  for (int32_t line = 0; line < lines && !out.failed(); ++line) {
    const std::vector<Vec3> crossings = crossingsAt(low->x + line * hatch.spacing, outline);
    // A line across a notch has four crossings and becomes two lines, with the notch left open.
    for (size_t i = 1; i < crossings.size(); i += 2)
      addLine(out, hatch.linetype, plane.toWorld(crossings[i - 1]), plane.toWorld(crossings[i]));
  }
}

void hatchDisc(NodeReader& nodes, const Hatch& hatch, NodeWriter& out) {
  const auto run = nodes.takeRun<kCircularFaceNodes>();
  if (!run) return;
  const Vec3 center = vectorOf((*run)[0]), normal = vectorOf((*run)[1]);
  const double radius = (*run)[2].y;
  // Written as a negation so that a NaN radius is turned away as well.
  if (!(radius >= tolerances().point) || !hatch.isDrawable()) return;
  if (hatch.isOutlined()) addCircle(out, hatch.outlineLinetype, center, normal, radius);

  const Vec3 along = hatch.alongLines(normal), across = unitCross(normal, along);
  const int32_t lines = hatch.lineCount(2 * radius);
  for (int32_t line = 1; line < lines && !out.failed(); ++line) {
    const double offset = line * hatch.spacing - radius;
    const Vec3 middle = center + across * offset, half = along * std::sqrt(radius * radius - offset * offset);
    addLine(out, hatch.linetype, middle + half, middle - half);
  }
}

int hatchAt(void (*hatchFace)(NodeReader&, const Hatch&, NodeWriter&), gm_model* out, const gm_model* src,
            int32_t index, const Hatch& hatch) {
  if (src == nullptr || index < 0 || index >= src->count) return kBadArgument;
  return writeTo(out, [&](NodeWriter& writer) {
    NodeReader nodes(*src, index);
    hatchFace(nodes, hatch, writer);
    // The number of nodes that the face took, by which a caller can step on to what follows it.
    return nodes.index() - index;
  });
}

}  // namespace
}  // namespace tervane

using namespace tervane;

int gm_model_hatch_faces(gm_model* model, const double dir[3], double spacing, uint16_t faceLinetype,
                         uint16_t hatchLinetype, uint16_t outlineLinetype) {
  if (model == nullptr) return kBadArgument;
  const Hatch hatch = {Vec3::fromOptional(dir), spacing, hatchLinetype, outlineLinetype};
  // The old nodes are read while the new ones are written, so the result is built apart and moved
  // in on success; a failure leaves `model` as it was.
  OwnedModel hatched;
  const int status = writeTo(&hatched, [&](NodeWriter& out) {
    for (NodeReader nodes(*model); !nodes.atEnd();) {
      // A polygon carries its linetype on its first node, a disc on its second. That is why the
      // disc branch makes sure of the number of nodes before it looks ahead.
      if (nodes.isAt(GMNODE_PFACE_STARTPOINT) && nodes.peek().parameter == faceLinetype) {
        hatchPolygon(nodes, hatch, out);
      } else if (nodes.isAt(GMNODE_CFACE_CENTER) && nodes.remaining() >= kCircularFaceNodes &&
                 nodes.peek(1).parameter == faceLinetype) {
        hatchDisc(nodes, hatch, out);
      } else {
        out.add(nodes.next());
      }
    }
  });
  if (status == kSuccess) hatched.moveTo(*model);
  return status;
}

int gm_hatch_polyface(gm_model* out, const gm_model* src, int32_t index, const double dir[3], double spacing,
                      uint16_t hatchLinetype, uint16_t outlineLinetype) {
  return hatchAt(hatchPolygon, out, src, index,
                 {Vec3::fromOptional(dir), spacing, hatchLinetype, outlineLinetype});
}

int gm_hatch_circleface(gm_model* out, const gm_model* src, int32_t index, const double dir[3],
                        double spacing, uint16_t hatchLinetype, uint16_t outlineLinetype) {
  return hatchAt(hatchDisc, out, src, index,
                 {Vec3::fromOptional(dir), spacing, hatchLinetype, outlineLinetype});
}
