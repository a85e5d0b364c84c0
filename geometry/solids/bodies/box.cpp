/*
 * Stores a box as a run of four nodes and turns that run into faces, meshes, surfaces, or the
 * edges and shadow of a view. gm_box() writes the run; the other gm_ functions hand theirs to the
 * entries of kBoxKind, which is built from Box. Box::read() rebuilds frame, sizes and flags, and
 * the generators then take their points from corners() and pick among them by index, mostly
 * through the tables at the top. The corner numbering therefore ties corners() and the tables
 * together: neither can change alone.
 */
#include "geometry/solids/bodies/box.h"

#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/box.h"

namespace tervane {
namespace {

// Corners 0 to 3 go round the end face: top left, top right, bottom right, bottom left, looking along the
// length. Corners 4 to 7 lie opposite them on the start face.
using Corners = std::array<Vec3, 8>;
using CornerPair = std::array<int, 2>;
using CornerQuad = std::array<int, 4>;

// The values index kOutward, so the two must keep the same order.
enum Side { kEnd, kStart, kLeft, kRight, kTop, kBottom };

// In the box's own frame: x along the length, y to the left, z up.
constexpr Vec3 kOutward[] = {kAxisX, -kAxisX, kAxisY, -kAxisY, kAxisZ, -kAxisZ};

struct SideOutline {
  Side side;
  CornerQuad corners;
};

// Each round runs counter-clockwise seen from outside. For a box of 4 by 2 by 2 about the origin
// the top goes (2, -1, 1), (2, 1, 1), (-2, 1, 1), (-2, -1, 1), which turns about +z.
constexpr SideOutline kSurfaceOutlines[] = {{kTop, {1, 0, 4, 5}},  {kBottom, {6, 7, 3, 2}},
                                            {kLeft, {0, 3, 7, 4}}, {kRight, {5, 6, 2, 1}},
                                            {kEnd, {1, 2, 3, 0}},  {kStart, {4, 7, 6, 5}}};

// These rounds do not all turn the same way about their outward directions: the end runs
// counter-clockwise, the top clockwise. addShadow() passes the outward direction separately.
constexpr SideOutline kShadowOutlines[] = {{kTop, {0, 1, 5, 4}},  {kBottom, {2, 3, 7, 6}},
                                           {kEnd, {0, 1, 2, 3}},  {kStart, {4, 5, 6, 7}},
                                           {kLeft, {0, 4, 7, 3}}, {kRight, {1, 2, 6, 5}}};

// Two corners on the end face, then the two opposite them on the start face. A wall's second
// column is the next wall's first, which is why addMesh() can hide the last column and still draw
// each long edge once.
constexpr CornerQuad kMeshWalls[] = {{0, 1, 4, 5}, {1, 2, 5, 6}, {2, 3, 6, 7}, {3, 0, 7, 4}};

// Within about two and a half degrees of a side's normal only that side is drawn.
constexpr double kHeadOnCosine = 0.999;

struct HeadOnView {
  SideOutline outline;
  // For the four walls, where an end is left out.
  CornerPair longEdges[2] = {}, startEdge = {}, endEdge = {};
};

// The two ends leave the edge pairs empty, as addHeadOnEdges() reads those for walls only.
constexpr HeadOnView kHeadOnViews[] = {
    {{kEnd, {0, 1, 2, 3}}},
    {{kStart, {4, 5, 6, 7}}},
    {{kTop, {4, 0, 1, 5}}, {{0, 4}, {1, 5}}, {4, 5}, {0, 1}},
    {{kBottom, {3, 2, 6, 7}}, {{3, 7}, {2, 6}}, {7, 6}, {3, 2}},
    {{kLeft, {0, 3, 7, 4}}, {{0, 4}, {3, 7}}, {7, 4}, {3, 0}},
    {{kRight, {1, 2, 6, 5}}, {{1, 5}, {2, 6}}, {6, 5}, {2, 1}},
};

// `neighbour` has to name the end wherever an edge belongs to one, since addObliqueEdges() tests
// only `neighbour` for an undrawn outline.
struct BoxEdge {
  CornerPair ends;
  Side wall, neighbour;
};

constexpr BoxEdge kEdges[] = {{{4, 0}, kTop, kLeft},     {{7, 3}, kBottom, kLeft}, {{5, 1}, kTop, kRight},
                              {{6, 2}, kBottom, kRight}, {{0, 1}, kTop, kEnd},     {{2, 3}, kBottom, kEnd},
                              {{0, 3}, kLeft, kEnd},     {{1, 2}, kRight, kEnd},   {{4, 5}, kTop, kStart},
                              {{6, 7}, kBottom, kStart}, {{4, 7}, kLeft, kStart},  {{5, 6}, kRight, kStart}};

struct Box {
  static constexpr int kNodeCount = 4;

  Frame frame;
  Vec3 size;
  Linetype linetype;
  uint16_t flags;

  // Both directions are used as stored, so they must be unit vectors already. Only y is derived,
  // as z cross x, which makes the frame right-handed.
  static std::optional<Box> read(NodeReader& nodes) {
    const auto run = nodes.takeRun<kNodeCount>();
    if (!run) return std::nullopt;
    const auto& [center, along, up, size] = *run;
    const Vec3 x = vectorOf(along), z = vectorOf(up);
    return Box{{vectorOf(center), x, unitCross(z, x), z}, vectorOf(size), center.parameter, along.parameter};
  }

  // The axes stay unit vectors and the stretch goes into the sizes: doubling along x and tripling
  // along y turns 10 by 4 by 5 into 20 by 12 by 5. All three axes are transformed before the first
  // write, because y comes from the two directions that are about to be overwritten.
  static void scale(std::span<gm_node> run, const SystemChange& change) {
    const Vec3 x = change.vector(vectorOf(run[1])), z = change.vector(vectorOf(run[2]));
    const Vec3 y = change.vector(unitCross(vectorOf(run[2]), vectorOf(run[1])));
    setVector(run[0], change.point(vectorOf(run[0])));
    setVector(run[1], normalized(x));
    setVector(run[2], normalized(z));
    setVector(run[3], {run[3].x * length(x), run[3].y * length(y), run[3].z * length(z)});
  }

  // Six sides of four nodes, and for surfaces six sides of six. The mesh count does not shrink
  // when an end is open.
  int64_t faceCount(const Fineness&) const { return 24; }
  int64_t meshCount(const Fineness&) const { return 24; }
  int64_t surfaceCount(const Fineness&) const { return 36; }

  // Each edge is drawn by only one of its two faces.
  void addFaces(const Fineness&, NodeWriter& out) const {
    const Corners c = corners();
    const Linetype none = GM_LINETYPE_UNDRAWN;
    const Linetype start = isOutlined(kStart) ? linetype : none, end = isOutlined(kEnd) ? linetype : none;
    // A linetype belongs to the edge that starts at its corner: here c[0] draws 0-4 and c[5] draws
    // 5-1, while 4-5 and 1-0 are left to the start and end faces.
    addFace(out, {{c[0], linetype}, {c[4], none}, {c[5], linetype}, {c[1], none}});
    addFace(out, {{c[3], none}, {c[2], linetype}, {c[6], none}, {c[7], linetype}});
    addFace(out, {{c[1], none}, {c[5], start}, {c[6], none}, {c[2], end}});
    addFace(out, {{c[0], end}, {c[3], none}, {c[7], start}, {c[4], none}});
    addFace(out, {{c[0], end}, {c[1], none}, {c[2], end}, {c[3], none}});
    addFace(out, {{c[4], none}, {c[7], start}, {c[6], none}, {c[5], start}});
  }

  void addMesh(const Fineness&, NodeWriter& out) const {
    const Corners c = corners();
    uint16_t wallCode = kMeshLastColumnHidden;
    // A wall's first row lies on the end face and its last on the start face, so an undrawn
    // outline becomes a hidden row.
    if (!isOutlined(kEnd)) wallCode |= kMeshFirstRowHidden;
    if (!isOutlined(kStart)) wallCode |= kMeshLastRowHidden;
    for (const auto& [p, q, r, s] : kMeshWalls) addMeshQuad(out, c[p], c[q], c[r], c[s], linetype, wallCode);
    // The rows of the walls already draw the outlines of the ends, so the caps hide all their
    // edges.
    if (!isOpen(kStart)) addMeshQuad(out, c[4], c[5], c[7], c[6], linetype, kMeshAllEdgesHidden);
    if (!isOpen(kEnd)) addMeshQuad(out, c[1], c[0], c[2], c[3], linetype, kMeshAllEdgesHidden);
  }

  void addSurface(const Fineness&, NodeWriter& out) const {
    const Corners c = corners();
    for (const auto& [side, at] : kSurfaceOutlines) {
      addSurfaceQuad(out, frame.vectorToWorld(kOutward[side]), c[at[0]], c[at[1]], c[at[2]], c[at[3]]);
    }
  }

  void addEdges(EdgeScene& scene) const {
    if (hasFlag(flags, GM_BOX_CENTER_LINE)) {
      addLine(scene.edges, GM_LINETYPE_CENTER, centerOf(kStart), centerOf(kEnd));
    }
    const Corners c = corners();
    // The eye direction leads away from the viewer, hence the minus. In local axes each dot
    // product with kOutward is one signed component: (0.6, 0, 0.8) faces the end and the top and
    // has the left and right walls edge-on.
    const Vec3 toViewer = -normalized(frame.vectorToLocal(scene.eye.direction));
    for (const HeadOnView& view : kHeadOnViews) {
      // At most one side can pass: with one component above 0.999, no other component of a unit
      // vector exceeds about 0.045.
      if (dot(toViewer, kOutward[view.outline.side]) > kHeadOnCosine) {
        addHeadOnEdges(view, c, scene.edges);
        addShadow(view.outline, c, scene.shadow);
        return;
      }
    }
    addObliqueEdges(toViewer, c, scene);
    for (const SideOutline& outline : kShadowOutlines) {
      if (dot(toViewer, kOutward[outline.side]) > 0) addShadow(outline, c, scene.shadow);
    }
  }

 private:
  bool isOutlined(Side side) const {
    if (side == kStart) return !hasFlag(flags, GM_BOX_START_UNDRAWN);
    return side != kEnd || !hasFlag(flags, GM_BOX_END_UNDRAWN);
  }

  bool isOpen(Side side) const {
    return side == kStart ? hasFlag(flags, GM_BOX_START_OPEN)
                          : side == kEnd && hasFlag(flags, GM_BOX_END_OPEN);
  }

  Vec3 centerOf(Side side) const {
    // The absolute value leaves the sign to kOutward. For a length of 10 the start gives a dot
    // product of -10; without it the point would land at +5, on the end, instead of at -5.
    return frame.toWorld(kOutward[side] * (std::abs(dot(kOutward[side], size)) / 2));
  }

  // For 4 by 2 by 2 about the origin, c[0] to c[3] are (2, 1, 1), (2, -1, 1), (2, -1, -1) and (2,
  // 1, -1); c[4] to c[7] repeat them with x = -2.
  Corners corners() const {
    const Vec3 x = size.x * frame.x, y = size.y * frame.y, z = size.z * frame.z;
    Corners c;
    c[0] = frame.origin + x / 2 + y / 2 + z / 2;
    c[4] = c[0] - x;
    for (const int first : {0, 4}) {
      c[first + 1] = c[first] - y;
      c[first + 2] = c[first + 1] - z;
      c[first + 3] = c[first + 2] + y;
    }
    return c;
  }

  void addHeadOnEdges(const HeadOnView& view, const Corners& c, NodeWriter& out) const {
    const auto& [side, at] = view.outline;
    const bool start = isOutlined(kStart), end = isOutlined(kEnd);
    const bool isWall = side != kStart && side != kEnd;
    // Seen along the length, both end outlines fall on the same rectangle, so either is enough to
    // draw it. A wall's rectangle needs both, since each end owns one of its short sides.
    if (isWall ? start && end : start || end) {
      addRectangle(out, linetype, c[at[0]], c[at[1]], c[at[2]], c[at[3]]);
    } else if (isWall) {
      for (const auto& [from, to] : view.longEdges) addLine(out, linetype, c[from], c[to]);
      if (start) addLine(out, linetype, c[view.startEdge[0]], c[view.startEdge[1]]);
      if (end) addLine(out, linetype, c[view.endEdge[0]], c[view.endEdge[1]]);
    }
  }

  void addObliqueEdges(Vec3 toViewer, const Corners& c, EdgeScene& scene) const {
    const auto facesViewer = [&](Side side) { return dot(toViewer, kOutward[side]) > 0 && !isOpen(side); };
    const bool showsHidden = scene.showsHidden() || hasFlag(flags, GM_BOX_WITH_HIDDEN);
    // With both ends closed and outlined and the viewer towards (0.6, 0, 0.8), seven edges touch
    // the end or the top and are drawn; the other five appear only as hidden lines.
    for (const auto& [ends, wall, neighbour] : kEdges) {
      if (!isOutlined(neighbour)) continue;
      if (facesViewer(wall) || facesViewer(neighbour)) {
        addLine(scene.edges, linetype, c[ends[0]], c[ends[1]]);
      } else if (showsHidden) {
        addLine(scene.edges, GM_LINETYPE_HIDDEN, c[ends[0]], c[ends[1]]);
      }
    }
  }

  void addShadow(const SideOutline& outline, const Corners& c, ShadowWriter& shadow) const {
    const auto& [side, at] = outline;
    shadow.header(centerOf(side), frame.vectorToWorld(kOutward[side]));
    shadow.points({c[at[0]], c[at[1]], c[at[2]], c[at[3]]});
  }
};

}  // namespace

// Initialized at compile time, so code that runs during static initialization can already use it.
constinit const SolidKind kBoxKind = solidKindOf<Box>(GMNODE_BOX_CENTER, SolidKind::kDxfAsFaces);

}  // namespace tervane

using namespace tervane;

int gm_box(gm_model* model, const double center[3], const double direction[3], const double normal[3],
           double length, double width, double height, uint16_t linetype, uint16_t flags) {
  if (!areSizes({length, width, height})) return kBadArgument;
  return writeTo(ifGiven(model, center, direction, normal), [&](NodeWriter& out) {
    // Box::read() takes these nodes by position, with the linetype in the first parameter and the
    // flags in the second.
    const gm_node run[] = {makeNode(GMNODE_BOX_CENTER, linetype, vectorAt(center)),
                           makeNode(GMNODE_BOX_DIRECTION, flags, normalized(vectorAt(direction))),
                           makeNode(GMNODE_BOX_NORMAL, 0, normalized(vectorAt(normal))),
                           makeNode(GMNODE_BOX_LWH, 0, {length, width, height})};
    out.reserve(Box::kNodeCount + 1);
    out.add(run);
  });
}

int gm_box_facemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options) {
  // A box has no curves, so its generators ignore the fineness of segments.
  return callGenerator(kBoxKind.faces, src, index, dst, kAnySegments, options);
}

int gm_box_meshmodel(const gm_model* src, int* index, gm_model* dst) {
  return callGenerator(kBoxKind.mesh, src, index, dst, kAnySegments, 0);
}

int gm_box_surfacemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options) {
  return callGenerator(kBoxKind.surface, src, index, dst, kAnySegments, options);
}

int gm_box_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges, gm_model* shadow,
                   uint32_t options) {
  return callEdgeGenerator(kBoxKind.edges, src, index, eye, edges, shadow,
                           {kAnySegments, std::nullopt, options});
}

int gm_box_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kBoxKind.scale);
}
