#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "geometry/core/math/vec3.h"

namespace tervane {

/// A rectangle in XY. The default one is empty.
struct BoxXy {
  static constexpr double kEndless = std::numeric_limits<double>::infinity();

  double minX = kEndless, minY = kEndless, maxX = -kEndless, maxY = -kEndless;

  static constexpr BoxXy around(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  static constexpr BoxXy around(std::span<const Vec3> points) {
    BoxXy box;
    for (const Vec3& p : points) box = box.joined(around(p, p));
    return box;
  }

  constexpr BoxXy joined(const BoxXy& other) const {
    return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
            std::max(maxY, other.maxY)};
  }
  constexpr BoxXy widened(double by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
  constexpr bool meets(const BoxXy& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
};

/// Finds the boxes that meet. Neighbours in the list become neighbours in the tree, which needs no sorting
/// and suits the edges of outlines.
class BoxTree {
 public:
  BoxTree() = default;

  /// `boxOf(i)` is box i of `count`.
  template <class BoxOf>
  BoxTree(size_t count, BoxOf boxOf) {
    while (firstLeaf_ < count) firstLeaf_ *= 2;
    boxes_.resize(2 * firstLeaf_);
    for (size_t i = 0; i < count; ++i) boxes_[firstLeaf_ + i] = boxOf(i);
    for (size_t at = firstLeaf_ - 1; at >= kRoot; --at)
      boxes_[at] = boxes_[2 * at].joined(boxes_[2 * at + 1]);
  }

  /// Whether `test(i)` holds for a box that meets `box`. They are tried in ascending order.
  template <class Test>
  bool anyMeeting(const BoxXy& box, Test&& test) const {
    return !boxes_.empty() && anyBelow(kRoot, box, test);
  }

  template <class Visit>
  void forEachMeeting(const BoxXy& box, Visit&& visit) const {
    anyMeeting(box, [&](size_t i) {
      visit(i);
      return false;
    });
  }

  /// Calls `visit(i, j)` with i < j for every two boxes that meet.
  template <class Visit>
  void forEachMeetingPair(Visit&& visit) const {
    for (size_t at = firstLeaf_ - 1; at >= kRoot; --at) visitPairs(2 * at, 2 * at + 1, visit);
  }

 private:
  static constexpr size_t kRoot = 1;

  template <class Test>
  bool anyBelow(size_t at, const BoxXy& box, Test& test) const {
    if (boxes_[at].minX > boxes_[at].maxX || !boxes_[at].meets(box)) return false;
    if (at >= firstLeaf_) return test(at - firstLeaf_);
    return anyBelow(2 * at, box, test) || anyBelow(2 * at + 1, box, test);
  }

  template <class Visit>
  void visitPairs(size_t left, size_t right, Visit& visit) const {
    if (!boxes_[left].meets(boxes_[right])) return;
    if (left >= firstLeaf_) return visit(left - firstLeaf_, right - firstLeaf_);
    for (size_t i = 2 * left; i <= 2 * left + 1; ++i)
      for (size_t j = 2 * right; j <= 2 * right + 1; ++j) visitPairs(i, j, visit);
  }

  size_t firstLeaf_ = 1;
  std::vector<BoxXy> boxes_;
};

}  // namespace tervane
