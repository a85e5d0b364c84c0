/*
 * Copies a geometry model into a compact list with single-precision coordinates and writes such a
 * list back as model nodes. A list has to be initialised before its first use, because filling it
 * grows whatever array and count it already holds. Filling appends, so a second call adds to the
 * first one's nodes, and release frees the array and leaves an empty list that can be filled
 * again. Kinds and parameters pass through unchanged, while coordinates lose the digits that a
 * float cannot hold.
 */
#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "geometry/core/flat_arguments.h"
#include "geometry/core/nodes/node_writer.h"
#include "geometry/core/nodes/passes/reordering.h"
#include "tervane/geometry/model_queries.h"

using namespace tervane;

namespace {

constexpr int kInDrawingOrder = 0x1;

int appendRounded(gm_floatmodel& floats, Nodes nodes) {
  if (nodes.empty()) return kSuccess;
  // The result goes into floats.nodes only after the null check, so a failed growth does not
  // overwrite the pointer that a later release needs.
  gm_floatnode* block = growArray(floats.nodes, floats.count + nodes.size());
  if (block == nullptr) return reportOutOfMemory();
  floats.nodes = block;
  for (const gm_node& node : nodes) {
    block[floats.count++] = {node.kind, node.parameter, static_cast<float>(node.x),
                             static_cast<float>(node.y), static_cast<float>(node.z)};
  }
  floats.capacity = floats.count;
  return kSuccess;
}

}  // namespace

void gm_floatmodel_init(gm_floatmodel* floats) {
  if (floats != nullptr) *floats = {};
}

int gm_floatmodel_release(gm_floatmodel* floats) {
  if (floats == nullptr) return kBadArgument;
  release(floats->nodes);
  *floats = {};
  return kSuccess;
}

int gm_floatmodel_from_model(gm_floatmodel* floats, const gm_model* model, int options) {
  if (floats == nullptr || model == nullptr) return kBadArgument;
  const int status = guardedStatus([&] {
    const Nodes nodes = nodesOf(*model);
    return hasFlag(options, kInDrawingOrder) ? appendRounded(*floats, inDrawingOrder(nodes))
                                             : appendRounded(*floats, nodes);
  });
  // Any failure empties the whole list, including nodes that earlier calls had put there.
  if (status != kSuccess) gm_floatmodel_release(floats);
  return status;
}

int gm_floatmodel_to_model(const gm_floatmodel* floats, gm_model* model) {
  return writeTo(ifGiven(model, floats), [&](NodeWriter& out) {
    out.reserve(floats->count);
    for (int32_t i = 0; i < floats->count; ++i) {
      const gm_floatnode& node = floats->nodes[i];
      out.add(node.kind, node.parameter, {node.x, node.y, node.z});
    }
  });
}
