/*
 * Tests the C functions and the CGmModel method that cut polygons into triangles or convex pieces,
 * and those that read borders, areas and overlaps back from such models. Outlines go in as point
 * lists, the faces that come out are read with faceCornersOf, and their fanned area is compared
 * with the shoelace area of the input. Since the fan also requires each of its triangles to turn
 * the expected way, overlapping or flipped pieces cannot cancel out. Fixed shapes pin exact
 * corners, linetypes and status codes, while random ones check area, winding and node counts.
 */
#include "tervane/geometry/polygon_overlap.h"
#include "tervane/geometry/triangulation.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

const Points kUnitSquare = rectangleXy(0, 0, 1, 1);
const Points kLetterL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// The outline runs on from (2,0) to (3,0) and straight back, a spike without area.
const Points kSpiked = {{0, 0}, {2, 0}, {3, 0}, {2, 0}, {2, 2}, {0, 2}};
// A 9 by 9 square with a 3 by 3 hole, written as one outline: the bridge from (0,0) to (3,3) is
// walked once in each direction, and the hole runs clockwise. The area is 81 - 9 = 72.
const Points kKeyhole = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}, {3, 3}, {3, 6}, {6, 6}, {6, 3}, {3, 3}};

int triangulate(gm_model& model, const Points& points, double height = 0) {
  return gm_pface_triangles_xy(&model, flatPoints(points), countOf(points), 4, height);
}

// Relies on the start, middle and end kinds being consecutive numbers. First and last corner are
// recognised by address, not by value, so a face may repeat a point. Each node gets the parameter
// 5, which the overlap test looks for in its output.
OwnedModel modelOfFaces(const std::vector<Points>& faces, uint16_t startKind = GMNODE_PFACE_STARTPOINT) {
  OwnedModel model;
  for (const Points& face : faces) {
    for (const Vec3& p : face)
      gm_model_append_point(&model,
                            startKind + (&p == &face.front()  ? 0
                                         : &p == &face.back() ? 2
                                                              : 1),
                            5, p.data());
  }
  return model;
}

Points regularPolygon(int corners, double radius, Vec3 center = {}) {
  Points points;
  for (int i = 0; i < corners; ++i)
    points.push_back(center + Vec3{std::cos(kTwoPi * i / corners), std::sin(kTwoPi * i / corners)} * radius);
  return points;
}

/// The summed area of the fans from each face's first corner, none of whose triangles may be wound backwards.
double fannedArea(const gm_model& model, double sign = 1) {
  double area = 0;
  for (const Points& face : faceCornersOf(model)) {
    for (size_t i = 2; i < face.size(); ++i) {
      // Pass -1 as the sign for clockwise faces, so that a correctly wound part is positive either
      // way. A triangle of no area fails as well.
      const double part = sign * shoelaceArea(Points{face[0], face[i - 1], face[i]});
      EXPECT_GT(part, 0);
      area += part;
    }
  }
  return area;
}

TEST(Triangulation, CutsTheFirstGoodEarFirst) {
  OwnedModel model;
  // The repeated (1,0) and the closing (0,0) are dropped, leaving four corners and so two
  // triangles, each corner raised to the height 2.
  ASSERT_EQ(triangulate(model, {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 2), 0);
  EXPECT_EQ(faceCornersOf(model),
            (std::vector<Points>{{{1, 1, 2}, {0, 1, 2}, {0, 0, 2}}, {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}}}));

  ASSERT_EQ(triangulate(model, rectangleXy(0, 0, 10, 1)), 0);
  EXPECT_EQ(faceCornersOf(model)[0], (Points{{0, 1}, {0, 0}, {10, 0}})) << "the ear before it is too thin";

  // A lone triangle keeps its own heights 1, 2 and 3; the height 9 passed here is not applied. The
  // model holds just this face afterwards, so each call replaces what the model held.
  const Points tilted = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}};
  ASSERT_EQ(triangulate(model, tilted, 9), 0);
  EXPECT_EQ(faceCornersOf(model), std::vector<Points>{tilted});
  EXPECT_EQ(model.nodes[2].parameter, 4);
}

TEST(Triangulation, ReportsWhatIsWrong) {
  // Repeated points are not counted: the second row has four points but only two different ones.
  // The last two rows must pass, being merely very thin or very finely cornered.
  const std::pair<Points, int> cases[] = {
      {{{0, 0}, {1, 0}}, GM_POLYGON_TOO_FEW_POINTS},
      {{{0, 0}, {1, 0}, {1, 0}, {0, 0}}, GM_POLYGON_TOO_FEW_POINTS},
      {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, GM_POLYGON_CROSSES_ITSELF},
      {kSpiked, GM_POLYGON_TURNS_BACK},
      {{{0, 0}, {1, 0}, {1, NAN}, {0, 1}}, GM_POLYGON_UNUSABLE},
      {rectangleXy(0, 0, 1000, 0.001), 0},
      {regularPolygon(2000, 1000), 0},
  };
  for (const auto& [points, status] : cases)
    EXPECT_EQ(gm_poly_check_area_xy(flatPoints(points), countOf(points)), status) << points.back();
}

TEST(Triangulation, KeepsTheAreaAndWindingOfRandomPolygons) {
  // Corners a tolerance or two off a straight line leave slivers, which are refused.
  for (const auto kind :
       {RandomPolygons::kAnywhere, RandomPolygons::kOnGrid, RandomPolygons::kOnSkewedGrid}) {
    RandomPolygons random(kind);
    for (int round = 0; round < 300; ++round) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", round " << round);
      const Points simple = random.simple(12), tangled = random.tangled();
      OwnedModel model;
      EXPECT_EQ(triangulate(model, simple), 0);
      // Ears cut from n corners give n - 2 triangles of three nodes each, so 12 corners give 30
      // nodes.
      EXPECT_EQ(model.count, 3 * (countOf(simple) - 2));
      const double area = shoelaceArea(simple);
      EXPECT_NEAR(fannedArea(model, area > 0 ? 1 : -1), std::abs(area), 1e-9);
      // A tangled outline may be refused, so its area is compared only when the call succeeds.
      if (triangulate(model, tangled) == 0) {
        EXPECT_NEAR(gm_polymodel_area_xy(&model), std::abs(shoelaceArea(tangled)), 1e-3);
      }
    }
  }
}

TEST(ConvexPieces, CoverRandomPolygonsAndDrawEachEdgeOnce) {
  constexpr short kBorder = 1, kDiagonal = 2;
  for (const RandomPolygons::Kind kind : kAllPolygonKinds) {
    RandomPolygons random(kind);
    for (int round = 0; round < 300; ++round) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", round " << round);
      const Points polygon = round == 0 ? kKeyhole : random.simple(12);
      const double area = shoelaceArea(polygon);
      const bool quads = round % 3 == 0;
      CGmModel model;
      EXPECT_TRUE(arrayOf(polygon).buildConvexPolygonModelXy(model, kBorder, kDiagonal, quads, 0));
      const std::vector<Points> faces = faceCornersOf(recordOf(model));
      // A clockwise outline normally comes back as anticlockwise pieces. The exception is a single
      // triangle, which may keep its clockwise winding and then needs the opposite sign.
      const bool keptAsItIs = faces.size() == 1 && faces[0].size() == 3 && shoelaceArea(faces[0]) < 0;
      EXPECT_NEAR(fannedArea(recordOf(model), keptAsItIs ? -1 : 1), std::abs(area), 1e-3);

      // Starts as the whole perimeter and loses the length of each edge drawn as border. A border
      // edge left out leaves a positive rest, one drawn twice a negative one. The keyhole's bridge
      // counts twice in the perimeter and so has to be drawn from both sides.
      double undrawnBorder = 0;
      for (size_t i = 0; i < polygon.size(); ++i)
        undrawnBorder += length(polygon[(i + 1) % polygon.size()] - polygon[i]);
      size_t diagonals = 0;
      // Walks the nodes in step with the face corners; a node's parameter belongs to the edge from
      // its corner to the next one of the same face.
      const gm_node* node = recordOf(model).nodes;
      for (const Points& face : faces) {
        EXPECT_TRUE(!quads || face.size() <= 4);
        for (size_t i = 0; i < face.size(); ++i, ++node) {
          if (node->parameter == kBorder) undrawnBorder -= length(face[(i + 1) % face.size()] - face[i]);
          diagonals += node->parameter == kDiagonal ? 1 : 0;
        }
      }
      EXPECT_NEAR(undrawnBorder, 0, 1e-3);
      // Joining k pieces takes k - 1 cuts, so this holds only if each cut is drawn as a diagonal
      // by just one of the two pieces beside it. Quads are left out of this check.
      EXPECT_TRUE(quads || diagonals + 1 == faces.size());
    }
  }
}

// Its first corner sees only part of it, and the piece cut from there is thousands of corners large: every
// two of them must see each other, which used to take minutes.
TEST(ConvexPieces, CoverALongArcWithAMouth) {
  constexpr int kArcCorners = 3000;
  constexpr double kRadius = 100, kMouth = kPi / 6;
  Points outline;
  for (int i = 0; i < kArcCorners; ++i) {
    // The arc runs from 30 to 330 degrees, and dividing by kArcCorners - 1 puts the last corner
    // right at its end. The centre, added below, closes the outline into a disc with a 60 degree
    // mouth.
    const double angle = kMouth + (kTwoPi - 2 * kMouth) * i / (kArcCorners - 1);
    outline.push_back(Vec3{std::cos(angle), std::sin(angle)} * kRadius);
  }
  outline.push_back({});
  CGmModel model;
  ASSERT_TRUE(arrayOf(outline).buildConvexPolygonModelXy(model, 1, 2, false, 0));
  EXPECT_GT(faceCornersOf(recordOf(model)).size(), 1u);
  EXPECT_NEAR(fannedArea(recordOf(model)), shoelaceArea(outline), 1e-6 * kRadius * kRadius);
}

// Cut along diagonals, a polygon of n corners gives pieces of n - 2 triangles in all.
TEST(ConvexPieces, AStarOfThousandsOfCornersIsCutAlongDiagonals) {
  constexpr int kSpikes = 1000;
  Points star;
  for (int i = 0; i < 2 * kSpikes; ++i)
    star.push_back(Vec3{std::cos(kPi * i / kSpikes), std::sin(kPi * i / kSpikes)} *
                   (i % 2 == 0 ? 700 : 1000));
  CGmModel model;
  ASSERT_TRUE(arrayOf(star).buildConvexPolygonModelXy(model, 1, 2, false, 0));
  size_t triangles = 0;
  // A piece of k corners counts as k - 2 triangles. For 2000 corners the sum must be 1998; corners
  // added beyond those of the outline would raise it.
  for (const Points& face : faceCornersOf(recordOf(model))) triangles += face.size() - 2;
  EXPECT_EQ(triangles, star.size() - 2);
  EXPECT_NEAR(fannedArea(recordOf(model)), shoelaceArea(star), 1e-6 * shoelaceArea(star));
}

TEST(ConvexPieces, OutlineSeenWholeFromItsFirstCornerIsFannedFromThere) {
  CGmModel model;
  ASSERT_TRUE(arrayOf(kLetterL).buildConvexPolygonModelXy(model, 1, 2, false, 0));
  // The piece is the whole letter, inward corner (1,1) included: being visible from the first
  // corner is enough here, and the face need not be convex.
  EXPECT_EQ(faceCornersOf(recordOf(model)), std::vector<Points>{kLetterL});

  ASSERT_TRUE(arrayOf(kLetterL).buildConvexPolygonModelXy(model, 1, 2, true, 0));
  std::vector<int> linetypes;
  for (const gm_node& node : nodesOf(recordOf(model))) linetypes.push_back(+node.parameter);
  // With quads the six corners become two faces of four nodes. The shared cut closes the first and
  // opens the second, and both sides carry 99 instead of the diagonal linetype 2.
  EXPECT_EQ(linetypes, (std::vector{1, 1, 1, 99, 99, 1, 1, 1}));
}

TEST(PolygonModels, BorderRunsRoundTheFaces) {
  const auto borderOf = [](const gm_model& model, double radius) {
    int count = -1;
    gm_point* points = gm_polymodel_border_xy(&model, &count, radius);
    // The points are copied here because the array is released before the lambda returns.
    const Points border(pointsAt(points, count).begin(), pointsAt(points, count).end());
    EXPECT_EQ(count, countOf(border));
    gm_poly_release(points);
    return border;
  };
  OwnedModel model;
  triangulate(model, backwards(kLetterL), 3);
  // The border comes back anticlockwise and at height 0, though the model was made from the
  // clockwise letter at height 3.
  EXPECT_EQ(borderOf(model, 0), kLetterL);
  // Without its last node the final face has no end, and the result is an empty border rather than
  // a partial one.
  gm_model_delete_node(&model, model.count - 1);
  EXPECT_EQ(borderOf(model, 0), Points());

  // The squares lie 0.01 apart. Radius 0 keeps them separate and gives the first one's border;
  // radius 0.1 closes the gap and gives one 2 by 1 rectangle.
  const OwnedModel withGap = modelOfFaces({kUnitSquare, rectangleXy(1.01, 0, 2, 1)});
  EXPECT_EQ(borderOf(withGap, 0), kUnitSquare);
  EXPECT_EQ(borderOf(withGap, 0.1), rectangleXy(0, 0, 2, 1));

  RandomPolygons random(RandomPolygons::kOnGrid);
  for (int round = 0; round < 100; ++round) {
    const Points polygon = random.simple(12);
    triangulate(model, polygon);
    // Compared exactly, without a tolerance, and positive whichever way the polygon was wound.
    EXPECT_EQ(shoelaceArea(borderOf(model, 0)), std::abs(shoelaceArea(polygon))) << round;
  }
}

TEST(PolygonModels, FiltersDropTheirFaces) {
  const Points flat = {{5, 5}, {6, 5}, {7, 5}}, right = rectangleXy(1, 0, 2, 1);
  // In these rows the flat face goes only when the border reaches none of the faces. Otherwise
  // just the face that is reached goes, even if the border covers only half of it or is a mere
  // line along its edge.
  const std::pair<Points, std::vector<Points>> cases[] = {
      {{}, {kUnitSquare, right}},
      {rectangleXy(8, 8, 9, 9), {kUnitSquare, right}},
      {rectangleXy(0, 0, 0.5, 2), {flat, right}},
      {{{2, -1}, {2, 3}}, {kUnitSquare, flat}},
  };
  for (const auto& [border, kept] : cases) {
    OwnedModel model = modelOfFaces({kUnitSquare, flat, right});
    gm_model_append_xyz(&model, GMNODE_PLINE_MIDPOINT, 0, 0, 0, 0);
    EXPECT_EQ(gm_polymodel_remove_faces_in_border_xy(&model, flatPoints(border), countOf(border)), 0);
    EXPECT_EQ(faceCornersOf(model), kept);
  }

  const OwnedModel polylines = modelOfFaces({kLetterL, regularPolygon(4, 1)}, GMNODE_PLINE_STARTPOINT);
  // Polyline nodes count as faces here: the letter has area 3 and the square with corners at
  // radius 1 has area 2.
  EXPECT_NEAR(gm_polymodel_area_xy(&polylines), 5, 1e-9);
  // The face of 100 corners is refused. The flat face before it must then stay too, so the model
  // keeps its 3 + 100 nodes.
  OwnedModel tooLong = modelOfFaces({flat, regularPolygon(100, 1)});
  EXPECT_EQ(gm_polymodel_area_xy(&tooLong), -1);
  EXPECT_EQ(gm_polymodel_remove_dummy_faces_xy(&tooLong), -1);
  EXPECT_EQ(tooLong.count, 103);
}

TEST(PolygonOverlap, CommonPolygonOfConvexOnes) {
  const Points inner = rectangleXy(0.25, 0.25, 0.5, 0.5), shifted = rectangleXy(0.5, 0, 1.5, 1);
  const struct {
    Points a, b, common;
  } cases[] = {
      {kUnitSquare, shifted, rectangleXy(0.5, 0, 1, 1)},
      {kUnitSquare, backwards(shifted), rectangleXy(0.5, 0, 1, 1)},
      {kUnitSquare, inner, inner},
      {inner, kUnitSquare, inner},
      {kUnitSquare, rectangleXy(1, 1, 2, 2), {}},
      {kUnitSquare, rectangleXy(3, 0, 4, 1), {}},
      {kSpiked, kUnitSquare, {}},
  };
  for (const auto& [a, b, common] : cases) {
    Points found(8);
    // Despite its name the function gives the common part, anticlockwise even if an input is
    // clockwise. It returns the number of points written, 0 for polygons that merely touch at a
    // corner and for the spiked outline, and resize depends on that count not being negative.
    found.resize(gm_poly_union_xy(flatPoints(a), countOf(a), flatPoints(b), countOf(b),
                                  reinterpret_cast<gm_point*>(found.data()), countOf(found)));
    EXPECT_EQ(found, common);
  }
}

TEST(PolygonOverlap, OrientationAndEdgesUnderAPoint) {
  Vec3 normal;
  EXPECT_EQ(gm_poly_orientation_xy(flatPoints(backwards(kLetterL)), 6, normal.data()), 0);
  EXPECT_EQ(normal, -kAxisZ);
  EXPECT_EQ(gm_poly_orientation_xy(flatPoints(kSpiked), 6, normal.data()), -1);

  // At a corner the edge that starts there comes first and the one that ends there second: (1,1)
  // gives 2 and 1. Inside an edge both numbers are the same, and away from the border both are -1.
  const std::pair<Vec3, std::pair<int, int>> cases[] = {
      {{0, 0}, {0, 3}}, {{1, 1}, {2, 1}}, {{1, 0.5}, {1, 1}}, {{0.5, 0.5}, {-1, -1}}};
  for (const auto& [p, expected] : cases) {
    std::pair<int, int> edges;
    EXPECT_EQ(
        gm_poly_point_border_edges_xy(p.data(), flatPoints(kUnitSquare), 4, &edges.first, &edges.second),
        expected.first < 0 ? 0 : 1);
    EXPECT_EQ(edges, expected);
  }
}

TEST(PolygonOverlap, FacesOfAnySizeAndTheirFailures) {
  const OwnedModel a = modelOfFaces({regularPolygon(1200, 100)}),
                   b = modelOfFaces({regularPolygon(1200, 100, {10, 1})});
  CGmPolyAreaArray exact;
  exact.intersectionOf(arrayOf(faceCornersOf(a)[0]), arrayOf(faceCornersOf(b)[0]));
  OwnedModel pieces;
  ASSERT_EQ(gm_triangles_unionpic_xy(&a, &b, &pieces), 0);
  EXPECT_NEAR(shoelaceArea(faceCornersOf(pieces).at(0)), exact.areaXy(), 1e-3);
  EXPECT_EQ(pieces.nodes[1].parameter, 5);
  double area = 0;
  ASSERT_EQ(gm_triangles_overlap_xy(&a, &b, &pieces, 0, 1, &area), 0);
  EXPECT_EQ(pieces.nodes[0].kind, GMNODE_PLINE_STARTPOINT);
  EXPECT_NEAR(area, exact.areaXy(), 1e-3);

  const OwnedModel empty, twoCorners = modelOfFaces({kUnitSquare, {{0, 0}, {1, 1}}});
  EXPECT_EQ(gm_triangles_unionarea_xy(&a, &empty), -1);
  EXPECT_EQ(gm_triangles_unionpic_xy(&a, &twoCorners, &pieces), -9);
  EXPECT_EQ(gm_poly_unionarea_xy(flatPoints(kUnitSquare), 4, flatPoints(kSpiked), 6), -3);

  const GeometryWarnings silence;
  const Points square = rectangleXy(0.5, 0.5, 1.5, 1.5);
  failEachAllocation(
      [&] { return gm_poly_unionpic_xy(flatPoints(kLetterL), 6, flatPoints(square), 4, &pieces, 1); },
      [&](int status, bool failed) {
        EXPECT_EQ(status, failed ? -2 : 0);
        // The L misses the upper right quarter of the unit-sized square, so 1 - 0.25 = 0.75 is
        // left. The model is reused between runs, so a failed run has to leave it without area
        // instead of showing an earlier result.
        EXPECT_NEAR(gm_polymodel_area_xy(&pieces), failed ? 0 : 0.75, 1e-9);
      });
}

}  // namespace
}  // namespace tervane::test
