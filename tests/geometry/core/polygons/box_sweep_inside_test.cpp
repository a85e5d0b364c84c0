#include <gtest/gtest.h>

#include <chrono>
#include <numbers>
#include <random>
#include <string>

#include "geometry/core/polygons/box_tree.h"

namespace tervane::test {
namespace {

using Pair = std::pair<size_t, size_t>;
using Pairs = std::vector<Pair>;

/// Boxes of every kind that the sweep must treat as the tree does: points, slivers, empty ones, repeated
/// left sides, touching sides and a few that span nearly everything.
std::vector<BoxXy> randomBoxes(std::mt19937& random, size_t count) {
  std::uniform_real_distribution<double> place(0, 100), size(0, 12);
  std::vector<BoxXy> boxes;
  for (size_t i = 0; i < count; ++i) {
    BoxXy box;
    switch (random() % 8) {
      case 0: break;  // empty
      case 1: {
        const double x = std::floor(place(random) / 10) * 10, y = place(random);
        box = {x, y, x + std::floor(size(random)), y + size(random)};  // on a grid of left sides
        break;
      }
      case 2: box = {0, place(random), 100, place(random) + 1}; break;  // wide
      case 3: {
        const double x = place(random), y = place(random);
        box = {x, y, x, y};  // a point
        break;
      }
      default: {
        const double x = place(random), y = place(random);
        box = {x, y, x + size(random), y + size(random)};
      }
    }
    if (!boxes.empty() && random() % 10 == 0) box = boxes[random() % boxes.size()];
    boxes.push_back(box);
  }
  return boxes;
}

/// The boxes of the edges of a path whose x rises and falls in runs of many steps, as the edges of a fine
/// outline do, some steps level and some boxes empty or out of place.
std::vector<BoxXy> boxesInRuns(std::mt19937& random, size_t count) {
  std::uniform_real_distribution<double> step(0, 3), rise(-2, 2);
  std::vector<BoxXy> boxes;
  Vec3 at{0, 0, 0};
  double direction = 1;
  size_t runLeft = 0;
  while (boxes.size() < count) {
    if (runLeft-- == 0) direction = -direction, runLeft = 10 + random() % 60;
    const Vec3 next{random() % 40 == 0 ? at.x : at.x + direction * step(random), at.y + rise(random), 0};
    BoxXy box = BoxXy::around(at, next).widened(0.01);
    if (random() % 50 == 0) box = BoxXy();
    if (random() % 80 == 0) box = box.widened(20);
    boxes.push_back(box);
    at = next;
  }
  return boxes;
}

std::vector<uint8_t> randomMarks(std::mt19937& random, size_t count, unsigned oneIn) {
  std::vector<uint8_t> marks(count);
  for (uint8_t& mark : marks) mark = random() % oneIn == 0;
  return marks;
}

BoxTree treeOf(const std::vector<BoxXy>& boxes) {
  return BoxTree(boxes.size(), [&](size_t i) { return boxes[i]; });
}

/// The pairs in the order in which the tree's walks offer them.
Pairs inTreeOrder(Pairs pairs) {
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return BoxTree::visitsEarlier(a.first, a.second, b.first, b.second);
  });
  return pairs;
}

/// The sweep finds the pairs that the tree's walk finds, all of them and those with a marked box.
void expectThePairsOfTheTree(BoxTree& tree, BoxSweep& sweep, const std::vector<uint8_t>& marks,
                             const std::string& where) {
  Pairs walked, swept, walkedWithMarks, sweptWithMarks;
  tree.forEachMeetingPair([&](size_t i, size_t j) { walked.emplace_back(i, j); });
  EXPECT_TRUE(sweep.forEachMeetingPair([&](size_t i, size_t j) { swept.emplace_back(i, j); }, SIZE_MAX));
  tree.forEachMeetingPairWith(marks, [&](size_t i, size_t j) { walkedWithMarks.emplace_back(i, j); });
  EXPECT_TRUE(sweep.forEachMeetingPairWith(
      marks, [&](size_t i, size_t j) { sweptWithMarks.emplace_back(i, j); }, SIZE_MAX));
  EXPECT_EQ(inTreeOrder(swept), walked) << where;
  EXPECT_EQ(inTreeOrder(sweptWithMarks), walkedWithMarks) << where;
}

// Boxes of every kind, and many in long runs of rising and falling left sides, which are merged run by run.
TEST(BoxSweep, FindsThePairsOfTheTreeWhichTellsTheOrderOfItsWalk) {
  struct Kind {
    std::vector<BoxXy> (*boxesOf)(std::mt19937&, size_t);
    std::vector<size_t> counts;
    int rounds;
  };
  const Kind kinds[] = {{randomBoxes, {0, 1, 2, 3, 5, 8, 13, 64, 200, 400}, 20},
                        {boxesInRuns, {255, 256, 300, 1000, 3000}, 4}};
  std::mt19937 random(7);
  for (const auto& [boxesOf, counts, rounds] : kinds) {
    for (const size_t count : counts) {
      for (int round = 0; round < rounds; ++round) {
        const std::vector<BoxXy> boxes = boxesOf(random, count);
        const std::vector<uint8_t> marks = randomMarks(random, count, 1 + round % 5);
        BoxTree tree = treeOf(boxes);
        BoxSweep sweep;
        sweep.sort(boxes);

        expectThePairsOfTheTree(tree, sweep, marks,
                                std::to_string(count) + " boxes, round " + std::to_string(round));
      }
    }
  }
}

TEST(BoxSweep, KeepsTheOrderOfTheBoxesThatStayWhenOthersReplaceTheRest) {
  std::mt19937 random(11);
  for (const size_t count : {1, 2, 4, 9, 30, 90}) {
    for (int round = 0; round < 8; ++round) {
      std::vector<BoxXy> before = randomBoxes(random, count);
      BoxSweep sweep;
      sweep.sort(before);
      // Boxes that came in one generation stay in the next.
      for (int generation = 0; generation < 3; ++generation) {
        // Some boxes go, some stay and move up or down the list, and new ones, wider too, come between them.
        std::vector<BoxXy> after;
        std::vector<uint32_t> movedTo(before.size(), BoxSweep::kGone);
        std::vector<uint8_t> fresh;
        const std::vector<BoxXy> added = randomBoxes(random, before.size() + 3);
        for (size_t i = 0; i < before.size(); ++i) {
          for (size_t more = random() % 3; more-- > 0;) {
            BoxXy box = added[(i + more) % added.size()];
            if (!box.isEmpty() && random() % 3 == 0) box.minX -= 30;
            after.push_back(box);
            fresh.push_back(true);
          }
          if (random() % 4 == 0) continue;
          movedTo[i] = static_cast<uint32_t>(after.size());
          after.push_back(before[i]);
          fresh.push_back(false);
        }
        sweep.resort(after, movedTo, fresh);

        BoxTree tree = treeOf(after);
        expectThePairsOfTheTree(tree, sweep, fresh,
                                std::to_string(count) + " boxes, round " + std::to_string(round) + "." +
                                    std::to_string(generation));
        before = std::move(after);
      }
    }
  }
}

// Every number of boxes up to a few levels, odd ones among them, and a tree rebuilt smaller in the memory of
// a larger one: the walk offers exactly the boxes that meet, in ascending order, and stops at the first that
// passes the test.
TEST(BoxTree, OffersTheBoxesThatMeetInAscendingOrderUntilOnePasses) {
  std::mt19937 random(11);
  BoxTree reused;
  for (size_t count = 0; count <= 70; ++count) {
    const std::vector<BoxXy> boxes = randomBoxes(random, count);
    const BoxTree fresh = treeOf(boxes);
    reused.rebuild(count, [&](size_t i) { return boxes[i]; });
    // Levels and boxes of a taller tree are left behind where this one ends.
    BoxTree shrunk = treeOf(randomBoxes(random, 3 * count + 5));
    shrunk.rebuild(count, [&](size_t i) { return boxes[i]; });
    for (const BoxXy& query : randomBoxes(random, 12)) {
      std::vector<size_t> meeting;
      for (size_t i = 0; i < count; ++i)
        if (boxes[i].meets(query)) meeting.push_back(i);
      for (const BoxTree* tree : std::array<const BoxTree*, 3>{&fresh, &reused, &shrunk}) {
        std::vector<size_t> offered;
        tree->forEachMeeting(query, [&](size_t i) { offered.push_back(i); });
        EXPECT_EQ(offered, meeting) << count;
        if (meeting.empty()) continue;
        const size_t stopAt = meeting[random() % meeting.size()];
        offered.clear();
        ASSERT_TRUE(tree->anyMeeting(query, [&](size_t i) {
          offered.push_back(i);
          return i == stopAt;
        }));
        EXPECT_EQ(offered.back(), stopAt) << count;
        EXPECT_EQ(offered.size(),
                  static_cast<size_t>(std::ranges::find(meeting, stopAt) - meeting.begin() + 1));
      }
    }
  }
}

// A ray is offered what its box, endless on one side, meets: also from a corner of a box, along its side,
// in a tree rebuilt in the memory of a larger one, whose empty boxes fill a level up, and in stretches of
// the list rebuilt in the memory of more.
TEST(BoxTree, OffersTheBoxesThatARayMeetsInAscendingOrder) {
  std::mt19937 random(12);
  BoxStretches stretches;
  for (size_t count = 0; count <= 70; ++count) {
    const std::vector<BoxXy> boxes = randomBoxes(random, count);
    BoxTree shrunk = treeOf(randomBoxes(random, 3 * count + 5));
    shrunk.rebuild(count, [&](size_t i) { return boxes[i]; });
    const std::vector<BoxXy> more = randomBoxes(random, 2 * count + 9);
    stretches.rebuild(more);
    stretches.rebuild(boxes);
    // From the corners of the tree's own boxes too, whose sides the rays then start on and run along.
    std::vector<BoxXy> starts = randomBoxes(random, 8);
    starts.insert(starts.end(), boxes.begin(), boxes.end());
    for (const BoxXy& corners : starts) {
      if (corners.isEmpty()) continue;
      for (const Vec3 start : {Vec3{corners.minX, corners.maxY, 0}, Vec3{corners.maxX, corners.minY, 0}}) {
        for (const bool alongX : {true, false}) {
          BoxXy ray = BoxXy::around(start, start);
          (alongX ? ray.maxX : ray.maxY) = BoxXy::kEndless;
          std::vector<size_t> meeting, offered;
          for (size_t i = 0; i < count; ++i)
            if (boxes[i].meets(ray)) meeting.push_back(i);
          shrunk.forEachMeetingRay(start, alongX, [&](size_t i) { offered.push_back(i); });
          EXPECT_EQ(offered, meeting) << count << (alongX ? " along x" : " along y");
          offered.clear();
          stretches.forEachMeetingRay(start, alongX, [&](size_t i) { offered.push_back(i); });
          EXPECT_EQ(offered, meeting)
              << count << (alongX ? " along x, in stretches" : " along y, in stretches");
        }
      }
    }
  }
}

/// The boxes of the edges of outlines, one after another: rings of many sizes, wavy or jagged, crossing each
/// other, some with corners that repeat or nearly repeat, and a few single long edges.
std::vector<BoxXy> boxesOfOutlines(std::mt19937& random, size_t count) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<BoxXy> boxes;
  while (boxes.size() < count) {
    const size_t corners = std::min(count - boxes.size(), size_t{1} + random() % 90);
    const double centerX = 40 * unit(random), centerY = 40 * unit(random), radius = 1 + 30 * unit(random),
                 waves = double(random() % 9), jag = unit(random) < 0.3 ? 0.5 : 0;
    std::vector<Vec3> points;
    for (size_t i = 0; i < corners; ++i) {
      const double angle = 2 * std::numbers::pi * i / corners,
                   r = radius * (1 + 0.3 * std::sin(waves * angle) + jag * unit(random));
      points.push_back(random() % 12 == 0 && !points.empty()
                           ? points.back()
                           : Vec3{centerX + r * std::cos(angle), centerY + r * std::sin(angle), 0});
    }
    for (size_t i = 0; i < corners; ++i)
      boxes.push_back(
          BoxXy::around(points[i], points[(i + 1) % corners]).widened(random() % 4 == 0 ? 0 : 0.01));
  }
  return boxes;
}

// The pairs found in stretches of the list are those of the tree, wherever the stretches end; an empty box
// makes it give up, and so do boxes that crowd in the stretches beyond the looks that it may take.
TEST(BoxSweep, FindsThePairsOfTheTreeInStretchesOfTheList) {
  struct Kind {
    std::vector<BoxXy> (*boxesOf)(std::mt19937&, size_t);
    std::vector<size_t> counts;
    int rounds;
  };
  const Kind kinds[] = {{randomBoxes, {1, 2, 7, 8, 9, 17, 64, 200}, 20},
                        {boxesInRuns, {255, 1000, 3000}, 4},
                        {boxesOfOutlines, {3, 8, 64, 129, 500, 2048}, 10}};
  std::mt19937 random(11);
  BoxSweep sweep;
  for (const auto& [boxesOf, counts, rounds] : kinds) {
    for (const size_t count : counts) {
      for (int round = 0; round < rounds; ++round) {
        std::vector<BoxXy> boxes = boxesOf(random, count);
        const std::string where = std::to_string(count) + " boxes, round " + std::to_string(round);
        std::vector<BoxSweep::Pair> found{{7, 7}};
        const auto isEmpty = [](const BoxXy& box) { return box.isEmpty() || box.minY > box.maxY; };
        if (std::any_of(boxes.begin(), boxes.end(), isEmpty)) {
          EXPECT_FALSE(sweep.findMeetingPairsInStretches(boxes, found, SIZE_MAX)) << where;
          std::erase_if(boxes, isEmpty);
        }
        Pairs walked;
        treeOf(boxes).forEachMeetingPair([&](size_t i, size_t j) { walked.emplace_back(i, j); });
        ASSERT_TRUE(sweep.findMeetingPairsInStretches(boxes, found, SIZE_MAX)) << where;
        EXPECT_EQ(inTreeOrder(Pairs(found.begin(), found.end())), walked) << where;
        if (walked.size() > 2) {
          EXPECT_FALSE(sweep.findMeetingPairsInStretches(boxes, found, walked.size() / 2)) << where;
        }
        // It leaves the sweep with no boxes, to be sorted again before its next use.
        EXPECT_TRUE(sweep.forEachMeetingPair([&](size_t, size_t) { ADD_FAILURE() << where; }, SIZE_MAX));
      }
    }
  }
}

/// The seconds of the fastest of a few sweeps over the marked boxes of a row of small ones that touch their
/// neighbours, every second one marked, under a box as wide as the row.
double secondsOfMarkedSweepUnderALongBox(size_t count) {
  std::vector<BoxXy> boxes{{0, 0, double(count), 1}};
  for (size_t i = 0; i < count; ++i) boxes.push_back({double(i), 0.5, i + 1.0, 2});
  std::vector<uint8_t> marks(boxes.size());
  for (size_t i = 1; i < marks.size(); i += 2) marks[i] = 1;
  BoxSweep sweep;
  sweep.sort(boxes);
  double fastest = 1e9;
  for (int round = 0; round < 5; ++round) {
    size_t pairs = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(sweep.forEachMeetingPairWith(
        marks, [&](size_t, size_t) { ++pairs; }, SIZE_MAX));
    fastest =
        std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_EQ(pairs, count / 2 + count - 1);
  }
  return fastest;
}

// A long edge makes one box as wide as all the others. The pass after a change must not then look at every
// box for each changed one.
TEST(BoxSweep, TakesTimeInProportionToTheMarkedBoxesUnderALongOne) {
  const double few = secondsOfMarkedSweepUnderALongBox(4000), many = secondsOfMarkedSweepUnderALongBox(16000);
  EXPECT_LT(many, 8 * few) << few << " s for 4,000 boxes, " << many << " s for 16,000";
}

// Boxes stacked in y that all overlap in x meet none of each other, yet a sweep in x looks at every two: it
// gives up once it looked at as many pairs as it may, and goes on to the end where it may look at them all.
TEST(BoxSweep, GivesUpWhereTheBoxesCrowdInX) {
  constexpr size_t kCount = 100, kAllPairs = kCount * (kCount - 1) / 2;
  std::vector<BoxXy> boxes;
  for (size_t i = 0; i < kCount; ++i) boxes.push_back({0, 2.0 * i, 1000, 2.0 * i + 1});
  const std::vector<uint8_t> everyOther = [] {
    std::vector<uint8_t> marks(kCount);
    for (size_t i = 0; i < kCount; i += 2) marks[i] = 1;
    return marks;
  }();
  BoxSweep sweep;
  sweep.sort(boxes);
  size_t pairs = 0;
  const auto count = [&](size_t, size_t) { ++pairs; };
  EXPECT_FALSE(sweep.forEachMeetingPair(count, kAllPairs - 1));
  EXPECT_TRUE(sweep.forEachMeetingPair(count, kAllPairs));
  EXPECT_FALSE(sweep.forEachMeetingPairWith(everyOther, count, 10 * kCount));
  EXPECT_TRUE(sweep.forEachMeetingPairWith(everyOther, count, kAllPairs));
  EXPECT_EQ(pairs, 0u);
}

}  // namespace
}  // namespace tervane::test
