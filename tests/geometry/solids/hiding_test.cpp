/*
 * Checks hidden-line removal in three ways: against an independent ray test, against spans worked
 * out by hand, and against the same input run another way. Most tests fill one model with edges
 * and another with shadow faces and pass both to hide(), which starts a run, hands it the faces
 * and takes the picture back. The helpers then turn that picture into text, lengths or cover
 * margins that can be compared. The self-hiding tests leave the run to the library, and the last
 * two drive the C++ classes. A run rewrites its picture, so whatever a test needs of the original
 * is measured or copied first.
 */
#include "tests/support/hiding.h"

#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

#include "tervane/geometry.h"
#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

constexpr uint16_t kHidden = GM_LINETYPE_HIDDEN, kRemoved = GM_LINETYPE_UNDRAWN;
// The fields are the hidden linetype, the chords of a circle, the gap and the shortest visible
// piece. With a gap of 0 no length is lost at a cut, so visible and hidden lengths must still add
// up to the whole.
constexpr gm_edgepic_hide_options kExact{kHidden, 64, 0, 1e-4};
// A visible piece gives up 1 wherever it meets a hidden one, and it needs a length of at least 2,
// gap and shortest piece together, to stay in the picture.
constexpr gm_edgepic_hide_options kWithGaps{kHidden, 16, 1, 1};
constexpr Vec3 kDown{0, 0, -1};

/// As "linetype:fromX..toX" for each segment.
std::string spansAlongX(const gm_model& picture) {
  // The stream keeps its default of six significant digits, so 10.00001 is written as 10 while
  // -0.00001 is written as -1e-05. The expected spans below rely on this.
  std::ostringstream text;
  for (const Segment& s : segmentsOf(picture)) {
    text << (text.tellp() > 0 ? " " : "") << s.linetype << ':' << s.from.x << ".." << s.to.x;
  }
  return text.str();
}

// Only the first three corners count, so they must not lie on one line. The normal points to the
// side from which the corners run counterclockwise.
Vec3 normalOf(const Face& face) { return unit(cross(face[1] - face[0], face[2] - face[1])); }

// With left below right the corners run counterclockwise seen from +z. With right below left the
// same code gives the mirrored square, wound the other way.
Face square(double left, double right, double z = 0) {
  return {{left, -10, z}, {right, -10, z}, {right, 10, z}, {left, 10, z}};
}

// The shadow must be prepared for the same eye before the run compares with it, and taking the
// result ends the run. Both models are changed: the shadow is prepared in place and the picture is
// replaced by its cut pieces. Returns 0 when nothing is hidden, 1 when a part is and 2 when all of
// it is.
int hide(gm_model& picture, gm_model& shadow, Vec3 view, const gm_edgepic_hide_options& options) {
  const CGmEye eye = eyeAlong(view);
  gm_edgepic_hide_init_shadow(&shadow, eye);
  gm_edgepic_hide_state* run = gm_edgepic_hide_init(&picture, eye, &options);
  gm_edgepic_hide_cmp(run, &shadow);
  return gm_edgepic_hide_get_result(run, &picture);
}

/// By a ray from `point` to the viewer: positive if a face is in the way, and by how safe a margin.
double coverOf(Vec3 point, const std::vector<Face>& faces, Vec3 view) {
  // With no faces, or only faces seen edge-on, this stays and reads as far from any cover.
  double best = -1e9;
  for (const Face& face : faces) {
    const Vec3 normal = normalOf(face);
    // A face seen edge-on hides nothing, and the division below would blow up on it.
    if (std::abs(dot(view, normal)) < 1e-9) continue;
    // The distance back along the ray to the face's plane, for a view of unit length. With the
    // view down, a point at z -1 and a face at z 0 give -1 / -1 = 1, so a positive value means
    // that the plane lies between the point and the viewer.
    double margin = dot(point - face[0], normal) / dot(view, normal);
    const Vec3 hit = point - view * margin;
    // Lowers the margin to the distance of the hit from each edge line, counted positive inwards.
    // This holds for convex faces only, of either winding, since the normal comes from the same
    // corner order. A point at (3, 0, -1) behind square(0, 10) has depth 1 and edge distances 3,
    // 7, 10 and 10, so its margin is 1.
    for (size_t i = 0; i < face.size(); ++i) {
      margin =
          std::min(margin, dot(cross(unit(face[(i + 1) % face.size()] - face[i]), hit - face[i]), normal));
    }
    // One covering face is enough, so the best margin over the faces decides.
    best = std::max(best, margin);
  }
  return best;
}

// The edges must have been drawn with linetype 1, since any other linetype counts as covered here.
// A failed assertion leaves this helper only, and the calling test goes on.
void expectAgreesWithRays(const gm_model& picture, const std::vector<Face>& faces, Vec3 view, double margin) {
  for (const Segment& s : segmentsOf(picture)) {
    // The first and last fractions lie close to the ends of a piece, where a cut set at the wrong
    // place shows first.
    for (const double part : {0.003, 0.13, 0.31, 0.52, 0.71, 0.87, 0.997}) {
      const Vec3 point = s.from + (s.to - s.from) * part;
      const double cover = coverOf(point, faces, view);
      // So near a border or a face's plane the run's tolerances decide, and the ray has no better
      // answer.
      if (std::abs(cover) < margin) continue;
      ASSERT_EQ(s.linetype != 1, cover > 0) << point << " seen along " << view;
    }
  }
}

Face randomFace(Random& random) {
  const Frame frame = random.frame();
  const int corners = 3 + random.below(5);
  Face face;
  for (int i = 0; i < corners; ++i) {
    // Each corner keeps to the first 0.8 of its own sector, so the angles rise and no two corners
    // meet. Of four corners, the second lies between 90 and 162 degrees. Points taken in order
    // round an ellipse make a convex face, which coverOf needs.
    const double angle = (i + random.between(0, 0.8)) * kTwoPi / corners;
    face.push_back(frame.toWorld({700 * std::cos(angle), 400 * std::sin(angle), 0}));
  }
  return face;
}

TEST(Hiding, RandomPolylinesAgreeWithRayCasting) {
  Random random;
  for (int scene = 0; scene < 60; ++scene) {
    // The first scene looks straight down an axis, where components of the view are exactly 0; the
    // others look in random directions.
    const Vec3 view = scene == 0 ? kDown : random.direction();
    std::vector<Face> faces;
    OwnedModel picture, shadow;
    for (int i = 0; i < 10; ++i) {
      addFace(&shadow, faces.emplace_back(randomFace(random)), view);
      const Vec3 corners[] = {random.point(), random.point(), random.point(), random.point()};
      // The cast needs Vec3 to be laid out as gm_point is, so that the four corners can be read as
      // one array of points.
      gm_poly(&picture, 1, reinterpret_cast<const gm_point*>(corners), 4);
    }
    // Measured now, because the run replaces the picture.
    const double whole = lengthOf(picture, 1);
    ASSERT_EQ(hide(picture, shadow, view, kExact), GM_HIDE_PARTLY_HIDDEN);
    expectAgreesWithRays(picture, faces, view, 1e-3);
    // Undrawn pieces are in neither length, so a piece wrongly taken for one behind a border would
    // be missed from the sum.
    EXPECT_NEAR(lengthOf(picture, 1) + lengthOf(picture, kHidden), whole, 1e-3);
  }
}

// Ends on borders, lines along edges and through corners, where rounding would decide without tolerances.
TEST(Hiding, LinesOnTheGridOfATiledWallAgreeWithRayCasting) {
  Random random;
  for (int scene = 0; scene < 40; ++scene) {
    const TiledWall wall(random);
    OwnedModel picture, shadow;
    wall.addTiles(&shadow, [](int, int) { return uint16_t{0}; });
    const auto gridPoint = [&] {
      return wall.at(random.below(6), random.below(6), -50.0 * (1 + random.below(3)));
    };
    // The two ends are drawn from the generator in an order that the language leaves open, which
    // can only turn the line round. The temporaries live until the call returns, so their data may
    // be passed on.
    for (int i = 0; i < 50; ++i) gm_line(&picture, 1, gridPoint().data(), gridPoint().data());
    hide(picture, shadow, wall.view(), kExact);
    // The rays see the wall as one face instead of its tiles. Points behind a border between two
    // tiles then have a clear margin and are judged, where single tiles would give a margin near 0
    // and skip them.
    expectAgreesWithRays(picture, {{wall.at(1, 1, 0), wall.at(4, 1, 0), wall.at(4, 4, 0), wall.at(1, 4, 0)}},
                         wall.view(), 1e-3);
  }
}

TEST(Hiding, ArcsAgreeWithRayCastingAndKeepTheirSweep) {
  Random random;
  for (int scene = 0; scene < 60; ++scene) {
    const Vec3 view = random.direction();
    const Frame frame = random.frame();
    std::vector<Face> faces;
    OwnedModel picture, shadow;
    for (int i = 0; i < 8; ++i) addFace(&shadow, faces.emplace_back(randomFace(random)), view);
    // Every third scene takes a full circle, for which the start is not used.
    const double start = random.between(-3, 9), sweep = scene % 3 == 0 ? kTwoPi : random.between(1, 6);
    if (scene % 3 == 0) {
      gm_circle(&picture, 1, frame.origin.data(), frame.z.data(), 500);
    } else {
      gm_ellipse(&picture, 1, frame.origin.data(), frame.z.data(), (frame.x * 500).data(), start,
                 start + sweep, random.between(0.2, 2));
    }
    hide(picture, shadow, view, {kHidden, 720, 0, 1e-4});
    // Adds up the sweep of all pieces, whatever their linetype. An arc's parameter node holds its
    // start in x and its end in y, while a circle that was left whole has no such node and is
    // counted by its radius node.
    double sum = 0;
    for (const gm_node& node : nodesOf(picture)) {
      if (node.kind == GMNODE_ARC_PARAMS) sum += node.y - node.x;
      if (node.kind == GMNODE_CIRCLE_RADIUS) sum += kTwoPi;
    }
    EXPECT_NEAR(sum, sweep, 0.004);
    // The points checked lie on straight segments that stand for the curve and leave it a little,
    // hence a margin of 3 instead of 1e-3.
    expectAgreesWithRays(picture, faces, view, 3);
  }
}

TEST(Hiding, SegmentsAgainstASquare) {
  // The face's box reaches the view plane's default tolerance beyond its outline; a piece that lies on any
  // side of the box is still judged.
  constexpr double kBoxMargin = 1e-5;
  // The square covers x from 0 to 10 at z 0, and the view is down. "passing behind" is cut at 0
  // and 10, and the gap of 1 shortens its visible ends to -3..-1 and 11..13. "with short ends" has
  // 1.5 left on either side, less than 2, so both ends go. "piercing" meets the plane at x 5; the
  // line is 10 long for 8 in x, so its gap takes 0.8 of x and the visible part starts at 5.8.
  const struct {
    const char* name;
    Vec3 from, to;
    // The linetype decides what a hidden piece turns into: 1 becomes 98, 97 becomes 99, and 95
    // keeps its own although the status reports it as hidden.
    uint16_t linetype, faceFlags;
    // The status tells what was covered, not what is left: "with short ends" is partly hidden
    // although only its hidden piece remains.
    int status;
    const char* spans;
  } cases[] = {
      {"in front", {-5, 0, 1}, {15, 0, 1}, 1, 0, 0, "1:-5..15"},
      {"passing behind", {-3, 0, -1}, {13, 0, -1}, 1, 0, 1, "1:-3..-1 98:0..10 1:11..13"},
      {"with short ends", {-1.5, 0, -1}, {11.5, 0, -1}, 1, 0, 1, "98:0..10"},
      {"wholly behind", {1, 0, -1}, {9, 0, -1}, 1, 0, 2, "98:1..9"},
      {"piercing", {1, 0, -3}, {9, 0, 3}, 1, 0, 1, "98:1..5 1:5.8..9"},
      {"centre line", {-3, 0, -1}, {5, 0, -1}, 97, 0, 1, "97:-3..-1 99:0..5"},
      {"dimension", {1, 0, -1}, {9, 0, -1}, 95, 0, 2, "95:1..9"},
      {"in an open face", {1, 0, 0}, {9, 0, 0}, 1, 0, 0, "1:1..9"},
      {"in a closed face", {1, 0, 0}, {9, 0, 0}, 1, GM_SHADOW_CLOSED, 2, "98:1..9"},
      {"across a closed face", {0, 0, 0}, {10, 0, 0}, 1, GM_SHADOW_CLOSED, 2, "98:0..10"},
      {"the edge of a closed face", {0, 10, 0}, {10, 10, 0}, 1, GM_SHADOW_CLOSED, 0, "1:0..10"},
      {"behind the border", {0, 10, -1}, {10, 10, -1}, 1, 0, 2, "99:0..10"},
      {"along the border", {-3, 10, -1}, {13, 10, -1}, 1, 0, 1, "1:-3..-1 99:0..10 1:11..13"},
      {"at the box on the left", {-kBoxMargin, -5, -1}, {-kBoxMargin, 5, -1}, 1, 0, 2, "99:-1e-05..-1e-05"},
      {"at the box on the right", {10 + kBoxMargin, 5, -1}, {10 + kBoxMargin, -5, -1}, 1, 0, 2, "99:10..10"},
      {"at the box below", {10, -10 - kBoxMargin, -1}, {0, -10 - kBoxMargin, -1}, 1, 0, 2, "99:10..0"},
      {"at the box above", {10, 10 + kBoxMargin, -1}, {0, 10 + kBoxMargin, -1}, 1, 0, 2, "99:10..0"},
      {"from a corner to a far edge", {10, -10, -1}, {0, 0, -1}, 1, 0, 2, "98:10..0"},
      {"too short to cut", {-0.3, 0, -1}, {0.3, 0, -1}, 1, 0, 2, "98:-0.3..0.3"},
  };
  for (const auto& c : cases) {
    OwnedModel picture, shadow;
    gm_line(&picture, c.linetype, c.from.data(), c.to.data());
    addFace(&shadow, square(0, 10), kDown, c.faceFlags);
    EXPECT_EQ(hide(picture, shadow, kDown, kWithGaps), c.status) << c.name;
    EXPECT_EQ(spansAlongX(picture), c.spans) << c.name;
  }
}

// A knot that is no number lies in the plane of every face, as the plane test finds it, so the box of the
// other knots cannot place its edge in front of a closed face: each of its pieces is judged as it comes. The
// face leans, so that the edge lies in front of it and yet not beyond its nearest depth.
TEST(Hiding, KnotsThatAreNoNumbersAreJudgedPieceByPiece) {
  const double nan = NAN;
  const struct {
    Vec3 from, to;
    uint16_t faceFlags;
    int status;
    // The part from -3 to 0 is missing beside a closed face. Its cut end has no depth that is a
    // number, hence no known length, and it cannot pass the test for the shortest piece.
    const char* spans;
  } cases[] = {
      {{-3, 0, 1}, {5, 0, nan}, 0, 0, "1:-3..5"},
      {{-3, 0, 1}, {5, 0, nan}, GM_SHADOW_CLOSED, 1, "98:0..5"},
      {{5, 0, nan}, {13, 0, 1}, GM_SHADOW_CLOSED, 1, "98:5..10"},
      {{-3, 0, 1}, {13, 0, nan}, GM_SHADOW_CLOSED, 1, "98:0..10"},
  };
  for (const auto& c : cases) {
    OwnedModel picture, shadow;
    gm_line(&picture, 1, c.from.data(), c.to.data());
    // At y 0, where the edge runs, this face has z 0, so the edge's good end at z 1 lies just in
    // front of it, while the face itself reaches up to z 10.
    addFace(&shadow, {{0, -10, -10}, {10, -10, -10}, {10, 10, 10}, {0, 10, 10}}, kDown, c.faceFlags);
    EXPECT_EQ(hide(picture, shadow, kDown, kWithGaps), c.status) << c.from << " " << c.to;
    EXPECT_EQ(spansAlongX(picture), c.spans) << c.from << " " << c.to;
  }
}

// A visible piece keeps its gap only when it is known to be at least as long as the gap and the shortest
// piece together; options that are no numbers never say so.
TEST(Hiding, GapsThatAreNoNumbersTakeTheVisiblePiecesAway) {
  const double nan = NAN, inf = INFINITY;
  // A shortest piece below 0 counts as 0, so that no gap is measured off beyond the piece that it shortens.
  const std::pair<double, double> gapsAndShortest[] = {{inf, nan}, {nan, 1}, {inf, 1}, {1, nan}, {5, -10}};
  // Either visible end is 3 long. With 5 and -10 the shortest piece counts as 0, and 3 is less
  // than 5, so the ends go. Taken as it stands, -10 would ask for a length of only -5, and a gap
  // of 5 would then be cut from a piece of 3.
  for (const auto& [gap, shortest] : gapsAndShortest) {
    OwnedModel picture, shadow;
    gm_line(&picture, 1, Vec3{-3, 0, -1}.data(), Vec3{13, 0, -1}.data());
    addFace(&shadow, square(0, 10), kDown);
    EXPECT_EQ(hide(picture, shadow, kDown, {kHidden, 16, gap, shortest}), 1) << gap << " " << shortest;
    EXPECT_EQ(spansAlongX(picture), "98:0..10") << gap << " " << shortest;
  }
  OwnedModel picture, shadow;
  gm_line(&picture, 1, Vec3{-3, 0, -1}.data(), Vec3{5, 0, -1}.data());
  addFace(&shadow, square(0, 10), kDown);
  hide(picture, shadow, kDown, {kHidden, 16, 0, -10});
  EXPECT_EQ(spansAlongX(picture), "1:-3..0 98:0..5") << "a shortest piece below 0 hides no piece whole";
}

// A border that two faces share from either side is no edge of either: what runs behind it is hidden, unless
// an edge is drawn over it.
TEST(Hiding, AnEdgeBehindTheBorderBetweenTwoFacesIsHidden) {
  // Both faces reach the line y 10, one from below and one from above, and the edge to be judged
  // runs behind that line.
  const Face below = square(0, 10), above = {{0, 10, 0}, {10, 10, 0}, {10, 30, 0}, {0, 30, 0}};
  // This one lies on the same side of y 10 as the face above, so together they leave the border
  // open on the other side and it remains an edge.
  const Face overlapping = {{0, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}};
  const struct {
    const char* name;
    std::vector<Face> faces;
    bool isDrawnOver;
    const char* spans;
  } cases[] = {
      {"one face", {below}, false, "99:0..10"},
      {"two faces", {below, above}, false, "98:0..10"},
      {"in the other order", {above, below}, false, "98:0..10"},
      {"both on one side", {above, overlapping}, false, "99:0..10"},
      {"with an edge over it", {below, above}, true, "1:0..10 99:0..10"},
  };
  for (const auto& c : cases) {
    OwnedModel picture, shadow;
    if (c.isDrawnOver) gm_line(&picture, 1, Vec3{0, 10, 0}.data(), Vec3{10, 10, 0}.data());
    gm_line(&picture, 1, Vec3{0, 10, -1}.data(), Vec3{10, 10, -1}.data());
    for (const Face& face : c.faces) addFace(&shadow, face, kDown);
    // The edge drawn over the border lies in the faces' plane and stays visible, so with it the
    // picture is only partly hidden.
    EXPECT_EQ(hide(picture, shadow, kDown, kWithGaps), c.isDrawnOver ? 1 : 2) << c.name;
    EXPECT_EQ(spansAlongX(picture), c.spans) << c.name;
  }
}

TEST(Hiding, CirclesAboutTheCentreOfADiscAreJudgedWhole) {
  // A positive depth lies behind the disc of radius 400. There a circle of 399 is hidden, one of
  // 401 is visible and one of 400 follows the border and is left undrawn. At depth 0 only a closed
  // disc hides a circle, and only one inside its border.
  const struct {
    double radius, depth;
    uint16_t flags, linetype;
  } cases[] = {{400, 0, 0, 1},
               {400, 0, GM_SHADOW_CLOSED, 1},
               {400, 5, 0, kRemoved},
               {399, 5, 0, kHidden},
               {399, 0, GM_SHADOW_CLOSED, kHidden},
               {399, 0, 0, 1},
               {401, 5, 0, 1},
               {399, -5, 0, 1}};
  Random random;
  for (const auto& c : cases) {
    const Vec3 view = random.direction(), center = random.point(1e5);
    OwnedModel picture, shadow;
    gm_circle(&picture, 1, (center + view * c.depth).data(), view.data(), c.radius);
    gm_shadow_circle_face(&shadow, center.data(), view.data(), 400, view.data(), 16, c.flags);
    hide(picture, shadow, view, kExact);
    // Three nodes are one circle, so it was not cut into arcs. The assertion also guards the read
    // of the first node.
    ASSERT_EQ(picture.count, 3);
    EXPECT_EQ(picture.nodes[0].parameter, c.linetype) << c.radius << " at " << c.depth;
  }
}

TEST(Hiding, APartlyHiddenCircleBecomesTwoArcsWithGaps) {
  // The square covers the half of the circle with positive x in the first round and the other half
  // in the second.
  for (const double side : {1, -1}) {
    OwnedModel picture, shadow;
    gm_circle(&picture, 0, Vec3{0, 0, -1}.data(), kAxisZ.data(), 5);
    addFace(&shadow, square(0, 10 * side), kDown);
    hide(picture, shadow, kDown, kWithGaps);
    ASSERT_EQ(picture.count, 8);
    // Half of a circle of radius 5 is 5 * pi long. The visible half loses a gap of 1 at both of
    // its ends, hence the 2 taken off below. The circle is added with linetype 0, and its visible
    // arc is found under 1.
    EXPECT_NEAR(lengthOf(picture, kHidden), 5 * kPi, 0.01);
    EXPECT_NEAR(lengthOf(picture, 1), 5 * kPi - 2, 0.01);
  }
}

TEST(Hiding, ArcsOfACircleStayNumbersWhateverTheGap) {
  for (const double gap : {-INFINITY, INFINITY, NAN}) {
    OwnedModel picture, shadow;
    gm_circle(&picture, 0, Vec3{0, 0, -1}.data(), kAxisZ.data(), 5);
    addFace(&shadow, square(0, 10), kDown);
    hide(picture, shadow, kDown, {kHidden, 16, gap, 1});
    // An infinite or undefined gap may take the visible arc away but must not reach the parameters
    // of an arc that stays.
    for (const gm_node& node : nodesOf(picture)) EXPECT_TRUE(isFinite(vectorOf(node))) << gap;
    EXPECT_NEAR(lengthOf(picture, kHidden), 5 * kPi, 0.01) << gap;
  }
}

// Capped ducts at random, with a few circles across them, hidden along a skew view with circles of
// `segments` chords.
OwnedModel hiddenDucts(uint32_t seed, int ducts, uint16_t segments) {
  Random random(seed);
  OwnedModel solids, picture, shadow;
  for (int i = 0; i < ducts; ++i) {
    // The space grows with the number of ducts, so a larger run is not merely a denser one.
    const Vec3 center = random.point(200.0 * ducts);
    gm_cduct(&solids, center.data(), (i % 2 == 0 ? kAxisX : random.direction()).data(),
             random.between(100, 300), random.between(300, 1500), 1,
             GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED);
  }
  constexpr Vec3 kView{0.5, 0.6, -0.45};
  const gm_eyeinfo eye = eyeLooking(kView);
  gm_model_create_edgepic_and_shadow(&solids, &eye, &picture, &shadow, GM_SEGMENTS_32);
  for (int i = 0; i < 3; ++i) {
    const Frame frame = random.frame();
    // Added after the picture is made, so these reach the run as whole circles and are cut with
    // `segments` chords, whereas the ducts were built with their own setting.
    gm_circle(&picture, 1, (frame.origin * (50.0 * ducts)).data(), frame.z.data(), random.between(300, 1200));
  }
  hide(picture, shadow, kView, {kHidden, segments, 1, 1});
  return picture;
}

// Stricter than comparing numbers: 0 and -0 differ, and equal bits match even where they are no
// number. The counts are compared first, so the memory comparison stays within both arrays.
bool areSameBits(const gm_model& a, const gm_model& b) {
  return a.count == b.count && std::memcmp(a.nodes, b.nodes, sizeof(gm_node) * size_t(a.count)) == 0;
}

// Faces that follow one another in a shadow share the edges that one walk of the run's box tree finds. Each
// face handed over in a shadow of its own, one call at a time, hides the picture just as the whole shadow
// does.
TEST(Hiding, AShadowHidesAsItsFacesOneByOne) {
  for (const uint32_t seed : {3u, 11u}) {
    Random random(seed);
    OwnedModel solids, together, shadow;
    for (int i = 0; i < 150; ++i) {
      const Vec3 center = random.point(3000);
      gm_cduct(&solids, center.data(), (i % 3 == 0 ? kAxisY : random.direction()).data(),
               random.between(100, 400), random.between(300, 2000), 1,
               GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED);
    }
    constexpr Vec3 kView{-0.3, 0.6, -0.7};
    const gm_eyeinfo eye = eyeLooking(kView);
    gm_model_create_edgepic_and_shadow(&solids, &eye, &together, &shadow, GM_SEGMENTS_32);
    const CGmEye view = eyeAlong(kView);
    // Prepared once and before it is taken apart, so the nodes copied into the single faces carry
    // the preparation with them.
    gm_edgepic_hide_init_shadow(&shadow, view);
    OwnedModel apart;
    // The copy is taken before the first run, which writes its result over `together`.
    gm_model_append_model(&apart, &together);

    gm_edgepic_hide_state* whole = gm_edgepic_hide_init(&together, view, &kWithGaps);
    gm_edgepic_hide_cmp(whole, &shadow);
    const int wholeStatus = gm_edgepic_hide_get_result(whole, &together);

    gm_edgepic_hide_state* oneByOne = gm_edgepic_hide_init(&apart, view, &kWithGaps);
    int faces = 0;
    for (int start = 0; start < shadow.count;) {
      // A face runs from its header up to the next one. Starting the search one node further on
      // skips the face's own header and makes sure that the loop moves on.
      int end = start + 1;
      while (end < shadow.count && shadow.nodes[end].kind != GMNODE_SHADOW_HEADER) ++end;
      OwnedModel face;
      for (int i = start; i < end; ++i) gm_model_append_node(&face, &shadow.nodes[i]);
      gm_edgepic_hide_cmp(oneByOne, &face);
      start = end, ++faces;
    }
    // Guards against a shadow with so few faces that the comparison would show little.
    EXPECT_GT(faces, 100) << seed;
    EXPECT_EQ(gm_edgepic_hide_get_result(oneByOne, &apart), wholeStatus) << seed;
    EXPECT_TRUE(areSameBits(apart, together)) << seed;
  }
}

// A thread keeps the memory of a run for its next one. Whatever ran on it before, larger or smaller, with
// circles finer than a block of knots holds or coarse ones, the next picture comes out as on a fresh thread.
TEST(Hiding, GivesThePictureOfAFreshThreadWhateverRanBefore) {
  struct Before {
    int ducts;
    uint16_t segments;
  };
  // The first entry runs nothing beforehand. The others go up and down in size and in fineness, so
  // kept memory is met both too small and larger than needed.
  constexpr Before kBefore[] = {{0, 32}, {120, 6000}, {5, 16}, {200, 48}, {40, 6000}};
  OwnedModel fresh;
  // A thread of its own has no memory kept from earlier tests.
  std::thread([&] { fresh = hiddenDucts(3, 60, 32); }).join();
  ASSERT_GT(fresh.count, 0);
  // One thread goes through all the rounds, so what a round leaves behind is still there in the
  // next.
  std::thread([&] {
    for (const Before& before : kBefore) {
      if (before.ducts > 0) hiddenDucts(5, before.ducts, before.segments);
      EXPECT_TRUE(areSameBits(hiddenDucts(3, 60, 32), fresh)) << before.ducts << " ducts before";
    }
  }).join();
}

// Faces that follow a face round the whole picture, such as a floor's, lie within its box but share no walk
// with it: were they to take its walk's edges, each of them would look at every edge, and the run took seven
// times as long as with that face last.
TEST(Hiding, AFaceRoundAllLeavesTheFacesAfterItTheirOwnWalks) {
  Random random(7);
  OwnedModel solids, picture, shadow;
  for (int i = 0; i < 3000; ++i) {
    const Vec3 center = random.point(60000);
    gm_cduct(&solids, center.data(), random.direction().data(), random.between(100, 300),
             random.between(300, 1500), 1, GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED);
  }
  const gm_eyeinfo eye = eyeLooking(kDown);
  gm_model_create_edgepic_and_shadow(&solids, &eye, &picture, &shadow, GM_SEGMENTS_32);
  constexpr double kReach = 1e6;
  const Face floor{{-kReach, -kReach, 0}, {kReach, -kReach, 0}, {kReach, kReach, 0}, {-kReach, kReach, 0}};
  // Every run gets its own copies, since hide() changes both models, and the copying stays outside
  // the measured time.
  const auto timedRun = [&](bool isFloorFirst) {
    OwnedModel edges, faces;
    gm_model_append_model(&edges, &picture);
    if (isFloorFirst) addFace(&faces, floor, kDown);
    gm_model_append_model(&faces, &shadow);
    if (!isFloorFirst) addFace(&faces, floor, kDown);
    const auto start = std::chrono::steady_clock::now();
    hide(edges, faces, kDown, kWithGaps);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // Taken in turns, so that a machine that changes its speed meanwhile slows both alike.
  double floorFirst = std::numeric_limits<double>::infinity(), floorLast = floorFirst;
  // The shortest of three runs is the one least disturbed by other work on the machine.
  for (int round = 0; round < 3; ++round) {
    floorFirst = std::min(floorFirst, timedRun(true));
    floorLast = std::min(floorLast, timedRun(false));
  }
  // The limit lies well above the equal times expected and well below the sevenfold time of shared
  // walks, which leaves room for noise.
  EXPECT_LT(floorFirst, 3 * floorLast);
}

TEST(SelfHiding, GroupsHideEachOtherButNotThemselves) {
  // Three groups have the same line from x -5 to 5 at z -1, told apart by linetype, and only group
  // 3 has a face, over x 0 to 10. The lines of groups 1 and 2 are therefore covered from 0 to 5,
  // while that of group 3 lies behind its own face and stays whole.
  const auto picture = [](int16_t keptCount, uint16_t hidden, uint16_t neighbourOfFirst = 0) {
    OwnedModel edges, shadow, out;
    for (const uint16_t group : {1, 2, 3}) {
      gm_node marker = makeNode(GMNODE_EDGE_GROUP, group);
      gm_model_append_node(&shadow, &marker);
      if (group == 3) addFace(&shadow, square(0, 10), kDown);
      // Changed after the marker went into the shadow, so only the edges name the neighbour. The
      // last expectation below shows its effect: group 1 with neighbour 3 is not hidden by group
      // 3's face.
      if (group == 1) bytesOf(marker)[0] = static_cast<uint8_t>(neighbourOfFirst);
      gm_model_append_node(&edges, &marker);
      gm_line(&edges, group, Vec3{-5, 0, -1}.data(), Vec3{5, 0, -1}.data());
    }
    EXPECT_EQ(gm_edgepic_selfhide_groups(&edges, &shadow, CGmEye(), &out, keptCount, hidden, 16), 0);
    return spansAlongX(out);
  };
  EXPECT_EQ(picture(0, kHidden), "98:0..5 98:0..5 1:-5..0 2:-5..0 3:-5..5");
  EXPECT_EQ(picture(0, kRemoved), "1:-5..0 2:-5..0 3:-5..5");
  // With a kept count of 1, one of the two hidden pieces stays in the picture although hidden
  // pieces are to be removed.
  EXPECT_EQ(picture(1, kRemoved), "98:0..5 1:-5..0 2:-5..0 3:-5..5");
  EXPECT_EQ(picture(0, kRemoved, 3), "1:-5..5 2:-5..0 3:-5..5");
}

// Whether a border between two faces is drawn is told by the edges of the group that the faces belong to.
TEST(SelfHiding, AnEdgeUnderTheBorderThatAnotherGroupDrawsIsLeftOut) {
  const Face below = square(0, 10), above = {{0, 10, 0}, {10, 10, 0}, {10, 30, 0}, {0, 30, 0}};
  for (const bool isDrawn : {false, true}) {
    OwnedModel edges, shadow, out;
    for (const uint16_t group : {1, 2}) {
      const gm_node marker = makeNode(GMNODE_EDGE_GROUP, group);
      gm_model_append_node(&shadow, &marker);
      gm_model_append_node(&edges, &marker);
      if (group == 1) gm_line(&edges, 1, Vec3{0, 10, -1}.data(), Vec3{10, 10, -1}.data());
      if (group == 2) {
        for (const Face& face : {below, above}) addFace(&shadow, face, kDown);
        // The border is drawn by the group that has the faces, and the line behind it then ends
        // undrawn instead of hidden.
        if (isDrawn) gm_line(&edges, 2, Vec3{0, 10, 0}.data(), Vec3{10, 10, 0}.data());
      }
    }
    EXPECT_EQ(gm_edgepic_selfhide_groups(&edges, &shadow, CGmEye(), &out, 0, kHidden, 16), 0);
    EXPECT_EQ(spansAlongX(out), isDrawn ? "99:0..10 2:0..10" : "98:0..10") << isDrawn;
  }
}

TEST(SelfHiding, DuctOutlinesAgreeWithRaysCastAtTheirFaces) {
  Random random;
  OwnedModel ducts;
  for (int i = 0; i < 6; ++i) {
    const Vec3 center{random.between(-200, 200), random.between(-200, 200), 300.0 * i};
    const Vec3 axis = i % 3 == 0 ? kAxisY : unit(flattened(random.direction()));
    gm_cduct(&ducts, center.data(), axis.data(), 200, 1500, 1, GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED);
  }
  // The rays meet the same flat facets as the picture is made from, because both use 64 segments.
  // Against true cylinders the outlines would be slightly off.
  const std::vector<Face> faces = facesOf(faceModelOf(ducts, GM_SEGMENTS_64));
  Sheet sheet(std::size(kViews), 1, 360);
  for (const Vec3 view : kViews) {
    OwnedModel picture;
    const gm_eyeinfo eye = eyeLooking(view);
    gm_model_create_selfhided_edgepic(&ducts, &eye, &picture, GM_SEGMENTS_64, kHidden);
    sheet.draw(picture, view);
    for (const Segment& s : segmentsOf(picture)) {
      if (s.linetype == kRemoved || length(s.to - s.from) < 20) continue;
      for (const double part : {0.1, 0.9}) {
        const double cover = coverOf(s.from + (s.to - s.from) * part, faces, unit(view));
        // An outline lies on faces of its own duct, where the cover is about 0, so either answer
        // is accepted within 1 of it. The view is made a unit vector because the margin is a
        // distance only then.
        EXPECT_TRUE(s.linetype == kHidden ? cover > -1 : cover < 1) << s.from << " along " << view;
      }
    }
  }
  sheet.picture().show("ducts_hiding_each_other");
}

// A line of length 1000 that passes behind a duct of diameter 200.
OwnedModel lineBehindDuct(const Frame& frame) {
  OwnedModel model;
  gm_line(&model, 2, frame.toWorld({-500, 0, -300}).data(), frame.toWorld({500, 0, -300}).data());
  gm_cduct(&model, frame.origin.data(), frame.y.data(), 200, 800, 1, 0);
  return model;
}

TEST(SelfHiding, TheLastModeNodeDecidesWhatBecomesOfHiddenEdges) {
  Random random;
  for (const Frame& frame : {Frame(), random.frame()}) {
    // The eye looks along -z of the frame. In these cases mode 7 leaves the choice to the linetype
    // passed in, 0 drops the hidden part, 1 keeps it even for -1, and 2 keeps it when the vector
    // points along the view and drops it when it points at the viewer.
    const struct {
      int16_t hidden, mode;
      Vec3 vector;
      double kept;
    } cases[] = {{98, 7, frame.x, 200}, {99, 7, frame.x, 0}, {-1, 7, frame.x, 0},   {98, 0, frame.x, 0},
                 {-1, 1, frame.x, 200}, {98, 2, frame.z, 0}, {99, 2, -frame.z, 200}};
    const CGmEye eye = eyeAlong(-frame.z);
    for (const auto& c : cases) {
      OwnedModel model = lineBehindDuct(frame), edges, shadow;
      gm_selfhide_mode(&model, c.mode, c.vector.data());
      gm_model_create_selfhided_edgepic_and_shadow(&model, eye, &edges, &shadow, GM_SEGMENTS_64, c.hidden);
      // The duct covers 200 of the 1000, its diameter, and the visible 800 must not depend on the
      // mode.
      EXPECT_NEAR(lengthOf(edges, 2), 800, 0.5);
      EXPECT_NEAR(lengthOf(edges, kHidden), c.kept, 0.5) << c.hidden << " in mode " << c.mode;
      ASSERT_GT(shadow.count, 0);
      for (const gm_node& node : nodesOf(shadow)) {
        // The duct is 800 long about the frame's origin, so in the frame's own coordinates its
        // shadow points may lie only at the two ends, at y 400 and -400.
        const Vec3 local = frame.toLocal(vectorOf(node));
        EXPECT_TRUE(node.kind != GMNODE_SHADOW_POINT || std::abs(std::abs(local.y) - 400) < 1e-6) << local;
      }
    }
  }
}

TEST(SelfHiding, ExhaustedMemoryLeavesNoPicture) {
  const GeometryWarnings warnings;
  const Frame frame = Random().frame();
  const OwnedModel model = lineBehindDuct(frame);
  const CGmEye eye = eyeAlong(-frame.z);
  OwnedModel edges;
  // The same picture is used for every attempt without being emptied, so a failed call has to
  // leave it empty by itself.
  failEachAllocation([&] { return gm_model_create_selfhided_edgepic(&model, eye, &edges, 0, kHidden); },
                     [&](int status, bool failed) {
                       EXPECT_EQ(status, failed ? -2 : 0);
                       EXPECT_EQ(edges.count == 0, failed);
                     });
}

TEST(HideClass, FollowsARunFromStartToResult) {
  const GeometryWarnings warnings;
  CGmModel edges, left, right, out;
  gm_line(edges, 1, Vec3{1, 0, -1}.data(), Vec3{19, 0, -1}.data());
  addFace(left, square(0, 10), kDown);
  addFace(right, square(10, 20), kDown);

  // Set before the hider is made, which takes them over. The 20 segments come back as 16 below, so
  // the count is adjusted to one that is supported.
  Gm::setDefaultHideOptions(7, 20, 2, 0.5);
  CGmHide hider;
  short linetype = 0, segments = 0;
  double gap = 0, shortest = 0;
  hider.getOptions(linetype, segments, gap, shortest);
  EXPECT_EQ(std::tuple(linetype, segments, gap, shortest), std::tuple(7, 16, 2, 0.5));
  hider.initShadow(left);
  hider.initShadow(right);
  // Without a picture there is no run to compare with, and an empty picture does not start one
  // either.
  EXPECT_EQ(hider.hideWith(left), CGmHide::hideFailed);
  EXPECT_FALSE(hider.setEdgepicToHide(CGmModel()));

  ASSERT_TRUE(hider.setEdgepicToHide(edges));
  // A copy does not share the run that is under way; the original goes on with it undisturbed.
  EXPECT_EQ(CGmHide(hider).status(), CGmHide::hideFailed);
  // The line runs from x 1 to 19. The left face covers it up to 10 and the right one the rest, so
  // the status grows with each shadow, and the two hidden pieces come out joined as one.
  EXPECT_EQ(hider.hideWith(left), CGmHide::partlyHidden);
  EXPECT_EQ(hider.hideWith(right), CGmHide::allHidden);
  EXPECT_EQ(hider.getResult(out), CGmHide::allHidden);
  EXPECT_EQ(spansAlongX(*static_cast<gm_model*>(out)), "7:1..19");

  hider.setOptions(7, 0, 2, 0.5);
  gm_circle(edges, 1, Vec3{50, 0, 0}.data(), kAxisZ.data(), 5);
  ASSERT_TRUE(hider.setEdgepicToHide(edges));
  // The linetype may still change after the run has begun, as the hidden piece comes out with 8
  // instead of 7. The gap of 2 lets the visible piece start at 12, and the circle at x 50 follows
  // it.
  hider.changeHiddenLinetype(8);
  hider.hideWith(left);
  hider.getResult(out);
  EXPECT_TRUE(spansAlongX(*static_cast<gm_model*>(out)).starts_with("8:1..10 1:12..19 1:"));

  // No shadow is compared in this run. The result is then an empty model, not a copy of the edges,
  // so a caller has to go on with its own.
  hider.setEdgepicToHide(edges);
  EXPECT_EQ(hider.getResult(out), CGmHide::nothingHidden);
  EXPECT_EQ(static_cast<gm_model*>(out)->count, 0);
}

TEST(EyeClass, KeepsAUnitDirectionAndAnUprightVector) {
  CGmEye eye;
  EXPECT_TRUE(isNear(Vec3::from(eye.normal()), kAxisY));
  EXPECT_TRUE(isNear(Vec3::from(eye.posInCs(CGmCoordSystem())), kAxisZ));
  // The upright vector is made square to the direction: (1, 1, 0) without its part along x leaves
  // the y axis. Without one given, as in the last case, looking along y yields the z axis.
  eye.set(CGmVector(5, 0, 0), CGmVector(1, 1, 0));
  EXPECT_TRUE(isNear(Vec3::from(eye.dir()), kAxisX));
  EXPECT_TRUE(isNear(Vec3::from(eye.normal()), kAxisY));
  eye.set(CGmVector(0, 3, 0));
  EXPECT_TRUE(isNear(Vec3::from(eye.normal()), kAxisZ));
}

}  // namespace
}  // namespace tervane::test
