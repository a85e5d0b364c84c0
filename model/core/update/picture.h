#pragma once

#include "geometry/core/nodes/node_writer.h"
#include "model/core/handle/model.h"

namespace tervane::model {

struct PictureOptions {
  bool optimizeOrder = false;  ///< gathers the shapes of each colour
  /// Above 0, the materials or bitmaps are renumbered from the number after it.
  int32_t firstMaterial = 0, firstBitmap = 0;
};

/// The most nodes that the picture of a model, or of an element in it, may have. Nested placements and
/// copies multiply pictures, so that a small file could ask for more than any memory holds: beyond this a
/// build fails as if memory had run out.
inline constexpr int64_t kMostPictureNodes = int64_t{1} << 23;
/// The most nodes that one build, with those of its nested models, may write in all. A nested model is built
/// anew for each placement, so that the work can grow much faster than the picture.
inline constexpr int64_t kMostPictureWork = 2 * kMostPictureNodes;

/// Appends the geometry of a regenerated model: its self-hiding mode, its elements with their copies, and a
/// filter node that ends any filter. Throws std::bad_alloc beyond kMostPictureNodes or kMostPictureWork.
void zm_model_build_picture(zmodel_datatype& model, NodeWriter& out, const PictureOptions& options = {});

}  // namespace tervane::model
