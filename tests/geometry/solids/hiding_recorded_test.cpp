// Hidden-line runs give, bit for bit, the pictures that they gave when the table below was recorded. Work on
// their speed must leave every output as it was; a deliberate change of results records the table anew.

#include <algorithm>
#include <functional>

#include "tervane/geometry.h"
#include "tests/support/digest.h"
#include "tests/support/hiding.h"

namespace tervane::test {
namespace {

constexpr int kRoundsPerDigest = 10;
constexpr uint16_t kHidden = GM_LINETYPE_HIDDEN, kRemoved = GM_LINETYPE_UNDRAWN;
constexpr gm_edgepic_hide_options kOptions[] = {
    {kHidden, 64, 0, 1e-4}, {kHidden, 16, 1, 1}, {GM_LINETYPE_UNDRAWN, 32, 5, -1}, {kHidden, 24, 0.5, 40}};

/// Digests of the families below, ten rounds each, as the test prints them.
constexpr uint64_t kRecorded[] = {
    0x02d499e48d90b605, 0x9bfa46a3d86a0b2b, 0xcaa80e11cea747bd, 0xb9d3097d6a58fdce, 0xb7072a1e03052733,
    0xc9d11b9d4aef0bee, 0xc26ae9dab5edaf5b, 0xf1c73c93469a259c, 0x8c8b8efb0f0f75de, 0x2b02f613cdbfb2d5,
    0x9f2e05abaac9553e, 0x1001691822648672, 0xbd975cb879534b58, 0x816e3e9d55957b9f, 0x7166b30464a8ea1c,
    0x6f9fd996a41a7235, 0x0f33ad9cb0605341, 0x1edead14085aeca7, 0x464b3f80d89c466e, 0x0cb7e16bc477f0f7,
    0x2763169f3d2f3df4, 0xae8ee9e46f3e5c38, 0x78b528c9aa51ba3a, 0x707c15d073ffc5f5, 0xd6229673bd4156b7,
    0x9bcefb77d616735f, 0x8800c3b9d2ba7890, 0x93a884ac3932b483,
};

/// Where the Windows build's runtime, whose sines and cosines differ from the Linux one's in the last bit now
/// and then, draws other pictures: the place in the table above and the digest there.
constexpr OtherRecordedDigest kRecordedOnTheOtherRuntime[] = {
    {5, 0x18206a4a424e8cfe},  {6, 0x8ebdbb41b014f41f},  {16, 0x42c1eed41a003d9d},
    {22, 0x4b33af0e2a7767ef}, {25, 0xa93bd33b25b58628},
};

void addModel(Digest& digest, int status, const gm_model& model) {
  digest.add(uint64_t(uint32_t(status)));
  digest.add(uint64_t(model.count));
  for (const gm_node& node : nodesOf(model)) {
    digest.add(uint64_t(node.kind) << 16 | node.parameter);
    digest.add(node.x), digest.add(node.y), digest.add(node.z);
  }
}

void addHidden(Digest& digest, gm_model& picture, gm_model& shadow, Vec3 view,
               const gm_edgepic_hide_options& options) {
  const CGmEye eye = eyeAlong(view);
  gm_edgepic_hide_init_shadow(&shadow, eye);
  gm_edgepic_hide_state* run = gm_edgepic_hide_init(&picture, eye, &options);
  digest.add(uint64_t(uint32_t(gm_edgepic_hide_cmp(run, &shadow))));
  addModel(digest, gm_edgepic_hide_get_result(run, &picture), picture);
}

Face randomFace(Random& random, double size) {
  const Frame frame = random.frame();
  const int corners = 3 + random.below(6);
  Face face;
  for (int i = 0; i < corners; ++i) {
    const double angle = (i + random.between(0, 0.8)) * kTwoPi / corners;
    face.push_back(frame.toWorld({size * std::cos(angle), 0.6 * size * std::sin(angle), 0}));
  }
  return face;
}

/// Outlines that the edge lines must leave to the winding test, or judge as it does: not convex, winding
/// twice, with a corner repeated, a corner on an edge or just off it either way, and a triangle.
const std::vector<std::vector<Vec3>> kAwkwardOutlines = {
    {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, {{0, 0}, {4, 0}, {2, 1}, {4, 3}, {0, 3}},
    {{0, 0}, {3, 0}, {3, 0}, {3, 2}, {0, 2}},         {{0, 0}, {1.5, 0}, {3, 0}, {3, 2}, {0, 2}},
    {{0, 0}, {1.5, -1e-9}, {3, 0}, {3, 2}, {0, 2}},   {{0, 0}, {1.5, 1e-9}, {3, 0}, {3, 2}, {0, 2}},
    {{0, 0}, {4, 1}, {1, 3}, {1, -1}, {4, 2}},        {{0, 0}, {3, 0}, {1, 2}},
};

// Every draw of the random numbers is a statement of its own, so that every compiler draws the same scenes.

// The plant room's views among them, and straight down, where no view frame is used.
Vec3 viewOf(Random& random, int round) {
  constexpr Vec3 kFixed[] = {{0.5, 0.5, -0.7071}, {0, 0, -1}, {0, 1, 0}, {-0.7, 0.3, 0.4}};
  return round % 2 == 0 ? kFixed[round / 2 % std::size(kFixed)] : random.direction();
}

// Closed ducts about the origin, every second one along x.
void addClosedDucts(gm_model* solids, Random& random, int count, double reach, double widest) {
  for (int i = 0; i < count; ++i) {
    const Vec3 center = random.point(reach);
    const Vec3 axis = i % 2 == 0 ? kAxisX : random.direction();
    const double diameter = random.between(100, widest), length = random.between(300, 1500);
    gm_cduct(solids, center.data(), axis.data(), diameter, length, 1,
             GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED);
  }
}

struct Family {
  const char* name;
  int rounds;
  std::function<void(Random&, int, Digest&)> round;
};

const Family kFamilies[] = {
    {"polylines, circles and arcs behind random faces", 100,
     [](Random& random, int round, Digest& digest) {
       const Vec3 view = viewOf(random, round);
       OwnedModel picture, shadow;
       for (int i = 0; i < 12; ++i) {
         const Face face = randomFace(random, 300 + random.below(500));
         addFace(&shadow, face, view, random.below(3) == 0 ? uint16_t{GM_SHADOW_CLOSED} : uint16_t{0});
         const Vec3 corners[] = {random.point(), random.point(), random.point(), random.point()};
         const auto linetype = static_cast<uint16_t>(1 + random.below(3));
         gm_poly(&picture, linetype, reinterpret_cast<const gm_point*>(corners), 2 + random.below(3));
       }
       for (int i = 0; i < 4; ++i) {
         const Frame frame = random.frame();
         if (i % 2 == 0) {
           gm_circle(&picture, 1, frame.origin.data(), frame.z.data(), random.between(50, 600));
         } else {
           const double start = random.between(-3, 9), end = start + random.between(0.5, 6);
           const double ratio = random.below(2) == 0 ? 1 : random.between(0.2, 2);
           gm_ellipse(&picture, 1, frame.origin.data(), frame.z.data(), (frame.x * 400).data(), start, end,
                      ratio);
         }
       }
       addHidden(digest, picture, shadow, view, kOptions[round % std::size(kOptions)]);
     }},
    // Ends on borders, lines along edges and through corners, faces that share their borders.
    {"lines on the grid of a tiled wall", 60,
     [](Random& random, int round, Digest& digest) {
       const TiledWall wall(random);
       OwnedModel picture, shadow;
       wall.addTiles(
           &shadow, [](int x, int y) { return (x + y) % 2 == 0 ? uint16_t{GM_SHADOW_CLOSED} : uint16_t{0}; });
       const auto gridPoint = [&] {
         const int x = random.below(6), y = random.below(6);
         return wall.at(x, y, -50.0 * random.below(3));
       };
       for (int i = 0; i < 50; ++i) {
         const Vec3 from = gridPoint(), to = gridPoint();
         gm_line(&picture, 1, from.data(), to.data());
       }
       addHidden(digest, picture, shadow, wall.view(), kOptions[round % std::size(kOptions)]);
     }},
    {"ducts, boxes and balls that hide each other", 60,
     [](Random& random, int round, Digest& digest) {
       const Vec3 view = viewOf(random, round);
       OwnedModel solids, picture, shadow;
       for (int i = 0; i < 12; ++i) {
         const Vec3 center = random.point(800);
         const Vec3 axis = i % 3 == 0 ? kAxisX : i % 3 == 1 ? kAxisY : random.direction();
         constexpr uint16_t kFlags[] = {GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED, 0, GM_DUCT_START_CLOSED,
                                        GM_DUCT_HOLLOW | GM_DUCT_NO_END_CIRCLE,
                                        GM_DUCT_SHOW_HIDDEN | GM_DUCT_END_CLOSED | GM_DUCT_CENTER_LINE};
         const uint16_t flags = kFlags[random.below(std::size(kFlags))];
         if (i % 4 == 3) {
           gm_box(&solids, center.data(), axis.data(), unit(cross(axis, random.direction())).data(), 600, 300,
                  200, 1, 0);
         } else if (i % 6 == 5) {
           gm_ball(&solids, center.data(), random.between(50, 300), 1, 0);
         } else {
           const double diameter = random.between(100, 400), length = random.between(300, 1500);
           gm_cduct(&solids, center.data(), axis.data(), diameter, length, 1, flags);
         }
       }
       const gm_eyeinfo eye = eyeLooking(view);
       gm_model_create_edgepic_and_shadow(&solids, &eye, &picture, &shadow,
                                          round % 3 == 0 ? GM_SEGMENTS_24 : GM_SEGMENTS_32);
       addHidden(digest, picture, shadow, view, kOptions[round % std::size(kOptions)]);
     }},
    {"ducts whose groups hide each other", 30,
     [](Random& random, int round, Digest& digest) {
       const Vec3 view = viewOf(random, round);
       OwnedModel solids, picture;
       addClosedDucts(&solids, random, 10, 600, 400);
       const gm_eyeinfo eye = eyeLooking(view);
       const int status =
           gm_model_create_selfhided_edgepic(&solids, &eye, &picture, GM_SEGMENTS_32,
                                             static_cast<int16_t>(round % 2 == 0 ? kHidden : kRemoved));
       addModel(digest, status, picture);
     }},
    // Knots enough to fill several blocks of a run's store, circles too fine for one, and edges that many
    // faces cut one after another.
    {"many ducts, and fine circles behind them", 10,
     [](Random& random, int round, Digest& digest) {
       const Vec3 view = viewOf(random, round);
       OwnedModel solids, picture, shadow;
       addClosedDucts(&solids, random, 80, 1500, 300);
       const gm_eyeinfo eye = eyeLooking(view);
       gm_model_create_edgepic_and_shadow(&solids, &eye, &picture, &shadow, GM_SEGMENTS_32);
       for (int i = 0; i < 3; ++i) {
         const Frame frame = random.frame();
         gm_circle(&picture, 1, frame.origin.data(), frame.z.data(), random.between(300, 1200));
       }
       const auto segments = static_cast<uint16_t>(round % 2 == 0 ? 6000 : 48);
       const gm_edgepic_hide_options fine{kHidden, segments, 1, 1};
       addHidden(digest, picture, shadow, view, fine);
     }},
    {"lines behind outlines that are not convex or have awkward corners", 20,
     [](Random& random, int round, Digest& digest) {
       Frame frame = random.frame();
       const double sizes[] = {0.01, 300, 1e5};
       const double size = sizes[round % std::size(sizes)];
       frame.origin *= size;
       OwnedModel picture, shadow;
       for (const std::vector<Vec3>& outline : kAwkwardOutlines) {
         const Vec3 shift{random.between(-3, 3), random.between(-3, 3), random.between(-1, 1)};
         Face face;
         for (const Vec3& corner : outline) face.push_back(frame.toWorld((corner + shift) * size));
         if (random.below(2) == 0) std::reverse(face.begin(), face.end());
         // The frame gives the normal, which the first corners of some of these outlines do not.
         gm_shadow_polygon(&shadow, reinterpret_cast<const gm_point*>(face.data()),
                           static_cast<int>(face.size()), frame.z.data(), (-frame.z).data(),
                           random.below(3) == 0 ? uint16_t{GM_SHADOW_CLOSED} : uint16_t{0});
       }
       for (int i = 0; i < 40; ++i) {
         const Vec3 from = frame.toWorld(random.point(6) * size);
         const Vec3 to = frame.toWorld(random.point(6) * size);
         gm_line(&picture, 1, from.data(), to.data());
       }
       addHidden(digest, picture, shadow, -frame.z, kOptions[round % std::size(kOptions)]);
     }},
};

TEST(Hiding, GivesTheRecordedPictures) {
  RecordedDigests recorded(kRecorded, kRecordedOnTheOtherRuntime);
  for (const Family& family : kFamilies) {
    Random random(7);
    for (int first = 0; first < family.rounds; first += kRoundsPerDigest) {
      Digest digest;
      for (int round = first; round < first + kRoundsPerDigest; ++round) family.round(random, round, digest);
      recorded.expectNext(digest.value(), family.name + std::string(", rounds ") + std::to_string(first) +
                                              " to " + std::to_string(first + kRoundsPerDigest - 1));
    }
  }
  recorded.expectAll();
}

}  // namespace
}  // namespace tervane::test
