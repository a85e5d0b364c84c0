#pragma once

// From edges that are cut into visible and hidden pieces back to polylines and arcs. A visible piece stops
// short of a hidden one by the junction gap, and is dropped if too little of it would remain.

#include "geometry/core/nodes/node_writer.h"
#include "geometry/solids/hiding/shadow_face.h"

namespace tervane {

/// `polyline` has a GMNODE_HIDE_POINT at every cut.
void addCutPolyline(NodeWriter& out, Nodes polyline, const HideRules& rules);

/// `knots` lie on the chords of the circle or arc `run`, from its start to its end.
void addCutRound(NodeWriter& out, Nodes run, std::span<const EdgeKnot> knots, const HideRules& rules);

}  // namespace tervane
