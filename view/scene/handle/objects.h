#pragma once

#include <optional>
#include <vector>

#include "geometry/core/nodes/node.h"
#include "tervane/view/objects.h"

namespace tervane::view {

/// Throw bad_alloc where the geometry's own functions would leave the model empty.
OwnedModel copyOfNodes(Nodes nodes);
void appendNodes(gm_model& model, Nodes nodes);

struct Object {
  bool has(zd_object_flags flag) const { return (flags & flag) != 0; }
  Object copy() const;

  uint32_t id = 0;  ///< negated while the object is a copy being placed
  uint16_t flags = 0;
  bool selected = false;
  bool hidden = false;
  OwnedModel model;    ///< in world coordinates
  OwnedModel picture;  ///< edges in view coordinates; in the rendered mode surfaces in world coordinates
  uint32_t copiedInRun = 0;  ///< of a copy being placed: the run of the mouse mode that made it
};

/// The objects in drawing order. Ids may repeat.
struct ObjectList {
  /// The last object with the id.
  std::optional<size_t> indexOf(uint32_t id) const;
  Object* find(uint32_t id);

  /// Empty, and reported, if no id is free.
  std::optional<uint32_t> newId();
  /// Keeps new ids above one that the host has chosen.
  void noteId(uint32_t id);

  std::vector<Object> rows;
  uint32_t nextId = 1;
};

}  // namespace tervane::view
