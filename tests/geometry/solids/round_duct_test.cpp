/*
 * Builds a round duct as faces, mesh, surface, edges and shadow, and compares the results with
 * closed formulas or with one another. One helper makes the ducts with a fixed middle, diameter
 * 200, length 600 and linetype 3, and the expected numbers rest on those arguments. Later tests
 * use a duct or plain lines as material for filters, boxes, failing allocations and linetype
 * changes, then drive the shadow writers directly with small flat figures. Views point from the
 * viewer into the scene, so a wall faces the viewer when its outward normal has a negative dot
 * product with the view.
 */
#include "tervane/geometry/solids/round_duct.h"

#include <cstring>
#include <functional>

#include "tervane/geometry/attribute_writers.h"
#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/line_writers.h"
#include "tervane/geometry/model_transforms.h"
#include "tervane/geometry/shadows.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

constexpr uint16_t kCapped = GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED;
// Its length is 3, not 1, so the ducts are also built from an axis that still has to be
// normalised; tests that need the direction itself call unit().
constexpr Vec3 kSkewAxis = {1, 2, 2};

// The point is the middle of the duct, so the start lies 300 against the axis and the end 300
// along it.
OwnedModel duct(uint16_t flags, Vec3 axis = kSkewAxis) {
  OwnedModel model;
  EXPECT_EQ(gm_cduct(&model, gm_point_t(50, -20, 30), axis.data(), 200, 600, 3, flags), 0);
  return model;
}

TEST(RoundDuct, EveryRepresentationIsTheSamePrismAndFitsItsCount) {
  const OwnedModel capped = duct(kCapped);
  for (const auto& [options, n] : {std::pair{0, 16}, {0x04, 24}, {0x0C, 32}, {0x10, 48}, {0x3C, 64}}) {
    // The solid is a prism over a regular polygon of n corners on the circle of radius 100, not a
    // true cylinder. For n = 16 the base is 8 * 10000 * sin(22.5 degrees), about 30615, against
    // 31416 for the circle.
    const double base = n / 2.0 * 100 * 100 * std::sin(kTwoPi / n);
    // A side of the polygon is the chord 2 * 100 * sin(pi / n), and n walls of that width run the
    // length of 600 between the two caps.
    const double area = 2 * base + n * 200 * std::sin(kPi / n) * 600;
    const OwnedModel faces = faceModelOf(capped, options), mesh = meshModelOf(capped, options),
                     surface = surfaceModelOf(capped, options);
    EXPECT_NEAR(enclosedVolume(faces), base * 600, 1e-2);
    EXPECT_NEAR(areaOf(mesh), area, 1e-4);
    // Rings that are closed may not add area, for instance by a wall laid twice over the seam.
    EXPECT_NEAR(areaOf(meshModelOf(capped, options | GM_MESH_CLOSED_RINGS)), area, 1e-4);
    EXPECT_NEAR(areaOf(surface), area, 1e-4);

    // The count functions take their index by address, so each gets its own, starting at the
    // duct's first node.
    int at[3] = {};
    EXPECT_EQ(gm_cduct_facemodel_count(&capped, &at[0], n), faces.count);
    EXPECT_EQ(gm_cduct_meshmodel_count(&capped, &at[1], n), mesh.count);
    EXPECT_EQ(gm_cduct_surfacemodel_count(&capped, &at[2], n), surface.count);
  }
}

TEST(RoundDuct, ItsShadowCoversWhatItsFacesCover) {
  Random random;
  // Along the axis both ways, then square to it: (2, -1, 0) times (1, 2, 2) is 2 - 2 + 0 = 0.
  // Random directions are unlikely to hit these limiting cases.
  std::vector<Vec3> views = {kSkewAxis, -kSkewAxis, {2, -1, 0}};
  for (int i = 0; i < 8; ++i) views.push_back(random.direction());
  for (const Vec3 view : views) {
    EXPECT_LT(shadowMismatch(duct(kCapped), view), 0.02) << view;
    EXPECT_LT(shadowMismatch(duct(kCapped | GM_DUCT_HOLLOW), view), 0.02) << view;
  }
  EXPECT_EQ(shadowOf(duct(GM_DUCT_HOLLOW), kSkewAxis).count, 0)
      << "an open tube hides nothing along its axis";
}

// The expected lengths are sums of side lines and parts of circles. From kOblique the near end
// gives a whole circle and the far start its front half, so 1200 + 1.5 * 628.3 = 2142.5; without
// the end circle only the half of the start remains. A joined end takes the visible part down to
// one circumference, and the hidden part is then the other one, so both circles are still
// accounted for.
TEST(RoundDuct, EachViewDrawsItsShareOfTheEndCircles) {
  constexpr double kCircle = 200 * kPi, kSides = 2 * 600;
  constexpr Vec3 kOblique = {-1, 0, 0};  // the end is the nearer
  const struct {
    Vec3 view;
    uint16_t flags;
    double visible, hidden;
  } cases[] = {
      {kSkewAxis, GM_DUCT_SHOW_HIDDEN, kCircle, 0},
      {kSkewAxis, GM_DUCT_NO_START_CIRCLE, 0, 0},
      {{2, -1, 0}, GM_DUCT_SHOW_HIDDEN, kSides + kCircle, 0},
      {kOblique, 0, kSides + 1.5 * kCircle, 0},
      {kOblique, GM_DUCT_NO_END_CIRCLE, kSides + 0.5 * kCircle, 0},
      {-kOblique, GM_DUCT_NO_END_CIRCLE, kSides + kCircle, 0},
      {kOblique, GM_DUCT_END_JOINED | GM_DUCT_SHOW_HIDDEN, kSides + kCircle, kCircle},
  };
  for (const auto& [view, flags, visible, hidden] : cases) {
    // The centre line is added in every case, because it must come out at its full 600 whatever
    // the view and the other flags, even when seen end on.
    const OwnedModel edges = edgesOf(duct(flags | GM_DUCT_CENTER_LINE), view);
    EXPECT_NEAR(lengthOf(edges, 3), visible, 0.1) << view << flags;
    EXPECT_NEAR(lengthOf(edges, GM_LINETYPE_HIDDEN), hidden, 0.1) << view << flags;
    EXPECT_NEAR(lengthOf(edges, GM_LINETYPE_CENTER), 600, 1e-9);
  }
  for (const Segment& edge : segmentsOf(edgesOf(duct(0), kOblique, GM_EDGES_WITH_HIDDEN))) {
    // Measured from the centre of the start, which is the far end here. A hidden piece of the near
    // rim would fail as well: 600 along the axis counts -200 along the view, and the radius can
    // give back no more than about 94.
    const Vec3 outward = edge.from - Vec3{50, -20, 30} + unit(kSkewAxis) * 300;
    EXPECT_TRUE(edge.linetype != GM_LINETYPE_HIDDEN || dot(outward, kOblique) > -1e-6)
        << "hidden arcs face away";
  }
}

// Through the open near end of a hollow tube one sees part of the far rim's back half; a body, or a tube
// with closed ends, shows only the front half.
TEST(RoundDuct, TheFarRimIsDrawnWhereItFacesTheViewerOrIsSeenThroughTheTube) {
  const Vec3 axis = unit(kSkewAxis), middle = {50, -20, 30};
  // Two unit vectors that span the planes of the rims. The second needs no unit(), being the cross
  // product of two unit vectors at right angles.
  const Vec3 acrossX = unit(cross(axis, kAxisZ)), acrossY = cross(axis, acrossX);
  const auto distanceToSegment = [](Vec3 p, const Segment& s) {
    const Vec3 way = s.to - s.from;
    // Clamping keeps the foot of the perpendicular on the segment, so a point beyond an end is
    // measured to that end and not to the endless line.
    const double along = std::clamp(dot(p - s.from, way) / dot(way, way), 0.0, 1.0);
    return length(p - (s.from + way * along));
  };
  // The rims overlap in the picture only within about 18 degrees of the axis.
  std::vector<Vec3> views;
  // Tilts are in radians from the axis. Over the length of 600 the rims shift in the picture by
  // 600 * tan(tilt): about 91 and 186, less than the diameter of 200, so they overlap, and 934 for
  // the last, where they are apart.
  for (const double tilt : {0.15, 0.3, 1.0})
    for (const double turn : {0.0, 2.5})
      for (const double end : {1, -1})
        views.push_back(axis * (end * std::cos(tilt)) +
                        (acrossX * std::cos(turn) + acrossY * std::sin(turn)) * std::sin(tilt));
  for (const uint16_t flags : {uint16_t{GM_DUCT_HOLLOW}, uint16_t{GM_DUCT_HOLLOW | kCapped}, uint16_t{0}}) {
    for (const Vec3 view : views) {
      // The view leads away from the viewer, so the end whose outward direction runs against it is
      // the near one.
      const double towardViewer = dot(view, axis) < 0 ? 1 : -1;
      const Vec3 nearEnd = middle + axis * (300 * towardViewer),
                 farEnd = middle - axis * (300 * towardViewer);
      std::vector<Segment> drawn = segmentsOf(edgesOf(duct(flags), view));
      std::erase_if(drawn, [](const Segment& s) { return s.linetype != 3; });
      int wrong = 0;
      for (int step = 0; step < 120; ++step) {
        const double angle = step * kTwoPi / 120;
        // Going back from the rim by a multiple of the view cancels the distance along the axis
        // between the two ends, which leaves a point in the near end's plane. There it can be
        // compared with the opening.
        const Vec3 outward = acrossX * std::cos(angle) + acrossY * std::sin(angle),
                   rim = farEnd + outward * 100;
        // Where the sight line from the rim to the viewer passes the near end's plane.
        const Vec3 passing = rim - view * (dot(rim - nearEnd, axis) / dot(view, axis));
        // Both are positive for a visible point: the first when the rim's outside is turned to the
        // viewer, the second when the sight line passes within the opening's radius of 100.
        const double facing = -dot(outward, view), through = 100 - length(passing - nearEnd);
        // Near either limit the chords of the drawn rim may fall on one side or the other. Where
        // facing is 0 the side lines also touch the far rim, and would count there as a drawn
        // piece of it.
        if (std::abs(facing) < 0.02 || std::abs(through) < 2) continue;
        // The flags are compared as a whole, not masked, because closed ends on a hollow tube
        // block the sight line just as a body does.
        const bool isSeen = facing > 0 || (flags == GM_DUCT_HOLLOW && through > 0);
        // The margin of 0.5 takes up the sag of a chord below the true circle.
        const bool isDrawn =
            std::ranges::any_of(drawn, [&](const Segment& s) { return distanceToSegment(rim, s) < 0.5; });
        wrong += isDrawn != isSeen;
      }
      EXPECT_EQ(wrong, 0) << "flags " << flags << " along " << view;
    }
  }
}

TEST(RoundDuct, ScalingKeepsItRoundAndBadInputLeavesNoTrace) {
  OwnedModel model = duct(0, kAxisX);
  gm_model_scale(&model, 2, 3, 5);
  EXPECT_EQ(vectorOf(model.nodes[0]), (Vec3{100, -60, 150}));
  // The axis is X, so the length takes the factor 2 and becomes 1200. Across it the factors are 3
  // and 5; the lesser one is used for the diameter, 200 * 3 = 600, since one number cannot hold an
  // ellipse.
  EXPECT_EQ(vectorOf(model.nodes[2]), (Vec3{600, 1200, 0}));

  for (const double size : {0.9e-5, -1.0, std::nan(""), HUGE_VAL})
    EXPECT_EQ(gm_cduct(&model, kOrigin.data(), kAxisX.data(), 10, size, 1, 0), -1);
  // Still the three nodes of the first duct: a refused size must be found before the first node is
  // appended.
  EXPECT_EQ(model.count, 3);
  EXPECT_TRUE(survivesTruncation(model));

  OwnedModel out;
  int index = 0;
  EXPECT_EQ(gm_cduct_facemodel(&model, &index, &out, 0, 0), -1);
  // The index moves past the duct's three nodes even though the build failed, so a caller walking
  // the model goes on with the next section.
  EXPECT_EQ(index, 3);
  EXPECT_EQ(out.count, 0);
}

// A filter holds for the sections after it until the next one, and 0 lifts it. The results show 1
// keeping a line out of faces and surfaces and 2 out of edges, while 4 drops it without detail
// mode and 8 drops it with that mode.
TEST(Builders, FiltersLeaveSectionsOutByRepresentationAndMode) {
  OwnedModel model;
  for (const uint16_t filter : {1, 2, 4, 8, 0}) {
    gm_filter(&model, filter);
    // The linetype carries the filter's number, so subtracting 10 later tells which lines came
    // through and in what order.
    gm_line(&model, 10 + filter, kOrigin.data(), kAxisX.data());
  }
  const auto linesIn = [](const gm_model& built) {
    std::vector<int> filters;
    for (const Segment& line : segmentsOf(built)) filters.push_back(line.linetype - 10);
    return filters;
  };
  EXPECT_EQ(linesIn(faceModelOf(model, 0)), (std::vector{2, 8, 0}));
  EXPECT_EQ(linesIn(surfaceModelOf(model, GM_DETAIL_MODE)), (std::vector{2, 4, 0}));
  EXPECT_EQ(linesIn(edgesOf(model, kAxisY, 0)), (std::vector{1, 8, 0}));
  EXPECT_EQ(countOf(meshModelOf(model), GMNODE_FILTER), 0);
}

TEST(Builders, AFaceModelCanLeadWithItsBoxAndCarryNormals) {
  const OwnedModel faces = faceModelOf(duct(kCapped, kAxisZ), GM_FACES_WITH_BOX | GM_FACES_WITH_NORMALS);
  EXPECT_EQ(countOf(faces, GMNODE_BBOX_MIN), 1);
  // The middle (50, -20, 30) less the radius 100 in x and y and half the length, 300, in z; the
  // opposite corner adds the same amounts.
  EXPECT_TRUE(isNear(vectorOf(faces.nodes[0]), {-50, -120, -270}));
  EXPECT_TRUE(isNear(vectorOf(faces.nodes[1]), {150, 80, 330}));
  EXPECT_EQ(countOf(faces, GMNODE_PFACE_NORMAL), 48);
  // The two box nodes are written even when there is nothing to enclose.
  EXPECT_EQ(faceModelOf(OwnedModel(), GM_FACES_WITH_BOX).count, 2);
}

TEST(Builders, ExhaustedMemoryNeverLeavesHalfAPicture) {
  const GeometryWarnings warnings;
  const OwnedModel model = duct(kCapped | GM_DUCT_HOLLOW);
  const gm_eyeinfo eye = eyeLooking(kViews[3]);
  OwnedModel edges, shadow;
  // Counted before allocations start to fail, so that a successful run has a full shadow to be
  // held against.
  const int whole = shadowOf(model, kViews[3], 0).count;
  failEachAllocation([&] { return gm_model_create_edgepic_and_shadow(&model, &eye, &edges, &shadow, 0); },
                     [&](int status, bool) {
                       EXPECT_EQ(shadow.count, status == 0 ? whole : 0);
                       EXPECT_EQ(edges.count > 0, status == 0);
                       // Both outputs are emptied after a try, or what a successful one left would
                       // be counted in the next.
                       edges = {};
                       shadow = {};
                     });
}

TEST(Builders, ChangingAllLinetypesSparesTheReservedOnesAndFlags) {
  OwnedModel model = duct(GM_DUCT_END_CLOSED);
  gm_line(&model, GM_LINETYPE_CENTER, kOrigin.data(), kAxisX.data());
  gm_model_append_xyz(&model, GMNODE_SKIN_HEADER, 5, 2, 93.95, 0);
  gm_model_change_linetype(&model, 0, 7);
  std::vector<int> parameters;
  for (const gm_node node : nodesOf(model)) parameters.push_back(+node.parameter);
  // The duct's 3 becomes 7, while its flags in the second node and the centre linetype stay. The
  // skin header keeps its parameter 5, because its linetype sits in y, where 93.95 gives way to 7.
  EXPECT_EQ(parameters, (std::vector<int>{7, GM_DUCT_END_CLOSED, 0, GM_LINETYPE_CENTER, 0, 5}));
  EXPECT_EQ(vectorOf(model.nodes[5]).y, 7);
}

TEST(Shadows, APreparedRecordLocatesPointsOnItsOutline) {
  const gm_point square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const gm_eyeinfo eye = eyeLooking(-kAxisZ);
  OwnedModel shadow;
  gm_shadow_polygon(&shadow, square, 4, eye.direction, eye.direction, 0);
  gm_edgepic_hide_init_shadow(&shadow, &eye);
  // The polygon was given the view itself as its normal, which points away from the viewer; the
  // stored one has been turned round.
  EXPECT_EQ(vectorOf(shadow.nodes[1]), kAxisZ);
  EXPECT_TRUE(isNear(vectorOf(shadow.nodes[3]), {1.00001, 1.00001, 0}));

  // The place is 2 inside, 1 on the outline and 0 outside. Edges count from 1, so (1, 0.5) lies on
  // edge 2, from the second point to the third. At a corner two edges are reported: (1, 1) gives
  // edge 3, which starts there, and edge 2, which ends there. The point (2, 0) is level with the
  // bottom edge but beyond it, and must not count as a hit.
  const struct {
    Vec3 point;
    std::array<int, 3> placeHitAndVertex;
  } cases[] = {{{0.5, 0.5}, {2, 0, 0}}, {{2, 0.5}, {0, 0, 0}}, {{2, 0}, {0, 0, 0}}, {{1, 0.5}, {1, 2, 0}},
               {{0, 0.5}, {1, 4, 0}},   {{0, 0}, {1, 1, 4}},   {{1, 1}, {1, 3, 2}}};
  for (const auto& [point, expected] : cases) {
    std::array<int, 3> found;
    found[0] = gm_nodepoly_inside_xy(point.data(), shadow.nodes + 4, 4, &found[1], &found[2]);
    EXPECT_EQ(found, expected) << point;
  }
}

// The normals of the records, in order.
std::vector<Vec3> shadowNormalsOf(const gm_model& shadow) {
  std::vector<Vec3> normals;
  for (const gm_node& node : nodesOf(shadow)) {
    if (node.kind == GMNODE_SHADOW_NORMAL) normals.push_back(vectorOf(node));
  }
  return normals;
}

// A writer that grows the model may move its nodes while its arguments still point into the old
// ones. The same points passed from separate copies show what must come out.
TEST(Shadows, PointsTakenFromTheShadowItselfAreWrittenAsTheyWere) {
  // Full models, so that the first append moves their nodes; the points of odd nodes lie at aligned
  // addresses.
  const auto full = [] {
    OwnedModel shadow;
    gm_model_prealloc(&shadow, 6);
    for (int i = 0; i < 6; ++i) gm_model_append_xyz(&shadow, GMNODE_SHADOW_POINT, 0, i, 2.0 * i, 1);
    return shadow;
  };
  const double normal[3] = {0, 0, 1}, view[3] = {0, 0, -1};
  using Write = std::function<int(gm_model*, const gm_point*, const gm_point*)>;
  const Write writers[] = {
      [](gm_model* shadow, const gm_point* a, const gm_point*) { return gm_shadow_points(shadow, a, 1); },
      [&](gm_model* shadow, const gm_point* a, const gm_point*) {
        return gm_shadow_polygon(shadow, a, 1, normal, view, 0);
      },
      [&](gm_model* shadow, const gm_point* a, const gm_point* b) {
        return gm_shadow_band(shadow, a, b, 2, normal, view);
      },
  };
  for (const Write& write : writers) {
    OwnedModel own = full(), copied = full();
    ASSERT_EQ(own.capacity, own.count);
    const auto* a = reinterpret_cast<const gm_point*>(&own.nodes[1].x);
    const auto* b = reinterpret_cast<const gm_point*>(&own.nodes[3].x);
    gm_point copies[2][2];
    // The second point of each pair runs on past the node's own coordinates into the bytes that
    // follow, so its values mean nothing. That is why the results are compared bit for bit.
    std::memcpy(copies[0], a, sizeof copies[0]);
    std::memcpy(copies[1], b, sizeof copies[1]);
    ASSERT_EQ(write(&copied, copies[0], copies[1]), 0);
    EXPECT_EQ(write(&own, a, b), 0);
    ASSERT_EQ(own.count, copied.count);
    EXPECT_GT(own.count, 6);
    EXPECT_EQ(std::memcmp(own.nodes, copied.nodes, sizeof(gm_node) * own.count), 0);
  }
}

TEST(Shadows, EveryWriterOutlinesItsFaceTowardsTheViewer) {
  const Vec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{1, 1, 0}, p3{0, 1, 0};
  const gm_point band[2][3] = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}};
  // The first three cases set the header themselves, so their normal stays +Z from both sides; the
  // others receive the view and turn the normal to it. The row case is the triangle (0, 0), (2,
  // 0), (0, 1) with a spare point on its base, hence 1. The half disc is 32 triangles of area
  // sin(2 pi / 64) / 2.
  const struct {
    const char* name;
    std::function<int(gm_model*, Vec3 view)> write;
    double area;
    bool facesTheViewer = true;
  } cases[] = {
      {"header and four points",
       [&](gm_model* m, Vec3) {
         return gm_shadow_header(m, p0.data(), kAxisZ.data(), 0) +
                gm_shadow_face_points(m, p0.data(), p1.data(), p2.data(), p3.data());
       },
       1, false},
      {"header and points one by one",
       [&](gm_model* m, Vec3) {
         return gm_shadow_header(m, p0.data(), kAxisZ.data(), 0) + gm_shadow_point(m, p0.data()) +
                gm_shadow_point(m, p1.data()) + gm_shadow_point(m, p2.data());
       },
       0.5, false},
      {"header and a row of points",
       [&](gm_model* m, Vec3) {
         return gm_shadow_header(m, p0.data(), kAxisZ.data(), 0) + gm_shadow_points(m, band[0], 3) +
                gm_shadow_points(m, band[1], 1);
       },
       1, false},
      {"quadrilateral",
       [&](gm_model* m, Vec3 v) {
         return gm_shadow_face_3_4(m, p0.data(), p1.data(), p2.data(), p3.data(), v.data());
       },
       1},
      {"triangle",
       [&](gm_model* m, Vec3 v) {
         return gm_shadow_face_3_4(m, p0.data(), p1.data(), p2.data(), nullptr, v.data());
       },
       0.5},
      {"band", [&](gm_model* m, Vec3 v) { return gm_shadow_band(m, band[0], band[1], 3, nullptr, v.data()); },
       2},
      {"half disc",
       [&](gm_model* m, Vec3 v) {
         return gm_shadow_arc_face(m, p0.data(), kAxisZ.data(), p1.data(), (-p1).data(), v.data(),
                                   kTwoPi / 64, 0);
       },
       16 * std::sin(kTwoPi / 64)},
  };
  for (const Vec3 view : {-kAxisZ, kAxisZ}) {
    for (const auto& [name, write, area, facesTheViewer] : cases) {
      OwnedModel shadow;
      ASSERT_EQ(write(&shadow, view), 0) << name;
      EXPECT_NEAR(areaOf(shadow), area, 1e-9) << name;
      for (const Vec3 normal : shadowNormalsOf(shadow))
        EXPECT_TRUE(isNear(normal, facesTheViewer ? -view : kAxisZ)) << name << view;

      OwnedModel moved;
      gm_cs cs;
      const Vec3 origin{5, 0, 0};
      // A quarter turn about Z and a shift: (x, y) goes to (5 - y, x), which leaves areas as they
      // are.
      gm_cs_init(cs, origin.data(), kAxisY.data(), (-kAxisX).data(), nullptr);
      ASSERT_EQ(gm_shadow_append_transformed(&moved, &shadow, false, cs), 0);
      EXPECT_NEAR(areaOf(moved), area, 1e-9) << name;
      EXPECT_TRUE(isNear(vectorOf(moved.nodes[0]), origin + Vec3{-shadow.nodes[0].y, shadow.nodes[0].x, 0}))
          << name;
    }
  }
}

}  // namespace
}  // namespace tervane::test
