/*
 * Finds where the faces of two models cut through each other and gives the cuts as lines, with the
 * middle of their common box. gm_model_collision_cmp first makes face models, while
 * gm_facemodel_collision_cmp takes models that already start with a box and hold a normal before
 * their faces. The work narrows in steps: collide compares the boxes of the models, addCuts picks
 * pairs of faces through a tree of their boxes, and addCut does the exact test. There the chord of
 * either face in the plane of the other is found, and the part that both chords share is the cut.
 */
#include "tervane/geometry/collision.h"

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/passes/queries.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/polygons/box_tree.h"
#include "tervane/geometry/module.h"
#include "tervane/geometry/representations.h"

namespace tervane {
namespace {

constexpr int kNoCollision = 0, kCollision = 1;
constexpr int kBoxNodeCount = 2;
constexpr Linetype kCutLinetype = 1;
/// Widens the boxes of faces beyond anything that the measures of distances round away.
constexpr double kBoxMargin = 0.01;

struct Face {
  Vec3 normal;
  Nodes corners;
  ModelBounds box;

  BoxXy boxXy() const { return BoxXy::around(box.low, box.high); }
};

/// The faces of a model, up to the first malformed one.
struct FaceList {
  std::vector<Face> faces;
  // Null as long as the faces read so far are well formed.
  const char* fault = nullptr;
};

struct FaultTexts {
  const char *noStart, *noEnd;
};
constexpr FaultTexts kFaultsOfFirst{"Polyface startpoint excepted(1)", "Polyface endpoint excepted(1)"};
constexpr FaultTexts kFaultsOfSecond{"Polyface startpoint excepted(2)", "Polyface endpoint excepted(2)"};

struct Segment {
  Vec3 start, end;
};

/// The box of the corners, widened also by as much as they leave their plane.
ModelBounds widenedBox(Nodes corners, Vec3 normal) {
  // Needs at least one corner; readFaces passes three or four.
  const Vec3 first = vectorOf(corners.front());
  ModelBounds box{first, first};
  double warp = 0;
  for (const gm_node& corner : corners) {
    box = {minimum(box.low, vectorOf(corner)), maximum(box.high, vectorOf(corner))};
    // Four corners need not lie in one plane. If one is 0.3 off the plane through the first, the
    // box grows by 0.3 more on every side. The measure holds for a normal of unit length.
    warp = std::max(warp, std::abs(dot(vectorOf(corner) - first, normal)));
  }
  const Vec3 margin = Vec3{1, 1, 1} * (kBoxMargin + tolerances().point + warp);
  return {box.low - margin, box.high + margin};
}

FaceList readFaces(const gm_model& model, const FaultTexts& faults) {
  FaceList list;
  // Starts behind the two box nodes, and a fault ends the reading with the faces before it kept.
  for (NodeReader nodes(model, kBoxNodeCount); !nodes.atEnd() && list.fault == nullptr;) {
    const gm_node normal = nodes.next();
    // A face is recognised by the normal right before it, so the nodes of a face without one are
    // passed over here one by one.
    if (normal.kind != GMNODE_PFACE_NORMAL) continue;
    if (!nodes.isAt(GMNODE_PFACE_STARTPOINT)) {
      list.fault = faults.noStart;
    } else if (const Nodes corners = nodes.takeThrough(GMNODE_PFACE_ENDPOINT);
               corners.size() == 3 || corners.size() == 4) {
      list.faces.push_back({vectorOf(normal), corners, widenedBox(corners, vectorOf(normal))});
    } else {
      // Also the answer to a face that has its end but not three or four corners.
      list.fault = faults.noEnd;
    }
  }
  return list;
}

/// Where the edge meets the plane of `other`. A corner in the plane counts, whichever way it is rounded.
std::optional<Vec3> edgeCrossing(Vec3 from, Vec3 to, const Face& other) {
  const Heading edge = heading(from, to);
  // Two equal corners have no direction to follow to the plane.
  if (edge.distance == 0) return std::nullopt;
  const auto point = intersectLinePlane(from, edge.unit, vectorOf(other.corners.front()), other.normal);
  // The line of the edge has no ends, so the point must lie within the edge's length of both
  // corners. On an edge of length 5, a point 1 beyond the far end is 6 from the near one and is
  // dropped.
  const double reach = edge.distance + tolerances().point;
  return point && distance(*point, from) <= reach && distance(*point, to) <= reach ? point : std::nullopt;
}

/// Where `face` crosses the plane of `other`.
std::optional<Segment> chordOf(const Face& face, const Face& other) {
  std::optional<Vec3> first;
  // Starting from the last corner brings in the edge that closes the face.
  Vec3 previous = vectorOf(face.corners.back());
  for (const gm_node& corner : face.corners) {
    const std::optional<Vec3> point = edgeCrossing(previous, vectorOf(corner), other);
    previous = vectorOf(corner);
    if (!point) continue;
    // A plane through a corner is met by both edges there, at the same point. The chord is
    // complete once a second point lies clearly apart, so a face that touches the plane in one
    // corner has none.
    if (first && distance(*first, *point) > tolerances().point) return Segment{*first, *point};
    if (!first) first = point;
  }
  return std::nullopt;
}

/// The common part of two segments of one line. It runs along `p`, unless all of `q` lies within that.
std::optional<Segment> commonPart(const Segment& p, const Segment& q) {
  // Measured along `p` from its start. If `p` runs from 0 to 10, a `q` from 4 to 15 gives 4 to 10
  // and one from 4 to 6 comes back as it is. One from 12 to 15 would give 12 to 10, and such a
  // reversed result means that nothing is shared.
  const Heading axis = heading(p.start, p.end);
  const auto along = [&](Vec3 point) { return dot(point - p.start, axis.unit); };
  const auto [low, high] =
      along(q.start) <= along(q.end) ? std::pair(q.start, q.end) : std::pair(q.end, q.start);
  const bool startsWithin = along(low) > tolerances().point, endsWithin = along(high) < axis.distance;
  if (startsWithin && endsWithin) return q;
  const Segment common{startsWithin ? low : p.start, endsWithin ? high : p.end};
  return along(common.end) > along(common.start) ? std::optional(common) : std::nullopt;
}

void addCut(const Face& a, const Face& b, NodeWriter& lines) {
  // The tree compares boxes in x and y alone, so height is tested here.
  if (a.box.low.z > b.box.high.z || b.box.low.z > a.box.high.z) return;
  // Nearly parallel planes have no steady line in common. Faces that overlap in one plane
  // therefore give no cut.
  if (std::abs(dot(a.normal, b.normal)) > tolerances().cosParallel) return;
  const std::optional<Segment> chordA = chordOf(a, b);
  const std::optional<Segment> chordB = chordA ? chordOf(b, a) : std::nullopt;
  const std::optional<Segment> cut = chordB ? commonPart(*chordA, *chordB) : std::nullopt;
  if (cut) addLine(lines, kCutLinetype, cut->start, cut->end);
}

int reportFault(const char* text) {
  gm_report_warning(text);
  return kBadArgument;
}

/// Pairs are taken face by face of `a`, so a fault in `b` stops the work after the first of those.
int addCuts(const gm_model& a, const gm_model& b, NodeWriter& lines) {
  const FaceList first = readFaces(a, kFaultsOfFirst), second = readFaces(b, kFaultsOfSecond);
  const BoxTree tree(second.faces.size(), [&](size_t i) { return second.faces[i].boxXy(); });
  for (const Face& face : first.faces) {
    // Cuts found before a fault is reported stay in `lines`.
    tree.forEachMeeting(face.boxXy(), [&](size_t i) { addCut(face, second.faces[i], lines); });
    if (second.fault != nullptr) return reportFault(second.fault);
  }
  if (first.fault != nullptr) return reportFault(first.fault);
  return lines.count() > 0 ? kCollision : kNoCollision;
}

bool startsWithBox(Nodes nodes) {
  return nodes[0].kind == GMNODE_BBOX_MIN && nodes[1].kind == GMNODE_BBOX_MAX;
}

/// Whether the box of `a` ends, along some axis, before that of `b` begins.
bool endsBefore(Nodes a, Nodes b) { return b[0].x >= a[1].x || b[0].y >= a[1].y || b[0].z >= a[1].z; }

int collide(const gm_model& a, const gm_model& b, NodeWriter& lines) {
  const Nodes nodesA = nodesOf(a), nodesB = nodesOf(b);
  if (nodesA.empty() || nodesB.empty()) return kNoCollision;
  // Must come before startsWithBox and endsBefore, which read the first two nodes unasked. An
  // empty model is no error: it collides with nothing.
  if (nodesA.size() < kBoxNodeCount || nodesB.size() < kBoxNodeCount) return kBadArgument;
  if (!startsWithBox(nodesA) || !startsWithBox(nodesB)) return reportFault("Missing bounding boxes");
  if (endsBefore(nodesA, nodesB) || endsBefore(nodesB, nodesA)) return kNoCollision;
  return addCuts(a, b, lines);
}

}  // namespace
}  // namespace tervane

using namespace tervane;

int gm_facemodel_collision_cmp(const gm_model* a, const gm_model* b, gm_model* result, double point[3]) {
  if (a == nullptr || b == nullptr || result == nullptr || point == nullptr) return kBadArgument;
  OwnedModel lines;
  const int status = writeTo(&lines, [&](NodeWriter& out) { return collide(*a, *b, out); });
  // Done whatever the status, so the caller also gets the cuts made before a fault. Both inputs
  // have been read by now, so `result` may be one of them.
  lines.moveTo(*result);
  // `point` is written on a collision and otherwise left as it was.
  if (status != kCollision) return status;
  if (const auto box = boundsOfNodes(nodesOf(*result))) midpoint(box->low, box->high).storeTo(point);
  return status;
}

int gm_model_collision_cmp(const gm_model* a, const gm_model* b, gm_model* result, double point[3]) {
  if (point == nullptr) return kBadArgument;
  // The box is what collide demands at the front of a model, and the normals are what readFaces
  // finds faces by.
  constexpr uint32_t kOptions = GM_FACES_WITH_BOX | GM_FACES_WITH_NORMALS;
  OwnedModel facesA, facesB;
  int status = gm_model_create_facemodel(a, &facesA, kOptions);
  if (status == kSuccess) status = gm_model_create_facemodel(b, &facesB, kOptions);
  if (status == kSuccess) return gm_facemodel_collision_cmp(&facesA, &facesB, result, point);
  gm_model_reset(result);
  return status;
}
