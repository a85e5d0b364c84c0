/*
 * Stores the nodes of a gm_model in one growable array, and adds, inserts, deletes and replaces
 * them there. Growth goes through setCapacity, which may move the array, so pointers into a model
 * expire when it grows. If memory runs out there, the model is emptied, the failure is counted and
 * reported, and kOutOfMemory comes back; a NodeWriter notices the count and appends nothing more.
 * GrowthStep objects, chained per thread, make appends grow in larger steps.
 */
#include "tervane/geometry/model_store.h"

#include <cstring>
#include <functional>

#include "foundation/io/bytes.h"
#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "geometry/core/nodes/growth_steps.h"
#include "geometry/core/nodes/node_writer.h"

namespace tervane {
namespace {

constexpr int32_t kAppendStep = 100;
constexpr int32_t kInsertStep = 10;

// The newest of the living steps, which are chained through the stack frames that hold them.
thread_local const GrowthStep* gm_model_growth_steps = nullptr;

int setCapacity(gm_model& model, int64_t capacity) {
  gm_node* nodes = growArray(model.nodes, static_cast<size_t>(capacity));
  if (nodes == nullptr) {
    gm_model_reset(&model);
    return reportOutOfMemory();
  }
  model.nodes = nodes;
  model.capacity = static_cast<int32_t>(capacity);
  return kSuccess;
}

bool isFull(const gm_model& model) { return model.nodes == nullptr || model.count >= model.capacity; }

bool holds(const gm_model& model, const gm_node* node) {
  // std::less orders pointers into unrelated arrays too, which a plain < does not promise.
  const std::less<const gm_node*> isBefore;
  return !isBefore(node, model.nodes) && isBefore(node, model.nodes + model.count);
}

int appendNodes(gm_model& model, Nodes nodes) {
  if (nodes.empty()) return kSuccess;
  const auto added = static_cast<int64_t>(nodes.size());
  if (model.count + added > model.capacity) {
    // The source may lie in this model's own array, which growing can move, so its place is kept
    // as an index and turned back into a pointer afterwards.
    const ptrdiff_t ownIndex = holds(model, nodes.data()) ? nodes.data() - model.nodes : -1;
    // With 100 nodes in a full array, 3 more give a capacity of 103, or of 600 while a step of 500
    // is in force.
    const int status = setCapacity(model, model.count + std::max<int64_t>(added, GrowthStep::of(&model)));
    if (status != kSuccess) return status;
    if (ownIndex >= 0) nodes = {model.nodes + ownIndex, nodes.size()};
  }
  std::memmove(model.nodes + model.count, nodes.data(), nodes.size_bytes());
  model.count += static_cast<int32_t>(added);
  return kSuccess;
}

}  // namespace

GrowthStep::GrowthStep(const gm_model* model, int32_t step)
    : model_(model), step_(step), older_(std::exchange(gm_model_growth_steps, this)) {}

GrowthStep::~GrowthStep() { gm_model_growth_steps = older_; }

int32_t GrowthStep::of(const gm_model* model) {
  int32_t step = 0;
  for (const GrowthStep* row = gm_model_growth_steps; row != nullptr; row = row->older_) {
    // The walk runs from newest to oldest, and a later match overwrites an earlier one. Steps made
    // in the order 50, 400, 300 give 400, since 50 is not above kAppendStep.
    if (row->model_ == model && row->step_ > kAppendStep) step = row->step_;
  }
  return step;
}

void NodeWriter::add(Nodes nodes) {
  // The status can be dropped: setCapacity has counted the failure, so isOpen() is false from then
  // on.
  if (isOpen()) appendNodes(*model_, nodes);
}

}  // namespace tervane

using namespace tervane;

void gm_node_init(gm_node* node, uint16_t kind, uint16_t parameter, double x, double y, double z) {
  if (node != nullptr) *node = {kind, parameter, x, y, z};
}

void gm_model_init(gm_model* model) {
  // Frees nothing, so a model that owns nodes needs gm_model_reset instead.
  if (model != nullptr) *model = {};
}

int gm_model_reset(gm_model* model) {
  if (model == nullptr) return kBadArgument;
  release(model->nodes);
  *model = {};
  return kSuccess;
}

int gm_model_release(gm_model* model) { return gm_model_reset(model); }

int gm_model_prealloc(gm_model* model, int n) {
  if (model == nullptr) return kBadArgument;
  // `n` counts nodes beyond those present: with 90 of 100 places used, 10 needs no growth and 11
  // grows to exactly 101.
  const int64_t needed = int64_t{model->count} + n;
  return n < 1 || needed <= model->capacity ? kSuccess : setCapacity(*model, needed);
}

int gm_model_append_node(gm_model* model, const gm_node* node) {
  if (model == nullptr || node == nullptr) return kBadArgument;
  const gm_node copy = *node;
  if (isFull(*model)) {
    const int status =
        setCapacity(*model, int64_t{model->capacity} + std::max(kAppendStep, GrowthStep::of(model)));
    if (status != kSuccess) return status;
  }
  model->nodes[model->count++] = copy;
  return kSuccess;
}

int gm_model_append_point(gm_model* model, uint16_t kind, uint16_t parameter, const double point[3]) {
  if (point == nullptr) return kBadArgument;
  // The point may be the misaligned payload of another node.
  const gm_node node = makeNode(kind, parameter, loadUnaligned<Vec3>(point));
  return gm_model_append_node(model, &node);
}

int gm_model_append_xyz(gm_model* model, uint16_t kind, uint16_t parameter, double x, double y, double z) {
  const gm_node node = {kind, parameter, x, y, z};
  return gm_model_append_node(model, &node);
}

int gm_model_append_model(gm_model* dst, const gm_model* src) {
  return dst != nullptr && src != nullptr ? appendNodes(*dst, nodesOf(*src)) : kBadArgument;
}

int gm_model_insert_node(gm_model* model, int index, const gm_node* node) {
  if (model == nullptr || node == nullptr || index < 0) return kBadArgument;
  const gm_node copy = *node;
  if (isFull(*model)) {
    const int status = setCapacity(*model, int64_t{model->capacity} + kInsertStep);
    if (status != kSuccess) return status;
  }
  gm_node* end = model->nodes + model->count;
  // An index past the end appends. The nodes from the place on move up starting with the last,
  // since the ranges overlap: inserting X at 1 in A B C moves C, then B, and gives A X B C.
  gm_node* place = model->nodes + std::min(index, model->count);
  std::copy_backward(place, end, end + 1);
  *place = copy;
  ++model->count;
  return kSuccess;
}

int gm_model_delete_node(gm_model* model, int index) {
  if (model == nullptr || !isIndexInto(index, model->count)) return kBadArgument;
  std::copy(model->nodes + index + 1, model->nodes + model->count, model->nodes + index);
  --model->count;
  return kSuccess;
}

int gm_model_update_node(gm_model* model, int index, const gm_node* node) {
  if (model == nullptr || node == nullptr || !isIndexInto(index, model->count)) return kBadArgument;
  model->nodes[index] = *node;
  return kSuccess;
}

int gm_model_get_node(const gm_model* model, int index, gm_node* out) {
  if (out == nullptr) return kBadArgument;
  const bool found = model != nullptr && isIndexInto(index, model->count);
  *out = found ? model->nodes[index] : gm_node{};
  return found ? kSuccess : kBadArgument;
}

gm_node* gm_model_firstnodeptr(const gm_model* model) { return model != nullptr ? model->nodes : nullptr; }

int gm_model_set_model_data(gm_model* model, const void* bytes, int size) {
  if (model == nullptr) return kBadArgument;
  OwnedModel copy;
  const int status =
      appendNodes(copy, {static_cast<const gm_node*>(bytes), bytesAt(bytes, size).size() / sizeof(gm_node)});
  // The new nodes are complete before the old ones are freed, so `bytes` may point into the model
  // itself. The move happens on failure too, which leaves the model empty. Bytes after the last
  // whole node are dropped.
  copy.moveTo(*model);
  return status;
}
