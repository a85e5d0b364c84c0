/*
 * Tests transitions, solids leading from a circle to a rectangle, and the hatching of flat faces.
 * The transition tests compare the faces, mesh, surface, shadow and edges of one solid, while
 * isCovered works out from its cross-sections which edges should be hidden. The hatching tests
 * turn polygon and circle faces into lines and check their total length against sums worked out by
 * hand.
 */
#include "tervane/geometry/solids/transition.h"

#include "tervane/geometry/hatching.h"
#include "tervane/geometry/model_transforms.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

// From a circle about the origin, along X, to a rectangle of 400 by 200 whose height runs along Z.
OwnedModel transition(double diameter, Vec3 rectCenter = {300, 0, 0}, uint16_t flags = 0) {
  OwnedModel model;
  // The direction is given backwards and with length 2; a later test finds it stored as the unit
  // vector +X, towards the rectangle.
  EXPECT_EQ(gm_rcreduction(&model, kOrigin.data(), gm_vector_t(-2, 0, 0), diameter, rectCenter.data(),
                           kAxisX.data(), kAxisZ.data(), 400, 200, 1, flags),
            0);
  return model;
}

// Whether the solid, taken as closed, lies between a point and the eye.
bool isCovered(Vec3 point, Vec3 view, double radius, Vec3 rectCenter) {
  // Walks towards the eye, which lies against `view`. Starting one step away keeps the surface the
  // point lies on from covering it.
  for (double back = 1; back < 1000; back += 1) {
    const Vec3 p = point - unit(view) * back;
    const double share = p.x / rectCenter.x;
    if (share <= 0 || share >= 1) continue;
    // Each section is the rectangle shrunk by the share, rounded off by the circle shrunk by the rest.
    const Vec3 inSection = p - rectCenter * share;
    // Past a corner the distance is diagonal, otherwise the larger excess counts. With radius 60,
    // share 0.5 and an offset of 120 in Y, beyondY is 20, less than the remaining 60 * 0.5 = 30,
    // so the point is inside.
    const double beyondY = std::abs(inSection.y) - 200 * share, beyondZ = std::abs(inSection.z) - 100 * share;
    const double outside =
        beyondY > 0 && beyondZ > 0 ? std::hypot(beyondY, beyondZ) : std::max(beyondY, beyondZ);
    if (outside < radius * (1 - share) - 1e-3) return true;
  }
  return false;
}

TEST(Transition, AllRepresentationsAreTheSameWall) {
  const OwnedModel model = transition(250, {300, 80, -40});
  const OwnedModel faces = faceModelOf(model, 0);
  EXPECT_EQ(facesOf(faces).size(), 20u);
  EXPECT_NEAR(areaOf(meshModelOf(model, 0)), areaOf(faces), 1e-6);
  EXPECT_NEAR(areaOf(surfaceModelOf(model, 0)), areaOf(faces), 1e-6);
  const OwnedModel surface = surfaceModelOf(model, 0);
  EXPECT_EQ(surface.count, 81);
  // After one leading node, normals and positions alternate. (150, 40, -20) is midway between the
  // centres of the ends, inside this convex body, so an outward normal gives a positive product.
  for (int i = 1; i < surface.count; i += 2) {
    EXPECT_GT(dot(vectorOf(surface.nodes[i]), vectorOf(surface.nodes[i + 1]) - Vec3{150, 40, -20}), 0)
        << "normals point outwards";
  }
  EXPECT_TRUE(survivesTruncation(model));
}

TEST(Transition, EdgesAreHiddenExactlyWhereTheBodyCoversThem) {
  Random random;
  std::vector<Vec3> views = {kAxisX, -kAxisX, {1, 0.05, 0.1}, {-1, 0.1, 0}, kAxisY, {0, 1, 1}, {0, -1, 2}};
  for (int i = 0; i < 8; ++i) views.push_back(random.direction());
  Sheet sheet(static_cast<int>(views.size()), 4, 130);
  // The circle is in turn smaller than the rectangle's height of 200, equal to it, between height
  // and width, and larger than the diagonal of about 447.
  for (const auto& [diameter, center] :
       {std::pair{120.0, Vec3{300, 0, 0}}, {200, {300, 0, 0}}, {300, {300, 90, 0}}, {600, {300, 0, 0}}}) {
    const OwnedModel model = transition(diameter, center);
    for (const Vec3 view : views) {
      const OwnedModel edges = edgesOf(model, view, GM_EDGES_WITH_HIDDEN);
      sheet.draw(edges, view);
      int wrong = 0;
      const std::vector<Segment> segments = segmentsOf(edges);
      // Of the pieces shorter than 10 only some are sampled, skipping nine on and using their
      // start, which saves walks along finely divided curves.
      for (size_t i = 0; i < segments.size(); i += length(segments[i].to - segments[i].from) < 10 ? 9 : 1) {
        const Vec3 middle = length(segments[i].to - segments[i].from) < 10
                                ? segments[i].from
                                : midpoint(segments[i].from, segments[i].to);
        // The comparison with 0 spans the whole product, so `wrong` counts disagreeing pieces, not
        // their length, and ignores those of length 0.
        wrong += length(segments[i].to - segments[i].from) * (isCovered(middle, view, diameter / 2, center) !=
                                                              (segments[i].linetype == GM_LINETYPE_HIDDEN)) >
                 0;
      }
      EXPECT_LE(wrong, 4) << diameter << view;
      EXPECT_LT(shadowMismatch(transition(diameter, center, GM_TRANSITION_HOLLOW), view), 1e-9)
          << diameter << view;
      // With view.x == 0 both ends are seen edge-on. Otherwise drawn and hidden lines hold at
      // least the perimeter of 1200 and the circumference, less 1 for the chords that stand for
      // the circle.
      if (view.x != 0) {
        EXPECT_GT(lengthOf(edges, 1) + lengthOf(edges, GM_LINETYPE_HIDDEN), 1200 + kPi * diameter - 1)
            << "both ends are whole";
      }
    }
  }
  sheet.picture().show("transition");
}

TEST(Transition, OneEndAloneIsTheShadowWhereItCoversTheOther) {
  // Along the axis the circle of 120 lies within the rectangle and adds nothing, while the circle
  // of 600 encloses the rectangle.
  const OwnedModel shadow = shadowOf(transition(120), kAxisX);
  EXPECT_EQ(countOf(shadow, GMNODE_SHADOW_HEADER), 1);
  EXPECT_EQ(+shadow.nodes[0].parameter, 1);
  EXPECT_NEAR(areaOf(shadow), 400 * 200, 1e-6);
  EXPECT_EQ(countOf(shadowOf(transition(600), kAxisX), GMNODE_SHADOW_POINT), 32);
  EXPECT_LT(shadowMismatch(transition(120), kAxisY), 0.01);
}

TEST(Transition, JoinedEndsShowOnlyWhatFacesTheViewer) {
  constexpr uint16_t kJoined = GM_TRANSITION_ROUND_JOINED | GM_TRANSITION_RECT_JOINED;
  const auto lostFrom = [](Vec3 view) {
    return lengthOf(edgesOf(transition(120), view), 1) -
           lengthOf(edgesOf(transition(120, {300, 0, 0}, kJoined), view), 1);
  };
  // This view looks at the round end, the next at the rectangular one. Half of the nearer end is
  // lost: pi * 120 / 2, then 1200 / 2.
  EXPECT_NEAR(lostFrom({1, 1, 1}), 60 * kPi, 0.1);
  EXPECT_NEAR(lostFrom({-1, 1, 1}), 600, 1e-6);
  EXPECT_NEAR(lostFrom(-kAxisX), 0, 1e-6);
}

TEST(Transition, ItsDirectionsRunFromRoundToRectangularAndItsSizesScale) {
  OwnedModel model = transition(100);
  // Height runs along Z and grows by 5, from 200 to 1000. Width and radius grow by 3, the factor
  // for Y: 400 to 1200 and 50 to 150.
  gm_model_scale(&model, 2, 3, 5);
  gm_rcreduction_record record;
  int index = 0;
  ASSERT_EQ(gm_rcreduction_read(&model, &index, &record), 0);
  EXPECT_EQ(vectorOf(model.nodes[1]), kAxisX);
  EXPECT_EQ((Vec3{record.radius, record.width, record.height}), (Vec3{150, 1200, 1000}));
  EXPECT_EQ(gm_rcreduction_read(&model, &index, &record), -1);
  EXPECT_EQ(index, 12);
  EXPECT_EQ(gm_rcreduction(&model, kOrigin.data(), kAxisX.data(), 100, kAxisX.data(), kAxisX.data(),
                           kAxisZ.data(), 0, 200, 1, 0),
            -1);
}

OwnedModel polygonFace(const std::vector<Vec3>& corners, const Frame& plane = {}) {
  OwnedModel model;
  for (const Vec3& corner : corners) {
    // The first and last corners are recognised by address, so the loop has to run by reference.
    const uint16_t kind = &corner == &corners.front()  ? GMNODE_PFACE_STARTPOINT
                          : &corner == &corners.back() ? GMNODE_PFACE_ENDPOINT
                                                       : GMNODE_PFACE_MIDPOINT;
    gm_model_append_point(&model, kind, 4, plane.toWorld(corner).data());
  }
  return model;
}

TEST(Hatching, TheLinesFillTheFace) {
  const struct {
    const char* name;
    std::vector<Vec3> corners;
    double spacing, length;
  } cases[] = {
      {"rectangle, from its first side on", {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, 1, 40},
      {"diamond, through its corners", {{0, -2}, {2, 0}, {0, 2}, {-2, 0}}, 1, 2 + 4 + 2},
      {"concave", {{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 3}, {4, 3}, {4, 4}, {0, 4}}, 0.5, 12 / 0.5},
      {"no spacing", {{0, 0}, {1, 0}, {0, 1}}, 0, 0},
  };
  const Frame plane = Random().frame();
  for (const auto& [name, corners, spacing, length] : cases) {
    OwnedModel model = polygonFace(corners, plane);
    // The direction leans out of the plane; the expected lengths follow from its part within,
    // along plane.y. The 4 selects faces by the linetype polygonFace gives them.
    ASSERT_EQ(gm_model_hatch_faces(&model, (plane.y + plane.z).data(), spacing, 4, 5, 6), 0);
    EXPECT_NEAR(lengthOf(model, 5), length, 1e-6) << name;
    // Spacing 0 gives no lines of either linetype, yet the face is removed all the same.
    EXPECT_EQ(lengthOf(model, 6) > 0, spacing > 0) << name;
    EXPECT_EQ(countOf(model, GMNODE_PFACE_STARTPOINT), 0);
  }
}

TEST(Hatching, ARingIsHatchedAsADiscAndOtherFacesStay) {
  OwnedModel model = polygonFace({{0, 0}, {1, 0}, {0, 1}});
  gm_model_append_xyz(&model, GMNODE_CFACE_CENTER, 1, 7, 8, 9);
  gm_model_append_xyz(&model, GMNODE_CFACE_NORMAL, 2, 0, 0, 1);
  gm_model_append_xyz(&model, GMNODE_CFACE_RADIUS, 0, 3, 5, 0);
  // Only linetype 2 is hatched, so the polygon keeps its three nodes. The inner radius 3 is
  // ignored: lines at -3, -1, 1 and 3 across radius 5 have chords of 8 and 2 * sqrt(24).
  ASSERT_EQ(gm_model_hatch_faces(&model, kAxisZ.data(), 2, 2, 5, GM_LINETYPE_UNDRAWN), 0);
  EXPECT_EQ(model.count, 3 + 4 * 2);
  EXPECT_NEAR(lengthOf(model, 5), 4 * (4 + std::sqrt(24.0)), 1e-9);
}

TEST(Hatching, OneFaceAtATimeGivesWhatTheWholeModelGets) {
  OwnedModel faces = polygonFace({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  const int disc = faces.count;
  gm_model_append_xyz(&faces, GMNODE_CFACE_CENTER, 1, 7, 8, 9);
  gm_model_append_xyz(&faces, GMNODE_CFACE_NORMAL, 4, 0, 0, 1);
  gm_model_append_xyz(&faces, GMNODE_CFACE_RADIUS, 0, 0, 5, 0);
  OwnedModel whole, single;
  ASSERT_EQ(gm_model_append_model(&whole, &faces), 0);
  ASSERT_EQ(gm_model_hatch_faces(&whole, kAxisX.data(), 1.5, 4, 5, 6), 0);
  ASSERT_GT(countOf(whole, GMNODE_PLINE_STARTPOINT), 6);
  // The faces are taken in model order because the nodes are compared byte by byte. The result is
  // the number of nodes consumed: four corners, then three for the disc.
  EXPECT_EQ(gm_hatch_polyface(&single, &faces, 0, kAxisX.data(), 1.5, 5, 6), disc);
  EXPECT_EQ(gm_hatch_circleface(&single, &faces, disc, kAxisX.data(), 1.5, 5, 6), 3);
  ASSERT_EQ(single.count, whole.count);
  EXPECT_EQ(std::memcmp(single.nodes, whole.nodes, single.count * sizeof(gm_node)), 0);
  for (const int beyond : {-1, faces.count, faces.count + 5}) {
    EXPECT_EQ(gm_hatch_polyface(&single, &faces, beyond, kAxisX.data(), 1.5, 5, 6), -1) << beyond;
    EXPECT_EQ(gm_hatch_circleface(&single, &faces, beyond, kAxisX.data(), 1.5, 5, 6), -1) << beyond;
  }
  EXPECT_EQ(single.count, whole.count);
}

}  // namespace
}  // namespace tervane::test
