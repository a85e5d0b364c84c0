#pragma once

#include <unordered_set>
#include <vector>

#include "geometry/core/nodes/node.h"

namespace tervane::view {

struct SelectionState {
  struct Row {
    uint32_t id;
    size_t index;  ///< in the object list
  };

  /// Change `rows` through these, which keep `ids` in step.
  void add(Row row);
  void remove(uint32_t id);
  void rename(uint32_t oldId, uint32_t newId);
  void clear();

  std::vector<Row> rows;  ///< in the order of selection, each id once
  std::unordered_set<uint32_t> ids;
  OwnedModel snaps;  ///< the host's points for the next drag
};

}  // namespace tervane::view
