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
    std::vector<size_t> order;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const BoxXy& box = boxes[i];
      if (std::isfinite(box.minX + box.maxX + box.minY + box.maxY)) order.push_back(i);
    }
    std::vector<Middle> middles;
    middles.reserve(boxes.size());
    for (const BoxXy& box : boxes) middles.push_back({box.minX + box.maxX, box.minY + box.maxY});
    arrange(order, middles);
    return order;
  }

  /// Calls `visit(i)` for every box i that meets `box`, in no particular order.
  template <class Visit>
  void forEachMeeting(const BoxXy& box, Visit&& visit) const {
    tree_.forEachMeeting(box, [&](size_t i) { visit(order_[i]); });
  }

 private:
  /// Twice the middle of a box, in x and y.
  using Middle = std::array<double, 2>;

  // Halves the list where the tree will, across its wider side.
  static void arrange(std::span<size_t> list, const std::vector<Middle>& middles) {
    if (list.size() <= 2) return;
    BoxXy spread;
    for (const size_t i : list) {
      const Vec3 middle{middles[i][0], middles[i][1], 0};
      spread = spread.joined(BoxXy::around(middle, middle));
    }
    const int axis = spread.maxX - spread.minX >= spread.maxY - spread.minY ? 0 : 1;
    const size_t half = std::bit_floor(list.size() - 1);
    std::ranges::nth_element(list, list.begin() + half, {}, [&](size_t i) { return middles[i][axis]; });
    arrange(list.first(half), middles);
    arrange(list.subspan(half), middles);
  }

  std::vector<size_t> order_;
  BoxTree tree_;
};

}  // namespace tervane
