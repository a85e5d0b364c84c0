/*
 * Changes the ordered rows and the id set together, so that each id has one row or none.
 */
#include "view/input/state/selection_state.h"

namespace tervane::view {

void SelectionState::add(Row row) {
  if (ids.contains(row.id)) return;
  rows.push_back(row);
  try {
    ids.insert(row.id);
  } catch (...) {
    rows.pop_back();
    throw;
  }
}

void SelectionState::remove(uint32_t id) {
  if (ids.erase(id) > 0) rows.erase(std::ranges::find(rows, id, &Row::id));
}

void SelectionState::rename(uint32_t oldId, uint32_t newId) {
  if (oldId == newId || !ids.contains(oldId)) return;
  // The new id is selected already, so its row stays and the old one goes.
  if (!ids.insert(newId).second) return remove(oldId);
  ids.erase(oldId);
  std::ranges::find(rows, oldId, &Row::id)->id = newId;
}

void SelectionState::clear() {
  rows.clear();
  ids.clear();
}

}  // namespace tervane::view
