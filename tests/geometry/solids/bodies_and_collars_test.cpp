/*
 * Builds small solids through their writers, turns them into faces, meshes, surfaces, edges and
 * shadows, and compares these with one another, with formulas or with ray casting. The helpers at
 * the top fix one standard size per solid, and samples() collects the variants that several tests
 * run through. Views are directions from the eye into the scene, so a surface is seen where its
 * normal has a negative product with the view. Linetypes tell the parts of a drawing apart:
 * lengths are added up per linetype to find what was visible, hidden or dropped.
 */
#include "tervane/geometry/line_writers.h"
#include "tervane/geometry/model_transforms.h"
#include "tervane/geometry/solids/arc_face.h"
#include "tervane/geometry/solids/ball.h"
#include "tervane/geometry/solids/ball_segment.h"
#include "tervane/geometry/solids/box.h"
#include "tervane/geometry/solids/circular_face.h"
#include "tervane/geometry/solids/duct_collar.h"
#include "tervane/geometry/solids/nut.h"
#include "tervane/geometry/solids/plane_collar.h"
#include "tervane/geometry/solids/round_duct.h"
#include "tervane/geometry/solids/torus.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

constexpr double kDegree = kPi / 180;
constexpr Linetype kPen = 1, kHidden = GM_LINETYPE_HIDDEN, kNone = GM_LINETYPE_UNDRAWN;
constexpr uint32_t kWithHidden = GM_SEGMENTS_64 | GM_EDGES_WITH_HIDDEN;
constexpr Vec3 kOblique = kViews[3];
const double *const kO = kOrigin.data(), *const kX = kAxisX.data(), *const kZ = kAxisZ.data();

// The parameter types are deduced from the writer alone. type_identity_t keeps the arguments out
// of deduction, so an int can be passed for a linetype or a double without a conflict.
template <class... Parameters>
OwnedModel made(int (*write)(gm_model*, Parameters...), std::type_identity_t<Parameters>... arguments) {
  OwnedModel model;
  EXPECT_EQ(write(&model, arguments...), 0);
  return model;
}

// A unit vector that leans from Z towards X: 0 gives Z and 90 gives X, the direction of the main
// duct.
Vec3 leaning(double degrees) { return {std::sin(degrees * kDegree), 0, std::cos(degrees * kDegree)}; }
Vec3 onRim(double degrees) { return 100 * Vec3{std::cos(degrees * kDegree), std::sin(degrees * kDegree), 0}; }

// All stand upright at the origin, with a radius of 100 times `size` where they are round.
OwnedModel box(uint16_t flags = 0, double size = 1) {
  return made(gm_box, kO, kX, kZ, 400 * size, 200 * size, 100 * size, kPen, flags);
}
OwnedModel ball(double size = 1) { return made(gm_ball, kO, 100 * size, kPen, 0); }
OwnedModel nut(uint16_t sides, double height, double size = 1) {
  return made(gm_nut, kO, kX, kZ, sides, 200 * size, height, kPen, 0);
}
OwnedModel plate(double hole, double size = 1) { return made(gm_cface, kO, kZ, hole, 100 * size, 2, kPen); }
OwnedModel cap(double height, double cut = 0, uint16_t flags = 0, double size = 1) {
  return made(gm_ballsegment_cutted, kO, kZ, kX, 100 * size, height, cut, kPen, 2, 3, flags);
}
// The arc is given by its start, middle and end. The middle point is what tells a sweep of 250
// degrees from the 110 degrees on the other side.
OwnedModel band(double from, double sweep, double width, Linetype outline = 5, double size = 1) {
  return made(gm_arcface, nullptr, (size * onRim(from)).data(), (size * onRim(from + sweep / 2)).data(),
              (size * onRim(from + sweep)).data(), width, kPen, 2, 3, 4, outline);
}
// On a main duct along X with a radius of 150.
OwnedModel ductCollar(double lean, double corner = 0, uint16_t flags = 0, double size = 1) {
  return made(gm_cc_collar, kO, kX, 300 * size, (450 * size * leaning(lean)).data(), (-leaning(lean)).data(),
              200 * size, corner, kPen, flags);
}
OwnedModel planeCollar(double lean, double flare = 0, uint16_t flags = 0, double size = 1) {
  return made(gm_cp_collar, kO, kZ, (300 * size * leaning(lean)).data(), leaning(lean).data(), 200 * size,
              flare, kPen, flags);
}

OwnedModel scaled(OwnedModel model, Vec3 factors) {
  EXPECT_EQ(gm_model_scale(&model, factors.x, factors.y, factors.z), 0);
  return model;
}

struct Sample {
  const char* name;
  OwnedModel model;
};

// The names are more than labels: tests look for the ending "collar" or "duct collar" and the
// beginning "cut" to choose options or skip a check. A new name must fit these patterns, and the
// number of samples matters to the sheets at the end.
std::vector<Sample> samples() {
  std::vector<Sample> all;
  const auto add = [&](const char* name, OwnedModel model) { all.push_back({name, std::move(model)}); };
  add("box", box());
  add("ball", ball());
  add("nut", nut(7, 80));
  add("flat nut", nut(6, 0));
  add("disc", plate(0));
  add("ring", plate(60));
  add("band", band(20, 250, 150));
  add("hemisphere", cap(100));
  add("cap", cap(50, 0, GM_BALLSEGMENT_FINE_RINGS));
  add("cut cap", cap(90, 60));
  add("bulging cap", scaled(cap(100, 0, GM_BALLSEGMENT_FINE_RINGS), {1, 1, 2}));
  add("cut bulging cap", scaled(cap(100, 90), {1, 1, 3}));
  add("duct collar", ductCollar(0));
  add("leaning duct collar", ductCollar(35));
  add("plane collar", planeCollar(0));
  add("leaning plane collar", planeCollar(55));
  return all;
}

std::vector<Vec3> manyViews() {
  std::vector<Vec3> views = {kAxisX, -kAxisX, kAxisY, -kAxisY, kAxisZ, -kAxisZ, unit({1, 2, 0})};
  Random random;
  while (views.size() < 20) views.push_back(random.direction());
  return views;
}

std::vector<Vec3> cornersOf(const gm_model& representation) {
  std::vector<Vec3> corners;
  for (const Face& face : facesOf(representation)) corners.insert(corners.end(), face.begin(), face.end());
  return corners;
}

std::vector<Vec3> pointsOf(const gm_model& edges) {
  std::vector<Vec3> points;
  for (const Segment& segment : segmentsOf(edges)) points.insert(points.end(), {segment.from, segment.to});
  return points;
}

// The farthest extent of the points along a direction. Without points it stays at -1e300, so a
// comparison with a real extent fails instead of passing unnoticed.
double reach(const std::vector<Vec3>& points, Vec3 way) {
  double farthest = -1e300;
  for (const Vec3 point : points) farthest = std::max(farthest, dot(point, way));
  return farthest;
}

TEST(SmallSolids, AllRepresentationsShowTheSameSurface) {
  for (const auto& [name, model] : samples()) {
    SCOPED_TRACE(name);
    const double area = areaOf(faceModelOf(model));
    // Keeps the comparisons below from passing with empty models, whose areas would all be 0.
    EXPECT_GT(area, 1e4);
    EXPECT_NEAR(areaOf(meshModelOf(model)), area, 1e-4);
    EXPECT_NEAR(areaOf(meshModelOf(model, GM_SEGMENTS_32 | GM_MESH_CLOSED_RINGS)), area, 1e-4);
    const OwnedModel surface = surfaceModelOf(model);
    EXPECT_NEAR(areaOf(surface), area, 1e-4);
    EXPECT_TRUE(survivesTruncation(model));
  }
}

TEST(SmallSolids, FacesEncloseTheirVolumeAndLieOnTheTrueSurface) {
  EXPECT_NEAR(enclosedVolume(faceModelOf(box(GM_BOX_START_OPEN))), 400 * 200 * 100, 1e-6);
  // A regular polygon with n corners on radius r has the area n / 2 * r * r * sin(2 pi / n), here
  // with n = 7 and r = 100, times the height of 80.
  EXPECT_NEAR(enclosedVolume(faceModelOf(nut(7, 80))), 3.5 * 100 * 100 * std::sin(kTwoPi / 7) * 80, 1e-6);
  // The true volume is 2 / 3 * pi * 100 cubed, about 2.094 million. Flat faces cut inside the
  // curve, so the tolerance is wide.
  EXPECT_NEAR(enclosedVolume(faceModelOf(cap(100), GM_SEGMENTS_64)), 2e6 / 3 * kPi, 1e4);
  EXPECT_EQ(faceModelOf(ball(), 0).count, 480);
  for (const Vec3 p : cornersOf(faceModelOf(ball()))) EXPECT_NEAR(length(p), 100, 1e-9);
  // A cap of radius 100 and height 50 belongs to a sphere of radius (100 * 100 + 50 * 50) / (2 *
  // 50) = 125, whose centre lies at 50 - 125 = -75.
  for (const Vec3 p : cornersOf(faceModelOf(cap(50, 40)))) EXPECT_NEAR(length(p + 75 * kAxisZ), 125, 1e-9);
  // Relies on the corner order of the faces: corner 0 lies on the main duct of radius 150, and
  // corner 3 on the end circle of radius 100.
  for (const Face& face : facesOf(faceModelOf(ductCollar(35)))) {
    EXPECT_NEAR(std::hypot(face[0].y, face[0].z), 150, 1e-6);
    EXPECT_NEAR(length(face[3] - 450 * leaning(35)), 100, 1e-9);
  }
  for (const Face& face : facesOf(faceModelOf(planeCollar(55)))) {
    // Corner 2 lies on the plane. The cross product with the unit axis gives its distance from
    // that axis.
    EXPECT_NEAR(face[2].z, 0, 1e-9);
    EXPECT_NEAR(length(cross(face[2], leaning(55))), 100, 1e-9);
  }
}

TEST(SmallSolids, VisibleEdgesReachAsFarAsTheFacesAndShadowsCoverThem) {
  for (const auto& [name, model] : samples()) {
    const std::vector<Vec3> corners = cornersOf(faceModelOf(model, GM_SEGMENTS_64));
    // One can look through these, which their shadows ignore in some views.
    const bool isTube =
        std::string_view(name).ends_with("collar") || std::string_view(name).starts_with("cut");
    const bool isOnDuct = std::string_view(name).ends_with("duct collar");
    for (const Vec3 view : manyViews()) {
      SCOPED_TRACE(testing::Message() << name << view);
      // The junction of a duct collar can pass behind the main duct, so hidden edges are drawn as
      // well, or the outline would fall short of the faces.
      const std::vector<Vec3> drawn = pointsOf(edgesOf(model, view, isOnDuct ? kWithHidden : GM_SEGMENTS_64));
      // The odd second vector is not parallel to any of the fixed views. With Z in its place, the
      // product would vanish when looking straight down.
      const Vec3 right = unit(cross(view, {0.3, 0.2, 1})), up = cross(right, view);
      for (double angle = 0; angle < kTwoPi; angle += 0.9) {
        const Vec3 way = right * std::cos(angle) + up * std::sin(angle);
        // Compares the extents of edges and faces seen in the picture plane. They need not be
        // equal, since faces end on chords while edges may follow the curve with other points.
        EXPECT_NEAR(reach(drawn, way), reach(corners, way), 1.5);
      }
      if (!isTube) {
        EXPECT_LT(shadowMismatch(model, view), 0.06);
      }
    }
  }
}

TEST(SmallSolids, ScalingGivesTheSolidOfTheNewSize) {
  constexpr Vec3 kTall = {2, 3, 5}, kEven = {2, 2, 2};
  // A box takes the three factors separately. Round solids stay round: the height takes the factor
  // along the axis, so 10 becomes 50, while the radius takes 2 here. The ball scaled by 5, 3 and 2
  // gets 2 as well, the smallest. Collars are compared under an even factor only.
  const std::pair<OwnedModel, OwnedModel> cases[] = {
      {scaled(box(), kTall), made(gm_box, kO, kX, kZ, 800, 600, 500, kPen, 0)},
      {scaled(ball(), {5, 3, 2}), ball(2)},
      {scaled(nut(5, 10), kTall), nut(5, 50, 2)},
      {scaled(plate(30), kTall), plate(60, 2)},
      {scaled(cap(20, 40), kTall), cap(100, 80, 0, 2)},
      {scaled(band(0, 90, 10), kTall), band(0, 90, 50, 5, 2)},
      {scaled(ductCollar(30, 10), kEven), ductCollar(30, 20, 0, 2)},
      {scaled(ductCollar(90, 10), kEven), ductCollar(90, 20, 0, 2)},
      {scaled(planeCollar(30, 10), kEven), planeCollar(30, 20, 0, 2)},
  };
  for (const auto& [actual, expected] : cases) {
    ASSERT_EQ(actual.count, expected.count);
    for (int i = 0; i < actual.count; ++i) {
      EXPECT_TRUE(isNear(vectorOf(actual.nodes[i]), vectorOf(expected.nodes[i])))
          << int{actual.nodes[i].kind};
    }
  }
}

TEST(SmallSolids, BadSizesAppendNothing) {
  OwnedModel m;
  // The sizes lie just beyond what is accepted: 9e-6 is below the point tolerance of 1e-5, and a
  // cut of 1 - 5e-6 leaves less than that of the radius. The arc face has opposite ends and no
  // middle point, so its plane is undetermined.
  const int results[] = {
      gm_box(&m, kO, kX, kZ, 1, 9e-6, 1, 1, 0),
      gm_box(&m, kO, nullptr, kZ, 1, 1, 1, 1, 0),
      gm_ball(&m, kO, NAN, 1, 0),
      gm_nut(&m, kO, kX, kZ, 4, 1, 1, 1, 0),
      gm_nut(&m, kO, kX, kZ, 21, 1, 1, 1, 0),
      gm_nut(&m, kO, kX, kZ, 6, 1e-6, 1, 1, 0),
      gm_cface(&m, kO, kZ, 2, 1, 1, 1),
      gm_cface(&m, kO, kZ, 0, 0, 1, 1),
      gm_ballsegment(&m, kO, kZ, nullptr, 1, 0, 1, 1, 0),
      gm_ballsegment_cutted(&m, kO, kZ, nullptr, 1, 1, 1 - 5e-6, 1, 1, 1, 0),
      gm_arcface(&m, kO, kX, nullptr, (-kAxisX).data(), 1, 1, 1, 1, 1, 1),
      gm_cc_collar(&m, kO, kX, 1, kO, kZ, 1, 0, 1, 0),
      gm_cc_collar(&m, kO, kX, 0, kZ, kZ, 1, 0, 1, 0),
      gm_cp_collar(&m, kO, kZ, kO, kZ, 1, 0, 1, 0),
      gm_cp_collar(&m, kO, kZ, kZ, kZ, 0, 0, 1, 0),
  };
  // Iterating by reference lets the message give the index of the failing call, from the distance
  // between the addresses.
  for (const int& result : results) EXPECT_EQ(result, -1) << &result - results;
  EXPECT_EQ(m.count, 0);
}

TEST(SmallSolids, DamagedValuesDoNoHarm) {
  for (auto& [name, model] : samples()) {
    // The nodes are changed in place, one at a time, and put back afterwards, so a failure can be
    // traced to a single damaged node.
    for (gm_node& node : nodesOf(model)) {
      const gm_node sound = node;
      for (const double value : {0.0, -1.0, 1e300, double{NAN}}) {
        node = makeNode(sound.kind, 0xFFFF, {value, value, value});
        // There is nothing to compare here: the calls only have to return, whatever they make of
        // zero, negative, huge or NaN values.
        faceModelOf(model, 0), meshModelOf(model, 0), surfaceModelOf(model, 0);
        for (const Vec3 view : kViews) edgesOf(model, view, GM_EDGES_WITH_HIDDEN), shadowOf(model, view, 0);
      }
      node = sound;
    }
  }
}

TEST(SmallSolids, EachViewDrawsWhatTheFlagsAskFor) {
  // A full circle of radius 100, and a quarter circle of radius 40 as the profile of a flare.
  constexpr double kRound = 200 * kPi, kFillet = 20 * kPi;
  constexpr Vec3 kDown = -kAxisZ;
  constexpr uint16_t kNoEnds = GM_BOX_START_UNDRAWN | GM_BOX_END_UNDRAWN;
  // Lengths are sums of edges. An oblique view of the box shows three edges of 400, three of 200
  // and three of 100, which is 2100, and hides one of each, which is 700. The flare of 500 is cut
  // to the collar's length of 300: two quarter circles make 300 pi, and the foot, seen edge on, is
  // 200 + 2 * 300 = 800 long.
  const struct {
    OwnedModel solid;
    Vec3 view;
    uint32_t options;
    double visible, hidden;
  } cases[] = {
      {box(), kOblique, 0, 2100, 0},
      {box(GM_BOX_WITH_HIDDEN), kOblique, 0, 2100, 700},
      {box(GM_BOX_START_OPEN), kOblique, kWithHidden, 1800, 1000},
      {box(kNoEnds), kOblique, kWithHidden, 1200, 400},
      {box(), {0.03, 0, -1}, kWithHidden, 1200, 0},
      {box(GM_BOX_END_UNDRAWN), kAxisY, 0, 900, 0},
      {box(GM_BOX_END_UNDRAWN), kAxisX, 0, 600, 0},
      {box(kNoEnds), kAxisX, 0, 0, 0},
      {nut(6, 50), {0, 1, -1}, kWithHidden, 900 + 4 * 50, 300 + 2 * 50},
      {nut(6, 50), kAxisY, kWithHidden, 600 + 4 * 50, 0},
      {nut(6, 50), kDown, kWithHidden, 600, 0},
      {plate(50), kAxisY, 0, kRound / 2, 0},
      {cap(100), kOblique, 0, kRound / 2, 0},
      {cap(100), kViews[4], 0, kRound, 0},
      {ductCollar(0), kDown, 0, kRound, 0},
      {ductCollar(0, 0, GM_CC_COLLAR_BEHIND_MAIN), kAxisZ, 0, 0, 0},
      {ductCollar(0, 0, GM_CC_COLLAR_BEHIND_MAIN), kAxisZ, kWithHidden, 0, kRound},
      {ductCollar(0), kAxisX, kWithHidden, 2 * (450 - std::sqrt(12500)) + kRound / 2, 0},
      {ductCollar(0, 40, GM_CC_COLLAR_JUNCTION_UNDRAWN), kAxisY, 0, 2 * 260 + kRound / 2, 0},
      {planeCollar(0), kAxisY, 0, 600 + kRound, 0},
      {planeCollar(0, 40), kAxisY, 0, 2 * (260 + kFillet) + 280 + kRound / 2, 0},
      {planeCollar(0, 40, GM_CP_COLLAR_JUNCTION_UNDRAWN), kAxisY, 0, 2 * (260 + kFillet) + kRound / 2, 0},
      {planeCollar(0, 500), kAxisY, 0, 300 * kPi + 800 + kRound / 2, 0},
      {planeCollar(0), kOblique, 0, 600 + 1.5 * kRound, 0},
      {planeCollar(0, 0, GM_CP_COLLAR_END_JOINED), kOblique, GM_SEGMENTS_24, 600 + kRound, kRound / 2},
      {planeCollar(0, 0, GM_CP_COLLAR_BEHIND_PLANE), kViews[4], 0, 600 + kRound / 2, kRound},
      {planeCollar(0, 0, GM_CP_COLLAR_JUNCTION_UNDRAWN), kAxisZ, 0, 0, 0},
  };
  for (const auto& entry : cases) {
    const OwnedModel edges = edgesOf(entry.solid, entry.view, entry.options);
    // The message names the row of the table by its index.
    EXPECT_NEAR(lengthOf(edges, kPen), entry.visible, 0.1) << &entry - cases;
    EXPECT_NEAR(lengthOf(edges, kHidden), entry.hidden, 0.1) << &entry - cases;
  }
}

TEST(ArcFace, DrawsExactlyWhatRayCastingSees) {
  Random random;
  for (int round = 0; round < 300; ++round) {
    // Every third band starts on the outline.
    const bool isSquare = round % 3 == 0;
    const double from = isSquare ? 180 * random.below(2) : random.between(0, 360);
    const double sweep = isSquare ? 90 + 90 * random.below(3) : random.between(10, 355);
    const double width = random.between(-300, 300);
    // Without an x component, the ray through a point of the circle meets it again at the same x
    // and the opposite y. The ray casting below depends on this.
    const Vec3 view = unit({0, 1, random.between(-2, 2)});
    const Linetype outline = round % 2 == 0 ? kNone : 5;
    const auto isCovered = [&](Vec3 p) {
      // Steps back along the view until y has changed its sign, which is the only other place
      // where the ray can meet the cylinder.
      const Vec3 front = p - view * (2 * p.y / view.y);
      // Adding 720 keeps the argument positive, as fmod keeps the sign of its first argument:
      // atan2 gives at least -180 degrees and the start is at most 360, so the sum is at least
      // 180.
      const double turn = std::fmod(std::atan2(front.y, front.x) / kDegree - from + 720, 360);
      // Only points on the far half can be covered, and only where the band exists in front of
      // them, in sweep and in height.
      return p.y > 1e-6 && turn <= sweep + 1e-6 && std::abs(front.z) < std::abs(width) / 2;
    };
    const auto seenLength = [&](double whole, auto pointAt) {
      int seen = 0;
      // Samples sit in the middle of their intervals, so the ends are not tested. The longest rim
      // is about 620, so one sample stands for at most about 1.6, which the tolerance of 4 allows
      // for.
      for (int i = 0; i < 400; ++i) seen += !isCovered(pointAt((i + 0.5) / 400));
      return whole * seen / 400;
    };
    const auto rim = [&](double z) {
      return seenLength(100 * sweep * kDegree,
                        [&](double t) { return onRim(from + t * sweep) + z * kAxisZ; });
    };
    const auto edge = [&](double at) {
      return seenLength(std::abs(width), [&](double t) { return onRim(at) + (t - 0.5) * width * kAxisZ; });
    };

    SCOPED_TRACE(testing::Message() << from << ' ' << sweep << ' ' << width << view);
    const OwnedModel edges = edgesOf(band(from, sweep, width, outline), view, kWithHidden);
    // Ordered by linetype from 1 to 4: the two rims, then the edge at the end, then the edge at
    // the start. A negative width swaps the rims.
    const double expected[] = {rim(width / 2), rim(-width / 2), edge(from + sweep), edge(from)};
    double drawn = lengthOf(edges, kHidden);
    for (const Linetype linetype : {1, 2, 3, 4}) {
      EXPECT_NEAR(lengthOf(edges, linetype), expected[linetype - 1], 4) << linetype;
      drawn += lengthOf(edges, linetype);
    }
    // Visible and hidden parts must add up to both rims and both edges in full. The outlines have
    // linetype 5 and are not counted.
    if (outline != kNone) {
      EXPECT_NEAR(drawn, 200 * sweep * kDegree + 2 * std::abs(width), 1);
    }
  }
}

TEST(DuctCollar, ItsJunctionIsSplitWhereItPassesBehindTheMainDuct) {
  const OwnedModel collar = ductCollar(20, 0, GM_CC_COLLAR_END_UNDRAWN);
  for (const Vec3 view : {Vec3{0.3, 1, 0.3}, {1, 0.4, 0.2}, {-1, -0.2, 0.6}, {0.1, 0.3, 1}}) {
    double round = 0;
    for (const Segment& s : segmentsOf(edgesOf(collar, view, kWithHidden))) {
      // The junction lies on the main duct at 150 from its axis, and chords run slightly inside
      // that. Whatever ends beyond 151 is a flank. The end circle is not drawn at all.
      if (std::hypot(s.to.y, s.to.z) > 151) continue;
      round += length(s.to - s.from);
      const Vec3 middle = midpoint(s.from, s.to);
      // The junction is seen where both surfaces face the eye: the main duct, whose normal has no
      // x, and the collar, whose normal is the part of the point across its leaning axis.
      const bool isSeen = dot({0, middle.y, middle.z}, view) < 0 &&
                          dot(middle - dot(middle, leaning(20)) * leaning(20), view) < 0;
      EXPECT_EQ(s.linetype, isSeen ? kPen : kHidden) << view << middle;
    }
    // The faces start with the edge on the junction, so these edges add up to its whole length. A
    // piece drawn twice or left out would show.
    double expected = 0;
    for (const Face& face : facesOf(faceModelOf(collar, GM_SEGMENTS_64)))
      expected += length(face[1] - face[0]);
    EXPECT_NEAR(round, expected, 1) << view;
  }
}

TEST(PlaneCollar, ItsJunctionArcsEndOnTheFlanksAndItsShadowIsItsOutline) {
  for (const Vec3 view : {kOblique, Vec3{-1, 0.4, -0.2}, {0.2, -1, -0.3}}) {
    const OwnedModel edges = edgesOf(planeCollar(55, 0, GM_CP_COLLAR_END_UNDRAWN), view, 0);
    const std::vector<Segment> s = segmentsOf(edges);
    // Relies on the order of output: the two flanks come first, then the arcs of the junction,
    // which begin at the end of the second flank and finish at the end of the first.
    EXPECT_TRUE(isNear(s[2].from, s[1].to, 1e-6));
    EXPECT_TRUE(isNear(s.back().to, s[0].to, 1e-6));
    for (const double lean : {0, 40}) {
      for (const uint16_t flags : {0, int{GM_CP_COLLAR_HOLLOW}}) {
        EXPECT_LT(shadowMismatch(planeCollar(lean, 0, flags), view), 0.03) << view << lean;
        // Looking from the other side shows the opposite end of the collar, with the same outline.
        EXPECT_LT(shadowMismatch(planeCollar(lean, 0, flags), -view), 0.03) << view << lean;
      }
    }
  }
}

TEST(Collars, RoundedProfilesHideWhatIsBehindThem) {
  const gm_eyeinfo eye = eyeLooking(kAxisY);
  // The corner radii are none, a usual one and one far longer than the collar itself.
  for (const double corner : {0, 40, 900}) {
    for (const double height : {170, 280}) {
      OwnedModel collars[] = {ductCollar(0, corner), planeCollar(0, corner), planeCollar(3, corner)};
      for (OwnedModel& model : collars) {
        // The line runs behind the collar, and its 100 units lie within the collar's width of 200.
        // It therefore has to be hidden in full, both near the foot at 170 and higher up at 280.
        gm_line(&model, 7, Vec3{-50, 200, height}.data(), Vec3{50, 200, height}.data());
        OwnedModel edges;
        EXPECT_EQ(gm_model_create_selfhided_edgepic(&model, &eye, &edges, 0, kHidden), 0);
        EXPECT_NEAR(lengthOf(edges, kHidden), 100, 1e-6)
            << corner << ' ' << height << ' ' << &model - collars;
      }
    }
  }
}

TEST(PlaneCollar, IsDrawnUpToEightyDegrees) {
  const gm_eyeinfo eye = eyeLooking(kOblique);
  // The limit itself is still drawn, and a hundredth of a degree more is refused.
  for (const auto& [lean, result] : {std::pair{80.0, 0}, {80.01, -1}}) {
    const OwnedModel collar = planeCollar(lean, 0, GM_CP_COLLAR_CENTER_LINE);
    OwnedModel edges;
    int index = 0;
    EXPECT_EQ(gm_cp_collar_edgepic(&collar, &index, &eye, &edges, nullptr, 16, kTwoPi / 16, 0), result);
    // The index moves past the collar's four nodes even after a refusal, so a loop over the model
    // goes on with the next solid.
    EXPECT_EQ(index, 4);
    EXPECT_EQ(edges.count == 2, result != 0);
  }
}

TEST(BallSegment, ACutCapHidesWhatItsFacesCover) {
  // The sample test leaves out the shadows of cut caps, so these three views check them here.
  for (const Vec3 view : {kAxisY, kOblique, kViews[4]})
    EXPECT_LT(shadowMismatch(cap(90, 60), view), 0.03) << view;
}

TEST(BallSegment, FineRingsDoubleTheRingsButNotTheFacetedShadow) {
  const gm_eyeinfo eye = eyeLooking(kOblique);
  // With 16 segments the fine rings go from 5 to 9: the ends stay, and one ring is added in each
  // of the four gaps.
  for (const auto& [flags, count] : {std::pair<uint16_t, int>{0, 5}, {GM_BALLSEGMENT_FINE_RINGS, 9}}) {
    const OwnedModel hemisphere = cap(100, 0, flags);
    gm_point centers[5];
    double radii[5];
    // Two separate indices, because the calls advance them and both have to start at the first
    // node.
    int at[2] = {};
    // The arrays hold five rings, yet the returned count can be 9: it tells how many rings there
    // are, not how many were written.
    EXPECT_EQ(gm_ballsegment_rings(&hemisphere, &at[0], 16, centers, radii, 5), count);
    EXPECT_NEAR(std::hypot(centers[4][2], radii[4]), 100, 1e-9);
    OwnedModel shadow;
    EXPECT_EQ(gm_ballsegment_faceted_shadow(&hemisphere, &at[1], &eye, &shadow, 16), 0);
    // Both variants give four bands of 16 shadows, so the finer rings do not add any.
    EXPECT_EQ(countOf(shadow, GMNODE_SHADOW_HEADER), 4 * 16);
  }
}

// However flat a dished cap, every representation stays within it: its meridian must not become the rest of
// its huge sphere.
TEST(BallSegment, AShallowDishStaysWithinItsCap) {
  const auto dxfModelOf = [](const gm_model& solids) {
    OwnedModel out;
    EXPECT_EQ(gm_model_create_dxfmodel(&solids, &out, GM_SEGMENTS_32), 0);
    return out;
  };
  // A radius of 1000 and a height of 0.4 mean a sphere of radius 1.25 million, on which the
  // meridian spans only 0.0008 radians. That is less than the default angle tolerance, so an arc
  // this short could be taken for none or for a full turn.
  for (const auto& size : {std::pair{1000.0, 0.4}, {500.0, 0.2}, {1000.0, 0.5}, {100.0, 1e-4}}) {
    const double radius = size.first, height = size.second;
    const OwnedModel dish = made(gm_ballsegment, kO, kZ, nullptr, radius, height, kPen, 2, 0);
    const auto isWithin = [&](Vec3 p) {
      return std::hypot(p.x, p.y) <= radius + 1e-6 && p.z >= -1e-6 && p.z <= height + 1e-6;
    };
    std::vector<std::pair<std::string, std::vector<Vec3>>> outputs = {
        {"faces", cornersOf(faceModelOf(dish))},
        {"mesh", cornersOf(meshModelOf(dish))},
        {"surface", cornersOf(surfaceModelOf(dish))},
        {"dxf", cornersOf(dxfModelOf(dish))}};
    for (const Vec3 view : kViews) {
      outputs.push_back({testing::PrintToString(view) + " edges", pointsOf(edgesOf(dish, view))});
      outputs.push_back({testing::PrintToString(view) + " shadow", cornersOf(shadowOf(dish, view))});
    }
    for (const auto& [name, points] : outputs) {
      // An empty output has no point outside and would pass the search below.
      EXPECT_FALSE(points.empty()) << radius << ' ' << height << ' ' << name;
      const auto outside = std::ranges::find_if_not(points, isWithin);
      if (outside != points.end()) ADD_FAILURE() << radius << ' ' << height << ' ' << name << *outside;
    }
  }
}

// A closed body, and a test whether a point lies deep within it.
struct Body {
  const char* name;
  OwnedModel model;
  std::function<bool(Vec3)> isDeepInside;
  double reach;  ///< of a sphere about the origin that holds the body
};

std::vector<Body> closedBodies() {
  // A margin between the tested lines and the true surface. The flat faces cut a little inside the
  // curve, and a line between the two could rightly be seen.
  constexpr double kDepth = 8;
  const auto inCap = [](Vec3 sphereCenter, double sphereRadius) {
    // Inside means above the base and within the sphere, both reduced by the margin.
    return [=](Vec3 p) { return p.z > kDepth && length(p - sphereCenter) < sphereRadius - kDepth; };
  };
  std::vector<Body> all;
  all.push_back({"ball", ball(), [](Vec3 p) { return length(p) < 100 - kDepth; }, 100});
  all.push_back({"hemisphere", cap(100), inCap(kOrigin, 100), 100});
  all.push_back({"cap", cap(50), inCap({0, 0, -75}, 125), 100});
  // The height of 30 gives the sphere radius (100 * 100 + 30 * 30) / 60, about 181.7.
  all.push_back({"cap of fine rings", cap(30, 0, GM_BALLSEGMENT_FINE_RINGS),
                 inCap({0, 0, 30 - 10900.0 / 60}, 10900.0 / 60), 100});
  // Doubling the height to 200 gives the sphere radius (10000 + 40000) / 400 = 125 about z = 75.
  all.push_back({"bulging cap", scaled(cap(100), {1, 1, 2}), inCap({0, 0, 75}, 125), 200});
  // The sides of the heptagon come as near as 100 * cos(pi / 7), about 90.1, to the axis, so 90 is
  // used instead of the corner radius.
  all.push_back({"nut", nut(7, 80),
                 [](Vec3 p) { return std::abs(p.z) < 40 - kDepth && std::hypot(p.x, p.y) < 90 - kDepth; },
                 110});
  all.push_back({"box", box(),
                 [](Vec3 p) {
                   return std::abs(p.x) < 200 - kDepth && std::abs(p.y) < 100 - kDepth &&
                          std::abs(p.z) < 50 - kDepth;
                 },
                 230});
  OwnedModel ring;
  EXPECT_EQ(gm_torus(&ring, kO, kZ, 200, 40, kPen, 0), 0);
  all.push_back({"torus", std::move(ring),
                 [](Vec3 p) { return std::hypot(std::hypot(p.x, p.y) - 200, p.z) < 40 - kDepth; }, 240});
  return all;
}

// Lines deep within a closed body are never drawn, whatever the view; lines in front of it, or beside and
// behind it, always are.
TEST(SmallSolids, NothingWithinAClosedBodyIsDrawn) {
  constexpr Linetype kWithin = 7, kElsewhere = 8;
  Random random;
  // The bound name reach hides the function of that name within this loop.
  for (auto& [name, solid, isDeepInside, reach] : closedBodies()) {
    std::vector<std::pair<Vec3, Vec3>> within;
    // Short pieces, so that they stay within the bent tube of the torus too.
    while (within.size() < 24) {
      const Vec3 from = random.point(reach), to = from + random.direction() * random.between(5, 60);
      // The middle is tested too, since in the torus both ends can lie in the tube while the piece
      // between them leaves it.
      if (isDeepInside(from) && isDeepInside(to) && isDeepInside(midpoint(from, to)))
        within.push_back({from, to});
    }
    for (const Vec3 view : manyViews()) {
      OwnedModel model;
      gm_model_append_model(&model, &solid);
      // A direction across the view. Near the vertical X replaces Z, because the product with Z
      // would become too short to normalize well.
      const Vec3 aside = 3 * reach * unit(cross(view, std::abs(view.z) < 0.9 ? kAxisZ : kAxisX));
      double elsewhere = 0;
      for (const auto& [from, to] : within) {
        gm_line(&model, kWithin, from.data(), to.data());
        // Body and line both stay within reach of the origin, so moving the line by three times
        // that towards the eye keeps it in front, and moving it as far aside keeps it clear of the
        // outline.
        gm_line(&model, kElsewhere, (from - 3 * reach * view).data(), (to - 3 * reach * view).data());
        gm_line(&model, kElsewhere, (from + aside + reach * view).data(), (to + aside + reach * view).data());
        elsewhere += 2 * length(to - from);
      }
      const gm_eyeinfo eye = eyeLooking(view);
      OwnedModel edges;
      ASSERT_EQ(gm_model_create_selfhided_edgepic(&model, &eye, &edges, GM_SEGMENTS_32, kHidden), 0);
      EXPECT_LT(lengthOf(edges, kWithin), 1e-6) << name << view;
      // Both copies must survive in full, so hiding too much fails as surely as hiding too little.
      EXPECT_NEAR(lengthOf(edges, kElsewhere), elsewhere, 1e-6) << name << view;
    }
  }
}

TEST(Ball, ShowsADuctThatStartsAtItsCentreOnlyOutsideIt) {
  constexpr Linetype kDuct = 2;
  OwnedModel model = ball();
  // The duct is centred at x = 150 and 300 long, so it runs from the ball's centre to x = 300. The
  // view has a positive x, so it leads away from the eye.
  ASSERT_EQ(gm_cduct(&model, Vec3{150, 0, 0}.data(), kX, 60, 300, kDuct, 0), 0);
  const Vec3 view = unit({0.5, 0.5, -0.7071});
  const gm_eyeinfo eye = eyeLooking(view);
  OwnedModel edges;
  ASSERT_EQ(gm_model_create_selfhided_edgepic(&model, &eye, &edges, GM_SEGMENTS_32, kHidden), 0);
  double within = 0, outside = 0;
  for (const auto& [from, to, linetype] : segmentsOf(edges)) {
    // Pieces are sorted by the distance of their middle from the ball's centre.
    if (linetype == kDuct) (length(midpoint(from, to)) < 100 ? within : outside) += length(to - from);
  }
  EXPECT_EQ(within, 0);
  // Both outlines from where they leave the ball's outline, which foreshortens the axis by sqrt(3) / 2,
  // and the front half of the far end circle.
  EXPECT_NEAR(outside, 2 * (300 - std::sqrt(100 * 100 - 30 * 30) / std::sqrt(0.75)) + 30 * kPi, 5);
  // The duct leaves on the far side, so it covers nothing of the ball's outline, a full circle of
  // radius 100.
  EXPECT_NEAR(lengthOf(edges, kPen), 200 * kPi, 0.1);

  Sheet sheet(std::size(kViews), 1);
  sheet.drawViews(model, kHidden, GM_SEGMENTS_32);
  sheet.picture().show("duct_in_ball");
}

TEST(SmallSolids, SheetsForLookingAt) {
  std::vector<Sample> all = samples();
  all.push_back({"rounded duct collar", ductCollar(25, 40)});
  all.push_back({"flared plane collar", planeCollar(25, 60)});
  for (auto& [name, model] : all) {
    // Adds the main duct on which these collars sit, so that the sheet shows the junction in
    // place. The names decide here again, the rounded collar included.
    if (std::string_view(name).ends_with("duct collar")) gm_cduct(&model, kO, kX, 300, 800, kPen, 0);
  }
  constexpr int kRows = 6;
  for (size_t first = 0; first < all.size(); first += kRows) {
    Sheet sheet(std::size(kViews), kRows);
    // The loop has no check against the end of the list. It relies on 16 samples and the two added
    // above making 18, a multiple of the six rows.
    for (size_t i = first; i < first + kRows; ++i) sheet.drawViews(all[i].model, kHidden, kWithHidden);
    EXPECT_GT(sheet.picture().count(kBlack), 0);
    sheet.picture().show("small_solids_" + std::to_string(first / kRows));
  }
}

}  // namespace
}  // namespace tervane::test
