/*
 * Keeps the objects of a view and its temporary figure: adding, replacing, deleting, moving and
 * redrawing them. placement() checks the frame given by the host, and filled() copies the model
 * and moves the copy into world coordinates, so stored nodes no longer depend on a frame. Changes
 * usually end by marking the pictures invalid, and regenerateIfInvalid() rebuilds them later.
 * Drawing at once is an extra for line modes in a window; other views show a change at their next
 * redraw.
 */
#include "tervane/view/objects.h"

#include "geometry/core/nodes/passes/transforms.h"
#include "view/api/frames.h"
#include "view/input/selection.h"
#include "view/paint/frame.h"
#include "view/scene/pictures/extents.h"
#include "view/scene/pictures/pictures.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr uint16_t kDrawFigureNow = 0x1;

// Compares the squared length, which saves a root. An undefined component fails the comparison, so
// such an axis is refused as well.
bool isUnit(Vec3 axis) {
  constexpr double kUnitTolerance = 1e-6;
  return std::abs(lengthSquared(axis) - 1) < kUnitTolerance;
}

/// Empty unless the origin is finite and the axes are finite, not null and not parallel: the nodes would
/// otherwise be stored as no numbers, or collapsed onto a line.
std::optional<Frame> placement(const double* origin, const double* xdir, const double* zdir) {
  // Each missing argument has a default: the origin, Z and X. With all three null the model keeps
  // its own coordinates.
  const Frame frame =
      Frame::fromZx(Vec3::fromOptional(origin).value_or(kOrigin), Vec3::fromOptional(zdir).value_or(kAxisZ),
                    Vec3::fromOptional(xdir).value_or(kAxisX));
  if (!isFinite(frame.origin) || !isUnit(frame.x) || !isUnit(frame.y) || !isUnit(frame.z))
    return std::nullopt;
  return frame;
}

/// `object` with a model, and in the line modes its picture. Surfaces wait for the regeneration.
Object filled(View& view, Object object, const gm_model& model, const Frame& frame) {
  // The frame is applied to a copy, so the host's model stays as it was and can be added again
  // elsewhere.
  object.model = copyOfNodes(nodesOf(model));
  transformToWorld(object.model, frame);
  if (!view.isRendered()) makePicture(view, object);
  return object;
}

// What an update keeps: the identity, flags, selection and visibility of the object. filled() then
// supplies the new geometry.
Object withoutGeometry(const Object& object) {
  return {object.id, object.flags, object.selected, object.hidden, {}, {}, object.copiedInRun};
}

// Both effects are on unless a flag turns them off, so flags of 0 invalidate the pictures and
// request a redraw. Keeping the pictures does not make invalid ones valid.
void finishChange(View& view, uint32_t exFlags) {
  if (!hasFlag(exFlags, ZD_CHANGE_KEEP_PICTURES)) view.pictures.valid = false;
  if (!hasFlag(exFlags, ZD_CHANGE_NO_REDRAW)) requestRedraw(view);
}

void drawNow(const View& view, const Object& object, zd_draw_mode mode) {
  if (view.hwnd != nullptr && !view.isRendered()) redrawObject(view, object, mode);
}

struct ScreenUpdate {
  zd_change_flags flag;
  zd_draw_mode before, after;
};

/// The first that is asked for counts.
constexpr ScreenUpdate kScreenUpdates[] = {
    {ZD_CHANGE_DRAW_NOW, ZD_DRAW_ERASE, ZD_DRAW_NORMAL},
    {ZD_CHANGE_TO_HIGHLIGHT, ZD_DRAW_ERASE, ZD_DRAW_HIGHLIGHT},
    {ZD_CHANGE_IN_HIGHLIGHT, ZD_DRAW_HIGHLIGHT, ZD_DRAW_HIGHLIGHT},
};

// Needs both versions at once, since the old picture is what has to be removed from the screen.
// With none of the three flags nothing is drawn here.
void drawReplacement(const View& view, const Object& old, const Object& updated, uint16_t exFlags) {
  for (const ScreenUpdate& update : kScreenUpdates) {
    if (!hasFlag(exFlags, update.flag)) continue;
    drawNow(view, old, update.before);
    drawNow(view, updated, update.after);
    return;
  }
}

void moveAll(View& view, Vec3 by) {
  // Nodes are stored in world coordinates, so moving the drawing means moving each node. The
  // pictures made from them are then out of date and are rebuilt at once.
  for (Object& object : view.objects.rows) moveNodes(nodesOf(object.model), by);
  view.pictures.valid = false;
  regenerateIfInvalid(view);
}

}  // namespace

int zd_obj_add(zd_handle_type* handle, uint32_t id, const double origin[3], const double xdir[3],
               const double zdir[3], const gm_model* model, uint16_t flags) {
  return zd_obj_add_ex(handle, id, origin, xdir, zdir, model, flags, 0);
}

int zd_obj_add_ex(zd_handle_type* handle, uint32_t id, const double origin[3], const double xdir[3],
                  const double zdir[3], const gm_model* model, uint16_t flags, uint16_t exFlags) {
  return withViewAtRest(handle, [&](View& view) {
    const std::optional<Frame> frame = placement(origin, xdir, zdir);
    if (model == nullptr || !frame) return kBadArgument;
    Object object = filled(view, {}, *model, *frame);
    object.flags = flags;

    // An id of 0 asks for a free one, and the call fails if there is none left. This comes after
    // the checks of the model and frame, so a refused call takes no number.
    const std::optional<uint32_t> taken = id != 0 ? id : view.objects.newId();
    if (!taken) return kBadArgument;
    object.id = *taken;
    // Growing the rows may move them in memory, so a pointer to an object obtained earlier must
    // not be used after this.
    const Object& added = view.objects.rows.emplace_back(std::move(object));
    view.objects.noteId(id);
    widenExtents(view, added.picture);
    if (hasFlag(exFlags, ZD_CHANGE_DRAW_NOW)) drawNow(view, added, ZD_DRAW_NORMAL);
    finishChange(view, exFlags);
    // Success is reported by the id of the new object, which is how the host learns a number
    // chosen here.
    return static_cast<int>(*taken);
  });
}

int zd_obj_update(zd_handle_type* handle, uint32_t id, const double origin[3], const double xdir[3],
                  const double zdir[3], const gm_model* model) {
  return zd_obj_update_ex(handle, id, origin, xdir, zdir, model, 0);
}

int zd_obj_update_ex(zd_handle_type* handle, uint32_t id, const double origin[3], const double xdir[3],
                     const double zdir[3], const gm_model* model, uint16_t exFlags) {
  return withViewAtRest(handle, [&](View& view) {
    Object* object = view.objects.find(id);
    const std::optional<Frame> frame = placement(origin, xdir, zdir);
    if (object == nullptr || model == nullptr || !frame) return kBadArgument;
    // Built beside the stored object, which keeps its old picture until drawReplacement() has
    // dealt with it.
    Object updated = filled(view, withoutGeometry(*object), *model, *frame);
    drawReplacement(view, *object, updated, exFlags);
    *object = std::move(updated);
    finishChange(view, exFlags);
    return kSuccess;
  });
}

int zd_obj_delete(zd_handle_type* handle, uint32_t id) { return zd_obj_delete_ex(handle, id, 0); }

int zd_obj_delete_ex(zd_handle_type* handle, uint32_t id, uint32_t exFlags) {
  return withViewAtRest(handle, [&](View& view) {
    const std::optional<size_t> index = view.objects.indexOf(id);
    if (!index) return kBadArgument;
    const auto row = view.objects.rows.begin() + static_cast<ptrdiff_t>(*index);
    // Must come before the row is erased, because the picture to remove from the screen goes with
    // it.
    if (hasFlag(exFlags, ZD_CHANGE_DRAW_NOW)) drawNow(view, *row, ZD_DRAW_ERASE);
    view.objects.rows.erase(row);
    finishChange(view, exFlags);
    // The rows behind the deleted one have moved up: after deleting row 2, the former row 5 is row
    // 4. Positions kept by the selection have to follow.
    reindexSelection(view);
    return kSuccess;
  });
}

int zd_obj_delete_all(zd_handle_type* handle) {
  return withViewAtRest(handle, [](View& view) {
    // Deselecting comes first, while the objects that the selection refers to still exist.
    clearSelection(view, false);
    view.objects.rows.clear();
    requestRegeneration(view);
  });
}

int zd_obj_change_id(zd_handle_type* handle, uint32_t oldId, uint32_t newId) {
  return withView(handle, [&](View& view) {
    const auto object = std::ranges::find(view.objects.rows, oldId, &Object::id);
    // Ids can change only while objects are being copied. The selection refers to objects by id,
    // so it is renamed together with the row.
    if (view.mode.current != MouseMode::kCopy || object == view.objects.rows.end()) return kBadArgument;
    view.selection.rename(oldId, newId);
    object->id = newId;
    view.objects.noteId(newId);
    return kSuccess;
  });
}

int zd_obj_getnode(zd_handle_type* handle, uint32_t id, uint16_t kind, uint32_t n, double out[3]) {
  return withView(handle, [&](View& view) {
    const Object* object = view.objects.find(id);
    if (object == nullptr || out == nullptr) return kBadArgument;
    for (const gm_node& node : nodesOf(object->model)) {
      // Counts from 0 and only among nodes of the wanted kind, since n is not touched for the
      // others. For kinds A, B, A and n = 1, the first A lowers n to 0, B is passed over and the
      // second A is returned.
      if (node.kind != kind || n-- > 0) continue;
      vectorOf(node).storeTo(out);
      return kSuccess;
    }
    return kBadArgument;
  });
}

int zd_obj_redraw(zd_handle_type* handle, uint32_t id, uint32_t drawMode) {
  return withView(handle, [&](View& view) {
    const Object* object = view.objects.find(id);
    if (object == nullptr) return kBadArgument;
    drawNow(view, *object, static_cast<zd_draw_mode>(drawMode));
    return kSuccess;
  });
}

int zd_obj_set_visibility(zd_handle_type* handle, uint32_t id, uint32_t visible) {
  return withViewAtRest(handle, [&](View& view) {
    Object* object = view.objects.find(id);
    if (object == nullptr) return kBadArgument;
    object->hidden = visible == 0;
    // No redraw is requested, so a host can switch many objects and then call zd_regen() once.
    view.pictures.valid = false;
    return kSuccess;
  });
}

int zd_tmpfig_add(zd_handle_type* handle, const double origin[3], const double xdir[3], const double zdir[3],
                  const gm_model* model, uint8_t flags) {
  return withView(handle, [&](View& view) {
    const std::optional<Frame> frame = placement(origin, xdir, zdir);
    if (model == nullptr || !frame) return kBadArgument;
    // A view has one temporary figure, and a new one replaces it. It is not among the object rows,
    // so it has no id to be found by.
    view.tempFigure = filled(view, {}, *model, *frame);
    if (hasFlag(flags, kDrawFigureNow)) drawNow(view, view.tempFigure, ZD_DRAW_NORMAL);
    return kSuccess;
  });
}

int zd_tmpfig_delete(zd_handle_type* handle, uint16_t flags) {
  return withView(handle, [&](View& view) {
    // Erased from the screen first, while its picture is still there.
    if (hasFlag(flags, kDrawFigureNow)) drawNow(view, view.tempFigure, ZD_DRAW_ERASE);
    view.tempFigure = {};
  });
}

int zd_move_pic(zd_handle_type* handle, double dx, double dy, double dz) {
  return withView(handle, [&](View& view) { moveAll(view, {dx, dy, dz}); });
}

int zd_move_pic_to_origo(zd_handle_type* handle) { return zd_move_pic_to_origo_ex(handle, nullptr); }

int zd_move_pic_to_origo_ex(zd_handle_type* handle, double moved[3]) {
  kOrigin.storeTo(moved);
  return withView(handle, [&](View& view) {
    // The centre is taken from the pictures, so they must be up to date first. A centre of (5, 2,
    // 0) moves everything by (-5, -2, 0), which is also what the host gets in moved.
    regenerateIfInvalid(view);
    const Vec3 by = -view.extents.picCentre;
    by.storeTo(moved);
    moveAll(view, by);
  });
}

int zd_get_bbox_vcs(zd_handle_type* handle, double min[3], double max[3]) {
  // A refused handle leaves a box from 0 to 1, so the host can divide by its size without a check.
  kOrigin.storeTo(min);
  Vec3{1, 1, 1}.storeTo(max);
  return withView(handle, [&](View& view) {
    // Pictures made for another direction would be measured in the wrong coordinates.
    regenerateIfInvalid(view);
    updateExtents(view);
    view.extents.objects.low.storeTo(min);
    view.extents.objects.high.storeTo(max);
    return successIf(given(min, max));
  });
}

int zd_regen(zd_handle_type* handle) {
  return withView(handle, [](View& view) {
    // Without a window there is no input to interrupt, so a view of that kind goes straight on to
    // the regeneration.
    if (view.hwnd != nullptr && !interruptInput(view)) return kBadArgument;
    regenerateIfInvalid(view);
    requestRedraw(view);
    return kSuccess;
  });
}

int zd_force_regen(zd_handle_type* handle) {
  return withView(handle, [](View& view) {
    // zd_regen() rebuilds only invalid pictures, so marking them first is what forces the work.
    view.pictures.valid = false;
    return zd_regen(&view);
  });
}

// Leaves the rebuilding for later, where zd_regen() does it before it returns.
int zd_post_regen(zd_handle_type* handle) { return withView(handle, requestRegeneration); }

int zd_invapic(zd_handle_type* handle) { return withView(handle, requestRedraw); }
