/*
 * Keeps the selection rows and the `selected` flags of the objects in step, and measures, redraws
 * and deletes what is selected. A row holds an id and an index, and the index goes stale when the
 * object list changes. `reindexSelection` then mends the rows, while `selectedObjects` passes over
 * a row whose index no longer leads to its id.
 */
#include "view/input/selection.h"

#include <unordered_map>

#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/status.h"
#include "view/paint/frame.h"
#include "view/scene/handle/events.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

void showChange(const View& view, const Object& object, zd_draw_mode mode) {
  if (view.isRendered()) {
    requestRedraw(view);
  } else if (view.hwnd != nullptr) {
    redrawObject(view, object, mode);
  }
}

}  // namespace

void selectObject(View& view, size_t index, bool redraw) {
  if (index >= view.objects.rows.size()) return;
  Object& object = view.objects.rows[index];
  // Added before the flag is set, so that a failed allocation leaves the object unmarked. An
  // object selected already gets no second row.
  view.selection.add({object.id, index});
  object.selected = true;
  if (redraw) showChange(view, object, ZD_DRAW_NORMAL);
}

void deselectObject(View& view, size_t index) {
  Object& object = view.objects.rows[index];
  view.selection.remove(object.id);
  object.selected = false;
  showChange(view, object, ZD_DRAW_DESELECT);
}

void clearSelection(View& view, bool redraw) {
  if (view.hwnd == nullptr) return;
  view.selection.clear();
  for (Object& object : view.objects.rows) {
    // The exchange stands first so that the flag is cleared even when nothing is to be redrawn.
    if (std::exchange(object.selected, false) && redraw) showChange(view, object, ZD_DRAW_DESELECT);
  }
}

void reindexSelection(View& view) {
  SelectionState& selection = view.selection;
  if (selection.rows.empty()) return;
  std::unordered_map<uint32_t, size_t> indexOf;
  for (size_t i = 0; i < view.objects.rows.size(); ++i) {
    const uint32_t id = view.objects.rows[i].id;
    // If ids 7 and 9 stand at 0 and 1 and 7 is deleted, the row of 9 gets index 0.
    if (selection.ids.contains(id)) indexOf[id] = i;
  }
  std::erase_if(selection.ids, [&](uint32_t id) { return !indexOf.contains(id); });
  std::erase_if(selection.rows, [&](const SelectionState::Row& row) { return !indexOf.contains(row.id); });
  for (SelectionState::Row& row : selection.rows) row.index = indexOf[row.id];
}

std::vector<Object*> selectedObjects(View& view) {
  std::vector<Object*> objects;
  for (const auto& [id, index] : view.selection.rows) {
    // A surface keeps its selection when all objects are deleted.
    if (index < view.objects.rows.size() && view.objects.rows[index].id == id)
      objects.push_back(&view.objects.rows[index]);
  }
  return objects;
}

bool selectionHas(View& view, zd_object_flags flag) {
  return std::ranges::any_of(selectedObjects(view), [&](const Object* object) { return object->has(flag); });
}

ModelBounds selectionBounds(View& view) {
  if (!view.isRendered()) regenerateIfInvalid(view);
  OwnedModel whole;
  for (const Object* object : selectedObjects(view))
    appendNodes(whole, nodesOf(view.isRendered() ? object->model : object->picture));
  if (view.isRendered()) {
    OwnedModel faces;
    if (gm_model_create_facemodel(&whole, &faces, 0) == kOutOfMemory) throw std::bad_alloc();
    whole = std::move(faces);
  } else {
    // Measuring before this step would give a box along the axes of the view, not of the world.
    transformToWorld(whole, view.transform.viewCs);
  }
  return boundsOfNodes(nodesOf(whole)).value_or(ModelBounds());
}

void drawSelection(View& view, zd_draw_mode mode) {
  for (const Object* object : selectedObjects(view)) showChange(view, *object, mode);
}

void deleteSelection(View& view) {
  if (!hostAgrees(view, ZD_EVENT_ASK_DELETE)) return;
  std::vector<Object>& objects = view.objects.rows;
  std::vector<bool> isDoomed(objects.size());
  // The pointers become indices before any object is moved, and are fetched after the host was
  // asked.
  for (const Object* object : selectedObjects(view)) isDoomed[object - objects.data()] = true;

  size_t kept = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    objects[i].selected = false;
    // Keeps the order of the remaining objects and gathers the doomed ones at the end: A, B, C
    // without B becomes A, C, B, and `resize` cuts off B.
    if (!isDoomed[i]) std::swap(objects[kept++], objects[i]);
  }
  objects.resize(kept);
  view.selection.clear();
  requestRegeneration(view);
}

}  // namespace tervane::view
