#pragma once

#include "geometry/core/nodes/node_writer.h"
#include "model/core/handle/model.h"

namespace tervane::model {

struct PictureOptions {
  bool optimizeOrder = false;  ///< gathers the shapes of each colour
  /// Above 0, the materials or bitmaps are renumbered from the number after it.
  int32_t firstMaterial = 0, firstBitmap = 0;
};

/// Appends the geometry of a regenerated model: its self-hiding mode, its elements with their copies, and a
/// filter node that ends any filter.
void zm_model_build_picture(zmodel_datatype& model, NodeWriter& out, const PictureOptions& options = {});

}  // namespace tervane::model
