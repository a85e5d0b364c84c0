/*
 * Lets the host change and read the selection of a view, and start edits on it. Counts and ids
 * come from view.selection.rows. Moving, vertical moving, copying and rotating all go through
 * startEdit, which starts a mouse mode and does not itself change an object. The rotation step and
 * the host's cursor position are merely stored in view.mode.drag.
 */
#include "tervane/view/selection.h"

#include "view/api/frames.h"
#include "view/input/modes/selection_edit.h"
#include "view/input/selection.h"

using namespace tervane;
using namespace tervane::view;

namespace {

int startEdit(zd_handle_type* handle, MouseMode mode, const double* point) {
  return withViewAtRest(handle, [&](View& view) {
    // A null point is valid and means that the edit starts without a base. A point that is given
    // must be finite, which is checked before the mode starts.
    const std::optional<Vec3> base = Vec3::fromOptional(point);
    if (base && !isFinite(*base)) return kBadArgument;
    startSelectionEdit(view, mode, base);
    return kSuccess;
  });
}

}  // namespace

int zd_selset_append(zd_handle_type* handle, uint32_t id) {
  return withView(handle, [&](View& view) {
    // An id that is not in the view selects nothing and is not reported as an error.
    if (const std::optional<size_t> index = view.objects.indexOf(id)) selectObject(view, *index, true);
  });
}

int zd_selset_reset(zd_handle_type* handle) {
  return withViewAtRest(handle, [](View& view) { clearSelection(view, true); });
}

int zd_selset_get_n(zd_handle_type* handle) {
  return withView(
      handle, [](View& view) { return static_cast<int>(view.selection.rows.size()); }, 0);
}

int zd_selset_get_ids(zd_handle_type* handle, uint32_t* ids, int max) {
  const auto copyIds = [&](View& view) {
    // A null array or a negative max gives 0. With five objects selected and max at 3, three ids
    // are written and 3 is returned; zd_selset_get_n gives the full number.
    const int count = ids != nullptr ? std::clamp(max, 0, static_cast<int>(view.selection.rows.size())) : 0;
    for (int i = 0; i < count; ++i) ids[i] = view.selection.rows[i].id;
    return count;
  };
  return withView(handle, copyIds, 0);
}

int zd_selset_bounding_box(zd_handle_type* handle, double min[3], double max[3]) {
  return withView(handle, [&](View& view) {
    // An empty selection gets no special treatment here: the corners are then whatever
    // selectionBounds returns.
    const ModelBounds bounds = selectionBounds(view);
    bounds.low.storeTo(min);
    bounds.high.storeTo(max);
    return successIf(given(min, max));
  });
}

int zd_selset_move(zd_handle_type* handle) { return zd_selset_move_p(handle, nullptr); }
int zd_selset_zmove(zd_handle_type* handle) { return zd_selset_zmove_p(handle, nullptr); }
int zd_selset_copy(zd_handle_type* handle) { return zd_selset_copy_p(handle, nullptr); }
int zd_selset_rotate(zd_handle_type* handle) { return zd_selset_rotate_p(handle, nullptr); }

int zd_selset_move_p(zd_handle_type* handle, const double base[3]) {
  return startEdit(handle, MouseMode::kMove, base);
}

int zd_selset_zmove_p(zd_handle_type* handle, const double base[3]) {
  return startEdit(handle, MouseMode::kZMove, base);
}

int zd_selset_copy_p(zd_handle_type* handle, const double base[3]) {
  return startEdit(handle, MouseMode::kCopy, base);
}

int zd_selset_rotate_p(zd_handle_type* handle, const double centre[3]) {
  return startEdit(handle, MouseMode::kRotate, centre);
}

int zd_selset_rotate_set_fiistep(zd_handle_type* handle, double degrees) {
  return withView(handle, [&](View& view) { view.mode.drag.rotateStep = degrees; });
}

double zd_selset_rotate_get_fiistep(zd_handle_type* handle) {
  // The handle may be read only after checkedView has accepted it. A refusal comes back as the
  // error code turned into a double, in the same place as a step.
  return checkedView(handle) != nullptr ? handle->mode.drag.rotateStep : kBadArgument;
}

int zd_selset_set_cursor_pos(zd_handle_type* handle, const double point[3]) {
  return withView(handle, [&](View& view) {
    // The null test has to precede Vec3::from, which reads the coordinates through the pointer.
    if (point == nullptr || !isFinite(Vec3::from(point))) return kBadArgument;
    view.mode.drag.hostBase = Vec3::from(point);
    return kSuccess;
  });
}

int zd_selset_add_snap(zd_handle_type* handle, uint16_t kind, const double point[3]) {
  return withView(handle, [&](View& view) {
    if (point == nullptr) return kBadArgument;
    const gm_node node = makeNode(kind, 0, Vec3::from(point));
    // Adds the node without looking for an earlier snap of the same kind.
    appendNodes(view.selection.snaps, {&node, 1});
    return kSuccess;
  });
}

int zd_selset_get_snap(zd_handle_type* handle, uint16_t kind, double out[3]) {
  return withView(handle, [&](View& view) {
    if (out == nullptr) return kBadArgument;
    // Searches the picture stored by zd_point_ask_pic, not the snaps added above. The first node
    // of the kind wins and gives 1; with no match the result is 0 and out is left alone.
    for (const gm_node& node : nodesOf(view.mode.askPicture)) {
      if (node.kind != kind) continue;
      vectorOf(node).storeTo(out);
      return 1;
    }
    return 0;
  });
}
