#pragma once

// Pictures that hide their own edges.

#include "geometry/core/math/frame.h"
#include "geometry/core/nodes/node_writer.h"

namespace tervane {

/// Opens a group of edges or shadow records. The edges are hidden neither by the records of their own group
/// nor by those of `neighbour`; 0 is no group.
gm_node groupMarker(uint16_t group, uint16_t neighbour = 0);

/// gm_edgepic_selfhide_groups. Neither input may lie in the output.
void selfHideGroups(Nodes edges, std::span<gm_node> shadow, const Eye& eye, NodeWriter& out, int keptCount,
                    Linetype hiddenLinetype, int segments);

/// Hides the edges of one solid behind its own faces, in place, with the default line type and segments and
/// without gaps. Both are in world coordinates; `shadow` is left prepared for the eye.
void hideBehindOwnFaces(gm_model& edges, std::span<gm_node> shadow, const Eye& eye);

/// gm_model_create_selfhided_edgepic_and_shadow.
void buildSelfHiddenPicture(const gm_model& source, const Eye& eye, uint32_t options, int hidden,
                            NodeWriter& edges, NodeWriter& shadow);

}  // namespace tervane
