// Profiles, skins, and the solids that are made from profiles.

#include <functional>
#include <numbers>

#include "examples/authoring/solids.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/product.h"

namespace tervane::test {
namespace {

using namespace authoring;
using std::numbers::pi;
using std::numbers::sqrt2;

using Author = std::function<void(ModelBuilder&)>;

// As the normal of a profile, these stand it upright: a circle along X lies in the YZ plane.
constexpr Xyz kAlongX = {1, 0, 0}, kAlongY = {0, 1, 0};

// Builds a fresh model for every call, so cases cannot affect one another. The model and its
// Product are gone on return, so the picture has to stand on its own.
OwnedModel pictureOf(const Author& author) {
  ModelBuilder model;
  author(model);
  return Product(model).picture();
}

// Keeps the order of the nodes in the picture, so the n-th parameter belongs to the n-th node of
// that kind.
std::vector<int> parametersOf(const gm_model& picture, uint16_t kind) {
  std::vector<int> parameters;
  for (const gm_node& node : nodesOf(picture)) {
    if (node.kind == kind) parameters.push_back(node.parameter);
  }
  return parameters;
}

// A corner that several faces share appears once for each of them. That suits extents and checks
// on every corner, but not counting.
std::vector<Vec3> faceCornersOf(const gm_model& picture) {
  std::vector<Vec3> corners;
  for (const Face& face : facesOf(faceModelOf(picture)))
    corners.insert(corners.end(), face.begin(), face.end());
  return corners;
}

// The corners run counterclockwise from the origin, all with the same radius. Tests that change
// single corners rely on this order: index 1 is (side, 0) and index 2 is (side, side).
std::vector<ProfilePoint> square(double side, double radius = 0) {
  return {{{0, 0, 0}, radius}, {{side, 0, 0}, radius}, {{side, side, 0}, radius}, {{0, side, 0}, radius}};
}

// Serves as the axis of the revolves. It is also used as a deliberately bad outline or path, since
// a single line encloses no area.
Record& zAxis(ModelBuilder& m) { return openProfile(m, {{{0, 0, 0}}, {{0, 0, 10}}}, kAlongY); }

// 200 along X, then 200 along Y.
Record& cornerPath(ModelBuilder& m, double radius) {
  // With radius 60 the corner takes 60 from either leg and adds a quarter circle of 30 pi, so the
  // path is 400 - 120 + 30 pi long. With radius 0 the corner stays sharp.
  return openProfile(m, {{{0, 0, 0}}, {{200, 0, 0}, radius}, {{200, 200, 0}}});
}

// Of radius 100, along X at the height 200.
Record& mainDuct(ModelBuilder& m) {
  // Reaches from x = -150 to x = 150, so its underside passes 100 above the origin, where the
  // branches start.
  return extrusion(m, {circleProfile(m, {-150, 0, 200}, 100, kAlongX)}, 300);
}

// The plane z = 100 + x.
Record& slope(ModelBuilder& m) { return circleProfile(m, {0, 0, 100}, 1, {-1, 0, 1}).number(1133, 4); }

TEST(Profile, ExpandsIntoCornersAndArcs) {
  // The middle of a rounding of radius r lies r - r / sqrt2 from both sides, about 2.93 for r =
  // 10. Two radii of 60 do not fit on a side of 100, so both shrink to 49.995, which leaves 0.01
  // of the side between them.
  const double inset = 10 - 10 / sqrt2, shared = 49.995 - 49.995 / sqrt2;
  const struct {
    const char* name;
    Author author;
    std::vector<Vec3> arcMiddles;
    // One value for each arc: 3 where it meets its neighbours smoothly at both ends, 2 where it
    // does so at its end alone, 0 where it does so at neither.
    std::vector<int> smoothness;
  } cases[] = {
      {"rounded square",
       [](auto& m) { closedProfile(m, square(100, 10)); },
       {{inset, inset, 0}, {100 - inset, inset, 0}, {100 - inset, 100 - inset, 0}, {inset, 100 - inset, 0}},
       {3, 3, 3, 3}},
      {"open, with radii that must share the sides",
       [](auto& m) { openProfile(m, square(100, 60)); },
       {{100 - shared, shared, 0}, {100 - shared, 100 - shared, 0}},
       {3, 3}},
      {"arcs to either side, and one too flat",
       [](auto& m) {
         // A positive value bulges to the right of the direction of travel and a negative one to
         // the left, so going along X they give y = -5 and y = 30. At 0.005 the segment counts as
         // straight and yields no arc.
         openProfile(
             m,
             {arcFrom({0, 0, 0}, 5), arcFrom({100, 0, 0}, -30), arcFrom({200, 0, 0}, 0.005), {{300, 0, 0}}});
       },
       {{50, -5, 0}, {150, 30, 0}},
       {0, 0}},
      {"an arc that runs on straight",
       [](auto& m) {
         // A height of 50 over a chord of 100 is a half circle. It arrives at (100, 0) heading
         // along Y, just as the next side leaves, hence smooth at its end.
         openProfile(m, {arcFrom({0, 0, 0}, 50), {{100, 0, 0}}, {{100, 80, 0}}});
       },
       {{50, -50, 0}},
       {2}},
      {"a circle of two arcs",
       [](auto& m) {
         // The second arc travels back towards the origin, so its right-hand side is +Y and the
         // two halves close into a circle.
         closedProfile(m, {arcFrom({0, 0, 0}, 50), arcFrom({100, 0, 0}, 50)});
       },
       {{50, -50, 0}, {50, 50, 0}},
       {3, 3}},
      {"a parameter takes the sign of the defined value",
       [](auto& m) {
         m.parameter("H", 30);
         // The entry 2=H replaces the value of the second point: -5 with H = 30 becomes -30, so
         // the arc still bulges to the left and passes (50, 30). The entry for a ninth point,
         // which this profile lacks, must do no harm.
         openProfile(m, {{{-50, 0, 0}}, arcFrom({0, 0, 0}, -5), {{100, 0, 0}}})
             .text(kPointVariables, "9=X,2=H");
       },
       {{50, 30, 0}},
       {0}},
  };
  for (const auto& [name, author, arcMiddles, smoothness] : cases) {
    const OwnedModel picture = pictureOf(author);
    EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_CURVE_ARCPOINT), arcMiddles)) << name;
    EXPECT_EQ(parametersOf(picture, GMNODE_CURVE_ARCPOINT), smoothness) << name;
  }
}

TEST(Profile, ShapesAndExtrusionsHaveTheirHandlePoints) {
  ModelBuilder m;
  m.parameter("D", 80);
  // The expected handle is (-50, 100) from the centre, which is the corner (100, 50) turned by 90
  // degrees.
  const Record& rectangle = rectangleProfile(m, {10, 20, 30}, 200, 100).number(1305, 90);
  // D replaces the radius as a diameter: 80 gives the handle at 40, and the 5 no longer counts.
  const Record& circle = circleProfile(m, {}, 5).number(1133, 1).text(kPointVariables, "0=D");
  const Record& hexagon = polygonProfile(m, {}, 50, 6);
  // D = 80 overrides the height of 100, and the flag turns it downwards, so the handle is the
  // hexagon's corner (50, 0) at z = -80.
  const Record& downwards = extrusion(m, {hexagon}, 100).flags(kAgainstNormal).text(kHeightVariable, "D");
  EXPECT_TRUE(areSamePoints({handlePointOf(m, rectangle, 1), handlePointOf(m, circle, 1),
                             handlePointOf(m, hexagon, 4), handlePointOf(m, downwards, 1)},
                            {{-40, 120, 30}, {40, 0, 0}, {-50, 0, 0}, {50, 0, -80}}));
}

TEST(Skin, LoftsItsSectionsAndEndsAtTheirEnds) {
  ModelBuilder m;
  const Record& low = openProfile(m, {{{0, 0, 0}}, {{100, 0, 0}}});
  const Record& high = m.element("PL").points(1452, {{0, 0, 50}, {100, 0, 50}});
  const Record& wall = skin(m, {low, high});
  const OwnedModel picture = Product(m).picture();
  EXPECT_NEAR(areaOf(faceModelOf(picture)), 5000, 1e-6);
  EXPECT_EQ(countOf(picture, GMNODE_CURVE_STARTPOINT), 1) << "a section is not drawn by itself";
  // The handles run through the sections, start before end: 1 is the end of the low section and 2
  // the start of the high one.
  EXPECT_TRUE(
      areSamePoints({handlePointOf(m, wall, 1), handlePointOf(m, wall, 2)}, {{100, 0, 0}, {0, 0, 50}}));

  // A section that is listed twice still moves only once.
  const Record& folded = skin(m, {low, high, low});
  // The low section is listed twice in this skin. Were it moved once for each mention, its corners
  // would end at y = 140.
  m.place({folded}, {m.element("PO").at({0, 70, 0})});
  for (const Vec3 corner : faceCornersOf(Product(m).picture())) EXPECT_NEAR(corner.y, 70, 1e-9);
}

TEST(Skin, FlagsOfOldFilesAreRewritten) {
  // All three gain 0x80. The older version also gains 0x08, and its 0x10 is turned round: without
  // it 0x30 is set, with it both of those bits end up clear. So 0x01 becomes 0xB9 and 0x11 becomes
  // 0x89.
  for (const auto& [version, stored, flags] :
       {std::array{2003110, 0x01, 0x81}, {2003100, 0x01, 0xB9}, {2003100, 0x11, 0x89}}) {
    ModelBuilder m;
    m.header().number(1204, version);
    skin(m, {circleProfile(m, {}, 50), circleProfile(m, {0, 0, 50}, 20)})
        .flags(static_cast<uint16_t>(stored));
    EXPECT_EQ(parametersOf(Product(m).picture(), GMNODE_SKIN_HEADER), std::vector{flags});
  }
}

// The area is the sum over the drawn faces, so end faces count only where the flags ask for them.
// The two points are opposite corners of the box around the body.
struct Body {
  const char* name;
  Author author;
  double area;
  Vec3 low, high;
};

// Where the slope cuts, a wall at x is as high as the lesser of the height and 100 + x. At height
// 150 two sides of the square each lose a triangle of 50 * 50 / 2 = 1250. At height 100 the circle
// loses 2 * 50 * 50 = 5000 over its half with negative x.
std::vector<Body> extrusions() {
  return {
      {"downwards",
       [](auto& m) {
         // Starts at z = 5 and goes down 50 to -45. Two faces of 20000 and a perimeter of 600
         // times 50 make 70000.
         extrusion(m, {rectangleProfile(m, {0, 0, 5}, 200, 100)}, 50).flags(kBothFaces | kAgainstNormal);
       },
       70000,
       {-100, -50, -45},
       {100, 50, 5}},
      {"with holes",
       [](auto& m) {
         // The first profile is the outline and the others are holes. A hole takes its area from
         // both end faces but adds its perimeter to the walls.
         extrusion(m,
                   {closedProfile(m, square(200, 20)), circleProfile(m, {60, 60, 0}, 30),
                    rectangleProfile(m, {140, 140, 0}, 40, 60)},
                   50)
             .flags(kBothFaces);
       },
       2 * (38400 + 400 * pi - 900 * pi - 2400) + 50 * (640 + 40 * pi + 60 * pi + 200),
       {0, 0, 0},
       {200, 200, 50}},
      {"tube",
       [](auto& m) {
         // The ring has the area (2500 - 900) pi, and the walls inside and outside have a joint
         // perimeter of 160 pi.
         extrusion(m, {circleProfile(m, {}, 50, kAlongY), circleProfile(m, {}, 30, kAlongY)}, 80)
             .flags(kBothFaces);
       },
       2 * 1600 * pi + 80 * 160 * pi,
       {-50, 0, -50},
       {50, 80, 50}},
      {"crescent",
       [](auto& m) {
         // Both arcs bulge towards -Y. The inner one is a quarter circle of radius 50 sqrt2, so
         // its length is 25 sqrt2 pi, and the crescent between the arcs has an area of exactly
         // 2500.
         extrusion(m, {closedProfile(m, {arcFrom({0, 0, 0}, 50), arcFrom({100, 0, 0}, -50 * (sqrt2 - 1))})},
                   20)
             .flags(kBothFaces);
       },
       2 * 2500 + 20 * (50 + 25 * sqrt2) * pi,
       {0, -50, 0},
       {100, 0, 20}},
      {"cut by a plane that rises above the height",
       [](auto& m) { extrusionToPlane(m, closedProfile(m, square(100)), 150, slope(m)); },
       100 * 100 + 100 * 150 + 2 * (15000 - 1250),
       {0, 0, 0},
       {100, 100, 150}},
      {"rounded, cut by a plane",
       [](auto& m) {
         std::vector<ProfilePoint> points = square(100, 20);
         // One sharp corner breaks the symmetry about x = 50, so the wall is not just the
         // perimeter times the mean height of 150. The term 1400 - 300 pi in the area makes up the
         // difference.
         points[2].value = 0;
         extrusionToPlane(m, closedProfile(m, points), 500, slope(m));
       },
       (280 + 30 * pi) * 150 + 1400 - 300 * pi,
       {0, 0, 0},
       {100, 100, 200}},
      {"round, cut by a plane",
       [](auto& m) { extrusionToPlane(m, circleProfile(m, {}, 50), 500, slope(m)); },
       100 * pi * 100,
       {-50, -50, 0},
       {50, 50, 150}},
      {"round, partly cut by a plane",
       [](auto& m) { extrusionToPlane(m, circleProfile(m, {}, 50).number(1147, 0), 100, slope(m)); },
       100 * pi * 100 - 5000,
       {-50, -50, 0},
       {50, 50, 100}},
  };
}

// The areas follow from Pappus' rule.
std::vector<Body> revolves() {
  return {
      {"torus",
       [](auto& m) {
         // The 359 degrees are compared with a whole turn: the centre's path of 200 pi times the
         // circumference of 60 pi.
         revolve(m, circleProfile(m, {100, 0, 0}, 30, kAlongY), zAxis(m), 359);
       },
       200 * pi * 60 * pi,
       {-130, -130, -30},
       {130, 130, 30}},
      {"bend",
       [](auto& m) {
         // Half of the torus, plus its two end discs of 900 pi. The turn goes from +X through +Y,
         // so y never becomes negative.
         revolve(m, circleProfile(m, {100, 0, 0}, 30, kAlongY), zAxis(m), 180).flags(kBothFaces);
       },
       100 * pi * 60 * pi + 1800 * pi,
       {-130, 0, -30},
       {130, 130, 30}},
      {"quarter ring",
       [](auto& m) {
         // Upright along Y, the rectangle has its 40 along Z and its 60 along the radius, so it
         // reaches from 70 to 130.
         revolve(m, rectangleProfile(m, {100, 0, 0}, 40, 60, kAlongY), zAxis(m), 90).flags(kBothFaces);
       },
       50 * pi * 200 + 4800,
       {0, 0, -20},
       {130, 130, 20}},
      {"funnel",
       [](auto& m) {
         // A cylinder of radius 20 and height 50, then a cone from radius 20 to 80 over a height
         // of 80. The cone's slant is 100 and its mean radius is 50.
         revolve(m, openProfile(m, {{{20, 0, 0}}, {{20, 0, 50}}, {{80, 0, 130}}}, kAlongY), zAxis(m));
       },
       40 * pi * 50 + 100 * pi * 100,
       {-80, -80, 0},
       {80, 80, 130}},
  };
}

std::vector<Body> sweepsAndBlends() {
  // The length of the corner path with radius 60.
  const double bent = 280 + 30 * pi;
  return {
      {"mitred pipe",
       [](auto& m) {
         // The circle's own centre must not matter: the pipe is expected around the path, which
         // starts at the origin. At the mitre the outer side gains what the inner side loses, so
         // the area is still length times circumference.
         sweep(m, circleProfile(m, {9, 9, 9}, 25), cornerPath(m, 0)).flags(kBothFaces);
       },
       400 * 50 * pi + 1250 * pi,
       {0, -25, -25},
       {225, 200, 25}},
      {"bent pipe",
       [](auto& m) { sweep(m, circleProfile(m, {}, 25), cornerPath(m, 60)); },
       bent * 50 * pi,
       {0, -25, -25},
       {225, 200, 25}},
      {"pipe loop",
       [](auto& m) { sweep(m, circleProfile(m, {}, 25), closedProfile(m, square(200))).flags(kBothFaces); },
       800 * 50 * pi,
       {-25, -25, -25},
       {225, 225, 25}},
      {"mitred duct",
       [](auto& m) {
         // Across the path, 60 lies in the path's plane and 40 along Z. That is why the sharp
         // outer corner reaches x = 230.
         sweep(m, rectangleProfile(m, {}, 40, 60, kAlongX), cornerPath(m, 0)).flags(kBothFaces);
       },
       400 * 200 + 4800,
       {0, -30, -20},
       {230, 200, 20}},
      {"bent duct",
       [](auto& m) {
         sweep(m, rectangleProfile(m, {}, 40, 60, kAlongX), cornerPath(m, 60)).flags(kBothFaces);
       },
       bent * 200 + 4800,
       {0, -30, -20},
       {230, 200, 20}},
      {"duct loop",
       [](auto& m) {
         std::vector<ProfilePoint> points = square(200, 60);
         // Leaves two round and two sharp corners in one loop. Its length is 800 - 2 * 120 + 2 *
         // 30 pi, twice that of the bent path.
         points[1].value = points[2].value = 0;
         sweep(m, rectangleProfile(m, {}, 40, 60, kAlongX), closedProfile(m, points));
       },
       2 * bent * 200,
       {-30, -30, -20},
       {230, 230, 20}},
      {"frustum",
       [](auto& m) {
         // Each side moves in by 30 over a height of 40, so it is a trapezoid with a slant of 50
         // and a mean width of 130.
         blend(m, rectangleProfile(m, {}, 160, 160), rectangleProfile(m, {0, 0, 40}, 100, 100))
             .flags(kBothFaces);
       },
       4 * 130 * 50 + 25600 + 10000,
       {-80, -80, 0},
       {80, 80, 40}},
      {"cone",
       [](auto& m) {
         // The slant is 50 here too. Only the top disc of 2500 pi is added, because the flag asks
         // for that face alone.
         blend(m, circleProfile(m, {}, 80), circleProfile(m, {0, 0, 40}, 50)).flags(kTopFace);
       },
       130 * pi * 50 + 2500 * pi,
       {-80, -80, 0},
       {80, 80, 40}},
      {"swept blend",
       [](auto& m) {
         // The two sections stand across the path at its start and at its end, hence the different
         // normals. They are equal in size, so the result matches the bent duct.
         sweptBlend(m, rectangleProfile(m, {}, 40, 60, kAlongX),
                    rectangleProfile(m, {200, 200, 0}, 40, 60, kAlongY), cornerPath(m, 60))
             .flags(kBothFaces);
       },
       bent * 200 + 4800,
       {0, -30, -20},
       {230, 200, 20}},
  };
}

void expectAreasAndExtents(const std::vector<Body>& bodies, const std::string& sheetName,
                           double areaError = 0.008) {
  // A place for every view of every body, so the loop must draw each body exactly once.
  Sheet sheet(static_cast<int>(std::size(kViews)), static_cast<int>(bodies.size()));
  for (const Body& body : bodies) {
    const OwnedModel picture = pictureOf(body.author);
    sheet.drawViews(picture);
    // The tolerance is relative because curved walls are measured as flat facets, which come out
    // slightly smaller than the true surface.
    EXPECT_NEAR(areaOf(faceModelOf(picture)), body.area, areaError * body.area) << body.name;
    // Starts with the box inside out, so the first corner sets both ends. A picture without faces
    // leaves it that way and fails the check below.
    Vec3 low = {1e9, 1e9, 1e9}, high = -low;
    for (const Vec3 corner : faceCornersOf(picture)) {
      low = minimum(low, corner);
      high = maximum(high, corner);
    }
    EXPECT_TRUE(areSamePoints({low, high}, {body.low, body.high}, 0.6)) << body.name;
  }
  sheet.picture().show(sheetName);
}

TEST(Solid, ExtrusionsHaveTheirAreaAndExtent) { expectAreasAndExtents(extrusions(), "extrusions"); }
// An elbow has only four rings of faces to a quarter turn.
TEST(Solid, RevolvesHaveTheirAreaAndExtent) { expectAreasAndExtents(revolves(), "revolves", 0.02); }
TEST(Solid, SweepsAndBlendsHaveTheirAreaAndExtent) { expectAreasAndExtents(sweepsAndBlends(), "sweeps"); }

TEST(Solid, OutletsEndOnTheDuct) {
  // The duct is marked as never present, so the faces to be checked are the branch's own, while
  // the duct still serves as the target.
  const Author branches[] = {
      [](auto& m) { extrusionToDuct(m, circleProfile(m, {}, 50), 500, mainDuct(m).flags(kNeverPresent)); },
      [](auto& m) {
        extrusionToDuct(m, rectangleProfile(m, {}, 80, 140), 500, mainDuct(m).flags(kNeverPresent));
      },
      [](auto& m) {
        extrusionToDuct(m, closedProfile(m, square(80, 20)), 500, mainDuct(m).flags(kNeverPresent));
      },
  };
  Sheet sheet(static_cast<int>(std::size(kViews)), static_cast<int>(std::size(branches)));
  for (const Author& branch : branches) {
    const OwnedModel picture = pictureOf(branch);
    const std::vector<Face> faces = facesOf(faceModelOf(picture));
    // A rectangle has just four sides, so 16 faces mean that the flat sides were divided as well.
    EXPECT_GE(faces.size(), 16u);
    for (const Face& face : faces) {
      std::vector<Vec3> top;
      // The branch starts at z = 0 and the duct lies at 100 or more, so this keeps the corners at
      // the cut end.
      std::copy_if(face.begin(), face.end(), std::back_inserter(top), [](Vec3 p) { return p.z > 1; });
      // Has to stop the test, since front() and back() of an empty vector are undefined.
      ASSERT_FALSE(top.empty());
      // Edges are split at the duct's facets, so even their middles stay close to it.
      for (const Vec3 p : {top.front(), top.back(), midpoint(top.front(), top.back())})
        EXPECT_NEAR(std::hypot(p.y, p.z - 200), 100, 0.5);
    }
    // Builds the branch once more with a second duct that is visible, for the sheet only.
    sheet.drawViews(pictureOf([&](ModelBuilder& m) { branch(m), mainDuct(m); }));
  }
  sheet.picture().show("outlets");
}

TEST(Solid, ACutThatDoesNotApplyLeavesTheFullHeight) {
  const Author uncut[] = {
      [](auto& m) {
        // This plane is z = 100 - 5x. It passes below the base from x = 20 on, so it does not cut
        // across the whole circle.
        extrusionToPlane(m, circleProfile(m, {}, 50), 500, circleProfile(m, {0, 0, 100}, 1, {1, 0, 0.2}));
      },
      [](auto& m) {
        // This plane lies below the base, behind the direction of extrusion.
        extrusionToPlane(m, circleProfile(m, {}, 50), 500, circleProfile(m, {0, 0, -100}, 1));
      },
      [](auto& m) {
        // A point element is no plane to cut by.
        extrusionToPlane(m, circleProfile(m, {}, 50), 500, m.element("PO").at({0, 0, 100}));
      },
      [](auto& m) {
        // This branch climbs 1 for every 4 along X. Where the duct ends, at x = 150, its axis is
        // only at 37.5, well below the duct's underside at 100.
        extrusionToDuct(m, circleProfile(m, {}, 50, {1, 0, 0.25}), 500, mainDuct(m).flags(kNeverPresent));
      },
  };
  // The expected payload is the diameter of 100 and the uncut height of 500.
  for (const Author& author : uncut)
    EXPECT_TRUE(areSamePoints(payloadsOf(pictureOf(author), GMNODE_CDUCT_DL), {{100, 500, 0}}));
}

TEST(Solid, BendsAreCutIntoElbowsThatJoin) {
  // No piece exceeds 90, and a remainder below 30 is filled up from the piece before it: 100
  // becomes 70 + 30 instead of 90 + 10, and 200 becomes 90 + 80 + 30. A bend of 3 degrees gets no
  // elbow, but its end face is still expected.
  const std::pair<double, std::vector<double>> cases[] = {
      {3, {}}, {90, {90}}, {100, {70, 30}}, {200, {90, 80, 30}}, {358, {90, 90, 90, 88}}};
  for (const auto& [whole, pieces] : cases) {
    ModelBuilder m;
    m.parameter("A", whole);
    revolve(m, circleProfile(m, {100, 0, 0}, 10), zAxis(m)).text(kAngleVariable, "A").flags(kTopFace);
    const OwnedModel picture = Product(m).picture();

    const auto onRing = [](double degrees, double radius) {
      return Vec3{std::cos(degrees * pi / 180), std::sin(degrees * pi / 180), 0} * radius;
    };
    std::vector<Vec3> corners;
    double turned = 0;
    for (const double piece : pieces) {
      // The tangents at both ends of a piece meet on its bisector, at the radius divided by the
      // cosine of half its angle. For 90 degrees that is 141.4 at 45 degrees. Each piece starts
      // where the last one ended, which is what makes them join.
      corners.push_back(onRing(turned + piece / 2, 100 / std::cos(piece * pi / 360)));
      turned += piece;
    }
    EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_ELBOW_PINT), corners)) << whole;
    EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_CFACE_CENTER), {onRing(whole, 100)})) << whole;
  }
}

TEST(Solid, AnUndrawnOutlineIsTheOneAtThatEnd) {
  // The unary plus turns the enumerator into an int, so that both list elements have the same
  // type.
  for (const int direction : {0, +kAgainstNormal}) {
    ModelBuilder m;
    // Mixes arcs to either side, a sharp corner and a rounding, so that different kinds of segment
    // meet the flag.
    const Record& outline = closedProfile(
        m, {arcFrom({0, 0, 0}, 20), arcFrom({100, 0, 0}, -20), {{100, 100, 0}}, {{0, 100, 0}, 30}});
    extrusion(m, {outline}, 50).flags(static_cast<uint16_t>(kNoLastOutline | direction));
    int drawn = 0;
    for (const Segment& edge : segmentsOf(edgesOf(Product(m).picture(), kViews[3]))) {
      if (edge.linetype != 1) continue;
      ++drawn;
      // An edge passes if at least one end is at z = 0, as upright edges do. An edge of the
      // outline at the far end, z = 50 or -50, fails.
      EXPECT_LT(std::min(std::abs(edge.from.z), std::abs(edge.to.z)), 1e-6) << direction;
    }
    // Without this the test would pass even if no edge had been compared.
    EXPECT_GT(drawn, 10);
  }
}

TEST(Solid, ATiltedEndFaceStaysInItsPlane) {
  const Vec3 normal = unit({0.03, 0, 1});
  const OwnedModel picture = pictureOf([](auto& m) {
    const Record& outline =
        closedProfile(m, {{{0, 0, 0}}, {{1000, 0, -30}}, {{1000, 500, -30}}, {{0, 500, 0}}}, {0.03, 0, 1});
    extrusion(m, {outline}, 100).flags(kBothFaces);
  });
  // Along the normal a corner must be at 0 or at 100, and both are 50 away from 50. At 1000 from
  // the origin, an error of only 1e-6 in the normal would already use up the tolerance.
  for (const Vec3 corner : faceCornersOf(picture)) EXPECT_NEAR(std::abs(dot(corner, normal) - 50), 50, 1e-3);
}

TEST(Solid, ExhaustedMemoryNeverLosesAFaceOrAHole) {
  const GeometryWarnings warnings;
  ModelBuilder m;
  extrusion(m, {closedProfile(m, square(100)), circleProfile(m, {30, 30, 0}, 5)}, 10).flags(kBothFaces);
  const Product product(m);
  const int wholeCount = product.picture().count;
  failEachAllocation(
      [&] {
        OwnedModel picture;
        const int status = zm_create_pic(product, &picture);
        // Gives a single number to compare: the node count on success, otherwise the status.
        return status == 0 ? picture.count : status;
      },
      [&](int result, bool failed) {
        // Being out of memory may end in -2, but only in a run where an allocation did fail. A
        // success with fewer nodes, such as a face without its hole, is an error in any run.
        EXPECT_TRUE(result == wholeCount || (failed && result == -2)) << result;
      });
}

TEST(Solid, FacesTakeTheirMaterials) {
  ModelBuilder m;
  const int red = m.material("Red", {200, 0, 0}).id(), green = m.material("Green", {0, 200, 0}).id();
  std::vector<ProfilePoint> points = square(100);
  // The sides that start at the first two corners become red. The other two keep the solid's blue.
  points[0].sideMaterial = points[1].sideMaterial = red;
  extrusion(m, {closedProfile(m, points)}, 10).color({0, 0, 200}).flags(kBothFaces).number(1151, green);
  extrusion(m, {circleProfile(m, {}, 50)}, 10).color({0, 0, 200}).flags(kBothFaces).number(1152, red);

  const OwnedModel picture = Product(m).picture();
  Vec3 color, faces, discs;
  for (const gm_node& node : nodesOf(picture)) {
    // A colour node applies to the faces after it until the next one, so the order of the nodes
    // matters here. Scaled to length 1, pure red, green and blue add up to a count of faces by
    // colour.
    if (node.kind == GMNODE_SURFACE_COLOR) color = unit(vectorOf(node));
    if (node.kind == GMNODE_PFACE_STARTPOINT) faces += color;
    if (node.kind == GMNODE_CFACE_CENTER) discs += color;
  }
  // Two red sides, one green end, and three blue faces: two sides and the other end. The circular
  // face counted is the red one.
  EXPECT_TRUE(areSamePoints({faces, discs}, {{2, 1, 3}, {1, 0, 0}}));
}

TEST(Solid, WhatCannotBeBuiltShowsNothing) {
  const auto ring = [](ModelBuilder& m) -> Record& {
    return rectangleProfile(m, {100, 0, 0}, 40, 60, kAlongY);
  };
  // The first side is only 0.001 long, which makes the whole profile unusable.
  const auto speck = [](ModelBuilder& m) -> Record& {
    return closedProfile(m, {{{0, 0, 0}}, {{0.001, 0, 0}}, {{5, 5, 0}}});
  };
  const std::pair<const char*, Author> cases[] = {
      {"too short a segment", [&](auto& m) { extrusion(m, {speck(m)}, 10); }},
      {"such a hole",
       [&](auto& m) {
         // The outline is sound, but one bad hole must suppress the entire body rather than be
         // left out.
         extrusion(m, {ring(m), speck(m)}, 10).flags(kTopFace);
       }},
      {"a face without area", [](auto& m) { extrusion(m, {zAxis(m)}, 10).flags(kTopFace); }},
      {"a rectangle of one point",
       [](auto& m) { extrusionToPlane(m, circleProfile(m, {}, 5).number(1120, 2), 10, slope(m)); }},
      {"never present", [&](auto& m) { extrusion(m, {ring(m)}, 10).flags(kNeverPresent); }},
      {"switched off", [&](auto& m) { m.variable("ON", "0"), extrusion(m, {ring(m)}, 10).onlyIf("ON"); }},
      {"an unknown type", [&](auto& m) { extrusion(m, {ring(m)}, 10).number(1149, 5); }},
      {"a blend of one", [&](auto& m) { extrusion(m, {ring(m)}, 10).number(1149, 1); }},
      {"a closed axis", [&](auto& m) { revolve(m, ring(m), zAxis(m).number(1147, 1)); }},
      {"a point on the axis", [](auto& m) { revolve(m, closedProfile(m, square(10)), zAxis(m)); }},
      {"half a degree",
       [](auto& m) {
         revolve(m, circleProfile(m, {50, 0, 0}, 5), zAxis(m), 0.5).flags(kTopFace);
       }},
      {"a round path", [&](auto& m) { sweep(m, ring(m), circleProfile(m, {}, 500)); }},
      {"a path with an arc",
       [&](auto& m) {
         sweep(m, ring(m), openProfile(m, {arcFrom({}, 9), {{90, 0, 0}}}));
       }},
      {"a path that doubles back",
       [](auto& m) { sweep(m, circleProfile(m, {}, 5), zAxis(m).number(1147, 1)); }},
      {"a section in the path's plane",
       [&](auto& m) { sweptBlend(m, circleProfile(m, {}, 5), ring(m), cornerPath(m, 0)); }},
      {"a skin with a section that draws nothing",
       [&](auto& m) {
         // Likewise, one section that cannot be drawn takes the whole skin with it.
         skin(m, {ring(m), speck(m)});
       }},
      {"a skin on a point", [](auto& m) { skin(m, {m.element("PO")}); }},
      {"a skin without sections", [](auto& m) { m.place({m.element("PO")}, {skin(m, {})}); }},
  };
  // The picture of an empty model is the measure, so nodes that every picture may have do not
  // count as drawn.
  const int emptyCount = pictureOf([](auto&) {}).count;
  for (const auto& [name, author] : cases) {
    ModelBuilder m;
    author(m);
    const Product product(m);
    zm_update(product);
    OwnedModel picture;
    // A solid that cannot be built is no error: the call succeeds and the solid simply adds
    // nothing.
    EXPECT_EQ(zm_create_pic(product, &picture), 0);
    EXPECT_EQ(picture.count, emptyCount) << name;
  }
}

TEST(Solid, SurvivesDegenerateAndUnusableNumbers) {
  // Repeated values come up more often, so a third of the ordinary numbers are zero. The last four
  // are the extreme ones, and the odd rounds leave them out by position, so they must stay at the
  // end.
  constexpr double kNumbers[] = {0, 0, 0, 0, 10, 10, 50, 50, 100, 100, -40, 200, 1e-7, 1e30, NAN, INFINITY};
  // The fixed seed lets a failing round be repeated. Adding or moving a draw changes every model
  // after it.
  std::mt19937 engine(1);
  const auto below = [&](size_t limit) { return static_cast<int>(engine() % limit); };
  for (int round = 0; round < 150; ++round) {
    // Every other round keeps to ordinary numbers, which get further.
    const auto number = [&] { return kNumbers[below(std::size(kNumbers) - (round % 2 ? 4 : 0))]; };
    const auto point = [&] { return Xyz{number(), number(), number()}; };
    ModelBuilder m;
    Records profiles;
    for (int i = 0; i < 6; ++i) {
      // Between 0 and 4 points, so empty profiles and single points occur too.
      std::vector<ProfilePoint> points(below(5));
      for (ProfilePoint& p : points) p = {point(), number(), below(5) == 0};
      profiles.push_back(openProfile(m, points, point()).number(1120, below(7) - 3).number(1147, below(2)));
    }
    // Picks with repetition, so one profile may be both sections of a solid and its path as well.
    const auto profile = [&]() -> const Record& { return profiles[below(profiles.size())]; };
    const Record& duct = extrusion(m, {circleProfile(m, point(), number(), point())}, number());
    for (int i = 0; i < 15; ++i) {
      // The type is overwritten with 0 to 4 in turn, so each of these values gets three solids in
      // every round.
      Record& solid =
          sweptBlend(m, profile(), profile(), profile()).number(1149, i % 5).number(1105, below(16));
      solid.number(1303, number()).number(1310, number()).number(1209, duct.id());
      if (below(2)) solid.number(1208, profile().id());
    }
    const Product product(m);
    zm_update(product);
    OwnedModel picture;
    ASSERT_EQ(zm_create_pic(product, &picture), 0);
    // The result is not compared with anything. Walking through the picture merely has to work,
    // whatever numbers it contains.
    faceModelOf(picture);
  }
}

}  // namespace
}  // namespace tervane::test
