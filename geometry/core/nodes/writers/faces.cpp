/*
 * Writes polygon faces as runs of corner nodes, singly, in closed bands between two rings or in
 * fans around an apex, and later gives the faces of a finished model their normals. The ring and
 * fan writers all end in addFace, which marks the start, middle and end of a run. The normal pass
 * relies on those marks to find each face, replaces a normal that already stands before it and
 * gathers the missing ones. These are inserted together at the end, so the positions noted during
 * the pass stay valid.
 */
#include "geometry/core/nodes/writers/faces.h"

#include <vector>

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

constexpr size_t kLeastCorners = 3;

// From the first corner that bends, so that the face runs counter-clockwise there. Up if none does.
Vec3 normalOfFace(Nodes face) {
  const Vec3 first = vectorOf(face[0]);
  size_t i = 1;
  const auto isEnd = [&] { return i >= face.size() || face[i].kind == GMNODE_PFACE_ENDPOINT; };
  while (!isEnd() && coincide(vectorOf(face[i]), first)) ++i;
  if (isEnd()) return kAxisZ;

  const Vec3 corner = vectorOf(face[i]);
  const Vec3 back = direction(corner, first);
  // The end test looks at the current corner before moving on, so the end corner itself still
  // serves as the next one. The bend is measured at one fixed corner: for (0,0), (1,0), (2,0),
  // (2,1) in the xy plane, (2,0) is passed over as straight on from (1,0), and (2,1) gives +z.
  while (!isEnd() && ++i < face.size()) {
    const Vec3 next = vectorOf(face[i]);
    const Vec3 ahead = direction(corner, next);
    if (!coincide(next, corner) && !areParallel(back, ahead, tolerances().angle))
      return unitCross(ahead, back);
  }
  return kAxisZ;
}

struct Insertion {
  size_t before;
  gm_node node;
};

// In one pass from the back, where inserting one by one would take quadratic time.
void insertAll(gm_model& model, std::span<const Insertion> insertions) {
  size_t unmoved = nodesOf(model).size();
  // These appends only make room and raise the count; the moves below overwrite them with the
  // final order.
  for (const Insertion& insertion : insertions) {
    if (gm_model_insert_node(&model, model.count, &insertion.node) != kSuccess) return;
  }
  gm_node* free = model.nodes + model.count;
  for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion) {
    free = std::copy_backward(model.nodes + insertion->before, model.nodes + unmoved, free);
    *--free = insertion->node;
    unmoved = insertion->before;
  }
}

}  // namespace

void addFace(NodeWriter& out, std::span<const FaceCorner> corners) {
  for (size_t i = 0; i < corners.size(); ++i) {
    const uint16_t later = i + 1 < corners.size() ? GMNODE_PFACE_MIDPOINT : GMNODE_PFACE_ENDPOINT;
    out.add(i == 0 ? uint16_t{GMNODE_PFACE_STARTPOINT} : later, corners[i].linetype, corners[i].point);
  }
}

void addFaceRing(NodeWriter& out, std::span<const Vec3> ring1, Linetype linetype1,
                 std::span<const Vec3> ring2, Linetype linetype2, Linetype sideLinetype) {
  // If the rings differ in length, the surplus points of the longer one are ignored.
  const size_t count = std::min(ring1.size(), ring2.size());
  for (size_t i = 0; i < count; ++i) {
    const size_t next = i + 1 < count ? i + 1 : 0;
    // Each corner carries the line type of the edge that leaves it, so the edges along the rings
    // get their ring's type and the two between the rings get the side type.
    addFace(out, {{ring1[i], linetype1},
                  {ring1[next], sideLinetype},
                  {ring2[next], linetype2},
                  {ring2[i], sideLinetype}});
  }
}

void addFaceRing(NodeWriter& out, const RimCircle& first, const RimCircle& second, Linetype sideLinetype,
                 int segments) {
  // The second ring starts where the first one's start projects into its plane, so the band is not twisted.
  const Vec3 start1 = defaultNormal(first.normal);
  const Vec3 normal2 = normalized(second.normal);
  // With a unit normal2 this removes the part of start1 along it: start1 (1, 0, 0) and normal2
  // (0.6, 0, 0.8) give (0.64, 0, -0.48). Nothing is left if the two are parallel, hence the
  // fallback.
  const Vec3 projected = cross(normal2, cross(start1, normal2));
  const Vec3 start2 = lengthOrZero(projected) > 0 ? projected : defaultNormal(normal2);
  addFaceRing(out, circlePoints(first.center, first.radius, first.normal, start1, segments), first.linetype,
              circlePoints(second.center, second.radius, second.normal, start2, segments), second.linetype,
              sideLinetype);
}

void addFaceFan(NodeWriter& out, Vec3 apex, std::span<const Vec3> ring, Linetype linetype) {
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec3 next = ring[i + 1 < ring.size() ? i + 1 : 0];
    // Only the edge on the ring is drawn; the two that meet at the apex are shared with the
    // neighbouring triangles and stay hidden.
    addFace(out, {{ring[i], linetype}, {next, GM_LINETYPE_UNDRAWN}, {apex, GM_LINETYPE_UNDRAWN}});
  }
}

void addFaceNormals(gm_model& model) {
  const std::span<gm_node> nodes = nodesOf(model);
  std::vector<Insertion> missing;
  // A start with fewer than two nodes after it cannot form a face and gets no normal.
  for (size_t i = 0; i + kLeastCorners <= nodes.size();) {
    if (nodes[i].kind != GMNODE_PFACE_STARTPOINT) {
      ++i;
      continue;
    }
    const gm_node normal = makeNode(GMNODE_PFACE_NORMAL, 0, normalOfFace(nodes.subspan(i)));
    if (i > 0 && nodes[i - 1].kind == GMNODE_PFACE_NORMAL) {
      nodes[i - 1] = normal;
    } else {
      missing.push_back({i, normal});
    }
    i += kLeastCorners;
  }
  insertAll(model, missing);
}

// Compares totals without pairing normals and faces: 5 starts and 2 normals give 3. Surplus
// normals would make the difference negative, so it is held at 0.
int32_t countMissingFaceNormals(Nodes nodes) {
  int32_t missing = 0;
  for (const gm_node& node : nodes) {
    missing += (node.kind == GMNODE_PFACE_STARTPOINT) - (node.kind == GMNODE_PFACE_NORMAL);
  }
  return std::max(missing, 0);
}

}  // namespace tervane
