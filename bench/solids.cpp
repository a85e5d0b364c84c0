/*
 * Times two computations on the plant room: turning it into a face mesh, and hiding the edges that
 * lie behind other ducts. Neither workload starts the watch itself, so building the scene counts
 * in both.
 */
#include "bench/plant_room.h"
#include "bench/workload.h"
#include "geometry/core/nodes/node.h"

namespace tervane::bench {
namespace {

const Workload mesh("mesh/1000", [](Stopwatch& watch) {
  constexpr int kDucts = 1000, kWallFaces = 32;
  OwnedModel room, faces;
  addPlantRoom(&room, kDucts);
  gm_model_create_facemodel(&room, &faces, kPlantRoomOptions);
  const double seconds = watch.seconds();
  // The comparison is strict: 32 wall faces on 1000 ducts make exactly 32000, so walls without
  // caps would not pass.
  require(std::ranges::count(nodesOf(faces), GMNODE_PFACE_STARTPOINT,
                             [](gm_node node) { return node.kind; }) > kDucts * kWallFaces,
          "every duct has its walls and caps");
  return seconds;
});

Workload hiding(int ducts) {
  return {"hide/" + std::to_string(ducts), [ducts](Stopwatch& watch) {
            OwnedModel room, edges, shadow;
            CGmEye eye;
            eye.set(CGmVector(kPlantRoomView.data()));
            addPlantRoom(&room, ducts);
            // Edges and shadow must come from the same eye that the hiding below uses, and the
            // shadow is initialized before the edges are compared with it.
            gm_model_create_edgepic_and_shadow(&room, eye, &edges, &shadow, kPlantRoomOptions);
            gm_edgepic_hide_init_shadow(&shadow, eye);
            const gm_edgepic_hide_options options{GM_LINETYPE_HIDDEN, 32, 1, 1};
            gm_edgepic_hide_state* run = gm_edgepic_hide_init(&edges, eye, &options);
            gm_edgepic_hide_cmp(run, &shadow);
            require(gm_edgepic_hide_get_result(run, &edges) == GM_HIDE_PARTLY_HIDDEN,
                    "ducts hide each other");
            return watch.seconds();
          }};
}

const Workload hide[] = {hiding(100), hiding(1000), hiding(4000)};

}  // namespace
}  // namespace tervane::bench
