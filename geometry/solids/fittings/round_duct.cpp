/*
 * Stores a round duct as three nodes and turns it into faces, a mesh, a surface or the edges and
 * shadow seen by one eye. Reading converts the stored middle, direction and length into two end
 * centres, and every generator works from those. The solid generators build one ring of corners
 * per end, paired by index, and add a cap for each closed end. For the edges, DuctView first sorts
 * the ends into near and far, then handles the end-on, side-on and oblique views separately. The C
 * functions reach all this through the solid kind.
 */
#include "geometry/solids/fittings/round_duct.h"

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"

namespace tervane {
namespace {

using Ring = std::vector<Vec3>;

struct DuctEnd {
  Vec3 center;
  bool drawn, joined, closed;
};

struct RoundDuct {
  static constexpr int kNodeCount = 3;

  Vec3 axis;
  double radius;
  DuctEnd start, end;
  Linetype linetype;
  uint16_t flags;

  static std::optional<RoundDuct> read(NodeReader& nodes) {
    const auto run = nodes.takeRun<kNodeCount>();
    if (!run) return std::nullopt;
    const auto& [middle, direction, sizes] = *run;
    const uint16_t flags = direction.parameter;
    const auto endAt = [flags](Vec3 center, uint16_t undrawn, uint16_t joined, uint16_t closed) {
      return DuctEnd{center, !hasFlag(flags, undrawn), hasFlag(flags, joined), hasFlag(flags, closed)};
    };
    // The stored direction has unit length, so this is half the duct. A length of 10 along z with
    // its middle at the origin puts the start at z = -5 and the end at z = 5.
    const Vec3 half = vectorOf(direction) * (sizes.y / 2);
    return RoundDuct{
        vectorOf(direction),
        sizes.x / 2,
        endAt(vectorOf(middle) - half, GM_DUCT_NO_START_CIRCLE, GM_DUCT_START_JOINED, GM_DUCT_START_CLOSED),
        endAt(vectorOf(middle) + half, GM_DUCT_NO_END_CIRCLE, GM_DUCT_END_JOINED, GM_DUCT_END_CLOSED),
        middle.parameter,
        flags};
  }

  static void scale(std::span<gm_node> run, const SystemChange& change) {
    // Copied first, because the length and diameter below need the old axis after its node has
    // been overwritten.
    const Vec3 axis = vectorOf(run[1]);
    setVector(run[0], change.point(vectorOf(run[0])));
    setVector(run[1], normalized(change.vector(axis)));
    run[2].x = run[2].x * change.radialScale(axis);
    // The axis is a unit vector, so its length after the change is the stretch along the duct. A
    // change that doubles z turns a length of 10 along z into 20, while the diameter follows its
    // own radial factor.
    run[2].y = run[2].y * length(change.vector(axis));
  }

  // Both ends use the same axis and leave the starting direction to circlePoints(), so corners
  // with the same index lie opposite each other along the wall.
  Ring ringAt(const DuctEnd& at, int segments) const {
    return circlePoints(at.center, radius, axis, std::nullopt, segments);
  }
  Linetype linetypeAt(const DuctEnd& at) const { return at.drawn ? linetype : Linetype{GM_LINETYPE_UNDRAWN}; }
  int closedEnds() const { return start.closed + end.closed; }

  // Four entries for each wall facet and three for each cap triangle: 8 segments with both ends
  // closed give (4 + 6) * 8 = 80.
  int64_t faceCount(const Fineness& fineness) const { return (4 + 3 * closedEnds()) * fineness.segments; }
  int64_t meshCount(const Fineness& fineness) const {
    return (1 + closedEnds()) * (2 * fineness.segments + 2);
  }
  // The wall takes a header plus a normal and a point per corner, and each cap segments + 3 more:
  // 8 segments with both ends closed give 33 + 22 = 55.
  int64_t surfaceCount(const Fineness& fineness) const {
    return 4 * fineness.segments + 1 + closedEnds() * (fineness.segments + 3);
  }

  void addFaces(const Fineness& fineness, NodeWriter& out) const {
    Ring first = ringAt(start, fineness.segments);
    const Ring second = ringAt(end, fineness.segments);
    addFaceRing(out, first, linetypeAt(start), second, linetypeAt(end), GM_LINETYPE_INNER);
    // The start's cap faces against the axis, so its corners must run the other way round. This
    // has to wait until the wall is written, as the wall pairs the two rings by index.
    std::reverse(first.begin(), first.end());
    if (start.closed) addFaceFan(out, start.center, first, linetypeAt(start));
    if (end.closed) addFaceFan(out, end.center, second, linetypeAt(end));
  }

  void addMesh(const Fineness& fineness, NodeWriter& out) const {
    const bool wrapped = fineness.has(GM_MESH_CLOSED_RINGS);
    const Ring first = ringAt(start, fineness.segments), second = ringAt(end, fineness.segments);
    // A cap is a band whose inner ring has shrunk to the centre. The repeated centre gives it as
    // many corners as the rim, and its inner edge is never drawn.
    const auto addCap = [&](const DuctEnd& at, const Ring& rim) {
      if (at.closed)
        addMeshBand(out, Ring(rim.size(), at.center), rim, {linetype, false, at.drawn, false, wrapped});
    };
    addMeshBand(out, first, second, {linetype, start.drawn, end.drawn, true, wrapped});
    addCap(start, first);
    addCap(end, second);
  }

  void addSurface(const Fineness& fineness, NodeWriter& out) const {
    const Ring first = ringAt(start, fineness.segments), second = ringAt(end, fineness.segments);
    out.add(GMNODE_SURFACE_HEADER, kSurfaceWrappedGrid, {2, static_cast<double>(fineness.segments), 0});
    for (const Ring* row : {&second, &first}) {
      for (size_t i = 0; i < row->size(); ++i) {
        // The wall runs parallel to the axis, so the radial direction at the start's corner is the
        // normal for both rows.
        out.add(GMNODE_SURFACE_NORMAL, 0, direction(start.center, first[i]));
        out.add(GMNODE_SURFACE_POINT, 0, (*row)[i]);
      }
    }
    if (start.closed) addSurfaceFan(out, kSurfaceClosedFan, -axis, start.center, first, true);
    if (end.closed) addSurfaceFan(out, kSurfaceClosedFan, axis, end.center, second);
  }

  void addEdges(EdgeScene& scene) const;
};

// A duct as one eye sees it: its axis turned to point at the nearer end.
class DuctView {
 public:
  // Members are initialised in the order of their declaration, and each of tilt_, axis_, side_ and
  // front_ feeds a later one. A tilt of at least a quarter turn means that the stored axis points
  // towards the viewer or lies square to the view, so the end counts as near. Looking along (0, 0,
  // -1) at an axis of (0, 0, 1) gives 180 degrees, and the end is near.
  DuctView(const RoundDuct& duct, EdgeScene& scene)
      : duct_(duct),
        scene_(scene),
        tilt_(angleBetweenUnits(scene.eye.direction, duct.axis)),
        axis_(tilt_ >= kHalfPi ? duct.axis : -duct.axis),
        near_(tilt_ >= kHalfPi ? duct.end : duct.start),
        far_(tilt_ >= kHalfPi ? duct.start : duct.end),
        side_(normalized(cross(scene.eye.direction, axis_))),
        front_(unitCross(side_, axis_)) {}

  void add() {
    if (hasFlag(duct_.flags, GM_DUCT_CENTER_LINE))
      addLine(scene_.edges, GM_LINETYPE_CENTER, far_.center, near_.center);
    // The centres fall together in the picture, or the axis runs along the view. The second case
    // leaves side_ null, so this must come before any use of plus() or minus().
    if (distanceToLine(near_.center, far_.center, scene_.eye.direction) < tolerances().point || isNull(side_))
      return addEndOn();
    addLine(scene_.edges, duct_.linetype, plus(far_), plus(near_));
    addLine(scene_.edges, duct_.linetype, minus(far_), minus(near_));
    if (std::abs(tilt_ - kHalfPi) < tolerances().angle) return addSideOn();
    addObliqueEnds();
    if (scene_.shadow) isHollow() ? addTubeShadow() : addBodyShadow();
  }

 private:
  bool isHollow() const { return hasFlag(duct_.flags, GM_DUCT_HOLLOW); }
  int segments() const { return scene_.fineness.segments; }

  // Where the two silhouette lines meet an end circle.
  Vec3 plus(const DuctEnd& at) const { return at.center + side_ * duct_.radius; }
  Vec3 minus(const DuctEnd& at) const { return at.center - side_ * duct_.radius; }

  // Counter-clockwise about axis_, minus to plus passes the front. With the view along +y and
  // axis_ along +z, side_ is +x and front_ is -y, which the turn from -x to +x crosses. Turning
  // axis_ to the near end makes this hold for both ends.
  void addFrontHalf(const DuctEnd& at) {
    addArc(scene_.edges, duct_.linetype, {at.center, axis_, minus(at), plus(at)});
  }

  bool showsHiddenHalves() const { return scene_.showsHidden() || hasFlag(duct_.flags, GM_DUCT_SHOW_HIDDEN); }

  void addHalves(const DuctEnd& at) {
    addFrontHalf(at);
    if (showsHiddenHalves())
      addArc(scene_.edges, GM_LINETYPE_HIDDEN, {at.center, axis_, plus(at), minus(at)});
  }

  // Through the open near end of a tube one sees the middle of the far rim's back half: the part that lies
  // within the near rim in the picture. Empty when the rims do not overlap there. Both rims are the same
  // ellipse in the picture, shifted along the picture's image of the front direction.
  std::optional<std::pair<Vec3, Vec3>> backPieceSeenThroughTube() const {
    if (!isHollow() || near_.closed || near_.joined) return std::nullopt;
    const Vec3 view = scene_.eye.direction;
    const auto inPicture = [&](Vec3 v) { return v - view * dot(v, view); };
    const Vec3 front = inPicture(front_);
    const double frontReach = length(front);
    if (!(frontReach > tolerances().point)) return std::nullopt;
    // The rims' offset in the picture, in units of the ellipse's half-width along the front
    // direction. A duct as long as its radius, seen at 45 degrees, gives 1.
    const double shift =
        dot(inPicture(far_.center - near_.center), front / frontReach) / (duct_.radius * frontReach);
    // From 2 on, the two ellipses no longer overlap and nothing shows through.
    if (!(shift > 0 && shift < 2)) return std::nullopt;
    // Stretched back to circles of radius 1, the rims cross halfway between their centres, at
    // shift / 2 behind the far one. For a shift of 1 and a radius of 5 the angle is 30 degrees,
    // and the points lie 4.33 to either side and 2.5 back.
    const double edge = std::asin(shift / 2);
    const Vec3 across = side_ * (duct_.radius * std::cos(edge)),
               back = front_ * (-duct_.radius * std::sin(edge));
    return std::pair(far_.center + across + back, far_.center - across + back);
  }

  void addFarEnd() {
    const std::optional<std::pair<Vec3, Vec3>> seen = backPieceSeenThroughTube();
    if (!seen) return addHalves(far_);
    addFrontHalf(far_);
    const auto [from, to] = *seen;
    // The order of the two points matters: the turn from the plus side to the minus side passes
    // the back. What remains of the back half, on either side of this piece, is hidden by the
    // wall.
    addArc(scene_.edges, duct_.linetype, {far_.center, axis_, from, to});
    if (!showsHiddenHalves()) return;
    addArc(scene_.edges, GM_LINETYPE_HIDDEN, {far_.center, axis_, plus(far_), from});
    addArc(scene_.edges, GM_LINETYPE_HIDDEN, {far_.center, axis_, to, minus(far_)});
  }

  void addEndOn() {
    if (near_.drawn) addCircle(scene_.edges, duct_.linetype, near_.center, axis_, duct_.radius);
    // A solid duct or a closed near end covers the whole disc. Through an open near end a closed
    // far end is seen instead, and a tube open at both ends casts nothing.
    if (!isHollow() || near_.closed) {
      scene_.shadow.disc(near_.center, axis_, duct_.radius, segments());
    } else if (far_.closed) {
      scene_.shadow.disc(far_.center, axis_, duct_.radius, segments());
    }
  }

  void addSideOn() {
    if (far_.drawn) addFrontHalf(far_);
    if (near_.drawn) addFrontHalf(near_);
    if (!scene_.shadow) return;
    // Seen square to its axis, a solid duct covers just the rectangle between its silhouettes,
    // laid through the middle of the axis.
    if (!isHollow()) return addOutlineShadow(midpoint(near_.center, far_.center));
    const auto frontHalfAt = [&](const DuctEnd& at) {
      return arcPointsThrough(at.center, plus(at), at.center + front_ * duct_.radius, minus(at),
                              scene_.fineness.angleStep);
    };
    const Ring farArc = frontHalfAt(far_), nearArc = frontHalfAt(near_);
    // Half a ring has no seam to close, so 5 points give 4 facets. Writing i + 1 on the left keeps
    // an empty arc from wrapping below zero.
    for (size_t i = 0; i + 1 < std::min(farArc.size(), nearArc.size()); ++i)
      addFacet(farArc, nearArc, i, i + 1);
  }

  void addObliqueEnds() {
    if (far_.drawn) addFarEnd();
    if (!near_.drawn) return;
    // The neighbour covers the back half of a joined rim, so that half appears only as a hidden
    // line.
    if (near_.joined) return addHalves(near_);
    addCircle(scene_.edges, duct_.linetype, near_.center, axis_, duct_.radius);
  }

  void addOutlineShadow(Vec3 pointOnAxis) {
    scene_.shadow.header(pointOnAxis, front_);
    scene_.shadow.points({plus(far_), plus(near_), minus(near_), minus(far_)});
  }

  // The rectangle between the silhouette lines, and the half of each free end that sticks out beyond it.
  void addBodyShadow() {
    const double step = scene_.fineness.angleStep;
    addOutlineShadow(far_.center);
    if (!far_.joined)
      scene_.shadow.arcFace(far_.center, axis_, minus(far_), plus(far_), step, GM_SHADOW_CLOSED);
    // The near end sticks out with its back half and the far end with its front half, hence the
    // opposite order of the points.
    if (!near_.joined) scene_.shadow.arcFace(near_.center, axis_, plus(near_), minus(near_), step);
  }

  void addTubeShadow() {
    // Both rings need the same axis and starting direction, or the facets between them would be
    // twisted.
    const Ring farRing = circlePoints(far_.center, duct_.radius, axis_, defaultNormal(axis_), segments());
    const Ring nearRing = circlePoints(near_.center, duct_.radius, axis_, defaultNormal(axis_), segments());
    for (size_t i = 0; i < farRing.size(); ++i)
      addFacet(farRing, nearRing, (i > 0 ? i : farRing.size()) - 1, i);
    if (!near_.closed) return;
    scene_.shadow.header(near_.center, axis_);
    scene_.shadow.points(nearRing);
  }

  void addFacet(const Ring& farRow, const Ring& nearRow, size_t from, size_t to) {
    const Vec3 normal =
        unitCross(direction(farRow[from], nearRow[from]), direction(farRow[from], farRow[to]));
    // The normal from the cross product can face either way, so it is turned to the viewer before
    // the header is written. The header has to come before its points.
    scene_.shadow.header(farRow[from], scene_.shadow.towardViewer(normal));
    scene_.shadow.points({farRow[from], farRow[to], nearRow[to], nearRow[from]});
  }

  const RoundDuct& duct_;
  EdgeScene& scene_;
  double tilt_;  // of the stored axis against the view direction
  Vec3 axis_;
  const DuctEnd& near_;
  const DuctEnd& far_;
  Vec3 side_;   // across the axis and the view
  Vec3 front_;  // across the axis, towards the viewer
};

void RoundDuct::addEdges(EdgeScene& scene) const { DuctView(*this, scene).add(); }

}  // namespace

constinit const SolidKind kRoundDuctKind = solidKindOf<RoundDuct>(GMNODE_CDUCT_P, SolidKind::kDxfAsMesh);

bool addRoundDuct(NodeWriter& out, Vec3 center, Vec3 axis, double diameter, double length, Linetype linetype,
                  uint16_t flags) {
  // Checked before anything is written, so a refused duct leaves no partial run behind.
  if (!areSizes({diameter, length})) return false;
  out.reserve(RoundDuct::kNodeCount);
  out.add(GMNODE_CDUCT_P, linetype, center);
  // Normalised because read() multiplies it by half the length and scale() takes its stretch as a
  // factor.
  out.add(GMNODE_CDUCT_DIR, flags, normalized(axis));
  out.add(GMNODE_CDUCT_DL, 0, {diameter, length, 0});
  return true;
}

}  // namespace tervane

using namespace tervane;

int gm_cduct(gm_model* model, const double center[3], const double axis[3], double diameter, double length,
             uint16_t linetype, uint16_t flags) {
  if (center == nullptr || axis == nullptr) return kBadArgument;
  return writeTo(model, [&](NodeWriter& out) {
    // A size that addRoundDuct() refuses is reported to the caller as a bad argument.
    return addRoundDuct(out, Vec3::from(center), Vec3::from(axis), diameter, length, linetype, flags)
               ? kSuccess
               : kBadArgument;
  });
}

int gm_cduct_facemodel(const gm_model* src, int* index, gm_model* dst, short n, uint32_t options) {
  return callGenerator(kRoundDuctKind.faces, src, index, dst, n, options);
}

int gm_cduct_meshmodel(const gm_model* src, int* index, gm_model* dst, short n, uint32_t options) {
  return callGenerator(kRoundDuctKind.mesh, src, index, dst, n, options);
}

int gm_cduct_surfacemodel(const gm_model* src, int* index, gm_model* dst, short n, uint32_t options) {
  return callGenerator(kRoundDuctKind.surface, src, index, dst, n, options);
}

int gm_cduct_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                     gm_model* shadow, short n, double step, uint32_t options) {
  return callEdgeGenerator(kRoundDuctKind.edges, src, index, eye, edges, shadow, {n, step, options});
}

int gm_cduct_facemodel_count(const gm_model* src, int* index, short n) {
  return callEstimator(kRoundDuctKind.faceCount, src, index, n);
}

int gm_cduct_meshmodel_count(const gm_model* src, int* index, int n) {
  return callEstimator(kRoundDuctKind.meshCount, src, index, n);
}

int gm_cduct_surfacemodel_count(const gm_model* src, int* index, int n) {
  return callEstimator(kRoundDuctKind.surfaceCount, src, index, n);
}

int gm_cduct_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  // Works on the stored nodes themselves through RoundDuct::scale(), so no decoded duct is
  // involved.
  return transformRunAt(model, index, cs, fromCs != 0, *kRoundDuctKind.scale);
}
