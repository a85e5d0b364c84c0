/*
 * Copies nodes and objects, finds objects by id and hands out new ids. Ids are counted upwards
 * from `nextId`; once that has passed the highest one, gaps between the ids in use are searched
 * instead.
 */
#include "view/scene/handle/objects.h"

#include <new>

#include "geometry/core/nodes/node_writer.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

constexpr uint32_t kHighestId = INT32_MAX;

}  // namespace

void appendNodes(gm_model& model, Nodes nodes) {
  NodeWriter out(&model);
  out.add(nodes);
  if (out.failed()) throw std::bad_alloc();
}

OwnedModel copyOfNodes(Nodes nodes) {
  OwnedModel copy;
  appendNodes(copy, nodes);
  return copy;
}

Object Object::copy() const {
  // The run number is not passed on, so it is 0 in the copy.
  return {id, flags, selected, hidden, copyOfNodes(nodesOf(model)), copyOfNodes(nodesOf(picture))};
}

std::optional<size_t> ObjectList::indexOf(uint32_t id) const {
  // Backwards, because the last of several equal ids counts. The test comes before the decrement,
  // so an empty list ends at once.
  for (size_t index = rows.size(); index-- > 0;) {
    if (rows[index].id == id) return index;
  }
  return std::nullopt;
}

Object* ObjectList::find(uint32_t id) {
  const std::optional<size_t> index = indexOf(id);
  return index ? &rows[*index] : nullptr;
}

std::optional<uint32_t> ObjectList::newId() {
  if (nextId <= kHighestId) return nextId++;

  // n objects leave one of the first n + 1 ids free.
  std::vector<bool> isTaken(rows.size() + 2);
  // Ids beyond the table, such as negated ones, cannot affect the search. Ids 1, 2 and 4 give a
  // table of five entries, in which 3 is the first free one; entry 0 is skipped.
  for (const Object& object : rows) {
    if (object.id < isTaken.size()) isTaken[object.id] = true;
  }
  const auto freeId = std::find(isTaken.begin() + 1, isTaken.end(), false) - isTaken.begin();
  if (freeId <= kHighestId) return static_cast<uint32_t>(freeId);
  reportWarning("ERROR: Drawing objectID table is full");
  return std::nullopt;
}

void ObjectList::noteId(uint32_t id) {
  // Without the upper bound, a negated id would push the counter past the range.
  if (id >= nextId && id <= kHighestId) nextId = id + 1;
}

}  // namespace tervane::view
