// Arcs, circles and ellipses give, bit for bit, the points that they gave when the table below was recorded.
// Work on their speed must leave every point as it was; a deliberate change of results records the table
// anew.

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "tervane/geometry/tessellation.h"
#include "tests/support/digest.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

constexpr int kCasesPerDigest = 500;
constexpr int kMostPoints = 4000;

/// Digests of the families below, as the test prints them.
constexpr uint64_t kRecorded[] = {
    0xac7b61ce1f664d1b, 0xf3ceb77799d6b577, 0x2f1fe70a0a386fbb, 0x7260e048f315b4e4,
    0xd37d90347505d692, 0x17171dc30232eed0, 0x44c32139a9346a27, 0x6a409849e7dc2043,
    0x4a066cb5aede7d6d, 0xe421b9be045f72f6, 0x3bd4e75ecffb7cdb, 0x2b364b2aed150b69,
};

/// What the Windows build's runtime gives, whose sines and cosines differ from the Linux one's in the last
/// bit now and then, and so somewhere in every family: the place in the table above and the digest there.
constexpr OtherRecordedDigest kRecordedOnTheOtherRuntime[] = {
    {0, 0x7fad401ef7a34b2c}, {1, 0x9ad2f5fdafc5d549}, {2, 0x6fce86b70a627f76},  {3, 0x76c7994aa8643464},
    {4, 0x3922c647f56f2d26}, {5, 0x444f1c853728635f}, {6, 0xbb60a3b0b06bdc62},  {7, 0x4275ddbb823bac70},
    {8, 0xab8029a3e47c21c8}, {9, 0x607ea3f47579f2d1}, {10, 0x286d418b79a7367c}, {11, 0xa20deb09630be1c7},
};

// A point that is no number counts as one, whatever its sign and payload, which compilers choose as they
// like.
void addPoints(Digest& digest, int count, const gm_point* points) {
  digest.add(uint64_t(uint32_t(count)));
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < 3; ++k) {
      const double value = points[i][k];
      digest.add(std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : value);
    }
  }
}

// Angle steps and radii that are no numbers, endless, naught of either sign, tiny or huge.
double oddNumber(Random& random) {
  constexpr double kOdd[] = {0.0,
                             -0.0,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             -1,
                             1e300};
  return kOdd[random.below(static_cast<int>(std::size(kOdd)))];
}

// Fine steps, coarse ones, whole fractions of a turn, and odd numbers now and then.
double stepOf(Random& random, int index) {
  if (index % 7 == 0) return oddNumber(random);
  if (index % 5 == 0) return kTwoPi / (3 + random.below(300));
  return random.between(0.01, 1.5);
}

// As few points as a curve takes, a few dozen, and more than a few hundred.
int countOf(Random& random) { return random.below(3) == 0 ? 1 + random.below(400) : 1 + random.below(40); }

// Every draw of the random numbers is a statement of its own, so that every compiler draws the same curves.
struct Curve {
  Vec3 centre, normal, start, end;
};

Curve randomCurve(Random& random) {
  const Vec3 centre = random.point(), normal = random.direction();
  const Vec3 toStart = unit(cross(normal, random.direction()));
  const double startRadius = random.between(1, 500);
  const Vec3 toEnd = unit(cross(normal, random.direction()));
  const double endRadius = random.between(1, 500);
  return {centre, normal, centre + toStart * startRadius, centre + toEnd * endRadius};
}

struct Family {
  const char* name;
  int cases;
  std::function<void(Random&, int, Digest&, gm_point*)> add;
};

const Family kFamilies[] = {
    {"arcs by their step, and whole circles", 2000,
     [](Random& random, int index, Digest& digest, gm_point* out) {
       const Curve c = randomCurve(random);
       const double step = stepOf(random, index);
       addPoints(digest,
                 gm_poly_arc(c.centre.data(), c.normal.data(), c.start.data(), c.end.data(), step, out), out);
       addPoints(digest,
                 gm_poly_arc(c.centre.data(), c.normal.data(), c.start.data(), c.start.data(), step, out),
                 out);
     }},
    {"arcs and circles of so many points", 2000,
     [](Random& random, int index, Digest& digest, gm_point* out) {
       const Curve c = randomCurve(random);
       const int count = index % 9 == 0 ? 16 : countOf(random);
       gm_poly_arc_n(c.centre.data(), c.normal.data(), c.start.data(), c.end.data(), count, out);
       addPoints(digest, count, out);
       const double radius = index % 13 == 0 ? oddNumber(random) : random.between(0.1, 1000);
       gm_poly_circle(c.centre.data(), radius, c.normal.data(), nullptr, out, count);
       addPoints(digest, count, out);
       gm_poly_circle_xy(c.centre.data(), radius, out, count);
       addPoints(digest, count, out);
     }},
    {"ellipses from angle 0 of either sign and from any other", 2000,
     [](Random& random, int index, Digest& digest, gm_point* out) {
       const Curve c = randomCurve(random);
       const Vec3 axis = c.start - c.centre;
       double startAngle = random.below(2) == 0 ? 0.0 : random.between(-7, 7);
       if (index % 9 == 0) startAngle = oddNumber(random);
       double endAngle = startAngle + random.between(-1, 8);
       if (index % 10 == 0) endAngle = oddNumber(random);
       const double ratio = random.between(0.1, 3), step = stepOf(random, index);
       const int most = random.below(3) == 0 ? random.below(600) : random.below(80);
       addPoints(digest,
                 gm_poly_ellipse_nmax(c.centre.data(), c.normal.data(), axis.data(), startAngle, endAngle,
                                      ratio, step, out, most),
                 out);
       const int count = countOf(random);
       gm_poly_ellipse_n(c.centre.data(), c.normal.data(), axis.data(), startAngle, endAngle, ratio, count,
                         out);
       addPoints(digest, count, out);
     }},
};

// Arcs of a few shapes about their centres, over and over and interleaved, give in one thread the points
// that each gives in a thread of its own, which has met no arc before; shapes that differ only in the sign of
// a zero or in a last bit, and arcs without a radius, among them.
TEST(Tessellation, ArcsOfRepeatingShapesGiveThePointsOfEachAlone) {
  Random random(5);
  const double nextAfter100 = std::nextafter(100.0, 200.0);
  const Vec3 offsets[] = {{100, 0, 0},  {0, 100, 0},  {-0.0, 100, 0}, {0, nextAfter100, 0}, {-100, 0.5, 0},
                          {70, -70, 3}, {0, 0, 1e-9}, {0, 0, 0},      {0.25, 100, 0},       {-100, -0.0, 0}};
  const Vec3 normals[] = {kAxisZ, -kAxisZ, {0, 0, 2}, {-0.0, 0, 1}};
  struct Case {
    Vec3 center, normal, start, end;
    double step;
    int evenCount;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 300; ++i) {
    const int shapes = i < 100 ? 2 : static_cast<int>(std::size(offsets));
    // Whole centres keep the offsets exact, so that the shapes repeat; some centres are anywhere.
    const Vec3 center =
        i % 7 == 0 ? random.point() : Vec3{double(random.below(4000)), double(random.below(4000)), 0};
    cases.push_back({center, normals[random.below(i < 100 ? 1 : 4)], center + offsets[random.below(shapes)],
                     center + offsets[random.below(shapes)], i % 3 == 0 ? kTwoPi / 16 : kTwoPi / 32,
                     3 + random.below(20)});
  }
  const auto pointsOf = [](const Case& arc) {
    std::vector<Vec3> points(kMostPoints);
    gm_point* const out = reinterpret_cast<gm_point*>(points.data());
    const int count =
        gm_poly_arc(arc.center.data(), arc.normal.data(), arc.start.data(), arc.end.data(), arc.step, out);
    gm_poly_arc_n(arc.center.data(), arc.normal.data(), arc.start.data(), arc.end.data(), arc.evenCount,
                  out + count);
    points.resize(static_cast<size_t>(count + arc.evenCount));
    return points;
  };
  std::vector<std::vector<Vec3>> together;
  for (const Case& arc : cases) together.push_back(pointsOf(arc));
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<Vec3> alone;
    std::thread([&] { alone = pointsOf(cases[i]); }).join();
    ASSERT_EQ(alone.size(), together[i].size()) << i;
    EXPECT_EQ(std::memcmp(alone.data(), together[i].data(), alone.size() * sizeof(Vec3)), 0) << i;
  }
}

// Whether an arc has a radius follows the point tolerance of the moment, though the same arc was drawn under
// another one just before.
TEST(Tessellation, ArcsFollowThePointToleranceOfTheMoment) {
  const GeometryWarnings restore;
  const Vec3 center{10, 20, 0}, start = center + Vec3{1e-3, 0, 0}, end = center + Vec3{0, 1e-3, 0};
  for (const auto& tolerancesInTurn : {std::array{0.01, 1e-5, 0.01}, std::array{1e-5, 0.01, 1e-5}}) {
    for (const double pointTolerance : tolerancesInTurn) {
      Gm::setEquPointTole(pointTolerance);
      const bool hasRadius = pointTolerance < 1e-3;
      std::vector<Vec3> points(kMostPoints);
      gm_point* const out = reinterpret_cast<gm_point*>(points.data());
      EXPECT_EQ(gm_poly_arc(center.data(), kAxisZ.data(), start.data(), end.data(), kTwoPi / 32, out) > 2,
                hasRadius)
          << pointTolerance;
      gm_poly_arc_n(center.data(), kAxisZ.data(), start.data(), end.data(), 3, out);
      EXPECT_EQ(points[1] == center, !hasRadius) << pointTolerance;
    }
  }
}

TEST(Tessellation, GivesTheRecordedPoints) {
  std::vector<gm_point> out(kMostPoints);
  RecordedDigests recorded(kRecorded, kRecordedOnTheOtherRuntime);
  for (const Family& family : kFamilies) {
    Random random(3);
    for (int first = 0; first < family.cases; first += kCasesPerDigest) {
      Digest digest;
      for (int index = first; index < first + kCasesPerDigest; ++index)
        family.add(random, index, digest, out.data());
      recorded.expectNext(digest.value(), family.name + std::string(", cases ") + std::to_string(first) +
                                              " to " + std::to_string(first + kCasesPerDigest - 1));
    }
  }
  recorded.expectAll();
}

}  // namespace
}  // namespace tervane::test
