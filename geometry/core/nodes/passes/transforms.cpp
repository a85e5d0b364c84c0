/*
 * Moves, mirrors, scales and re-expresses model nodes in place. Moving and mirroring go node by
 * node, guided by the payload role of each kind. Changes of coordinate system and scalings share
 * one walk, which takes arcs and circles as whole runs, because their radius or ratio depends on
 * their other nodes, and treats the rest singly or through the lookup that scaling supplies. A
 * scaling is expressed as a change from a frame with stretched axes, so both use the same
 * arithmetic. The flat functions check for null arguments and pass on to these.
 */
#include "geometry/core/nodes/passes/transforms.h"

#include <bit>

#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/kept_answers.h"
#include "geometry/core/nodes/kind_table.h"
#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/writers/lines.h"
#include "tervane/geometry/model_transforms.h"

namespace tervane {
namespace {

// The bits of an arc's shape, apart from its centre and its angles.
struct ArcShapeBits {
  VectorBits normal, baseAxis;
  // Compared as bits, so a ratio of 0.0 and one of -0.0 count as different shapes; a near match is
  // simply worked out again.
  uint64_t ratio;
};

// What a change makes of a curve apart from its centre. The curves of a model mostly come in a few shapes,
// such as the ends of ducts along one axis, so that the answers for the last few are kept.
class CurveChange {
 public:
  // Keeps a reference, so the change must outlive this object. The answers hold for that one
  // change, which is why each walk builds its own CurveChange.
  explicit CurveChange(const SystemChange& change) : change_(change) {}

  void circle(std::span<gm_node> run) {
    const Vec3 normal = vectorOf(run[1]);
    const CircleAnswer& answer = circles_.of(VectorBits::of(normal), [&] {
      return CircleAnswer{normalized(change_.vector(normal)), change_.radialScale(normal)};
    });
    setVector(run[0], change_.point(vectorOf(run[0])));
    setVector(run[1], answer.normal);
    run[2].x = run[2].x * answer.scale;
  }

  // Rewrites centre, normal, base axis and, where it can be computed, the ratio in the z of the
  // fourth node; the other values of that node stay.
  void arc(std::span<gm_node> run) {
    const EllipticArc arc = ellipticArcOf(run);
    const ArcShapeBits key{VectorBits::of(arc.normal), VectorBits::of(arc.baseAxis),
                           std::bit_cast<uint64_t>(arc.ratio)};
    const ArcAnswer& answer = arcs_.of(key, [&] {
      // The second half-axis is rebuilt at its true length, changed like the base axis, and the
      // new ratio is the quotient of the two lengths. Lengths lose the sign, so copysign restores
      // it: base axis (4, 0, 0), normal z and ratio -0.5 give a second axis of length 2;
      // stretching x by 2 makes the base 8 long, and the ratio becomes -0.25.
      const Vec3 secondAxis =
          normalized(cross(arc.normal, arc.baseAxis)) * (length(arc.baseAxis) * arc.ratio);
      const Vec3 baseAxis = change_.vector(arc.baseAxis);
      // A base axis that the change flattens to nothing, as a zero factor can, would mean dividing
      // by zero; the node then keeps its old ratio.
      const bool hasRatio = !isNull(baseAxis);
      return ArcAnswer{
          normalized(change_.vector(arc.normal)), baseAxis, hasRatio,
          hasRatio ? std::copysign(length(change_.vector(secondAxis)) / length(baseAxis), arc.ratio) : 0.0};
    });
    setVector(run[0], change_.point(arc.center));
    setVector(run[1], answer.normal);
    setVector(run[2], answer.baseAxis);
    if (answer.hasRatio) run[3].z = answer.ratio;
  }

 private:
  struct CircleAnswer {
    Vec3 normal;
    double scale;
  };
  struct ArcAnswer {
    Vec3 normal, baseAxis;
    bool hasRatio;
    double ratio;
  };

  const SystemChange& change_;
  // Kept apart from the arcs because a circle's answer depends on its normal alone; the centre and
  // radius are applied afresh for each run.
  KeptAnswers<VectorBits, CircleAnswer> circles_;
  KeptAnswers<ArcShapeBits, ArcAnswer> arcs_;
};

void transformArc(std::span<gm_node> run, const SystemChange& change) { CurveChange(change).arc(run); }
void transformCircle(std::span<gm_node> run, const SystemChange& change) { CurveChange(change).circle(run); }

constexpr RunTransform kArcTransform{kArcNodeCount, transformArc};
constexpr RunTransform kCircleTransform{kCircleNodeCount, transformCircle};

std::optional<RunTransform> curveTransformOf(uint16_t kind) {
  if (kind == GMNODE_ARC_CENTER) return kArcTransform;
  if (kind == GMNODE_CIRCLE_CENTER) return kCircleTransform;
  return std::nullopt;
}

// Such a node changes only together with its run.
bool belongsToCurve(uint16_t kind) { return isKindWithin(kind, GMNODE_ARC_CENTER, GMNODE_CIRCLE_RADIUS); }

// The same when scaling; the normal of a swept skin is not scaled at all.
bool belongsToSolid(uint16_t kind) {
  return isKindWithin(kind, GMNODE_CFACE_NORMAL, GMNODE_SECTORFACE_ENDPOINT) ||
         isKindWithin(kind, GMNODE_BOX_DIRECTION, GMNODE_PATHSKIN_NORMAL);
}

// Points take the frame's origin into account, directions only its axes. Kinds with any other
// role, shadow points among them, stay unchanged here, although moveNodes does shift shadow
// points.
void transformNode(gm_node& node, const SystemChange& change) {
  switch (payloadRole(node.kind)) {
    case PayloadRole::kPoint: return setVector(node, change.point(vectorOf(node)));
    case PayloadRole::kDirection:
    case PayloadRole::kTurningAxis: return setVector(node, change.vector(vectorOf(node)));
    default: return;
  }
}

// Solids go node by node if `solidTransformOf` is null. A run that is cut short stays as it is.
void transformRuns(std::span<gm_node> nodes, const SystemChange& change,
                   RunTransformLookup solidTransformOf) {
  // The lookup doubles as the switch between the two modes: without it solids are changed by
  // payload role, with it a solid's nodes are touched only as part of a run.
  const bool scalesSolids = solidTransformOf != nullptr;
  CurveChange curves(change);
  while (!nodes.empty()) {
    const uint16_t kind = nodes[0].kind;
    // Complete circles and arcs are caught before the general lookup so that they share the kept
    // answers of this one CurveChange; transformCircle and transformArc would build a new one for
    // each run.
    if (kind == GMNODE_CIRCLE_CENTER && kCircleNodeCount <= std::ssize(nodes)) {
      curves.circle(nodes.first(kCircleNodeCount));
      nodes = nodes.subspan(kCircleNodeCount);
      continue;
    }
    if (kind == GMNODE_ARC_CENTER && kArcNodeCount <= std::ssize(nodes)) {
      curves.arc(nodes.first(kArcNodeCount));
      nodes = nodes.subspan(kArcNodeCount);
      continue;
    }
    // Complete curves never get here, so a curve transform found now belongs to a run that is too
    // short, and the size test below ends the walk.
    std::optional<RunTransform> run = curveTransformOf(kind);
    if (!run && scalesSolids) run = solidTransformOf(kind);
    if (run) {
      if (run->nodeCount > std::ssize(nodes)) return;
      run->apply(nodes.first(run->nodeCount), change);
    } else if (!belongsToCurve(kind) && !(scalesSolids && belongsToSolid(kind))) {
      // Reached by nodes that start no run. A stray node from the middle of a curve, or of a solid
      // while scaling, is skipped, as changing it alone would put it out of step with its
      // neighbours.
      transformNode(nodes[0], change);
    }
    nodes = nodes.subspan(run ? run->nodeCount : 1);
  }
}

int changeSystem(gm_model* model, const gm_cs cs, bool toWorld) {
  if (model == nullptr || cs == nullptr) return kBadArgument;
  transformNodes(nodesOf(*model), {Frame::from(cs), toWorld});
  return kSuccess;
}

}  // namespace

// For factors (2, 3, 1) and an axis along z, if the two directions across are x and y, the
// stretches are 2 and 3 and the result is 2, so a radius of 5 becomes 10.
double SystemChange::radialScale(Vec3 axis) const {
  const Vec3 across = defaultNormal(axis);
  return std::min(length(vector(across)), length(vector(unitCross(axis, across))));
}

// Directions and sizes do not depend on position and are left alone.
void moveNodes(std::span<gm_node> nodes, Vec3 by) {
  for (gm_node& node : nodes) {
    const PayloadRole role = payloadRole(node.kind);
    if (role == PayloadRole::kPoint || role == PayloadRole::kShadowPoint)
      setVector(node, vectorOf(node) + by);
  }
}

void mirrorNodes(std::span<gm_node> nodes, Vec3 planePoint, Vec3 normal) {
  if (isNull(normal)) return;
  // The mirror formulas use the normal twice and so need unit length: mirroring (5, 0, 0) in the
  // plane through (1, 0, 0) with normal (2, 0, 0) gives x = -3 once normalised, but would give -27
  // otherwise.
  normal = normalized(normal);
  for (size_t i = 0; i < nodes.size(); ++i) {
    gm_node& node = nodes[i];
    switch (payloadRole(node.kind)) {
      case PayloadRole::kPoint: setVector(node, mirroredPoint(vectorOf(node), planePoint, normal)); break;
      case PayloadRole::kDirection: setVector(node, mirroredVector(vectorOf(node), normal)); break;
      // Mirroring reverses the sense of a turn, so the axis is negated as well. In a mirror with
      // normal x, an axis along z keeps its direction as a plain vector and must flip to -z to
      // turn the other way.
      case PayloadRole::kTurningAxis: setVector(node, -mirroredVector(vectorOf(node), normal)); break;
      default: break;
    }
    // With the reversed normal a cylinder band's two rims have changed places, so their line types must too.
    if (node.kind == GMNODE_ARCFACE_NORMAL && i > 0) {
      const Linetype rim = node.parameter;
      node.parameter = nodes[i - 1].parameter;
      nodes[i - 1].parameter = rim;
    }
  }
}

void transformNodes(std::span<gm_node> nodes, const SystemChange& change) {
  transformRuns(nodes, change, nullptr);
}

void scaleNodes(std::span<gm_node> nodes, Vec3 factors, RunTransformLookup solidTransformOf) {
  // The axes carry the factors as their lengths, so going to the world multiplies each coordinate:
  // with (2, 3, 4), the point (1, 1, 1) lands on (2, 3, 4).
  const Frame stretched{kOrigin, {factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}};
  transformRuns(nodes, {stretched, true}, solidTransformOf);
}

int transformRunAt(gm_model* model, int* index, const gm_cs cs, bool fromCs, RunTransform transform) {
  return readAt(ifGiven(model, cs), index, [&](NodeReader& nodes) {
    // Noted before take moves the reader on, since the run is then changed through the model's own
    // nodes. Only the node count is tested here, so the index must point at the first node of a
    // run of the right sort.
    const int32_t start = nodes.index();
    if (nodes.take(transform.nodeCount).empty()) return kBadArgument;
    transform.apply(nodesOf(*model).subspan(start, transform.nodeCount), {Frame::from(cs), fromCs});
    return kSuccess;
  });
}

}  // namespace tervane

using namespace tervane;

int gm_model_move(gm_model* model, double dx, double dy, double dz) {
  if (model == nullptr) return kBadArgument;
  moveNodes(nodesOf(*model), {dx, dy, dz});
  return kSuccess;
}

// A normal of zero length is no error: the model stays unchanged and the result is kSuccess.
int gm_model_mirror(gm_model* model, const double point[3], const double normal[3]) {
  if (model == nullptr || point == nullptr || normal == nullptr) return kBadArgument;
  mirrorNodes(nodesOf(*model), vectorAt(point), vectorAt(normal));
  return kSuccess;
}

int gm_model_trans_from_cs(gm_model* model, const gm_cs cs) { return changeSystem(model, cs, true); }

int gm_model_trans_to_cs(gm_model* model, const gm_cs cs) { return changeSystem(model, cs, false); }

int gm_arc_group_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs) {
  return transformRunAt(model, index, cs, fromCs, kArcTransform);
}

int gm_circle_group_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs) {
  return transformRunAt(model, index, cs, fromCs, kCircleTransform);
}

// Unlike the model version, this does not normalise, so the caller must pass a normal of unit
// length.
void gm_point_mirror(double p[3], const double planePoint[3], const double unitNormal[3]) {
  if (!given(p, planePoint, unitNormal)) return;
  mirroredPoint(vectorAt(p), vectorAt(planePoint), vectorAt(unitNormal)).storeTo(p);
}

// A vector has no position, so the plane point plays no part and may be null.
void gm_vector_mirror(double v[3], const double planePoint[3], const double unitNormal[3]) {
  if (!given(v, unitNormal)) return;
  (void)planePoint;
  mirroredVector(vectorAt(v), vectorAt(unitNormal)).storeTo(v);
}
