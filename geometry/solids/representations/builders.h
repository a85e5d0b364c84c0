#pragma once

// The contracts are those of tervane/geometry/representations.h. No output may be the source.

#include "geometry/solids/solid_kind.h"

namespace tervane {

void buildFaceModel(const gm_model& source, uint32_t options, NodeWriter& out);
void buildMeshModel(const gm_model& source, uint32_t options, NodeWriter& out);
void buildSurfaceModel(const gm_model& source, uint32_t options, NodeWriter& out);
void buildDxfModel(const gm_model& source, uint32_t options, NodeWriter& out);
void buildEdgePicture(const gm_model& source, const Eye& eye, uint32_t options, NodeWriter& edges,
                      NodeWriter& shadow);

}  // namespace tervane
