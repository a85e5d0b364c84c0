// The set operations give, bit for bit, the rings that they gave when the table below was recorded. Work on
// their speed must leave every output as it was; a deliberate change of results records the table anew.

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "tests/geometry/core/polygons/recorded_results.h"
#include "tests/support/digest.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

using List = CGmPolyAreaArray;

constexpr int kRoundsPerDigest = 10;
// The geometry module's point tolerance as it stands by default.
constexpr double kPointTolerance = 1e-5;
// Coarser than the spacing of a fine ring's corners, so that some of them fall together and others in line.
constexpr double kCoarseGrid = 10;

void addRing(Digest& digest, const CGmPointArray& ring) {
  digest.add(uint64_t(ring.length()));
  for (const Vec3& p : pointsOf(ring)) digest.add(p.x), digest.add(p.y), digest.add(p.z);
}

void addResult(Digest& digest, int result, const List& list) {
  digest.add(uint64_t(uint32_t(result)));
  digest.add(uint64_t(list.length()));
  for (int i = 0; i < list.length(); ++i) {
    addRing(digest, list[i].border());
    digest.add(uint64_t(list[i].holes().length()));
    for (int hole = 0; hole < list[i].holes().length(); ++hole) addRing(digest, list[i].holes()[hole]);
  }
}

/// Union, intersection and difference, and for outlines the union that gives nothing when they lie apart.
template <class Operand>
void addAllOperations(Digest& digest, const Operand& a, const Operand& b) {
  List result;
  addResult(digest, result.unionOf(a, b), result);
  addResult(digest, result.intersectionOf(a, b), result);
  addResult(digest, result.differenceOf(a, b), result);
  if constexpr (std::is_same_v<Operand, CGmPointArray>)
    addResult(digest, result.unionOf(a, b, List::nothingIfApart), result);
}

void addAllOperations(Digest& digest, const List& a, const List& b) {
  List result, both = a;
  both.append(b);
  addResult(digest, result.unionOf(both), result);
  addResult(digest, result.intersectionOf(a, b), result);
  addResult(digest, result.differenceOf(a, b), result);
}

// A wavy ring of many corners like the workloads' ones, from arithmetic alone so that every build draws the
// same: the circle through its rational parametrisation, the radius by a Chebyshev polynomial.
Points wavyRing(int corners, double centerX, double lobeHeight) {
  Points ring;
  const int half = corners / 2;
  for (int i = 0; i < 2 * half; ++i) {
    // Each half of the circle runs from -1 to 1 in the parameter.
    const double t = -1 + 2.0 * (i % half) / half, side = i < half ? 1 : -1;
    const double c = side * (1 - t * t) / (1 + t * t), s = side * 2 * t / (1 + t * t);
    const double c2 = 2 * c * c - 1, c3 = 2 * c * c2 - c, c4 = 2 * c2 * c2 - 1, c7 = 2 * c3 * c4 - c;
    const double radius = 1000 + lobeHeight * c7;
    ring.push_back({centerX + radius * c, radius * s});
  }
  return ring;
}

struct Family {
  const char* name;
  int rounds;
  std::function<void(RandomPolygons&, Digest&)> round;
};

const Family kFamilies[] = {
    {"outlines", 120,
     [](RandomPolygons& random, Digest& digest) {
       const CGmPointArray a = arrayOf(random.any()), b = arrayOf(random.any());
       addAllOperations(digest, a, b);
     }},
    {"long tangled outlines", 20,
     [](RandomPolygons& random, Digest& digest) {
       const CGmPointArray a = arrayOf(random.tangled(40)), b = arrayOf(random.tangled(40));
       addAllOperations(digest, a, b);
     }},
    {"cleaned outlines", 40,
     [](RandomPolygons& random, Digest& digest) {
       List result;
       addResult(digest, result.createFrom(arrayOf(random.tangled(12))), result);
     }},
    {"areas with holes", 40,
     [](RandomPolygons& random, Digest& digest) {
       const CGmPolyArea a = random.area(), b = random.area();
       addAllOperations(digest, a, b);
     }},
    {"lists of areas", 20,
     [](RandomPolygons& random, Digest& digest) {
       const List a = random.areas(), b = random.areas();
       addAllOperations(digest, a, b);
     }},
    {"wavy rings", 10,
     [](RandomPolygons& random, Digest& digest) {
       const int corners = 16 << random.below(6);
       const double offset =
           random.below(4) == 0 ? 700 : 100 + 1800 * random.sample().x / RandomPolygons::kSide;
       addAllOperations(digest, arrayOf(wavyRing(corners, 0, 200)), arrayOf(wavyRing(corners, offset, 150)));
     }},
    // A fine ring round a long tangled outline: enough edges for the passes after the first to take the box
    // tree, and crossings of the tangled outline near enough to each other for those passes to merge them.
    {"long tangled outlines in a fine ring", 20,
     [](RandomPolygons& random, Digest& digest) {
       const CGmPointArray a = arrayOf(random.tangled(40)), b = arrayOf(wavyRing(1024, 0, 200));
       addAllOperations(digest, a, b);
     }},
    // A fine ring on a coarse grid and itself, each corner moved by up to a few point tolerances: the
    // crossings crowd, so that the passes after the first still find much, and a pair that one of them
    // missed shows in the result.
    {"fine rings on a grid against themselves nudged", 10,
     [](RandomPolygons& random, Digest& digest) {
       // One draw a statement, since the order in which arguments are worked out differs between compilers.
       const auto fraction = [&] { return random.sample().x / RandomPolygons::kSide; };
       const int corners = 1024 + random.below(1024);
       const double lobeHeight = 100 + 200 * fraction();
       Points ring = wavyRing(corners, 0, lobeHeight);
       for (Vec3& p : ring)
         p = {kCoarseGrid * std::round(p.x / kCoarseGrid), kCoarseGrid * std::round(p.y / kCoarseGrid)};
       const double reach = (0.2 + 3.8 * fraction()) * kPointTolerance;
       Points nudged = ring;
       for (Vec3& p : nudged) {
         const double x = reach * (2 * fraction() - 1);
         p += Vec3{x, reach * (2 * fraction() - 1), 0};
       }
       addAllOperations(digest, arrayOf(ring), arrayOf(nudged));
     }},
};

// Recorded after the others, once, so that their digests keep their places in the table.
const Family kLaterFamilies[] = {
    // An edge crossed at a small angle, right below a corner that comes down to within the merge distance of
    // the crossing but further than the point tolerance from both edges. Only a pass after the crossing is
    // made can find that corner, and only between it and a piece of a split edge.
    {"a crossing right below a corner", 10,
     [](RandomPolygons& random, Digest& digest) {
       const auto fraction = [&] { return random.sample().x / RandomPolygons::kSide; };
       const double crossingX = 3 + 4 * fraction();
       // The tangent of half the angle between the edges, 0.5 to 2 degrees; from arithmetic alone, as above.
       const double halfSlope = 0.0087 + 0.026 * fraction();
       // Just below the merge distance, which is a little more than the point tolerance.
       const double reach = (1.002 + 0.0025 * fraction()) * kPointTolerance;
       const double across = reach / std::sqrt(1 + halfSlope * halfSlope);
       const Vec3 corner = {crossingX - across * halfSlope, across, 0};
       const Points notched = {
           {0, 0}, {10, 0}, {10, 10}, {crossingX + 0.5, 10}, corner, {crossingX - 0.5, 10}, {0, 10}};
       const double rise = 8 * halfSlope / (1 - halfSlope * halfSlope);
       const Points wedge = {{crossingX - 4, -rise}, {crossingX + 4, rise}, {crossingX, -3}};
       addAllOperations(digest, arrayOf(notched), arrayOf(wedge));
     }},
};

TEST(SetOperations, GiveTheRecordedRings) {
  size_t next = 0;
  std::string table;
  const auto check = [&](const Family& family, RandomPolygons::Kind kind) {
    RandomPolygons random(kind);
    for (int first = 0; first < family.rounds; first += kRoundsPerDigest) {
      Digest digest;
      for (int round = first; round < first + kRoundsPerDigest; ++round) family.round(random, digest);
      char row[32];
      std::snprintf(row, sizeof row, "0x%016llx,\n", static_cast<unsigned long long>(digest.value()));
      table += row;
      const uint64_t recorded = next < std::size(kRecordedSetOperations) ? kRecordedSetOperations[next] : 0;
      EXPECT_EQ(digest.value(), recorded) << family.name << " of kind " << kind << ", rounds " << first
                                          << " to " << first + kRoundsPerDigest - 1;
      ++next;
    }
  };
  for (const RandomPolygons::Kind kind : kAllPolygonKinds)
    for (const Family& family : kFamilies) check(family, kind);
  // These draw no outline from the kind.
  for (const Family& family : kLaterFamilies) check(family, RandomPolygons::kAnywhere);
  EXPECT_EQ(next, std::size(kRecordedSetOperations));
  if (testing::Test::HasFailure()) std::printf("The digests as they are now:\n%s", table.c_str());
}

// Each thread keeps its overlay memory from one operation to the next; what it held must never show.
TEST(SetOperations, GiveTheSameRingsOnEveryThread) {
  const auto digestOfSomeRounds = [] {
    Digest digest;
    for (const RandomPolygons::Kind kind : kAllPolygonKinds) {
      RandomPolygons random(kind);
      for (int round = 0; round < 40; ++round) kFamilies[round % std::size(kFamilies)].round(random, digest);
    }
    return digest.value();
  };
  const uint64_t alone = digestOfSomeRounds();
  std::array<uint64_t, 4> onThreads{};
  std::thread first([&] { onThreads[0] = digestOfSomeRounds(), onThreads[1] = digestOfSomeRounds(); });
  std::thread second([&] { onThreads[2] = digestOfSomeRounds(), onThreads[3] = digestOfSomeRounds(); });
  first.join();
  second.join();
  for (const uint64_t digest : onThreads) EXPECT_EQ(digest, alone);
}

}  // namespace
}  // namespace tervane::test
