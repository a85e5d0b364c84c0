#include "view/input/selection.h"

#include <unordered_map>

#include "view/paint/frame.h"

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
  auto& rows = view.selection.rows;
  if (std::ranges::count(rows, object.id, &SelectionState::Row::id) == 0) rows.push_back({object.id, index});
  object.selected = true;
  if (redraw) showChange(view, object, ZD_DRAW_NORMAL);
}

void clearSelection(View& view, bool redraw) {
  if (view.hwnd == nullptr) return;
  for (Object& object : view.objects.rows) {
    if (std::exchange(object.selected, false) && redraw) showChange(view, object, ZD_DRAW_DESELECT);
  }
  view.selection.rows.clear();
}

void reindexSelection(View& view) {
  auto& rows = view.selection.rows;
  if (rows.empty()) return;
  std::unordered_map<uint32_t, size_t> indexOf;
  for (size_t i = 0; i < view.objects.rows.size(); ++i) indexOf[view.objects.rows[i].id] = i;
  std::erase_if(rows, [&](const SelectionState::Row& row) { return !indexOf.contains(row.id); });
  for (SelectionState::Row& row : rows) row.index = indexOf[row.id];
}

}  // namespace tervane::view
