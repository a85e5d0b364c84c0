#pragma once

#include <vector>

#include "geometry/core/nodes/node.h"

namespace tervane::view {

struct SelectionState {
  struct Row {
    uint32_t id;
    size_t index;  ///< in the object list
  };

  std::vector<Row> rows;  ///< in the order of selection, each id once
  OwnedModel snaps;       ///< the host's points for the next drag
};

}  // namespace tervane::view
