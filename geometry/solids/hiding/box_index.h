#pragma once

#include <array>
#include <bit>

#include "geometry/core/polygons/box_tree.h"

namespace tervane {

/// A BoxTree for boxes that come in any order. A box that is not finite meets nothing.
class BoxIndex {
 public:
  BoxIndex() = default;

  explicit BoxIndex(std::vector<BoxXy> boxes) : order_(arrangement(boxes)) {
    tree_ = BoxTree(order_.size(), [&](size_t i) { return boxes[order_[i]]; });
  }

  /// The numbers of the finite boxes in the order in which an index of `boxes` holds them. A BoxTree of the
  /// boxes in this order finds what the index finds, the same boxes in the same order.
  static std::vector<size_t> arrangement(const std::vector<BoxXy>& boxes) {
    // Each number travels with the middle of its box, which the halvings compare, so that no comparison
    // looks it up elsewhere; the halvings compare and move as they would the numbers alone.
    std::vector<Placed> placed;
    placed.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      const BoxXy& box = boxes[i];
      if (std::isfinite(box.minX + box.maxX + box.minY + box.maxY))
        placed.push_back({{box.minX + box.maxX, box.minY + box.maxY}, i});
    }
    arrange(placed);
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) order[i] = placed[i].index;
    return order;
  }

  /// Calls `visit(i)` for every box i that meets `box`, in no particular order.
  template <class Visit>
  void forEachMeeting(const BoxXy& box, Visit&& visit) const {
    tree_.forEachMeeting(box, [&](size_t i) { visit(order_[i]); });
  }

 private:
  /// A box's number, with twice its middle in x and y.
  struct Placed {
    std::array<double, 2> middle;
    size_t index;
  };

  // Halves the list where the tree will, across its wider side.
  static void arrange(std::span<Placed> list) {
    if (list.size() <= 2) return;
    BoxXy spread;
    for (const Placed& box : list) {
      const Vec3 middle{box.middle[0], box.middle[1], 0};
      spread = spread.joined(BoxXy::around(middle, middle));
    }
    const int axis = spread.maxX - spread.minX >= spread.maxY - spread.minY ? 0 : 1;
    const size_t half = std::bit_floor(list.size() - 1);
    std::ranges::nth_element(list, list.begin() + half, {},
                             [axis](const Placed& box) { return box.middle[axis]; });
    arrange(list.first(half));
    arrange(list.subspan(half));
  }

  std::vector<size_t> order_;
  BoxTree tree_;
};

}  // namespace tervane
