#pragma once

// What the walks of all the builders share.

#include "geometry/solids/solid_kind.h"

namespace tervane {

/// The filter bits that leave a section out of the representation being built.
constexpr uint16_t filterMask(uint16_t representationBit, uint32_t options) {
  return representationBit |
         (hasFlag(options, GM_DETAIL_MODE) ? GM_FILTER_NOT_IN_DETAIL_MODE : GM_FILTER_NOT_IN_NORMAL_MODE);
}

/// Calls `visit(nodes, kind)` at the first node of every run outside the sections that `mask` filters out.
/// `visit` moves past what it reads; if it does not move, the walk steps over that one node. A run cut short
/// by the end of the model yields nothing, and the nodes it has are its own, so the walk ends with it.
template <class Visit>
void walkRuns(const gm_model& source, uint16_t mask, Visit&& visit) {
  bool filteredOut = false;
  for (NodeReader nodes(source); !nodes.atEnd();) {
    const int32_t start = nodes.index();
    const gm_node node = nodes.peek();
    if (node.kind == GMNODE_FILTER) {
      filteredOut = hasFlag(node.parameter, mask);
    } else if (!filteredOut) {
      visit(nodes, node.kind);
    }
    if (nodes.index() <= start) nodes.seek(start + 1);
  }
}

/// Lines, arcs, circles, texts, snap points and picture references: what is drawn as it stands.
constexpr bool isDrawingNode(uint16_t kind) {
  return kind >= GMNODE_PLINE_STARTPOINT && kind <= GMNODE_XREF_VY;
}

constexpr bool startsCurve(uint16_t kind) {
  return kind == GMNODE_CURVE_HEADER || kind == GMNODE_CURVE_STARTPOINT;
}

/// The growth step of the edge picture of a large source; its shadow takes kShadowGrowthFactor times that.
int32_t edgeGrowthStep(const gm_model& source);
inline constexpr int32_t kShadowGrowthFactor = 10;

}  // namespace tervane
