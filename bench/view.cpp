/*
 * Times filling a windowless view with ducts, one object per duct, and making its pictures.
 * Creating and releasing the view stay outside the time.
 */
#include "tervane/view.h"

#include "bench/plant_room.h"
#include "bench/workload.h"
#include "geometry/core/nodes/node.h"

namespace tervane::bench {
namespace {

Workload regeneration(int ducts) {
  return {"view/" + std::to_string(ducts), [ducts](Stopwatch& watch) {
            constexpr int kWidth = 1024, kHeight = 768;
            constexpr int16_t kLevelOf32Segments = 1;
            zd_handle_type* view = zd_create_without_wnd(0, 0, kWidth, kHeight);
            watch.start();
            zd_calcresolution_set(view, kLevelOf32Segments);
            zd_viewdir_set(view, kPlantRoomView.data(), kAxisZ.data());
            for (int i = 0; i < ducts; ++i) {
              OwnedModel duct;
              addPlantRoomDuct(&duct, i, ducts);
              // Objects are numbered from 1 in the order they are added, so duct 0 must return 1.
              // The duct's own model ends with this pass of the loop.
              require(zd_obj_add(view, 0, nullptr, nullptr, nullptr, &duct, 0) == i + 1, "the duct is added");
            }
            require(zd_regen(view) == 0, "the pictures are made");
            const double seconds = watch.seconds();
            zd_release(view);
            return seconds;
          }};
}

const Workload views[] = {regeneration(250), regeneration(1000)};

}  // namespace
}  // namespace tervane::bench
