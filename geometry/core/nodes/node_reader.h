#pragma once

#include <array>
#include <optional>

#include "geometry/core/nodes/node.h"
#include "geometry/core/status.h"

namespace tervane {

/// A position in a model, and the one place that checks node indexes. Models come from files, so any run
/// may be cut short or hold any kinds. The model may grow while it is read; spans from it then expire.
class NodeReader {
 public:
  explicit NodeReader(const gm_model& model, int32_t index = 0) : model_(&model), index_(index) {}

  const gm_model& model() const { return *model_; }
  /// Lies beyond the count after a run that was cut short.
  int32_t index() const { return index_; }

  /// The nodes from here on.
  Nodes rest() const {
    const Nodes all = nodesOf(*model_);
    return index_ >= 0 && static_cast<size_t>(index_) < all.size() ? all.subspan(index_) : Nodes();
  }
  int32_t remaining() const { return static_cast<int32_t>(rest().size()); }
  bool atEnd() const { return rest().empty(); }

  /// The node `ahead` places on; all zeros past the end.
  gm_node peek(int32_t ahead = 0) const {
    return ahead >= 0 && ahead < remaining() ? rest()[ahead] : gm_node{};
  }
  bool isAt(uint16_t kind) const { return !atEnd() && peek().kind == kind; }

  void seek(int32_t index) { index_ = index; }
  /// Never moves backwards.
  void skip(int64_t count = 1) {
    index_ =
        static_cast<int32_t>(std::min<int64_t>(index_ + std::clamp<int64_t>(count, 0, INT32_MAX), INT32_MAX));
  }

  gm_node next() {
    const gm_node node = peek();
    skip();
    return node;
  }

  /// Moves past a run of `count` nodes, whether or not they are all there; empty if they are not.
  Nodes take(int64_t count) {
    const Nodes run = count > 0 && count <= remaining() ? rest().first(count) : Nodes();
    skip(count);
    return run;
  }

  /// For a walk over a model: the same as takeRun(), but a run cut short by the end of the model is not read,
  /// and only its first node is stepped over, so that whole runs among the rest are still read.
  template <size_t N>
  std::optional<std::array<gm_node, N>> takeWholeRun() {
    if (static_cast<int64_t>(N) > remaining()) {
      skip();
      return std::nullopt;
    }
    return takeRun<N>();
  }

  /// The same as take() for a run of fixed length, as a copy that suits structured bindings.
  template <size_t N>
  std::optional<std::array<gm_node, N>> takeRun() {
    const Nodes run = take(N);
    if (run.empty()) return std::nullopt;
    std::array<gm_node, N> copy;
    std::copy_n(run.begin(), N, copy.begin());
    return copy;
  }

  /// Moves past the next node of `endKind` and gives the nodes up to and including it. If there is none,
  /// stays where it is and gives nothing.
  Nodes takeThrough(uint16_t endKind) {
    const Nodes ahead = rest();
    const auto end =
        std::find_if(ahead.begin(), ahead.end(), [&](const gm_node& node) { return node.kind == endKind; });
    return end != ahead.end() ? take(end - ahead.begin() + 1) : Nodes();
  }

 private:
  const gm_model* model_;
  int32_t index_;
};

/// For flat functions that take a model and an index to advance: returns `read(reader)`, or `invalid` for a
/// null argument.
template <class Read>
int readAt(const gm_model* model, int* index, Read&& read, int invalid = kBadArgument) {
  if (model == nullptr || index == nullptr) return invalid;
  NodeReader reader(*model, *index);
  const int result = read(reader);
  *index = reader.index();
  return result;
}

}  // namespace tervane
