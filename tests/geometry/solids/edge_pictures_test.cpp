/*
 * Builds small models node by node or with the drawing calls, then checks what the library derives
 * from them: other representations, edge pictures sorted by line type, polylines, plans, and the
 * points that a pick snaps to. The edge picture operations change a model in place, so tests that
 * need the source afterwards copy or rebuild it first. Line types are compared through short text
 * sketches, curves through their greatest distance from each other in plan. That distance comes
 * from the nearest point search that the snapping tests examine, so a fault in the search can also
 * show up in the plan test.
 */
#include "tervane/geometry.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

// As the direction of a ray, this makes a search measure in plan, without regard to height.
constexpr Vec3 kDown{0, 0, -1};

/// A polyline along the X axis with a segment of length 1 for each line type.
OwnedModel polylineOf(std::initializer_list<uint16_t> linetypes) {
  OwnedModel model;
  for (const uint16_t linetype : linetypes) {
    // The node count doubles as the X coordinate, since each step appends one node. The line type
    // sits on the node where its segment starts, so {1, 98} gives nodes at 0 and 1 with these
    // types and an end point at 2.
    gm_model_append_xyz(&model, model.count == 0 ? GMNODE_PLINE_STARTPOINT : GMNODE_PLINE_MIDPOINT, linetype,
                        model.count, 0, 0);
  }
  gm_model_append_xyz(&model, GMNODE_PLINE_ENDPOINT, 0, model.count, 0, 0);
  return model;
}

/// Polylines as "(x linetype x ... x)", circles as "o" and their line type.
std::string sketchOf(const gm_model& model) {
  std::ostringstream text;
  // Nodes of other kinds, such as the normal and radius of a circle, leave no trace in the sketch.
  for (const gm_node node : nodesOf(model)) {
    if (node.kind == GMNODE_PLINE_STARTPOINT) text << '(';
    if (node.kind == GMNODE_PLINE_STARTPOINT || node.kind == GMNODE_PLINE_MIDPOINT) {
      text << node.x << " -" << node.parameter << "- ";
    }
    if (node.kind == GMNODE_PLINE_ENDPOINT) text << node.x << ')';
    if (node.kind == GMNODE_CIRCLE_CENTER) text << 'o' << node.parameter;
  }
  return text.str();
}

// A run that the end of the model cuts short yields nothing, nor do the nodes that it has, even where they
// would make sense alone: adding one changes no representation of what comes before it.
TEST(Representations, NothingOfARunCutShortComesOut) {
  const auto representationsOf = [](const gm_model& source) {
    const gm_eyeinfo eye = eyeLooking(kViews[3]);
    OwnedModel dxf, selfHidden;
    EXPECT_EQ(gm_model_create_dxfmodel(&source, &dxf, GM_SEGMENTS_32), 0);
    EXPECT_EQ(gm_model_create_selfhided_edgepic(&source, &eye, &selfHidden, 0, GM_LINETYPE_HIDDEN), 0);
    // The order is the same for each source, so entries with equal index can be compared, and the
    // name tells which representation failed.
    std::vector<std::pair<const char*, OwnedModel>> all;
    all.emplace_back("faces", faceModelOf(source));
    all.emplace_back("mesh", meshModelOf(source));
    all.emplace_back("surface", surfaceModelOf(source));
    all.emplace_back("dxf", std::move(dxf));
    all.emplace_back("edges", edgesOf(source, kViews[3]));
    all.emplace_back("shadow", shadowOf(source, kViews[3]));
    all.emplace_back("self-hidden", std::move(selfHidden));
    return all;
  };
  const auto sameNodes = [](const gm_model& a, const gm_model& b) {
    // The nodes are compared byte by byte, so even a tiny change in a coordinate counts. An empty
    // model is handled first because memcmp must not be given a null pointer, even for a length of
    // zero.
    return a.count == b.count &&
           (a.count == 0 || std::memcmp(a.nodes, b.nodes, a.count * sizeof(gm_node)) == 0);
  };
  OwnedModel whole;
  gm_cduct(&whole, kOrigin.data(), kAxisX.data(), 100, 400, 1, 0);
  gm_line(&whole, 7, Vec3{0, 200, 0}.data(), Vec3{100, 200, 0}.data());
  const auto expected = representationsOf(whole);

  // Runs of at least four nodes, which the two loose nodes of an arc group cannot complete; a skin with
  // two sections, whose first the same two nodes begin.
  const std::pair<uint16_t, Vec3> cutRuns[] = {
      {GMNODE_SECTORFACE_CENTER, {}},  {GMNODE_SEGFACE_CENTER, {}}, {GMNODE_ARCFACE_CENTER, {}},
      {GMNODE_RINGSECFACE_CENTER, {}}, {GMNODE_BOX_CENTER, {}},     {GMNODE_CREDUCTION_P1, {}},
      {GMNODE_CC_COLLAR_MAIN_P, {}},   {GMNODE_ELBOW_PINT, {}},     {GMNODE_RCREDUCTION_PC, {}},
      {GMNODE_CP_COLLAR_PLANE_P, {}},  {GMNODE_BALLSEG_P, {}},      {GMNODE_NUT_P, {}},
      {GMNODE_SKIN_HEADER, {2, 1, 0}}};
  for (const auto& [kind, payload] : cutRuns) {
    OwnedModel model;
    gm_model_append_model(&model, &whole);
    // With the two arc nodes that follow, the run has three nodes at most, or a skin header with
    // too little behind it. Comparing with the result for the undamaged part shows that neither
    // the head nor the loose nodes left anything.
    gm_model_append_xyz(&model, kind, 1, payload.x, payload.y, payload.z);
    gm_model_append_xyz(&model, GMNODE_ARC_CENTER, 7, 0, 300, 0);
    gm_model_append_xyz(&model, GMNODE_ARC_NORMAL, 0, 0, 0, 1);
    const auto actual = representationsOf(model);
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_TRUE(sameNodes(actual[i].second, expected[i].second)) << kind << ' ' << actual[i].first;
    }
  }

  // An arc group is a run where it is converted; elsewhere its nodes are copied one by one.
  OwnedModel cutArc;
  gm_model_append_model(&cutArc, &whole);
  gm_model_append_xyz(&cutArc, GMNODE_ARC_CENTER, 7, 0, 300, 0);
  gm_model_append_xyz(&cutArc, GMNODE_ARC_NORMAL, 0, 0, 0, 1);
  // The group stops after its third node, so the arc is still incomplete.
  gm_model_append_xyz(&cutArc, GMNODE_ARC_BASEAXIS, 0, 10, 0, 0);
  const auto actual = representationsOf(cutArc);
  for (size_t i = 0; i < actual.size(); ++i) {
    const std::string_view name = actual[i].first;
    if (name == "dxf" || name == "edges") {
      EXPECT_TRUE(sameNodes(actual[i].second, expected[i].second)) << name;
    }
  }
}

TEST(EdgePicture, HiddenLinesMoveToTheFrontOrVanish) {
  const auto picture = [] {
    // Segments 1 to 3 and 4 to 5 are hidden, with visible ones before and between them, so the
    // polyline has to be split in several places.
    OwnedModel model = polylineOf({1, 98, 98, 2, 98});
    for (const uint16_t linetype : {3, 98}) gm_circle(&model, linetype, kOrigin.data(), kAxisZ.data(), 1);
    return model;
  };
  OwnedModel ordered = picture(), thinned = picture(), broken = picture();
  gm_edgepic_order_by_hidden(&ordered);
  // The hidden parts come first and the rest follows, each group in its old order. Neighbouring
  // hidden segments stay joined as one polyline from 1 to 3.
  EXPECT_EQ(sketchOf(ordered), "(1 -98- 2 -98- 3)(4 -98- 5)o98(0 -1- 1)(3 -2- 4)o3");
  gm_edgepic_remove_lines(&thinned, 98);
  EXPECT_EQ(sketchOf(thinned), "(0 -1- 1)(3 -2- 4)o3");
  // Two polylines of two nodes and a circle of three make 7, so no nodes of the removed lines stay
  // behind.
  EXPECT_EQ(thinned.count, 7);

  // This cuts off the last node of the second circle. Its centre remains, so the sketch of an
  // untouched picture still equals that of the whole one: the model must be left as it is rather
  // than sorted in part.
  --broken.count;
  gm_edgepic_order_by_hidden(&broken);
  EXPECT_EQ(sketchOf(broken), sketchOf(picture()));
  EXPECT_EQ(gm_edgepic_to_planpic(&broken), -1);
}

TEST(EdgePicture, CurvesBecomePolylinesOfTheClampedStep) {
  // A full circle has one node more than it has segments. Step 10 gives 36 segments, while 1 gives
  // 180 and 90 gives 8, so the step is held between 2 and 45 degrees.
  for (const auto& [step, circleNodes] : {std::pair{1.0, 181}, {10.0, 37}, {90.0, 9}}) {
    OwnedModel circle, shortArc;
    gm_circle(&circle, 1, kOrigin.data(), kAxisZ.data(), 100);
    gm_ellipse(&shortArc, 1, kOrigin.data(), kAxisZ.data(), (100 * kAxisX).data(), 1, 1.05, 0.5);
    gm_edgepic_to_polypic(&circle, step);
    gm_edgepic_to_polypic(&shortArc, step);
    EXPECT_EQ(circle.count, circleNodes);
    // The arc spans just 0.05 radians, about 3 degrees, yet has five segments at each of the three
    // steps, so a short arc keeps a minimum.
    EXPECT_EQ(shortArc.count, 6);
  }
}

// The farthest that a vertex of `picture` lies from the edges of `other`, in plan.
double strayOf(const gm_model& picture, const gm_model& other) {
  double farthest = 0;
  for (const gm_node& node : nodesOf(picture)) {
    Vec3 nearest;
    EXPECT_EQ(gm_edgepic_nearest_point(&other, vectorOf(node).data(), kDown.data(), nearest.data(), nullptr),
              0);
    farthest = std::max(farthest, length(flattened(nearest - vectorOf(node))));
  }
  return farthest;
}

TEST(EdgePicture, ThePlanOfACurveIsItsProjection) {
  Random random;
  for (int i = 0; i < 96; ++i) {
    const Vec3 tilted = random.direction(), center = random.point();
    // The normals take turns: tilted at random, horizontal, so that the plan collapses to a line,
    // and straight down, so that the shape is kept. With the four ratios this gives 12
    // combinations, each met 8 times in 96 rounds.
    const Vec3 normal = std::array{tilted, unit(flattened(tilted)), kDown}[i % 3];
    const Vec3 axis = 100 * unit(cross(normal, random.direction()));
    // The start may lie more than a full turn from zero on either side, but the span stays below
    // one turn, so the arc never closes.
    const double start = random.between(-7, 7), end = start + random.between(0.5, 6);
    // Zero stands for a full circle here and is not passed on as a ratio.
    const double ratio = std::array{0.0, 1.0, 0.4, 1.7}[i % 4];
    OwnedModel curve, plan;
    if (ratio == 0) {
      gm_circle(&curve, 1, center.data(), normal.data(), 100);
    } else {
      gm_ellipse(&curve, 1, center.data(), normal.data(), axis.data(), start, end, ratio);
    }
    gm_model_append_model(&plan, &curve);
    ASSERT_EQ(gm_edgepic_to_planpic(&plan), 0);
    gm_edgepic_to_polypic(&plan, 6);
    gm_edgepic_to_polypic(&curve, 6);
    for (const gm_node node : nodesOf(plan)) ASSERT_NEAR(node.z, 0, 1e-9);
    // The distance is taken both ways, because a plan that lost part of the curve would still lie
    // close to it. Chords of 6 degrees leave a circle of radius 100 by only 100 * (1 - cos 3°),
    // about 0.14, well within the limit.
    EXPECT_LT(std::max(strayOf(plan, curve), strayOf(curve, plan)), 1.2) << i;
  }
}

TEST(EdgePicture, PlumbSegmentsVanishFromThePlan) {
  OwnedModel model;
  gm_line(&model, 1, kOrigin.data(), kAxisZ.data());
  // The first and last segments are plumb and vanish. The middle one, from (0,0,1) to (1,0,0),
  // keeps its own type 2 and becomes the line from 0 to 1.
  gm_poly_startpoint(&model, kOrigin.data(), 99);
  gm_poly_midpoint(&model, kAxisZ.data(), 2);
  gm_poly_midpoint(&model, kAxisX.data(), 3);
  gm_poly_endpoint(&model, Vec3{1, 0, 5}.data());
  // One edge of this upright triangle is plumb, and the sloping one falls onto the bottom one in
  // plan, so a single line from 5 to 6 is left.
  gm_pface_3(&model, Vec3{5, 0, 0}.data(), 4, Vec3{6, 0, 0}.data(), 4, Vec3{6, 0, 1}.data(), 4);
  EXPECT_EQ(gm_edgepic_to_planpic(&model), 0);
  EXPECT_EQ(sketchOf(model), "(0 -2- 1)(5 -4- 6)");
}

TEST(Snapping, VerticesAndCentresAreMeasuredFromTheRay) {
  OwnedModel model;
  Vec3 point{1, 1, 1}, direction;
  const Vec3 pick{9, 1, 50};
  // With nothing to find, this search leaves the point as it was, whereas the end point search
  // below resets it to the origin.
  EXPECT_EQ(gm_edgepic_nearest_point(&model, pick.data(), kDown.data(), point.data(), nullptr), -1);
  EXPECT_EQ(point, (Vec3{1, 1, 1}));
  EXPECT_EQ(gm_edgepic_nearest_endpoint(&model, pick.data(), kDown.data(), point.data(), nullptr), -1);
  EXPECT_EQ(point, kOrigin);

  // A lone end point has no segment to give a direction, so the X axis is reported.
  gm_poly_endpoint(&model, Vec3{3, 3, 50}.data());
  gm_edgepic_nearest_endpoint(&model, pick.data(), kDown.data(), point.data(), direction.data());
  EXPECT_EQ(direction, kAxisX);

  for (const double z : {0, -7, 4}) {
    gm_line(&model, 1, Vec3{0, 0, z}.data(), Vec3{10, 0, z}.data());
    gm_circle(&model, 1, Vec3{z, 20, 0}.data(), kAxisZ.data(), 1);
  }
  // The ray need not have unit length. The ends at (10, 0) are equally near in plan at three
  // heights, and the one farthest along the ray wins, at -7. The direction points from that end
  // into its line.
  gm_edgepic_nearest_endpoint(&model, pick.data(), (5 * kDown).data(), point.data(), direction.data());
  EXPECT_EQ(point, (Vec3{10, 0, -7}));
  EXPECT_EQ(direction, -kAxisX);
  gm_edgepic_nearest_centerpoint(&model, pick.data(), kDown.data(), point.data());
  // The centres lie at X 0, -7 and 4, and the last is nearest to the pick at X 9.
  EXPECT_EQ(point, (Vec3{4, 20, 0}));
  gm_edgepic_nearest_point(&model, pick.data(), kDown.data(), point.data(), direction.data());
  EXPECT_TRUE(isNear(point, {9, 0, -7}, 1e-6));
  // Without a ray the distance is taken in space, so from height 50 the line at 4 is the nearest.
  // The lone end point, only about 6.3 away, does not count because it has no segment.
  gm_edgepic_nearest_point(&model, pick.data(), nullptr, point.data(), direction.data());
  EXPECT_TRUE(isNear(point, {9, 0, 4}));
}

TEST(Snapping, QuadrantPointsLieOnTheArc) {
  const struct {
    // The picks lie where a quadrant point off the arc would often be nearer: (-20, 1) is closest
    // to (-10, 0), but the arc from 0 to 90 degrees does not reach it, so (0, 10) wins. A start at
    // 0.005 still admits the point at angle 0, and an arc from 5 to 2 runs on through a full turn.
    double start, end, ratio;
    Vec3 pick, expected;
  } cases[] = {{0, kHalfPi, 1, {-20, 1, 0}, {0, 10, 0}},  {0.005, kHalfPi, 1, {1, -20, 0}, {10, 0, 0}},
               {5, 8, 1, {0, 20, 0}, {0, 10, 0}},         {5, 2, 1, {1, -20, 0}, {10, 0, 0}},
               {0, kTwoPi, 0.5, {0, -20, 0}, {0, -5, 0}}, {0, kTwoPi, 3, {0, 25, 0}, {0, 30, 0}}};
  for (const auto& c : cases) {
    OwnedModel model;
    gm_ellipse(&model, 1, kOrigin.data(), kAxisZ.data(), (10 * kAxisX).data(), c.start, c.end, c.ratio);
    Vec3 point;
    gm_edgepic_nearest_quadrantpoint(&model, c.pick.data(), kDown.data(), kAxisX.data(), kAxisY.data(),
                                     point.data());
    EXPECT_TRUE(isNear(point, c.expected, 1e-6));
    // Both axes are now parallel to the normal, so they give no direction within the plane of the
    // curve.
    EXPECT_EQ(gm_edgepic_nearest_quadrantpoint(&model, c.pick.data(), kDown.data(), kAxisZ.data(),
                                               kDown.data(), point.data()),
              -1);
  }
}

TEST(Snapping, TheStepsOfTheSearchesWorkAlone) {
  const Vec3 a = kOrigin, b{10, 0, 0};
  // The first point is ahead of the second if it lies farther along the direction, which is how
  // ties between equally near points are settled.
  EXPECT_EQ(gm_snap_ahead(Vec3{0, 0, 5}.data(), a.data(), kAxisZ.data()), 1);
  EXPECT_EQ(gm_snap_ahead(Vec3{0, 0, 5}.data(), a.data(), kDown.data()), 0);
  EXPECT_EQ(gm_snap_ahead(a.data(), a.data(), kDown.data()), 0) << "a point is not ahead of itself";
  EXPECT_EQ(gm_snap_ahead(a.data(), nullptr, kDown.data()), 0);

  const struct {
    Vec3 from, to, pick;
    std::optional<Vec3> direction;
    Vec3 point;
    double distance;
  } segments[] = {{a, b, {3, 5, 0}, std::nullopt, {3, 0, 0}, 5},
                  {a, b, {3, 5, 9}, kDown, {3, 0, 0}, 5},
                  {a, b, {15, 2, 9}, kDown, b, std::sqrt(29.0)},
                  // Along the ray both ends are equally near: the one farther along it wins.
                  {a, b, {-1, 0, 9}, -kAxisX, a, 9},
                  {a, b, {-1, 0, 9}, kAxisX, b, 9},
                  {b, b, {10, 3, 4}, kDown, b, 5}};
  // With a ray the height of the pick drops out: (3, 5, 9) is 5 away, as (3, 5, 0) is without one.
  // Beyond the end the nearest point stops at b, so (15, 2) gives the root of 25 + 4.
  for (const auto& [from, to, pick, direction, point, distance] : segments) {
    Vec3 found, along;
    EXPECT_NEAR(
        gm_snap_segment_ray(from.data(), to.data(), pick.data(), direction ? direction->data() : nullptr,
                            found.data(), along.data(), 1e-9),
        distance, 1e-12)
        << pick;
    EXPECT_TRUE(isNear(found, point)) << pick;
    EXPECT_TRUE(isNear(along, kAxisX)) << pick;
  }
  EXPECT_EQ(gm_snap_segment_ray(a.data(), nullptr, b.data(), nullptr, nullptr, nullptr, 0), -1);

  gm_point directions[4];
  // The axis (1, 0, 1) is first laid into the plane of the normal, where it becomes X; each usable
  // axis then yields both of its directions.
  ASSERT_EQ(gm_snap_quadrant_dirs(kAxisZ.data(), Vec3{1, 0, 1}.data(), kAxisY.data(), directions), 4);
  EXPECT_EQ((std::vector{Vec3::from(directions[0]), Vec3::from(directions[1]), Vec3::from(directions[2]),
                         Vec3::from(directions[3])}),
            (std::vector{kAxisX, -kAxisX, kAxisY, -kAxisY}));
  // This axis is less than 6 degrees from the normal, too close to give a dependable direction, so
  // only the pair along Y remains.
  EXPECT_EQ(gm_snap_quadrant_dirs(kAxisZ.data(), Vec3{0.1, 0, 1}.data(), kAxisY.data(), directions), 2);
  EXPECT_TRUE(isNear(Vec3::from(directions[0]), kAxisY));
}

TEST(Snapping, EveryPartOfACircleIsFoundAndCrossed) {
  const Frame frame = Random().frame();
  OwnedModel model;
  gm_circle(&model, 1, frame.origin.data(), frame.z.data(), 100);
  for (double angle = 0; angle < kTwoPi; angle += 0.1) {
    const Vec3 radial = frame.vectorToWorld({std::cos(angle), std::sin(angle), 0});
    // The pick lies 1 inside the circle and 30 above its plane, so the search has to ignore the
    // offset along the ray.
    const Vec3 pick = frame.origin + 99 * radial + 30 * frame.z;
    Vec3 point, tangent;
    gm_edgepic_nearest_point(&model, pick.data(), frame.z.data(), point.data(), tangent.data());
    EXPECT_NEAR(length(point - frame.origin), 100, 1e-6);
    EXPECT_TRUE(isNear(point, frame.origin + 100 * radial, 0.5));
    EXPECT_TRUE(isNear(tangent, cross(frame.z, radial), 0.005));
    // The line runs along a diameter from radius 149 to -201 and crosses the circle twice. The
    // crossing on the side of the first point is expected, at radius 100, which is 1 away from the
    // 99 used below.
    ASSERT_EQ(gm_edgepic_nearest_intersection_xy(&model, (pick + 50 * radial).data(),
                                                 (pick - 300 * radial).data(), frame.z.data(), point.data()),
              0);
    EXPECT_TRUE(isNear(point, frame.origin + 99 * radial, 1.1));
  }
}

TEST(Snapping, AnEllipseReachesAsFarAsItsLongerAxis) {
  OwnedModel model;
  gm_line(&model, 1, Vec3{-5, 60, 0}.data(), Vec3{5, 60, 0}.data());
  gm_ellipse(&model, 1, kOrigin.data(), kAxisZ.data(), (10 * kAxisX).data(), 0, kTwoPi, 5);
  Vec3 point;
  gm_edgepic_nearest_point(&model, Vec3{0, 51, 0}.data(), kDown.data(), point.data(), nullptr);
  EXPECT_TRUE(isNear(point, {0, 50, 0}, 1e-6));
}

}  // namespace
}  // namespace tervane::test
