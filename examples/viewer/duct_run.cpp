/*
 * Builds a fixed sample run of ducts and fittings, with a beam, out of separate view objects. Each
 * piece goes through addObject, which fills a temporary model and hands it to the view, so no
 * state is kept here. The pieces are not linked to each other: they meet only because their
 * coordinates agree.
 */
#include "examples/viewer/duct_run.h"

#include <array>
#include <cmath>

#include "tervane/geometry.h"

namespace {

using Xyz = std::array<double, 3>;

constexpr uint16_t kPen = 1;
constexpr uint16_t kShadingPercent = 60;
constexpr Xyz kEast{1, 0, 0}, kWest{-1, 0, 0}, kNorth{0, 1, 0}, kSouth{0, -1, 0}, kUp{0, 0, 1},
    kDown{0, 0, -1};

struct Color {
  short r, g, b;
};

constexpr Color kSheetMetal{150, 175, 200}, kFitting{90, 130, 190}, kConcrete{200, 190, 170};

/// The view keeps a copy of what `write` puts into the model.
template <class Write>
void addObject(zd_handle_type* view, Color color, uint16_t flags, Write write) {
  // This model lives only until the function returns, so `write` must not keep its address or
  // release it.
  gm_model model;
  gm_model_init(&model);
  gm_surface_color_rgb(&model, kShadingPercent, color.r, color.g, color.b);
  write(&model);
  zd_obj_add(view, 0, nullptr, nullptr, nullptr, &model, flags);
  gm_model_release(&model);
}

// Lets addDuctRun pass braced points, which the pointer parameters of addDuct cannot take.
void addStraight(zd_handle_type* view, Xyz from, Xyz to, double diameter) {
  addDuct(view, from.data(), to.data(), diameter);
}

/// Its legs are as long as the diameter.
void addElbow(zd_handle_type* view, Xyz corner, Xyz leg1, Xyz leg2, double diameter) {
  addObject(view, kFitting, 0, [&](gm_model* model) {
    gm_elbow(model, corner.data(), leg1.data(), leg2.data(), diameter, diameter, kPen, 0);
  });
}

}  // namespace

void addDuct(zd_handle_type* view, const double from[3], const double to[3], double diameter) {
  // The library call wants a middle, an axis and a length, so the two ends are converted: from
  // (1000, 1000, 0) to (3500, 1000, 0) gives the axis (2500, 0, 0), the middle (2250, 1000, 0) and
  // the length 2500. The axis is passed without being scaled to length 1.
  const Xyz axis{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  const Xyz middle{from[0] + axis[0] / 2, from[1] + axis[1] / 2, from[2] + axis[2] / 2};
  addObject(view, kSheetMetal, 0, [&](gm_model* model) {
    gm_cduct(model, middle.data(), axis.data(), diameter, std::hypot(axis[0], axis[1], axis[2]), kPen,
             GM_DUCT_CENTER_LINE);
    gm_snap_point(model, GMNODE_PSNAP_END, from);
    gm_snap_point(model, GMNODE_PSNAP_END, to);
  });
}

void addDuctRun(zd_handle_type* view) {
  addStraight(view, {1000, 1000, 0}, {3500, 1000, 0}, 500);
  // With legs of 500 the elbow reaches from (3500, 1000, 0) to (4000, 1500, 0), where the straight
  // ducts before and after it end. A changed diameter therefore moves these joints, and the
  // neighbours' coordinates must follow.
  addElbow(view, {4000, 1000, 0}, kWest, kNorth, 500);
  addStraight(view, {4000, 1500, 0}, {4000, 2500, 0}, 500);
  addObject(view, kFitting, 0, [](gm_model* model) {
    constexpr Xyz kWideEnd{4000, 2500, 0}, kNarrowEnd{4000, 2900, 0};
    gm_creduction(model, kWideEnd.data(), kNorth.data(), 500, kNarrowEnd.data(), kNorth.data(), 300, kPen, 0);
  });
  addStraight(view, {4000, 2900, 0}, {4000, 3700, 0}, 300);
  addElbow(view, {4000, 4000, 0}, kSouth, kUp, 300);
  addStraight(view, {4000, 4000, 300}, {4000, 4000, 900}, 300);
  addElbow(view, {4000, 4000, 1200}, kDown, kEast, 300);
  addStraight(view, {4300, 4000, 1200}, {7000, 4000, 1200}, 300);

  constexpr uint16_t kFixed = ZD_OBJECT_NO_MOVE | ZD_OBJECT_NO_ROTATE | ZD_OBJECT_NO_DELETE;
  addObject(view, kConcrete, kFixed | ZD_OBJECT_HIDES_ITSELF, [](gm_model* model) {
    constexpr Xyz kMiddle{5700, 3500, 700};
    gm_box(model, kMiddle.data(), kNorth.data(), kUp.data(), 3000, 300, 500, kPen, 0);
  });
}
