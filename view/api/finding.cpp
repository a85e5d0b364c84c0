/*
 * Tells the host which object lies at a world point, under the cursor or at a pixel of a
 * windowless view. The searches clear the id before they look at the handle, so a refused call
 * leaves 0 there. They return 1 for a hit and 0 for a miss.
 */
#include "view/api/frames.h"
#include "view/input/picking.h"
#include "view/input/selection.h"
#include "view/scene/camera/camera.h"
#include "view/scene/pictures/pictures.h"

using namespace tervane;
using namespace tervane::view;

namespace {

int reportHit(const View& view, const std::optional<PickHit>& hit, uint32_t* id) {
  if (hit) store(id, view.objects.rows[hit->index].id);
  return hit.has_value();
}

// Makes the hit the only selected object, or empties the selection on a miss. An object that is
// already the only one selected is left alone, not deselected and selected again.
void selectOnly(View& view, const std::optional<PickHit>& hit) {
  const auto& selected = view.selection.rows;
  if (hit && selected.size() == 1 && selected[0].id == view.objects.rows[hit->index].id) return;
  if (!selected.empty()) clearSelection(view, true);
  if (hit) selectObject(view, hit->index, true);
}

}  // namespace

int zd_obj_find(zd_handle_type* handle, const double point[3], uint32_t* id, double hit[3]) {
  store(id, 0);
  return withView(handle, [&](View& view) {
    if (point == nullptr || id == nullptr) return kBadArgument;
    const Vec3 asked = Vec3::from(point);
    const std::optional<PickHit> found = pickObject(view, {flattened(view.transform.toView(asked))});
    // A rendered view returns the point that was asked for. Otherwise a miss stores the origin,
    // and a hit without a point of its own leaves the output untouched.
    if (view.isRendered()) {
      asked.storeTo(hit);
    } else if (!found || found->point) {
      (found ? *found->point : kOrigin).storeTo(hit);
    }
    return reportHit(view, found, id);
  });
}

int zd_obj_find_ex(zd_handle_type* handle, const double point[3], uint16_t skipTransparent,
                   uint16_t includeUnpickable, uint16_t select, uint32_t* id) {
  store(id, 0);
  return withView(handle, [&](View& view) {
    if (id == nullptr) return kBadArgument;
    const Vec3 viewPoint = point != nullptr ? flattened(view.transform.toView(Vec3::from(point)))
                                            : view.transform.viewPointAt(cursorPixel(view));
    const std::optional<PickHit> found =
        pickObject(view, {viewPoint, skipTransparent != 0, includeUnpickable != 0});
    if (select != 0) selectOnly(view, found);
    return reportHit(view, found, id);
  });
}

int zd_obj_find_without_wnd(zd_handle_type* handle, int x, int y, uint16_t skipTransparent,
                            uint16_t includeUnpickable, uint32_t* id) {
  store(id, 0);
  return withView(handle, [&](View& view) -> int {
    if (!isUsableSurface(view) || id == nullptr) return kBadArgument;
    // Pictures made for a line mode cannot serve rendered picking. The view stays in rendered mode
    // after the call, so further searches can reuse the pictures.
    if (!view.isRendered()) view.pictures.valid = false;
    view.pictures.picMode = ZD_PICTURE_RENDERED;
    view.options |= ZD_OPTION_RENDERED_PICKING;
    regenerateIfInvalid(view);

    const std::optional<uint32_t> found = pickRendered(
        view, {view.transform.viewPointAt({x, y}), skipTransparent != 0, includeUnpickable != 0});
    // No value means that picking itself failed, while the id 0 means that nothing was hit.
    if (!found) return kBadArgument;
    store(id, *found);
    return *found != 0;
  });
}
