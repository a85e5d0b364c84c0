/*
 * Replaces one line type by another throughout a model, in place. Each node is checked by kind: a
 * skin header holds the type in its y coordinate, the listed kinds in their parameter, and other
 * nodes stay as they are, since their parameter may mean something else.
 */
#include "foundation/numeric.h"
#include "geometry/core/nodes/node.h"
#include "tervane/geometry/representations.h"

namespace tervane {
namespace {

struct KindRange {
  // A range given with one kind covers just that kind, as the last defaults to the first.
  uint16_t first, last = first;
};

// The nodes whose parameter is the line type of something drawn.
constexpr KindRange kLinetypeCarriers[] = {
    {GMNODE_PLINE_STARTPOINT, GMNODE_PLINE_MIDPOINT},
    {GMNODE_ARC_CENTER},
    {GMNODE_CIRCLE_CENTER},
    {GMNODE_PFACE_STARTPOINT, GMNODE_PFACE_ENDPOINT},
    {GMNODE_CFACE_CENTER, GMNODE_CFACE_NORMAL},
    {GMNODE_SECTORFACE_CENTER, GMNODE_SECTORFACE_STARTPOINT},
    {GMNODE_SEGFACE_CENTER, GMNODE_SEGFACE_NORMAL},
    {GMNODE_ARCFACE_CENTER, GMNODE_ARCFACE_DIM},
    {GMNODE_PAFACE_STARTPOINT, GMNODE_PAFACE_MIDPOINT},
    {GMNODE_PAFACE_ENDPOINT},
    {GMNODE_RINGSECFACE_CENTER, GMNODE_RINGSECFACE_ENDPOINT},
    {GMNODE_CURVE_STARTPOINT, GMNODE_CURVE_MIDPOINT},
    {GMNODE_CURVE_ENDPOINT},
    {GMNODE_BOX_CENTER},
    {GMNODE_CREDUCTION_P1},
    {GMNODE_CDUCT_P},
    {GMNODE_CC_COLLAR_MAIN_P},
    {GMNODE_ELBOW_PINT},
    {GMNODE_RCREDUCTION_PC},
    {GMNODE_CP_COLLAR_PLANE_P},
    {GMNODE_BALLSEG_P, GMNODE_BALLSEG_DIR},
    {GMNODE_BALL_P},
    {GMNODE_TORUS_P},
    {GMNODE_NUT_P},
    {GMNODE_PATHSKIN_HEADER},
    {GMNODE_MESH_STARTPOINT},
};

// A skin keeps its line type as a double, which may have been rounded down.
constexpr double kStoredLinetypeSlack = 0.1;

bool carriesLinetype(uint16_t kind) {
  return std::any_of(std::begin(kLinetypeCarriers), std::end(kLinetypeCarriers),
                     [&](KindRange range) { return kind >= range.first && kind <= range.last; });
}

}  // namespace
}  // namespace tervane

using namespace tervane;

void gm_model_change_linetype(gm_model* model, int16_t from, int16_t to) {
  if (model == nullptr) return;
  const auto changes = [&](int16_t linetype) {
    // A source type of 0 acts as a wildcard for the types below GM_LINETYPE_DIMENSION; dimension
    // lines and higher types then keep theirs.
    return linetype == from || (from == 0 && linetype < GM_LINETYPE_DIMENSION);
  };
  for (gm_node& node : nodesOf(*model)) {
    if (node.kind == GMNODE_SKIN_HEADER) {
      // A stored 2.9999999 becomes 3.0999999 and is floored to 3, where plain truncation would
      // give 2.
      if (changes(truncateTo<int16_t>(std::floor(node.y + kStoredLinetypeSlack)))) node.y = to;
    } else if (carriesLinetype(node.kind) && changes(static_cast<int16_t>(node.parameter))) {
      node.parameter = to;
    }
  }
}
