#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <utility>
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

    BoxXy* const boxes = boxes_.data();
    if (count == 0) boxes[0] = BoxXy();
    for (size_t i = 0; i < count; ++i) boxes[i] = boxOf(i);
    for (size_t level = 0, width = count; level < top_; ++level, width = (width + 1) / 2) {
      const size_t start = levelStarts_[level], end = levelStarts_[level + 1];
      if (width % 2 != 0) boxes[start + width] = BoxXy();
      for (size_t from = start, to = end; from < end; from += 2)
        boxes[to++] = boxes[from].joined(boxes[from + 1]);
    }
  }

  size_t memoryBytes() const { return boxes_.capacity() * sizeof(BoxXy) + marks_.capacity(); }

  /// Box i of those given.
  const BoxXy& box(size_t i) const { return boxes_[i]; }

  /// Cheaper than std::swap, which would copy the table of levels three times.
  void swap(BoxTree& other) noexcept {
    boxes_.swap(other.boxes_);
    marks_.swap(other.marks_);
    const auto levelsInUse = static_cast<std::ptrdiff_t>(std::max(top_, other.top_) + 1);
    std::swap_ranges(levelStarts_.begin(), levelStarts_.begin() + levelsInUse, other.levelStarts_.begin());
    std::swap(top_, other.top_);
  }

  /// Whether `test(i)` holds for a box that meets `box`. They are tried in ascending order.
  template <class Test>
  bool anyMeeting(const BoxXy& box, Test&& test) const {
    return !boxes_.empty() && anyBelow(box, test);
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

  /// The same as forEachMeeting() with the box from `start` to the endless side of x, or of y if not
  /// `alongX`, for boxes without a NaN: the boxes that the ray meets, in ascending order. The ray's box is
  /// a line that ends on one side only, so a box is told to meet it by three of its sides.
  template <class Visit>
  void forEachMeetingRay(Vec3 start, bool alongX, Visit&& visit) const {
    if (boxes_.empty()) return;
    const auto test = [&](size_t i) {
      visit(i);
      return false;
    };
    withRayTest(start, alongX, [&](const auto& meets) { anyBelowMeeting(meets, test); });
  }

  /// Calls `use(meets)` with the test of whether a box meets the ray from `start` to the endless side of x,
  /// or of y if not `alongX`, for boxes without a NaN.
  template <class Use>
  static void withRayTest(Vec3 start, bool alongX, Use&& use) {
    const double x = start.x, y = start.y;
    if (alongX) {
      use([x, y](const BoxXy& box) {
        return box.minY <= y && y <= box.maxY && x <= box.maxX && !box.isEmpty();
      });
    } else {
      use([x, y](const BoxXy& box) {
        return box.minX <= x && x <= box.maxX && y <= box.maxY && !box.isEmpty();
      });
    }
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

  /// Whether the two pair walks above visit the boxes `first` < `second` before `otherFirst` < `otherSecond`,
  /// were both pairs to meet. Numbers are below 2^32.
  static bool visitsEarlier(size_t first, size_t second, size_t otherFirst, size_t otherSecond) {
    return placeOfPair(first, second) < placeOfPair(otherFirst, otherSecond);
  }

  /// Where the pair walks visit the boxes `first` < `second`: of two pairs, the one with the lower place is
  /// visited earlier, as visitsEarlier() tells. For sorting many pairs without working it out again for each
  /// comparison. Numbers are below 2^32.
  struct PairPlace {
    uint64_t levelAndBox, below;
    auto operator<=>(const PairPlace&) const = default;
  };
  static PairPlace placeOfPair(size_t first, size_t second) {
    const auto [level, box, below] = pairPlace(first, second);
    return {uint64_t{static_cast<unsigned>(level)} << 32 | box, below};
  }

 private:
  static constexpr size_t kMostLevels = 64;

  const BoxXy& boxAt(size_t level, size_t index) const { return boxes_[levelStarts_[level] + index]; }

  /// Two boxes are visited at the level where they first share a box round them, by that box, and below it
  /// in the order of their boxes level by level downwards, the first one's before the second one's.
  static std::tuple<int, uint64_t, uint64_t> pairPlace(uint64_t first, uint64_t second) {
    const int level = std::bit_width(first ^ second) - 1;
    uint64_t below = 0;
    for (int bit = 0; bit < level; ++bit)
      below |= ((first >> bit & 1) << (2 * bit + 1)) | ((second >> bit & 1) << (2 * bit));
    return {level, first >> level, below};
  }

  /// Goes down the tree from the top, the first of two boxes before the second, without a call for each box:
  /// a box that misses, or a given one, passes on to the next of its level, climbing for as long as it was
  /// the second of its two. Every level below the top has an even number of boxes.
  template <class Test>
  bool anyBelow(const BoxXy& box, Test& test) const {
    // Taken once, so that what the tests write does not have them read again.
    const BoxXy query = box;
    return anyBelowMeeting([query](const BoxXy& other) { return other.meets(query); }, test);
  }

  /// The same for the boxes for which `meets(box)` holds, where it also holds for every box round one for
  /// which it holds.
  template <class Meets, class Test>
  bool anyBelowMeeting(const Meets& meets, Test& test) const {
    const BoxXy* const boxes = boxes_.data();
    const size_t* const levelStarts = levelStarts_.data();
    const size_t top = top_;
    size_t level = top, index = 0;
    for (;;) {
      if (meets(boxes[levelStarts[level] + index])) {
        if (level > 0) {
          --level, index *= 2;
          continue;
        }
        if (test(index)) return true;
      }
      for (; level < top && index % 2 != 0; ++level) index /= 2;
      if (level == top) return false;
      ++index;
    }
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

/// Boxes in stretches of a few neighbours in the list, each with a box round it: a walk along a ray looks at
/// the boxes of the stretches that it meets. Cheaper to set up than a tree, and for a few hundred boxes that
/// lie close to their neighbours, as the edges of outlines do, cheaper to walk.
class BoxStretches {
 public:
  static constexpr size_t kBoxesInStretch = 8;

  /// Takes `boxes`, which must stay as they are while it is used.
  void rebuild(std::span<const BoxXy> boxes) {
    boxes_ = boxes;
    const size_t count = boxes.size();
    stretches_.resize((count + kBoxesInStretch - 1) / kBoxesInStretch);
    BoxXy* const stretches = stretches_.data();
    for (size_t stretch = 0; stretch < stretches_.size(); ++stretch) {
      BoxXy around;
      for (size_t i = stretch * kBoxesInStretch, end = std::min(count, i + kBoxesInStretch); i < end; ++i)
        around = around.joined(boxes[i]);
      stretches[stretch] = around;
    }
  }

  /// The same as BoxTree::forEachMeetingRay(), in the same order.
  template <class Visit>
  void forEachMeetingRay(Vec3 start, bool alongX, Visit&& visit) const {
    BoxTree::withRayTest(start, alongX, [&](const auto& meets) {
      const BoxXy* const boxes = boxes_.data();
      const BoxXy* const stretches = stretches_.data();
      const size_t count = boxes_.size();
      for (size_t stretch = 0, stretchCount = stretches_.size(); stretch < stretchCount; ++stretch) {
        if (!meets(stretches[stretch])) continue;
        for (size_t i = stretch * kBoxesInStretch, end = std::min(count, i + kBoxesInStretch); i < end; ++i)
          if (meets(boxes[i])) visit(i);
      }
    });
  }

  size_t memoryBytes() const { return stretches_.capacity() * sizeof(BoxXy); }

  void swap(BoxStretches& other) noexcept {
    std::swap(boxes_, other.boxes_);
    stretches_.swap(other.stretches_);
  }

 private:
  std::span<const BoxXy> boxes_;
  std::vector<BoxXy> stretches_;
};

/// Finds the boxes that meet by sweeping across them in x, where a tree would have to be built for one walk.
/// Empty boxes meet none; the others are sorted by their left sides, so that a box meets a later one in x
/// when that one starts before its right side.
class BoxSweep {
 public:
  static constexpr uint32_t kGone = UINT32_MAX;

  /// Takes `boxes` in the order of their left sides; they must stay as they are while the sweep is used.
  void sort(std::span<const BoxXy> boxes) {
    boxes_ = boxes;
    byLeft_.resize(boxes.size());
    Entry* const entries = byLeft_.data();
    size_t count = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
      if (!boxes[i].isEmpty()) entries[count++] = {boxes[i].minX, static_cast<uint32_t>(i)};
    byLeft_.resize(count);
    if (count >= kFewestMergedEntries && findLongRuns()) {
      mergeRuns();
    } else {
      std::sort(byLeft_.begin(), byLeft_.end(), byLeftSide);
    }
  }

  /// The same for boxes that replace the sorted ones: `movedTo[i]` is the number that the sorted box i has
  /// among `boxes`, unchanged, or kGone, and the boxes that `fresh` marks are the others.
  void resort(std::span<const BoxXy> boxes, std::span<const uint32_t> movedTo,
              std::span<const uint8_t> fresh) {
    Entry* entries = byLeft_.data();
    size_t kept = 0;
    for (size_t i = 0, count = byLeft_.size(); i < count; ++i) {
      const uint32_t index = movedTo[entries[i].index];
      if (index != kGone) entries[kept++] = {entries[i].minX, index};
    }
    fresh_.clear();
    for (size_t i = 0; i < boxes.size(); ++i)
      if (fresh[i] && !boxes[i].isEmpty()) fresh_.push_back({boxes[i].minX, static_cast<uint32_t>(i)});
    std::sort(fresh_.begin(), fresh_.end(), byLeftSide);

    // Merged from the back, in place.
    size_t added = fresh_.size();
    byLeft_.resize(kept + added);
    entries = byLeft_.data();
    const Entry* const freshEntries = fresh_.data();
    for (size_t to = kept + added; added > 0;)
      entries[--to] = kept > 0 && byLeftSide(freshEntries[added - 1], entries[kept - 1])
                          ? entries[--kept]
                          : freshEntries[--added];
    boxes_ = boxes;
  }

  /// Calls `visit(i, j)` with i < j for every two of the boxes that meet, in no particular order. Boxes that
  /// overlap in x are looked at in pairs; once more than `mostLooks` pairs were, it stops soon and gives
  /// false, for then the boxes crowd in x and a tree that looks only at boxes that meet is the quicker way.
  template <class Visit>
  bool forEachMeetingPair(Visit&& visit, size_t mostLooks) const {
    size_t looks = 0;
    for (auto entry = byLeft_.begin(), end = byLeft_.end(); entry != end && looks <= mostLooks; ++entry)
      looks += visitRightOf(entry, visit);
    return looks <= mostLooks;
  }

  /// The same for the two boxes that meet of which at least one is marked; `marked` has a flag for each box.
  template <class Visit>
  bool forEachMeetingPairWith(std::span<const uint8_t> marked, Visit&& visit, size_t mostLooks) {
    // A marked box on the left finds this one itself; the unmarked ones are kept open until a marked box
    // starts right of them. Looking back along the sorted boxes instead would cost a marked box all the
    // boxes as far back as the widest one reaches, which a long edge makes every box.
    // Room for every entry, so that the open ones are kept without a call or a check of the room.
    if (open_.size() < byLeft_.size()) open_.resize(byLeft_.size());
    uint32_t* const open = open_.data();
    size_t openCount = 0;
    const BoxXy* const boxes = boxes_.data();
    size_t looks = 0;
    for (auto entry = byLeft_.begin(), end = byLeft_.end(); entry != end && looks <= mostLooks; ++entry) {
      if (!marked[entry->index]) {
        open[openCount++] = entry->index;
        continue;
      }
      looks += openCount;
      const BoxXy box = boxes[entry->index];
      size_t stillOpen = 0;
      for (size_t i = 0; i < openCount; ++i) {
        const uint32_t index = open[i];
        const BoxXy& left = boxes[index];
        if (left.maxX < box.minX) continue;
        open[stillOpen++] = index;
        if (meetInY(box, left)) visit(std::min(index, entry->index), std::max(index, entry->index));
      }
      openCount = stillOpen;
      looks += visitRightOf(entry, visit);
    }
    return looks <= mostLooks;
  }

  using Pair = std::pair<uint32_t, uint32_t>;

  /// Puts every two of `boxes` that meet into `pairs`, as (i, j) with i < j, in no particular order. Suits
  /// boxes whose neighbours in the list lie close together, as the edges of outlines do: the list is cut
  /// into stretches of a few boxes, the stretches' boxes are swept, and the boxes of two stretches that meet
  /// are looked at one by one. The stretches are sorted, not the boxes, so it leaves the sweep with no boxes:
  /// sort() them before any other use. Gives false soon after it looked at more than `mostLooks` pairs, and
  /// at once where a box is empty in x or in y or has a NaN side; then `pairs` holds some of the pairs or
  /// none.
  bool findMeetingPairsInStretches(std::span<const BoxXy> boxes, std::vector<Pair>& pairs, size_t mostLooks) {
    const bool found = findInStretches(boxes, pairs, mostLooks);
    boxes_ = {};
    byLeft_.clear();
    return found;
  }

  size_t memoryBytes() const {
    return (byLeft_.capacity() + fresh_.capacity()) * sizeof(Entry) +
           (open_.capacity() + runs_.capacity()) * sizeof(uint32_t) + stretches_.capacity() * sizeof(BoxXy);
  }

 private:
  struct Entry {
    double minX;
    uint32_t index;
  };

  static constexpr auto byLeftSide = [](const Entry& a, const Entry& b) { return a.minX < b.minX; };

  // The edges of an outline come in runs of rising or falling left sides. Runs at least this long on average
  // are merged, which takes fewer steps than sorting; shorter ones are sorted.
  static constexpr size_t kShortestMergedRun = 16;
  // Fewer entries are sorted in any case: their runs could only be few or short.
  static constexpr size_t kFewestMergedEntries = 256;

  /// Whether the entries come in runs as long as that. Falling runs are turned round, and runs_ tells where
  /// each starts.
  bool findLongRuns() {
    Entry* const entries = byLeft_.data();
    const size_t count = byLeft_.size();
    runs_.clear();
    for (size_t start = 0; start < count;) {
      if (runs_.size() * kShortestMergedRun > count) return false;
      runs_.push_back(static_cast<uint32_t>(start));
      size_t end = start + 1;
      if (end < count && byLeftSide(entries[end], entries[start])) {
        while (end < count && byLeftSide(entries[end], entries[end - 1])) ++end;
        std::reverse(entries + start, entries + end);
      } else {
        while (end < count && !byLeftSide(entries[end], entries[end - 1])) ++end;
      }
      start = end;
    }
    return true;
  }

  /// Merges the runs that start where runs_ says, two at a time, until one is left.
  void mergeRuns() {
    const size_t count = byLeft_.size();
    fresh_.resize(count);
    while (runs_.size() > 1) {
      const Entry* const from = byLeft_.data();
      Entry* const to = fresh_.data();
      size_t merged = 0;
      for (size_t run = 0; run < runs_.size(); run += 2) {
        const size_t start = runs_[run], middle = run + 1 < runs_.size() ? runs_[run + 1] : count,
                     end = run + 2 < runs_.size() ? runs_[run + 2] : count;
        std::merge(from + start, from + middle, from + middle, from + end, to + start, byLeftSide);
        runs_[merged++] = static_cast<uint32_t>(start);
      }
      runs_.resize(merged);
      byLeft_.swap(fresh_);
    }
  }

  // Two neighbours along an outline always meet, and two boxes of a stretch are cheap to look at; longer
  // stretches would have the boxes of two that meet look at more pairs that do not.
  static constexpr size_t kBoxesInStretch = 8;

  /// Whether two boxes, neither of them empty, that overlap in x meet.
  static bool meetInY(const BoxXy& a, const BoxXy& b) { return a.minY <= b.maxY && b.minY <= a.maxY; }

  /// Whether two boxes, neither of them empty, meet.
  static bool meetGiven(const BoxXy& a, const BoxXy& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && meetInY(a, b);
  }

  /// The work of findMeetingPairsInStretches(), which leaves the sweep sorted on the stretches' boxes.
  bool findInStretches(std::span<const BoxXy> boxes, std::vector<Pair>& pairs, size_t mostLooks) {
    const BoxXy* const all = boxes.data();
    const size_t count = boxes.size(), stretchCount = (count + kBoxesInStretch - 1) / kBoxesInStretch;
    pairs.clear();
    stretches_.resize(stretchCount);
    BoxXy* const stretches = stretches_.data();
    for (size_t stretch = 0; stretch < stretchCount; ++stretch) {
      BoxXy around;
      for (size_t i = stretch * kBoxesInStretch, end = std::min(count, i + kBoxesInStretch); i < end; ++i) {
        const BoxXy box = all[i];
        // Also false for a NaN, which no order of left sides could take.
        if (!(box.minX <= box.maxX && box.minY <= box.maxY)) return false;
        around = around.joined(box);
      }
      stretches[stretch] = around;
    }
    sort(stretches_);

    // Each stretch with itself and with those that meet it, the lower first; of two, only the boxes of the
    // lower that meet the upper one's box are looked at with its boxes.
    size_t looks = 0;
    for (auto entry = byLeft_.cbegin(), end = byLeft_.cend(); entry != end; ++entry) {
      const BoxXy box = stretches[entry->index];
      for (auto other = entry; other != end && other->minX <= box.maxX && looks <= mostLooks; ++other) {
        ++looks;
        if (!meetInY(box, stretches[other->index])) continue;
        const uint32_t lower = std::min(entry->index, other->index),
                       upper = std::max(entry->index, other->index);
        const BoxXy upperBox = stretches[upper];
        const auto upperFirst = static_cast<uint32_t>(upper * kBoxesInStretch),
                   upperEnd = static_cast<uint32_t>(std::min(count, upperFirst + kBoxesInStretch));
        const auto lowerFirst = static_cast<uint32_t>(lower * kBoxesInStretch),
                   lowerEnd = static_cast<uint32_t>(std::min(count, lowerFirst + kBoxesInStretch));
        for (uint32_t i = lowerFirst; i < lowerEnd; ++i) {
          const BoxXy lowerOne = all[i];
          const bool itself = lower == upper;
          ++looks;
          if (!itself && !meetGiven(lowerOne, upperBox)) continue;
          const uint32_t first = itself ? i + 1 : upperFirst;
          looks += upperEnd - first;
          for (uint32_t j = first; j < upperEnd; ++j)
            if (meetGiven(lowerOne, all[j])) pairs.emplace_back(i, j);
        }
      }
      if (looks > mostLooks) return false;
    }
    return true;
  }

  template <class Visit>
  static void visitPair(const Entry& a, const Entry& b, Visit& visit) {
    visit(std::min(a.index, b.index), std::max(a.index, b.index));
  }

  /// Visits the boxes further on that meet the entry's. They start right of its left side, so they meet it
  /// only if they start before its right side too. Gives how many it looked at.
  template <class Visit>
  size_t visitRightOf(std::vector<Entry>::const_iterator entry, Visit& visit) const {
    // Read once: nothing that the visits write moves them.
    const BoxXy* const boxes = boxes_.data();
    const auto end = byLeft_.end();
    const BoxXy box = boxes[entry->index];
    auto other = entry + 1;
    for (; other != end && other->minX <= box.maxX; ++other)
      if (meetInY(box, boxes[other->index])) visitPair(*entry, *other, visit);
    return static_cast<size_t>(other - entry - 1);
  }

  std::span<const BoxXy> boxes_;
  std::vector<Entry> byLeft_;     ///< by the left sides of the boxes
  std::vector<Entry> fresh_;      ///< of the last resort(), or where sort() merges runs
  std::vector<uint32_t> open_;    ///< room for the open boxes of forEachMeetingPairWith()
  std::vector<uint32_t> runs_;    ///< where the runs of the last sort() start
  std::vector<BoxXy> stretches_;  ///< of findMeetingPairsInStretches(), each round its boxes
};

}  // namespace tervane
