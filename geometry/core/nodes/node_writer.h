#pragma once

#include <type_traits>

#include "geometry/core/nodes/node.h"
#include "geometry/core/status.h"

namespace tervane {

/// Appends nodes to a model. Code that writes shapes does not test single appends: once memory has run out
/// the writer appends nothing more, and writeTo() turns that into the result. Without a model the writer
/// discards everything, which serves outputs that a caller may leave out.
class NodeWriter {
 public:
  explicit NodeWriter(gm_model* model) : model_(model) {}

  /// Whether anybody wants the output.
  explicit operator bool() const { return model_ != nullptr; }
  gm_model* model() const { return model_; }
  int32_t count() const { return model_ != nullptr ? model_->count : 0; }
  bool failed() const { return memory_.ranOut(); }

  void add(gm_node node) {
    if (model_ != nullptr && model_->count < model_->capacity) {
      model_->nodes[model_->count++] = node;
    } else if (isOpen()) {
      gm_model_append_node(model_, &node);
    }
  }
  void add(uint16_t kind, uint16_t parameter, Vec3 payload = {}) { add(makeNode(kind, parameter, payload)); }

  /// Copies nodes, which may be the model's own.
  void add(Nodes nodes);
  /// One node of `kind` and `parameter` for each point, in their order. The points must not lie in the
  /// model's nodes, which move when it grows.
  void add(uint16_t kind, uint16_t parameter, std::span<const Vec3> points) {
    reserve(std::ssize(points));
    if (model_ == nullptr || model_->capacity - model_->count < std::ssize(points)) {
      for (const Vec3 point : points) add(kind, parameter, point);
      return;
    }
    // Through a local pointer: the compiler cannot tell that the nodes written do not overlap the model, and
    // would read its count and capacity again for each.
    gm_node* const to = model_->nodes + model_->count;
    for (size_t i = 0; i < points.size(); ++i) to[i] = makeNode(kind, parameter, points[i]);
    model_->count += static_cast<int32_t>(points.size());
  }

  /// gm_model_prealloc.
  void reserve(int64_t count) {
    if (isOpen()) gm_model_prealloc(model_, static_cast<int>(std::clamp<int64_t>(count, 0, INT32_MAX)));
  }

  /// The nodes written since count() was `start`, to amend them; none if they were lost.
  std::span<gm_node> since(int32_t start) const {
    return start >= 0 && start < count() ? nodesOf(*model_).subspan(start) : std::span<gm_node>();
  }

 private:
  bool isOpen() const { return model_ != nullptr && !failed(); }

  gm_model* model_;
  MemoryWatch memory_;
};

/// The frame of a flat function that appends to `model`, which may be null if the output is optional.
/// Returns the status of `write(writer)`, kSuccess if it has none. If memory ran out anywhere on the way, in
/// a standard container too, the model is left empty instead of half written and the result is kOutOfMemory.
template <class Write>
int writeToOptional(gm_model* model, Write&& write) {
  NodeWriter writer(model);
  const int status = guardedStatus([&]() -> int {
    if constexpr (std::is_void_v<std::invoke_result_t<Write, NodeWriter&>>) {
      write(writer);
      return kSuccess;
    } else {
      return write(writer);
    }
  });
  if (writer.failed()) gm_model_reset(model);
  return status;
}

/// The same where the model is required: kBadArgument for null.
template <class Write>
int writeTo(gm_model* model, Write&& write) {
  return model != nullptr ? writeToOptional(model, std::forward<Write>(write)) : kBadArgument;
}

}  // namespace tervane
