/*
 * Checks flat faces given by corners, by straight and arched sides, or by an arc, against areas
 * and lengths worked out by hand. Builders at the top turn corners or angles into small models
 * lying mostly in the plane z = 0. The tests pass these through the support helpers, which yield
 * face, mesh, surface, shadow or edge models, and then measure the result or read its node
 * parameters. Distinct line types serve as labels, so that a test can tell which side of a face an
 * output edge came from.
 */
#include <numbers>

#include "tervane/geometry.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr Vec3 kDown{0, 0, -1};
constexpr Linetype kUndrawn = GM_LINETYPE_UNDRAWN;

Vec3 polar(double degrees, double radius = 100) {
  return {radius * std::cos(degrees * kDegree), radius * std::sin(degrees * kDegree), 0};
}

// The line type at index i belongs to the edge from corner i to the next, the last one closing the
// outline. Without line types each edge gets 1; otherwise there must be one per corner, as the
// index isn't checked.
OwnedModel polygon(const Face& corners, const std::vector<Linetype>& linetypes = {}) {
  OwnedModel model;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto add = i == 0                   ? gm_pface_startpoint
                     : i + 1 < corners.size() ? gm_pface_midpoint
                                              : gm_pface_endpoint;
    add(&model, corners[i].data(), linetypes.empty() ? 1 : linetypes[i]);
  }
  return model;
}

// The number of line types sets the number of corners, which lie on a circle of radius 100, the
// first on the x axis.
OwnedModel regularPolygon(const std::vector<Linetype>& linetypes) {
  Face corners;
  for (size_t i = 0; i < linetypes.size(); ++i) corners.push_back(polar(360.0 * i / linetypes.size()));
  return polygon(corners, linetypes);
}

// A square of side 100 whose right side passes through `arcPoint`.
OwnedModel archedSquare(Vec3 arcPoint) {
  // The bottom has line type 1, the arched right side 2, the top is undrawn and the left side has
  // 3. With (150, 50, 0) the right side is a half circle of radius 50 about (100, 50); with (100,
  // 50, 0) it is straight.
  OwnedModel model;
  gm_paface_startpoint(&model, Vec3{0, 0, 0}.data(), 1);
  gm_paface_midpoint(&model, Vec3{100, 0, 0}.data(), 2);
  gm_paface_arcpoint(&model, arcPoint.data());
  gm_paface_midpoint(&model, Vec3{100, 100, 0}.data(), kUndrawn);
  gm_paface_endpoint(&model, Vec3{0, 100, 0}.data(), 3);
  return model;
}

// The order matters: arcFace takes kinds from kRing on as rings.
enum ArcKind { kSector, kSegment, kRing, kChordRing };

// The outer arc has line type 1 and the inner 4; the start has 2 and the end 3.
OwnedModel arcFace(ArcKind kind, double from, double sweep, double thickness = 30) {
  // No centre is passed below, so the three points alone must fix the circle. The middle one also
  // tells which way round the arc goes, which start and end can't.
  const Vec3 start = polar(from), mid = polar(from + sweep / 2), end = polar(from + sweep);
  OwnedModel model;
  if (kind == kSector) gm_sectorface(&model, nullptr, start.data(), mid.data(), end.data(), 2, 3, 1);
  if (kind == kSegment) gm_segmentface(&model, nullptr, start.data(), mid.data(), end.data(), 2, 1);
  if (kind >= kRing)
    gm_ringsectorface(&model, nullptr, start.data(), mid.data(), end.data(), thickness, 2, 3, 4, 1,
                      kind == kChordRing);
  return model;
}

// Gives the raw parameter of each node, whatever its kind. In a mesh header these aren't all line
// types.
std::vector<Linetype> parametersOf(const gm_model& model) {
  std::vector<Linetype> parameters;
  for (const gm_node& node : nodesOf(model)) parameters.push_back(uint16_t{node.parameter});
  return parameters;
}

// Of `steps` triangles about the centre.
double fanArea(double sweep, int steps, double radius = 100) {
  // For example, 360 degrees in 4 steps at radius 100 give 4 * 100 * 100 * sin(90) / 2 = 20000,
  // the square with diagonals of 200.
  return steps * radius * radius * std::sin(sweep * kDegree / steps) / 2;
}

// The expected areas assume arcs cut into steps of at most 11.25 degrees, 32 to a full turn: 11
// degrees take one step, 90 take 8 and 270 take 24. The segment's arc exceeds a half turn, so the
// triangle between centre and chord, 100 * 100 / 2 = 5000, is added to the fan.
TEST(FlatFaces, AllRepresentationsCoverTheSameArea) {
  const struct {
    const char* name;
    OwnedModel face;
    double area;
  } cases[] = {
      {"triangle", regularPolygon({1, 1, 1}), fanArea(360, 3)},
      {"square", regularPolygon({1, 1, 1, 1}), fanArea(360, 4)},
      {"heptagon", regularPolygon({1, 1, 1, 1, 1, 1, 1}), fanArea(360, 7)},
      {"repeated corner", polygon({{0, 0, 0}, {0, 0, 0}, {0, 90, 30}, {50, 0, 0}}), 25 * std::hypot(90, 30)},
      {"arched square", archedSquare({150, 50, 0}), 10000 + fanArea(180, 16, 50)},
      {"thin sector", arcFace(kSector, 10, 11), fanArea(11, 1)},
      {"sector", arcFace(kSector, 20, 90), fanArea(90, 8)},
      {"wide sector", arcFace(kSector, 20, 315), fanArea(315, 28)},
      {"segment", arcFace(kSegment, 20, 270), fanArea(270, 24) + 5000},
      {"ring sector", arcFace(kRing, 20, 270), fanArea(270, 24) - fanArea(270, 24, 70)},
      {"ring sector without a hole", arcFace(kRing, 0, 180, 100 - 1e-9), fanArea(180, 16)},
  };
  Sheet sheet(std::size(kViews), std::size(cases), 160);
  for (const auto& [name, face, area] : cases) {
    SCOPED_TRACE(name);
    const OwnedModel faces = faceModelOf(face);
    EXPECT_NEAR(areaOf(faces), area, 1e-6);
    EXPECT_NEAR(areaOf(meshModelOf(face)), area, 1e-6);
    EXPECT_NEAR(areaOf(surfaceModelOf(face)), area, 1e-6);
    // The shadow must have the face's own area, not the smaller one seen along the view.
    EXPECT_NEAR(areaOf(shadowOf(face, kViews[3])), area, 1e-6);
    EXPECT_EQ(gm_model_facemodel_count(&face, 0, 32), faces.count + 20);
    EXPECT_TRUE(survivesTruncation(face));

    const Face first = facesOf(faces).front();
    // Taken from the first corner and the last two, because in the repeated corner case the first
    // two coincide and their difference would give no direction.
    const Vec3 winding = unit(cross(first[first.size() - 2] - first[0], first.back() - first[0]));
    EXPECT_TRUE(isNear(vectorOf(surfaceModelOf(face).nodes[1]), winding));
    sheet.drawViews(face);
  }
  sheet.picture().show("flat_faces");
}

TEST(PolygonFace, SplitsKeepTheBorderAndHideTheDiagonals) {
  using Types = std::vector<Linetype>;
  // Five corners become a quadrilateral with 1, 2, 3 and a triangle with 4, 5. The 99 that ends
  // the first and the 99 that begins the second are the same diagonal.
  EXPECT_EQ(parametersOf(faceModelOf(regularPolygon({1, 2, 3, 4, 5}))), (Types{1, 2, 3, 99, 99, 4, 5}));
  EXPECT_EQ(parametersOf(faceModelOf(regularPolygon({1, 2, 3, 4, 5, 6}))), (Types{1, 2, 3, 99, 99, 4, 5, 6}));
  const std::pair<Types, Types> gridHeaders[] = {
      {{99, 2, 3}, {2, 2, 2, 0x09}},
      {{1, 99, 99, 4}, {1, 2, 2, 0x24}},
      {{1, 99, 99, 99, 5}, {1, 4, 2, 0x3A}},
      {{99, 99, 3, 99, 99}, {3, 4, 2, 0x1F}},
      {{99, 99, 99, 99, 99}, {99, 4, 2, 0x3F}},
  };
  // The first header value is the first line type other than 99, so {99, 2, 3} gives 2; it is 99
  // only if all are.
  for (const auto& [linetypes, header] : gridHeaders) {
    Types parameters = parametersOf(meshModelOf(regularPolygon(linetypes)));
    parameters.resize(4);
    EXPECT_EQ(parameters, header);
  }
}

TEST(PolygonFace, DrawsItsTrimmedOutlineOrOnlyItsNearEdges) {
  const OwnedModel face = regularPolygon({99, 2, 99, 4, 5, 99});
  // Undrawn edges at both ends of the outline are dropped, but the one between 2 and 4 stays as a
  // gap in a single polyline. The closing 0 belongs to the end point.
  EXPECT_EQ(parametersOf(edgesOf(face, kDown)), (std::vector<Linetype>{2, 99, 4, 5, 0}));
  const OwnedModel edgeOn = edgesOf(face, kAxisY);
  // Looking along y, the edges with negative y are near: 4 from 180 to 240 degrees and 5 from 240
  // to 300. Edge 2 lies on the far side and is left out.
  EXPECT_EQ(parametersOf(edgeOn), (std::vector<Linetype>{4, 0, 5, 0}));
  EXPECT_EQ(shadowOf(face, kAxisY).count, 0);
  EXPECT_EQ(edgesOf(polygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), kDown).count, 0);
}

TEST(PolygonFace, ItsNormalCentroidShadowAndEdgeOnEdgesAreAlsoGivenAlone) {
  const OwnedModel face = polygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  Vec3 normal, centroid;
  ASSERT_EQ(gm_pface_normal(face.nodes, face.count, normal.data()), 0);
  // The normal is opposite to the cross product of successive edges, which would point up here.
  EXPECT_TRUE(isNear(normal, kDown)) << "the corners run clockwise seen from below";
  gm_pface_centroid(face.nodes, face.count, centroid.data());
  EXPECT_TRUE(isNear(centroid, {50, 50, 0}));
  const OwnedModel line = polygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(gm_pface_normal(line.nodes, line.count, normal.data()), -1);

  for (const bool triangles : {false, true}) {
    OwnedModel shadow;
    ASSERT_EQ(gm_pface_shadow(face.nodes, face.count, kDown.data(), &shadow, triangles), 0);
    EXPECT_NEAR(areaOf(shadow), 10000, 1e-9) << triangles;
  }
  OwnedModel shadow;
  EXPECT_EQ(gm_pface_shadow(line.nodes, line.count, kDown.data(), &shadow, false), -1);

  OwnedModel edges;
  ASSERT_EQ(gm_pface_edgeon_edges(face.nodes, face.count, nullptr, kAxisY.data(), &edges), 0);
  const OwnedModel expected = edgesOf(face, kAxisY);
  // Must stop the test on a mismatch, as the byte comparison below reads edges.count nodes from
  // both models.
  ASSERT_EQ(edges.count, expected.count);
  EXPECT_EQ(std::memcmp(edges.nodes, expected.nodes, edges.count * sizeof(gm_node)), 0);
  EXPECT_EQ(gm_pface_edgeon_edges(face.nodes, face.count, nullptr, kAxisY.data(), nullptr), 0);
}

TEST(PolyarcFace, BecomesAPolygonFaceOfTheSameArea) {
  const OwnedModel arched = archedSquare({150, 50, 0});
  OwnedModel face;
  // Leaves a node in the target beforehand, to show that the conversion discards old content
  // instead of appending.
  gm_pface_startpoint(&face, kOrigin.data(), 1);
  ASSERT_EQ(gm_paface_to_pface(arched.nodes, arched.count, 0, &face, kTwoPi / 32), 0);
  EXPECT_EQ(face.nodes[0].kind, GMNODE_PFACE_STARTPOINT);
  EXPECT_EQ(countOf(face, GMNODE_PFACE_STARTPOINT), 1) << "the face replaces what was there";
  EXPECT_NEAR(areaOf(faceModelOf(face)), areaOf(faceModelOf(arched, GM_SEGMENTS_32)), 1e-6);
  EXPECT_NEAR(areaOf(faceModelOf(face)), 10000 + 1250 * 16 * std::sin(kTwoPi / 32), 1e-6) << "16 steps";
}

TEST(PolyarcFace, DrawsArcsAsArcsAndStraightOnesAsLines) {
  const OwnedModel arched = edgesOf(archedSquare({150, 50, 0}), kDown);
  EXPECT_EQ(countOf(arched, GMNODE_ARC_CENTER), 1);
  EXPECT_NEAR(lengthOf(arched, 2), 50 * std::numbers::pi, 0.1);
  EXPECT_NEAR(lengthOf(arched, 1) + lengthOf(arched, 3), 200, 1e-9);
  EXPECT_NEAR(lengthOf(edgesOf(archedSquare({100, 50, 0}), kDown), 2), 100, 1e-9);
}

TEST(SectorFaces, HideWhatLiesBehindThem) {
  for (const double sweep : {15, 120, 200, 340}) {
    for (const ArcKind kind : {kSector, kRing}) {
      for (const double angle : {0.13 * sweep, 0.52 * sweep, 0.91 * sweep, sweep + 10}) {
        OwnedModel scene = arcFace(kind, 0, sweep), edges;
        // The line runs one unit beneath the face from radius 75 to 95, within the ring too, whose
        // inner radius is 70. Its hidden parts become undrawn, so type 7 keeps either nothing or,
        // 10 degrees past the end, the full 20.
        gm_line(&scene, 7, (polar(angle, 75) + kDown).data(), (polar(angle, 95) + kDown).data());
        const gm_eyeinfo eye = eyeLooking(kDown);
        gm_model_create_selfhided_edgepic(&scene, &eye, &edges, 0, kUndrawn);
        EXPECT_NEAR(lengthOf(edges, 7), angle < sweep ? 0 : 20, 1e-6) << sweep << ' ' << angle;
      }
    }
  }
}

// Seen edge-on, the drawn edges must cover the face's whole width, and stay on its border.
TEST(SectorFaces, EdgeOnTheyShowTheirWholeWidth) {
  for (const ArcKind kind : {kSector, kSegment, kRing, kChordRing}) {
    for (double from = 7; from < 360; from += 37) {
      for (const double sweep : {40, 130, 200, 310}) {
        const OwnedModel face = arcFace(kind, from, sweep);
        const std::vector<Segment> drawn = segmentsOf(edgesOf(face, kAxisY));
        for (const Face& piece : facesOf(faceModelOf(face))) {
          const double x = (piece[0].x + piece[1].x + piece[2].x) / 3;
          // The product is zero or negative just when x lies between the segment's ends. Since x
          // is the mean of three corners of a piece, it falls inside the face's width.
          const auto covers = [&](const Segment& s) { return (s.from.x - x) * (s.to.x - x) <= 0; };
          ASSERT_TRUE(std::ranges::any_of(drawn, covers)) << kind << ' ' << from << ' ' << sweep << ' ' << x;
        }
      }
    }
  }
}

TEST(SectorFaces, RingEndsAndRefusals) {
  const auto endLength = [](const OwnedModel& ring) { return lengthOf(edgesOf(ring, kDown), 2); };
  // The chord lies 100 * cos(60) = 50 from the centre. It meets the outer circle at half width
  // sqrt(10000 - 2500) and the inner at sqrt(4900 - 2500); the end is the difference, about 37.6.
  EXPECT_NEAR(endLength(arcFace(kChordRing, 30, 120)), std::sqrt(7500) - std::sqrt(2400), 1e-9);
  // Here the chord is 86.6 from the centre and misses the inner circle of radius 70, so the end is
  // as long as the ring is thick.
  EXPECT_NEAR(endLength(arcFace(kChordRing, 60, 60)), 30, 1e-9);
  // A thickness beyond the radius leaves no hole, and a plain sector results.
  EXPECT_EQ(arcFace(kRing, 0, 90, 101).nodes[0].kind, GMNODE_SECTORFACE_CENTER);
  EXPECT_EQ(meshModelOf(arcFace(kRing, 0, 90)).nodes[3].parameter, 0x12);

  OwnedModel model;
  // Start and end lie opposite each other, so without a middle point the plane is undetermined. In
  // the next call all three points are on one line, which fixes no circle. Neither refusal may
  // leave nodes behind.
  EXPECT_EQ(gm_sectorface(&model, kOrigin.data(), polar(0).data(), nullptr, polar(180).data(), 1, 1, 1), -1);
  EXPECT_EQ(gm_segmentface(&model, nullptr, polar(0).data(), kOrigin.data(), polar(180).data(), 1, 1), -1);
  EXPECT_EQ(model.count, 0);
}

TEST(SectorFaces, StayCircularAndPlanarWhenScaled) {
  const double area = areaOf(faceModelOf(arcFace(kRing, 0, 90)));
  // Equal factors within the plane scale the area by their product, mirrored or not: 3 * 3 = 9.
  // Unequal ones, as in {2, 1, 1}, leave the size alone, since the ring can't become an ellipse.
  for (const auto& [factors, growth] : {std::pair{Vec3{2, 2, 2}, 4}, {{2, 1, 1}, 1}, {{-3, 3, 1}, 9}}) {
    OwnedModel ring = arcFace(kRing, 0, 90);
    gm_model_scale(&ring, factors.x, factors.y, factors.z);
    EXPECT_NEAR(areaOf(faceModelOf(ring)), growth * area, 1e-6) << factors;
  }
  // The plane's normal runs along (0.8, 0, 0.6). Stretched like a point it would become (2.4, 0,
  // 0.6), no longer at right angles to the stretched end (-180, 0, 80): the dot product is -384.
  OwnedModel tilted;
  gm_sectorface(&tilted, kOrigin.data(), Vec3{0, 100, 0}.data(), nullptr, Vec3{-60, 0, 80}.data(), 1, 1, 1);
  gm_model_scale(&tilted, 3, 1, 1);
  EXPECT_NEAR(dot(vectorOf(tilted.nodes[1]), vectorOf(tilted.nodes[3])), 0, 1e-9);
}

}  // namespace
}  // namespace tervane::test
