/*
 * Finds the row of generators for a solid from the kind of its first node, and turns an option
 * word into a division of the circle. Both are lookups in constant tables, so a new kind or
 * segment count takes effect through its entry there.
 */
#include "geometry/solids/solid_kind.h"

#include "geometry/solids/bodies/ball.h"
#include "geometry/solids/bodies/ball_segment.h"
#include "geometry/solids/bodies/box.h"
#include "geometry/solids/bodies/nut.h"
#include "geometry/solids/faces/arc_face.h"
#include "geometry/solids/faces/circular_face.h"
#include "geometry/solids/faces/polygon_face.h"
#include "geometry/solids/faces/sector_arc.h"
#include "geometry/solids/fittings/collars/duct_collar.h"
#include "geometry/solids/fittings/collars/plane_collar.h"
#include "geometry/solids/fittings/elbow/elbow.h"
#include "geometry/solids/fittings/reduction/round_reduction.h"
#include "geometry/solids/fittings/round_duct.h"
#include "geometry/solids/fittings/torus/torus.h"
#include "geometry/solids/fittings/transition/transition.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

// The first row with a matching node wins, so no two rows may share a first node.
constexpr const SolidKind* kSolidKinds[] = {
    &kArcFaceKind,         //
    &kBallKind,            //
    &kBallSegmentKind,     //
    &kBoxKind,             //
    &kCircularFaceKind,    //
    &kDuctCollarKind,      //
    &kElbowKind,           //
    &kNutKind,             //
    &kPathSkinKind,        //
    &kPlaneCollarKind,     //
    &kPolyarcFaceKind,     //
    &kPolygonFaceKind,     //
    &kRingSectorFaceKind,  //
    &kRoundDuctKind,       //
    &kRoundReductionKind,  //
    &kSectorFaceKind,      //
    &kSegmentFaceKind,     //
    &kSkinKind,            //
    &kTorusKind,           //
    &kTransitionKind,      //
};

struct SegmentOption {
  uint32_t bit;
  int segments;
};

// Searched in this order, so the finest division wins when several bits are set: 64 and 24
// together give 64. The default of 16 has no entry.
constexpr SegmentOption kSegmentOptions[] = {
    {GM_SEGMENTS_64, 64}, {GM_SEGMENTS_48, 48}, {GM_SEGMENTS_32, 32}, {GM_SEGMENTS_24, 24}};

}  // namespace

const SolidKind* findSolidKind(uint16_t firstNode) {
  // A kind whose first node is numbered lower would not be found, even if listed.
  if (firstNode < GMNODE_PFACE_STARTPOINT) return nullptr;
  for (const SolidKind* kind : kSolidKinds) {
    if (kind->firstNode == firstNode) return kind;
  }
  return nullptr;
}

Fineness Fineness::ofOptions(uint32_t options) {
  for (const auto& [bit, segments] : kSegmentOptions) {
    // angleStep follows from the segments given here: 24 of them make 15 degrees. The whole option
    // word is kept for has().
    if (hasFlag(options, bit)) return {.segments = segments, .options = options};
  }
  return {.options = options};
}

bool Fineness::isSegmentCount(int segments) {
  return segments == Fineness().segments ||
         std::any_of(std::begin(kSegmentOptions), std::end(kSegmentOptions),
                     [&](const SegmentOption& option) { return option.segments == segments; });
}

}  // namespace tervane
