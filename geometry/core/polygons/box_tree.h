#pragma once

#include <array>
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
  constexpr bool isEmpty() const { return minX > maxX; }
  constexpr bool meets(const BoxXy& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY &&
           !isEmpty() && !other.isEmpty();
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
    rebuild(count, boxOf);
  }

  /// The same in place of the present boxes, in memory that leaves room for their number to double.
  template <class BoxOf>
  void rebuild(size_t count, BoxOf boxOf) {
    // Each level has a box for every two of the one below, and is filled up to an even number with an empty
    // one.
    top_ = 0;
    for (size_t width = count; width > 1; width = (width + 1) / 2, ++top_)
      levelStarts_[top_ + 1] = levelStarts_[top_] + width + width % 2;
    boxes_.clear();
    if (boxes_.capacity() <= levelStarts_[top_]) boxes_.reserve(2 * levelStarts_[top_] + 1);
    boxes_.resize(levelStarts_[top_] + 1);

    for (size_t i = 0; i < count; ++i) boxes_[i] = boxOf(i);
    for (size_t level = 0; level < top_; ++level) {
      for (size_t from = levelStarts_[level], to = levelStarts_[level + 1]; from < levelStarts_[level + 1];
           from += 2)
        boxes_[to++] = boxes_[from].joined(boxes_[from + 1]);
    }
  }

  /// Whether `test(i)` holds for a box that meets `box`. They are tried in ascending order.
  template <class Test>
  bool anyMeeting(const BoxXy& box, Test&& test) const {
    return anyWhere([&](const BoxXy& node) { return node.meets(box); }, test);
  }

  /// Whether `test(i)` holds for a box i for which `mayHold(box)` holds; `mayHold` must hold for a box
  /// round others whenever it holds for one of them. They are tried in ascending order.
  template <class MayHold, class Test>
  bool anyWhere(MayHold&& mayHold, Test&& test) const {
    return !boxes_.empty() && anyBelow(top_, 0, mayHold, test);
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
    for (size_t level = 0; level < top_; ++level)
      for (size_t i = 0; levelStarts_[level] + i < levelStarts_[level + 1]; i += 2)
        visitPairs(level, i, i + 1, visit);
  }

 private:
  static constexpr size_t kMostLevels = 64;

  const BoxXy& boxAt(size_t level, size_t index) const { return boxes_[levelStarts_[level] + index]; }

  template <class MayHold, class Test>
  bool anyBelow(size_t level, size_t index, MayHold& mayHold, Test& test) const {
    if (!mayHold(boxAt(level, index))) return false;
    if (level == 0) return test(index);
    return anyBelow(level - 1, 2 * index, mayHold, test) || anyBelow(level - 1, 2 * index + 1, mayHold, test);
  }

  template <class Visit>
  void visitPairs(size_t level, size_t left, size_t right, Visit& visit) const {
    if (!boxAt(level, left).meets(boxAt(level, right))) return;
    if (level == 0) return visit(left, right);
    for (size_t i = 2 * left; i <= 2 * left + 1; ++i)
      for (size_t j = 2 * right; j <= 2 * right + 1; ++j) visitPairs(level - 1, i, j, visit);
  }

  std::vector<BoxXy> boxes_;  ///< level by level, from the given ones up to the one round all
  std::array<size_t, kMostLevels> levelStarts_{};
  size_t top_ = 0;
};

}  // namespace tervane
