#pragma once

// The contract between the representation builders and the kinds of solids and faces. A solid is stored
// once, as a short run of nodes, and its kind's generators derive each representation from that run.
//
// A generator starts at the run's first node and always moves past the run. It returns kBadArgument without
// output if the run is cut short. It must stay safe for any values, since models come from files.
//
// To add a kind, write a value type as fittings/round_duct.cpp does, make its row with solidKindOf(), and
// list that row in solid_kinds.cpp.

#include "foundation/numeric.h"
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/node_writer.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/solids/hiding/shadow_writer.h"
#include "tervane/geometry/representations.h"

namespace tervane {

/// How finely round shapes are divided, and the option word that said so.
struct Fineness {
  static constexpr int kMaxSegments = 64;

  int segments = 16;  ///< of a full circle: 16, 24, 32, 48 or 64
  double angleStep = kTwoPi / segments;
  uint32_t options = 0;

  static Fineness ofOptions(uint32_t options);
  static bool isSegmentCount(int segments);

  bool has(uint32_t option) const { return hasFlag(options, option); }
};

/// What an edge generator sees and writes to. Either output may be unwanted; it then discards its nodes.
struct EdgeScene {
  Eye eye;  ///< in the coordinates of the model
  Fineness fineness;
  NodeWriter& edges;
  ShadowWriter shadow;

  // Within a self-hidden picture a skin hides its own edges.
  bool selfHiding = false;
  Linetype hiddenLinetype = 0;

  EdgeScene(const Eye& viewer, const Fineness& division, NodeWriter& edgeOutput, NodeWriter& shadowOutput)
      : eye(viewer), fineness(division), edges(edgeOutput), shadow(shadowOutput, viewer.direction) {}

  /// Whether a solid draws the edges that it hides itself.
  bool showsHidden() const { return fineness.has(GM_EDGES_WITH_HIDDEN); }
};

using Generator = int (*)(NodeReader&, const Fineness&, NodeWriter&);
using EdgeGenerator = int (*)(NodeReader&, EdgeScene&);
/// Moves past the run and estimates the nodes that a generator writes for it; 0 if the run is cut short.
using Estimator = int64_t (*)(NodeReader&, const Fineness&);

/// A kind that does not close its rings on request ignores the options of its mesh generator.
struct SolidKind {
  enum DxfForm { kDxfAsFaces, kDxfAsMesh };

  uint16_t firstNode;
  DxfForm dxfForm;
  Generator faces, mesh, surface;
  EdgeGenerator edges;
  Estimator faceCount, meshCount, surfaceCount;
  std::optional<RunTransform> scale;  ///< none if the run's nodes can be scaled one by one
};

/// The kind whose runs start with `firstNode`, or null.
const SolidKind* findSolidKind(uint16_t firstNode);

namespace detail {

template <class Solid, auto add, class... Arguments>
int generate(NodeReader& nodes, Arguments... arguments) {
  const std::optional<Solid> solid = Solid::read(nodes);
  if (!solid) return kBadArgument;
  if constexpr (std::is_void_v<decltype(((*solid).*add)(arguments...))>) {
    ((*solid).*add)(arguments...);
    return kSuccess;
  } else {
    return successIf(((*solid).*add)(arguments...));
  }
}

template <class Solid, auto count>
int64_t estimate(NodeReader& nodes, const Fineness& fineness) {
  const std::optional<Solid> solid = Solid::read(nodes);
  return solid ? ((*solid).*count)(fineness) : 0;
}

}  // namespace detail

/// The row of a value type with these members, all but the first const:
///
///     static std::optional<Solid> read(NodeReader&);
///     void addFaces(const Fineness&, NodeWriter&);    // and addMesh, addSurface
///     void addEdges(EdgeScene&);                      // each may be bool instead: false for kBadArgument
///     int64_t faceCount(const Fineness&);             // and meshCount, surfaceCount
///
/// and, if it has sizes to scale, these two:
///
///     static constexpr int kNodeCount;
///     static void scale(std::span<gm_node> run, const SystemChange&);
template <class Solid>
constexpr SolidKind solidKindOf(uint16_t firstNode, SolidKind::DxfForm dxfForm) {
  std::optional<RunTransform> scale;
  if constexpr (requires { &Solid::scale; }) scale = RunTransform{Solid::kNodeCount, Solid::scale};
  return {firstNode,
          dxfForm,
          detail::generate<Solid, &Solid::addFaces, const Fineness&, NodeWriter&>,
          detail::generate<Solid, &Solid::addMesh, const Fineness&, NodeWriter&>,
          detail::generate<Solid, &Solid::addSurface, const Fineness&, NodeWriter&>,
          detail::generate<Solid, &Solid::addEdges, EdgeScene&>,
          detail::estimate<Solid, &Solid::faceCount>,
          detail::estimate<Solid, &Solid::meshCount>,
          detail::estimate<Solid, &Solid::surfaceCount>,
          scale};
}

}  // namespace tervane
