// The reduction, the elbow and the torus.

#include "tervane/geometry/model_transforms.h"
#include "tervane/geometry/solids/elbow.h"
#include "tervane/geometry/solids/round_reduction.h"
#include "tervane/geometry/solids/torus.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

constexpr Linetype kOwn = 3;

// The start normal is -X and the end normal +X, so both point out of the solid; the default length
// is 400.
OwnedModel cone(double d1, double d2, Vec3 end = {400, 0, 0}, Vec3 endNormal = kAxisX, uint16_t flags = 0) {
  OwnedModel model;
  EXPECT_EQ(gm_creduction(&model, kOrigin.data(), (-kAxisX).data(), d1, end.data(), endNormal.data(), d2,
                          kOwn, flags),
            0);
  return model;
}

Vec3 inPlan(double degrees) { return {std::cos(degrees * kOneDegree), std::sin(degrees * kOneDegree), 0}; }

// The centre line has a radius of 200 about the origin, and runs counter-clockwise from the X axis.
OwnedModel elbow(double sweep, double diameter, uint16_t flags = 0, bool reversed = false) {
  // The tangent is the distance from the corner to either end of the bend. For 90 degrees it is
  // 200, which puts the corner at (200, 200) and the ends at (200, 0) and (0, 200).
  const double tangent = 200 * std::tan(sweep / 2 * kOneDegree);
  const Vec3 corner{200, tangent, 0}, legs[] = {-kAxisY, inPlan(sweep + 90)};
  OwnedModel model;
  // A bool picks the leg, so reversing swaps the two ends and leaves the shape where it is.
  EXPECT_EQ(gm_elbow(&model, corner.data(), legs[reversed].data(), legs[!reversed].data(), diameter, tangent,
                     kOwn, flags),
            0);
  return model;
}

OwnedModel torus(double tubeRadius) {
  OwnedModel model;
  EXPECT_EQ(gm_torus(&model, kOrigin.data(), kAxisZ.data(), 200, tubeRadius, kOwn, 0), 0);
  return model;
}

// The elbow's centre line and the torus's ring share this circle of radius 200 about the origin,
// so one function serves both. The point must not lie on the Z axis, where no direction is
// nearest.
Vec3 nearestOnRing(Vec3 p) { return 200 * unit(flattened(p)); }

// Tests below pick out fittings by these names, so renaming one changes which checks it gets. The
// throatless elbow has a tube radius of 200, equal to the bend's, so its inner side shrinks to a
// point on the Z axis.
std::vector<std::pair<std::string, OwnedModel>> fittings() {
  std::vector<std::pair<std::string, OwnedModel>> all;
  all.emplace_back("narrowing", cone(400, 150));
  all.emplace_back("eccentric", cone(150, 400, {250, 100, 80}));
  all.emplace_back("slanted", cone(300, 200, {500, 0, 0}, {1, 0.3, 0.5}));
  all.emplace_back("pointed", cone(0, 300));
  all.emplace_back("slim elbow", elbow(90, 60));
  all.emplace_back("stout elbow", elbow(90, 280));
  all.emplace_back("throatless elbow", elbow(90, 400));
  all.emplace_back("return bend", elbow(150, 160));
  all.emplace_back("slim torus", torus(30));
  all.emplace_back("stout torus", torus(110));
  return all;
}

// Every special case of every fitting, and random views between them.
std::vector<Vec3> allViews() {
  std::vector<Vec3> views{kAxisZ, -kAxisZ};
  for (const double bearing : {0, 20, 60, 90, 125, 150, 180, 215, 240, 270, 300, 330}) {
    for (const double rise : {0.0, 0.05, -0.6}) views.push_back(unit(inPlan(bearing) + rise * kAxisZ));
  }
  // The two vertical views and the 12 * 3 listed ones make 38, so 12 random ones follow.
  for (Random random; views.size() < 50;) views.push_back(random.direction());
  return views;
}

// The ranges must also be equally long, so an extra or a lacking node counts as a difference.
bool sameNodes(const gm_model& a, const gm_model& b) {
  return std::ranges::equal(nodesOf(a), nodesOf(b), [](const gm_node& p, const gm_node& q) {
    return p.kind == q.kind && p.parameter == q.parameter && length(vectorOf(p) - vectorOf(q)) < 1e-9;
  });
}

double reachOf(const std::vector<Face>& faces, Vec3 way) {
  // With no faces this value is returned, so an outline that was not drawn cannot pass for a
  // solid's extent.
  double reach = -HUGE_VAL;
  for (const Face& face : faces) {
    for (const Vec3 corner : face) reach = std::max(reach, dot(corner, way));
  }
  return reach;
}

TEST(RoundFittings, OutlineAndShadowMatchTheFacesFromEverySide) {
  for (const auto& [name, solid] : fittings()) {
    const std::vector<Face> faces = facesOf(faceModelOf(solid, GM_SEGMENTS_24));
    for (const Vec3 view : allViews()) {
      std::vector<Face> outline;
      for (const Segment& edge : segmentsOf(edgesOf(solid, view))) {
        // An edge is stored as a face of two corners, so that reachOf measures lines and faces
        // alike.
        if (edge.linetype == kOwn) outline.push_back({edge.from, edge.to});
      }
      const std::vector<Face> shadow = facesOf(shadowOf(solid, view));
      const Vec3 up = Vec3::from(eyeLooking(view).up);
      for (int degrees = 0; degrees < 360; degrees += 40) {
        // Nine directions in the picture plane, since up and its cross product with the view are
        // both square to the view. Comparing the farthest points tests the outer extent only;
        // holes and hollows are left to the mismatch check below.
        const Vec3 way = inPlan(degrees).x * up + inPlan(degrees).y * cross(view, up);
        // The faces of a wide bend are coarse.
        EXPECT_NEAR(reachOf(outline, way), reachOf(faces, way), 10) << name << view << degrees;
        EXPECT_NEAR(reachOf(shadow, way), reachOf(outline, way), 4) << name << view << degrees;
      }
      // No sight line passes through these tubes without meeting their wall.
      if (name.ends_with("torus") || name == "slim elbow" || name == "return bend" || name == "pointed") {
        EXPECT_LT(shadowMismatch(solid, view, 0), 0.1) << name << view;
      }
    }
  }
}

TEST(RoundFittings, SurviveTruncationAndDraw) {
  Sheet sheet(5, 10, 170);
  for (const auto& [name, solid] : fittings()) {
    EXPECT_TRUE(survivesTruncation(solid)) << name;
    sheet.drawViews(solid, GM_LINETYPE_HIDDEN, GM_SEGMENTS_32 | GM_EDGES_WITH_HIDDEN);
  }
  sheet.picture().show("round_fittings");

  // Twelve columns for the bearings and eight rows for two bends at four rises; a change to the
  // loops needs a change here.
  Sheet turns(12, 8, 150);
  for (const OwnedModel& solid : {elbow(90, 200, GM_ELBOW_CENTER_LINE), elbow(150, 160)}) {
    for (const double rise : {0.0, 0.05, 0.3, 0.8}) {
      for (int bearing = 0; bearing < 360; bearing += 30) {
        const Vec3 view = unit(inPlan(bearing) - rise * kAxisZ);
        turns.draw(edgesOf(solid, view, GM_SEGMENTS_32 | GM_EDGES_WITH_HIDDEN), view);
      }
    }
  }
  turns.picture().show("elbow_turns");
}

// A grid whose rings are joined with an offset has another area than the faces, so equal areas
// show that the points are matched up.
TEST(RoundFittings, GridsAreUntwistedAndNormalsPointOutwards) {
  for (const auto& [name, solid] : fittings()) {
    const double area = areaOf(faceModelOf(solid));
    const OwnedModel surface = surfaceModelOf(solid);
    EXPECT_NEAR(areaOf(meshModelOf(solid)), area, 2e-3 * area) << name;
    EXPECT_NEAR(areaOf(meshModelOf(solid, GM_SEGMENTS_32 | GM_MESH_CLOSED_RINGS)), area, 2e-3 * area) << name;
    EXPECT_NEAR(areaOf(surface), area, 2e-3 * area) << name;

    // After the first node the surface goes in pairs, a normal and then its point.
    for (int i = 1; i + 1 < surface.count; i += 2) {
      const Vec3 normal = vectorOf(surface.nodes[i]), point = vectorOf(surface.nodes[i + 1]);
      if (solid.nodes[0].kind != GMNODE_CREDUCTION_P1) {
        // Having four nodes marks the elbow, which stores its diameter in the last; the torus has
        // three and stores the tube's radius in y. Reductions were sorted out by their kind
        // before.
        const double radius = solid.count == 4 ? solid.nodes[3].x / 2 : solid.nodes[2].y;
        // One tube radius back along an outward unit normal ends on the centre line. An inward
        // normal would lead away from it and miss.
        const Vec3 core = point - radius * normal;
        EXPECT_TRUE(isNear(core, nearestOnRing(core), 1e-6)) << name;
      } else if (name == "pointed") {
        // The radius grows from 0 to 150 over a length of 400, so the outward normal leans back
        // towards the apex: -150 / 427.2, about -0.351.
        EXPECT_NEAR(normal.x, -150 / std::hypot(150, 400), 1e-9);
      }
    }
  }
}

TEST(RoundFittings, ScaleByTheLesserStretchAndRefuseBadSizes) {
  OwnedModel ring = torus(30), bend = elbow(90, 60), narrowing = cone(400, 150);
  for (OwnedModel* model : {&ring, &bend, &narrowing}) gm_model_scale(model, 2, 3, 5);
  // Ring and tube radius both take the factor 2, the least of the three, so 200 and 30 become 400
  // and 60.
  EXPECT_TRUE(isNear(vectorOf(ring.nodes[2]), {400, 60, 0}));
  EXPECT_TRUE(isNear(vectorOf(bend.nodes[3]), {120, 400, 0}));
  // The axis is X, so the diameters take the lesser of 3 and 5, 400 * 3 and 150 * 3, while the end
  // point moves with the factor 2 along X.
  EXPECT_TRUE(isNear(vectorOf(narrowing.nodes[4]), {1200, 450, 0}));
  EXPECT_TRUE(isNear(vectorOf(narrowing.nodes[2]), {800, 0, 0}));

  OwnedModel none;
  EXPECT_EQ(gm_torus(&none, kOrigin.data(), kAxisZ.data(), 200, 1e-6, kOwn, 0), -1);
  EXPECT_EQ(gm_elbow(&none, kOrigin.data(), kAxisX.data(), kAxisY.data(), 10, 0, kOwn, 0), -1);
  EXPECT_EQ(none.count, 0);
}

TEST(RoundReduction, SilhouettesAreTheConesTrueOnes) {
  // Along a silhouette the wall's normal is square to the view.
  const Vec3 view = unit({0.5, 0.6, -0.45});
  for (const auto& [d1, d2] : {std::pair{400.0, 150.0}, {200.0, 200.0}, {0.0, 300.0}}) {
    const OwnedModel edges = edgesOf(cone(d1, d2), view);
    ASSERT_EQ(countOf(edges, GMNODE_PLINE_STARTPOINT), 2);
    // The two silhouettes have two nodes each, and their second nodes, 1 and 3, lie on the end
    // circle.
    for (const int end : {1, 3}) {
      const Vec3 radial = vectorOf(edges.nodes[end]) - 400 * kAxisX;
      EXPECT_NEAR(length(radial), d2 / 2, 1e-9);
      // The wall's normal is the radial direction tilted along the axis by the loss of radius per
      // length, (d1 - d2) / 2 over 400. From 400 to 150 that is 0.3125; for equal diameters it is
      // 0, and for the widening cone negative.
      EXPECT_NEAR(dot(unit(radial) + (d1 - d2) / 800 * kAxisX, view), 0, 1e-9);
    }
  }
}

TEST(RoundReduction, EndOnViewsFlagsAndCoincidentCentres) {
  const OwnedModel narrowing = cone(400, 150);
  // Seen from the narrow end both rims are visible, 400 + 150 = 550 times pi. From the wide end
  // the smaller rim lies behind the body and turns hidden.
  EXPECT_NEAR(lengthOf(edgesOf(narrowing, -kAxisX), kOwn), kPi * 550, 2);
  const OwnedModel fromWideEnd = edgesOf(narrowing, kAxisX, GM_EDGES_WITH_HIDDEN);
  EXPECT_NEAR(lengthOf(fromWideEnd, kOwn), kPi * 400, 2);
  EXPECT_NEAR(lengthOf(fromWideEnd, GM_LINETYPE_HIDDEN), kPi * 150, 2);

  const OwnedModel wall = cone(400, 150, {400, 0, 0}, kAxisX, 0x0F | GM_CONE_HOLLOW | GM_CONE_CENTER_LINE);
  for (const Vec3 view : kViews) {
    EXPECT_EQ(countOf(shadowOf(wall, view), GMNODE_SHADOW_HEADER), 32);
    // Two silhouettes and the centre line, at two nodes each, make 6. Along X a single line of two
    // nodes is left.
    EXPECT_EQ(edgesOf(wall, view).count, view.y == 0 && view.z == 0 ? 2 : 6);
  }

  // With both centres at the origin there is no wall to build, so the record becomes a flat ring
  // face with the radii 50 and 100, the smaller first.
  const OwnedModel flat = cone(200, 100, kOrigin);
  ASSERT_EQ(flat.count, 3);
  EXPECT_EQ(flat.nodes[0].kind, GMNODE_CFACE_CENTER);
  EXPECT_TRUE(isNear(vectorOf(flat.nodes[2]), {50, 100, 0}));

  gm_creduction_record record;
  int index = 0;
  EXPECT_EQ(gm_creduction_read(&narrowing, &index, &record), 0);
  EXPECT_TRUE(isNear(Vec3::from(record.normal1), kAxisX));
}

TEST(Elbow, RingsFollowSlendernessAndExtremeCornersGiveNothing) {
  for (const auto& [diameter, rings] : {std::pair{300.0, 5}, {100.0, 6}, {10.0, 10}}) {
    const OwnedModel bend = elbow(90, diameter, GM_ELBOW_NO_END_CIRCLE), mesh = meshModelOf(bend, 0);
    int index = 0;
    // Between two neighbouring rings lie 16 quadrilaterals of four nodes, hence 64: five rings
    // give 4 * 64 = 256. In the mesh a ring takes 17 nodes, one more than its 16 points. The
    // slimmer the tube, the more rings it gets.
    EXPECT_EQ(gm_elbow_facemodel_count(&bend, &index, 16), (rings - 1) * 64);
    EXPECT_EQ(mesh.count, rings * 17);
    EXPECT_EQ(mesh.nodes[3].parameter, 0x26);
  }
  // The records themselves are accepted, as the helper checks, but no builder makes anything of
  // them. The tangents are about 0.7 and 6500, against a bend radius of 200.
  for (const double sweep : {0.4, 176.5}) {
    const OwnedModel bend = elbow(sweep, 100);
    EXPECT_EQ(faceModelOf(bend).count + meshModelOf(bend).count + surfaceModelOf(bend).count +
                  edgesOf(bend, kViews[3]).count,
              0);
  }
}

TEST(Elbow, LooksTheSameFromItsOtherEndAndDrawsNothingThatItCovers) {
  const OwnedModel bend = elbow(150, 160, GM_ELBOW_START_JOINED | GM_ELBOW_END_WITH_HIDDEN);
  // The flags change ends along with the legs, so that both records describe the same joined and
  // hidden ends.
  const OwnedModel reversed = elbow(150, 160, GM_ELBOW_END_JOINED | GM_ELBOW_START_WITH_HIDDEN, true);
  const auto isDeepInside = [](Vec3 p) {
    const double bearing = std::atan2(p.y, p.x) / kOneDegree;
    // Kept 3 degrees clear of both ends and 10 clear of the wall, whose radius is 80, so that
    // edges lying on the wall do not count as covered.
    return bearing > 3 && bearing < 147 && length(p - nearestOnRing(p)) < 70;
  };
  for (const Vec3 view : allViews()) {
    const OwnedModel edges = edgesOf(bend, view);
    if (view.z != 0) {
      EXPECT_TRUE(sameNodes(edges, edgesOf(reversed, view))) << view;
      EXPECT_TRUE(sameNodes(shadowOf(bend, view), shadowOf(reversed, view))) << view;
    }
    double covered = 0;
    for (const Segment& edge : segmentsOf(edges)) {
      bool isCovered = false;
      // Steps from the edge back towards the viewer. The whole bend lies within 280 of the origin,
      // so no chord through it exceeds 560 and the walk crosses it completely.
      for (double back = 10; back < 600; back += 10)
        isCovered |= isDeepInside(midpoint(edge.from, edge.to) - back * view);
      // The cross product with a unit view gives the length as it appears in the picture.
      if (isCovered && edge.linetype == kOwn) covered += length(cross(edge.to - edge.from, view));
    }
    EXPECT_LT(covered, 0.1 * lengthOf(edges, kOwn)) << view;
  }
}

TEST(Torus, HasItsVolumeAndItsSilhouettesGrazeTheTube) {
  const OwnedModel ring = torus(60);
  EXPECT_NEAR(std::abs(enclosedVolume(faceModelOf(ring, 0))),
              128 * std::pow(std::sin(kTwoPi / 16), 2) * 200 * 3600, 1e-2);
  EXPECT_EQ(meshModelOf(ring, GM_MESH_CLOSED_RINGS).nodes[3].parameter, 127);

  struct Case {
    double rise;
    int holeClosed, cusps, polylines;
  };
  // In the picture the ring is an ellipse with half axes 200 and b = 200 * |rise| / sqrt(1 + rise
  // * rise): 166, 82 and 39. The hole closes when b falls below the tube radius of 60, as in the
  // last case. Cusps appear when the tightest curvature radius, b * b / 200, does: 138, 34 and 8.
  for (const Case c : {Case{1.5, 0, 0, 3}, {-0.45, 0, 1, 3}, {0.2, 1, 1, 2}}) {
    const Vec3 view = unit({0.6, 0.8, c.rise});
    const gm_eyeinfo eye = eyeLooking(view);
    gm_torus_data data;
    int index = 0, counts[3], holeClosed, cusps;
    gm_point lists[3][GM_TORUS_SILHOUETTE_CAPACITY];
    ASSERT_EQ(gm_torus_read(&ring, &index, &data), 0);
    // The view is added to the data just read, and the silhouettes are computed from both, so
    // these calls keep this order.
    gm_torus_view_setup(&data, &eye);
    gm_torus_silhouettes(&data, lists[0], &counts[0], lists[1], &counts[1], lists[2], &counts[2], 0,
                         &holeClosed, &cusps);
    EXPECT_EQ(std::tuple(holeClosed, cusps, counts[2]), std::tuple(c.holeClosed, c.cusps, 72));
    EXPECT_EQ(countOf(edgesOf(ring, view), GMNODE_PLINE_STARTPOINT), c.polylines);
    for (int list = 0; list < 3; ++list) {
      for (const Vec3 point : pointsAt(lists[list], counts[list])) {
        // A point of the silhouette lies on the tube's surface, 60 from the ring, and the normal
        // there is square to the view.
        EXPECT_NEAR(length(point - nearestOnRing(point)), 60, 1e-6);
        EXPECT_NEAR(dot(point - nearestOnRing(point), view), 0, 1e-6);
      }
    }
  }
}

}  // namespace
}  // namespace tervane::test
