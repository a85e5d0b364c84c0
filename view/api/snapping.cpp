/*
 * Lets the host switch object snapping on and off, set it up, and ask which snap nodes lie near a
 * point or in an area. Changes that affect the markers go through changeSnapping, which first
 * takes the markers off the screen. The queries turn world points into pixels and compare them
 * with the nodes there, so the answers depend on the current zoom. The area and distance queries
 * share copyNodesIf, which refreshes the nodes and fills the host's arrays.
 */
#include "tervane/view/snapping.h"

#include "view/api/frames.h"
#include "view/input/snapping.h"
#include "view/input/tooltip.h"
#include "view/scene/pictures/pictures.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr int kMostKinds = 20;
constexpr uint16_t kMarkNearestOnly = 1;

/// A marker can only be erased with the settings that it was drawn with.
template <class Change>
int changeSnapping(zd_handle_type* handle, Change change) {
  return withView(handle, [&](View& view) {
    showSnapMarkers(view, std::nullopt);
    return statusOf(change, view);
  });
}

/// The nodes of objects that have changed since the last drawing must not be reported.
void refreshNodes(View& view) {
  if (view.osnap.on && !view.isRendered()) regenerateIfInvalid(view);
}

// A node's point and id go to the same index, and either array may be null. The result counts the
// accepted nodes up to max: five matches with max 2 give 2, and a max of 0 or less gives 0. A
// rendered view yields 0.
template <class Test>
int copyNodesIf(View& view, gm_point* outPoints, uint32_t* outIds, int max, Test test) {
  if (view.isRendered()) return 0;
  refreshNodes(view);
  int count = 0;
  for (const SnapNode& node : view.osnap.nodes) {
    if (count >= max || !test(node)) continue;
    if (outPoints != nullptr) pointsAt(outPoints, max)[count] = node.point;
    if (outIds != nullptr) outIds[count] = node.objectId;
    ++count;
  }
  return count;
}

Pixel pixelOf(const View& view, const double point[3]) {
  return view.transform.pixelOfWorld(Vec3::from(point));
}

}  // namespace

int zd_osnap_enable(zd_handle_type* handle, uint16_t mode) {
  return changeSnapping(handle, [&](View& view) {
    view.osnap.on = true;
    // Mode 1 alone sets this; 0 and 2 clear it alike.
    view.osnap.marksNearestOnly = mode == kMarkNearestOnly;
    rebuildSnapNodes(view);
  });
}

int zd_osnap_disable(zd_handle_type* handle) {
  return changeSnapping(handle, [](View& view) {
    view.osnap.on = false;
    view.osnap.nodes.clear();
  });
}

int zd_osnap_set_nodetypes(zd_handle_type* handle, const uint16_t* kinds, int n) {
  return changeSnapping(handle, [&](View& view) {
    if (kinds == nullptr && n > 0) return kBadArgument;
    // Entries past the first 20 are dropped without an error, so n = 25 stores 20. A negative n
    // counts as 0 and empties the list.
    view.osnap.kinds.assign(kinds, kinds + std::clamp(n, 0, kMostKinds));
    rebuildSnapNodes(view);
    return kSuccess;
  });
}

int zd_osnap_set_searchdist(zd_handle_type* handle, uint16_t pixels) {
  return withView(handle, [&](View& view) { view.osnap.searchDistance = pixels; });
}

int zd_osnap_set_size(zd_handle_type* handle, int16_t size) {
  // Integer division: sizes 6 and 7 both give 3.
  return changeSnapping(handle, [&](View& view) { view.osnap.halfSize = size / 2; });
}

int zd_osnap_set_color(zd_handle_type* handle, uint8_t r, uint8_t g, uint8_t b) {
  return changeSnapping(handle, [&](View& view) {
    // Kept XORed with the background, so that XORing it over the background yields the requested
    // colour: red (255, 0, 0) on white is kept as (0, 255, 255).
    view.tools.osnapPen.color = Rgb::from(Rgb{r, g, b}.colorRef() ^ view.tools.backgroundColor.colorRef());
    view.tools.osnapPen.make(view.transform.scaleX);
  });
}

int zd_osnap_set_tip(zd_handle_type* handle, const WideChar* text1, const WideChar* text2) {
  return withView(handle, [&](View& view) {
    view.tooltip.osnapTip1 = viewOfAtMost(text1, kLongestTooltipLine);
    view.tooltip.osnapTip2 = viewOfAtMost(text2, kLongestTooltipLine);
  });
}

int zd_osnap_find_nearest(zd_handle_type* handle, const double point[3], double out[3], uint32_t* outId) {
  // `out` may be `point`.
  const std::optional<Vec3> asked = Vec3::fromOptional(point);
  kOrigin.storeTo(out);
  store(outId, 0);
  return withView(handle, [&](View& view) {
    if (!asked || !given(out, outId)) return kBadArgument;
    refreshNodes(view);
    const SnapNode* node = nearestSnapNode(view, pixelOf(view, asked->data()), view.osnap.searchDistance);
    // The outputs then keep the origin and id 0 stored above.
    if (node == nullptr) return 0;
    node->point.storeTo(out);
    store(outId, node->objectId);
    return 1;
  });
}

int zd_osnap_in_area(zd_handle_type* handle, const double p1[3], const double p2[3], gm_point* outPoints,
                     uint32_t* outIds, int max) {
  return withView(handle, [&](View& view) {
    if (p1 == nullptr || p2 == nullptr) return kBadArgument;
    const Pixel a = pixelOf(view, p1), b = pixelOf(view, p2);
    // The corners may come in either order: pixels (10, 40) and (4, 50) give 4, 40, 11, 51.
    // Without the + 1, two points on one pixel would span a rectangle of no width.
    const PixelRect area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                         std::max(a.y, b.y) + 1};
    return copyNodesIf(view, outPoints, outIds, max,
                       [&](const SnapNode& node) { return area.contains(node.pixel); });
  });
}

int zd_osnap_in_searchdist(zd_handle_type* handle, const double point[3], gm_point* outPoints,
                           uint32_t* outIds, int max) {
  return withView(handle, [&](View& view) {
    if (point == nullptr) return kBadArgument;
    const Pixel pixel = pixelOf(view, point);
    return copyNodesIf(view, outPoints, outIds, max, [&](const SnapNode& node) {
      return isWithinSearchBox(node, pixel, view.osnap.searchDistance);
    });
  });
}
