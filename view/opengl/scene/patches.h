#pragma once

#include <functional>

#include "geometry/core/nodes/writers/meshes.h"
#include "view/opengl/render_state.h"
#include "view/opengl/scene/primitives.h"

namespace tervane::view {

/// A whole run of surface nodes, laid out as its SurfaceType says.
struct Patch {
  /// Moves past the nodes that follow `header`. Empty, without moving, if they are no such run.
  static std::optional<Patch> read(const gm_node& header, NodeReader& nodes);

  SurfaceType type;
  size_t rows, columns;
  Nodes nodes;
};

struct PatchFinish {
  const Texture* texture;  ///< bound already; may be null
  double tileSize;         ///< a flat quadrilateral that is longer is drawn in pieces
  std::function<void(const gm_node&)> useVertexColor;
};

void drawPatch(Primitives& out, const Patch& patch, const PatchFinish& finish);

}  // namespace tervane::view
