#pragma once

#include <algorithm>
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
  /// Whether the segment from `a` to `b` may touch the box: false only when all four corners lie clearly
  /// on one side of its line.
  bool mayMeetSegment(Vec3 a, Vec3 b) const {
    if (!meets(around(a, b))) return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const auto side = [&](double x, double y) { return dx * (y - a.y) - dy * (x - a.x); };
    const double sides[] = {side(minX, minY), side(maxX, minY), side(minX, maxY), side(maxX, maxY)};
    const auto [low, high] = std::minmax({sides[0], sides[1], sides[2], sides[3]});
    return low <= 0 && high >= 0;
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
    if (boxes_.capacity() <= levelStarts_[top_]) boxes_.reserve(2 * levelStarts_[top_] + 1);
    // Every box is written below, so the ones that are there already need not be emptied first.
    boxes_.resize(levelStarts_[top_] + 1);

    if (count == 0) boxes_[0] = BoxXy();
    for (size_t i = 0; i < count; ++i) boxes_[i] = boxOf(i);
    for (size_t level = 0, width = count; level < top_; ++level, width = (width + 1) / 2) {
      if (width % 2 != 0) boxes_[levelStarts_[level] + width] = BoxXy();
      for (size_t from = levelStarts_[level], to = levelStarts_[level + 1]; from < levelStarts_[level + 1];
           from += 2)
        boxes_[to++] = boxes_[from].joined(boxes_[from + 1]);
    }
  }

  size_t memoryBytes() const { return boxes_.capacity() * sizeof(BoxXy) + marks_.capacity(); }

  /// Whether `test(i)` holds for a box that meets `box`. They are tried in ascending order.
  template <class Test>
  bool anyMeeting(const BoxXy& box, Test&& test) const {
    return !boxes_.empty() && anyBelow(top_, 0, box, test);
  }

  /// Whether `test(i)` holds for a box `i` for which `mayMeet(box)` holds, where `mayMeet` also holds for
  /// every box round one for which it holds. They are tried in ascending order.
  template <class MayMeet, class Test>
  bool anyWhere(MayMeet&& mayMeet, Test&& test) const {
    return !boxes_.empty() && anyBelowWhere(top_, 0, mayMeet, test);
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
    visitMeetingPairs<true>(visit);
  }

  /// The same for the two boxes that meet of which at least one is marked, in the same order; `marked` has a
  /// flag for each box.
  template <class Visit>
  void forEachMeetingPairWith(std::span<const uint8_t> marked, Visit&& visit) {
    markLevels(marked);
    visitMeetingPairs<false>(visit);
  }

 private:
  static constexpr size_t kMostLevels = 64;

  const BoxXy& boxAt(size_t level, size_t index) const { return boxes_[levelStarts_[level] + index]; }

  template <class Test>
  bool anyBelow(size_t level, size_t index, const BoxXy& box, Test& test) const {
    if (!boxAt(level, index).meets(box)) return false;
    if (level == 0) return test(index);
    return anyBelow(level - 1, 2 * index, box, test) || anyBelow(level - 1, 2 * index + 1, box, test);
  }

  template <class MayMeet, class Test>
  bool anyBelowWhere(size_t level, size_t index, MayMeet& mayMeet, Test& test) const {
    if (!mayMeet(boxAt(level, index))) return false;
    if (level == 0) return test(index);
    return anyBelowWhere(level - 1, 2 * index, mayMeet, test) ||
           anyBelowWhere(level - 1, 2 * index + 1, mayMeet, test);
  }

  /// Every pair if `all`, else those with a marked box.
  template <bool all, class Visit>
  void visitMeetingPairs(Visit& visit) const {
    for (size_t level = 0; level < top_; ++level)
      for (size_t i = 0; levelStarts_[level] + i < levelStarts_[level + 1]; i += 2)
        if (all || isMarked(level, i) || isMarked(level, i + 1)) visitPairs<all>(level, i, i + 1, visit);
  }

  bool isMarked(size_t level, size_t index) const { return marks_[levelStarts_[level] + index] != 0; }

  /// A box of a level above the given ones is marked when one of the two below it is.
  void markLevels(std::span<const uint8_t> marked) {
    marks_.resize(boxes_.size());
    std::copy(marked.begin(), marked.end(), marks_.begin());
    for (size_t level = 0, width = marked.size(); level < top_; ++level, width = (width + 1) / 2) {
      if (width % 2 != 0) marks_[levelStarts_[level] + width] = 0;
      for (size_t from = levelStarts_[level], to = levelStarts_[level + 1]; from < levelStarts_[level + 1];
           from += 2)
        marks_[to++] = marks_[from] | marks_[from + 1];
    }
  }

  template <bool all, class Visit>
  void visitPairs(size_t level, size_t left, size_t right, Visit& visit) const {
    if (!boxAt(level, left).meets(boxAt(level, right))) return;
    if (level == 0) return visit(left, right);
    for (size_t i = 2 * left; i <= 2 * left + 1; ++i) {
      const bool leftMarked = all || isMarked(level - 1, i);
      for (size_t j = 2 * right; j <= 2 * right + 1; ++j)
        if (leftMarked || isMarked(level - 1, j)) visitPairs<all>(level - 1, i, j, visit);
    }
  }

  std::vector<BoxXy> boxes_;    ///< level by level, from the given ones up to the one round all
  std::vector<uint8_t> marks_;  ///< of the last forEachMeetingPairWith(), by box
  std::array<size_t, kMostLevels> levelStarts_{};
  size_t top_ = 0;
};

}  // namespace tervane
