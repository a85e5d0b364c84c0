#pragma once

#include <bit>

#include "geometry/core/polygons/box_tree.h"

namespace tervane {

/// A BoxTree for boxes that come in any order. A box that is not finite meets nothing.
class BoxIndex {
 public:
  BoxIndex() = default;

  explicit BoxIndex(std::vector<BoxXy> boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      const BoxXy& box = boxes[i];
      if (std::isfinite(box.minX + box.maxX + box.minY + box.maxY)) order_.push_back(i);
    }
    arrange(order_, boxes);
    tree_ = BoxTree(order_.size(), [&](size_t i) { return boxes[order_[i]]; });
  }

  /// Calls `visit(i)` for every box i that meets `box`, in no particular order.
  template <class Visit>
  void forEachMeeting(const BoxXy& box, Visit&& visit) const {
    tree_.forEachMeeting(box, [&](size_t i) { visit(order_[i]); });
  }

 private:
  // Halves the list where the tree will, across its wider side.
  static void arrange(std::span<size_t> list, const std::vector<BoxXy>& boxes) {
    if (list.size() <= 2) return;
    const auto middle = [&](size_t i) {
      return Vec3{boxes[i].minX + boxes[i].maxX, boxes[i].minY + boxes[i].maxY, 0};
    };
    BoxXy spread;
    for (const size_t i : list) spread = spread.joined(BoxXy::around(middle(i), middle(i)));
    const int axis = spread.maxX - spread.minX >= spread.maxY - spread.minY ? 0 : 1;
    const size_t half = std::bit_floor(list.size() - 1);
    std::ranges::nth_element(list, list.begin() + half, {}, [&](size_t i) { return middle(i)[axis]; });
    arrange(list.first(half), boxes);
    arrange(list.subspan(half), boxes);
  }

  std::vector<size_t> order_;
  BoxTree tree_;
};

}  // namespace tervane
