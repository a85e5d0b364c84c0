/*
 * Checks the calls that write, change and read models held as flat runs of nodes, in which a shape
 * is a group of consecutive nodes marked by their kinds. A test usually builds a model with
 * modelOf or a writer, runs a call and compares kinds, parameters and payloads, often through
 * expectNodes. Readers take an index and move it past the group they have used, so a test resets
 * it before reading again. The last two tests feed random nodes to a list of readers, which must
 * still advance, and make allocations fail, which must give an error and an empty output.
 */
#include <cstring>
#include <functional>

#include "foundation/io/bytes.h"
#include "foundation/text/wide.h"
#include "tervane/geometry/attribute_writers.h"
#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/curve_converters.h"
#include "tervane/geometry/face_writers.h"
#include "tervane/geometry/line_writers.h"
#include "tervane/geometry/model_queries.h"
#include "tervane/geometry/model_transforms.h"
#include "tervane/geometry/point_array.h"
#include "tervane/geometry/tessellation.h"
#include "tervane/geometry/text_nodes.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

using NodeList = std::vector<gm_node>;
using Numbers = std::vector<int>;

// Good until the end of the full expression.
const double* at(const Vec3& v) { return v.data(); }

OwnedModel modelOf(const NodeList& nodes) {
  OwnedModel model;
  gm_model_set_model_data(&model, nodes.data(), static_cast<int>(nodes.size() * sizeof(gm_node)));
  return model;
}

Numbers parametersOf(const gm_model& model) {
  Numbers parameters;
  for (const gm_node& node : nodesOf(model)) parameters.push_back(node.parameter);
  return parameters;
}

Numbers kindsOf(const gm_model& model) {
  Numbers kinds;
  for (const gm_node& node : nodesOf(model)) kinds.push_back(node.kind);
  return kinds;
}

Vec3 payload(const gm_model& model, int index) { return vectorOf(nodesOf(model)[index]); }
// The bytes are read as a C string, so a node without a zero byte in its payload would be read
// past its end.
std::string textOf(const gm_node& node) { return reinterpret_cast<const char*>(bytesOf(node).data()); }

// Kinds are asserted first because a differing node count would make the payload loop index past
// the end of `wanted`. Payloads are compared as doubles with a tolerance, so a value stored in
// another form needs a check of its own.
void expectNodes(const gm_model& model, const NodeList& expected) {
  const OwnedModel wanted = modelOf(expected);
  ASSERT_EQ(kindsOf(model), kindsOf(wanted));
  EXPECT_EQ(parametersOf(model), parametersOf(wanted));
  for (int i = 0; i < model.count; ++i) EXPECT_TRUE(isNear(payload(model, i), payload(wanted, i))) << i;
}

// Start, middle and end of the arc at `index`.
std::array<Vec3, 3> pointsOfArc(const gm_model& model, int index) {
  std::array<Vec3, 3> points;
  // The arc's last node holds its start angle, end angle and axis ratio. Points drawn from them
  // describe the curve itself, so two arcs still compare equal if base axis and angles were chosen
  // differently.
  const Vec3 angles = payload(model, index + 3);
  gm_poly_ellipse_n(at(payload(model, index)), at(payload(model, index + 1)), at(payload(model, index + 2)),
                    angles.x, angles.y, angles.z, 3, reinterpret_cast<gm_point*>(points.data()));
  return points;
}

TEST(LineWriters, WriteTheirRunsAndRefuseDegenerateOnes) {
  OwnedModel model;
  EXPECT_EQ(gm_line(&model, 1, at(kAxisX), at(kAxisX)), -1);
  EXPECT_EQ(gm_line(&model, 1, at(kAxisX), nullptr), -1);
  EXPECT_EQ(gm_circle(&model, 1, at(kOrigin), at(kAxisZ), 1e-5), -1);
  EXPECT_EQ(gm_arc(&model, 1, at(kOrigin), at(kAxisZ), at(kAxisX), at(kAxisX)), -1);
  EXPECT_EQ(gm_arc(&model, 1, at(kOrigin), at(kAxisZ), at(kAxisX), at(2 * kAxisX)), -1);
  EXPECT_EQ(gm_arc(&model, 1, at(kOrigin), at(kAxisZ), at(kOrigin), at(kAxisX)), -1);
  EXPECT_EQ(gm_arc_3p(&model, 1, at(kOrigin), at(kAxisX), nullptr, at(-kAxisX)), -1);
  gm_rect(&model, 2, at(kOrigin), at(kAxisX), at(kAxisY), at(kAxisZ));
  // The arc's normal (0, 0, 5) is stored as a unit vector. Its end point only gives a direction:
  // it lies 7 from the centre while the base axis is 2 long, and what is kept of it is the end
  // angle, three quarter turns.
  gm_arc_ex(&model, 3, at(kAxisZ), at({0, 0, 5}), at({2, 0, 1}), at({0, -7, 1}), 1);
  gm_circle(&model, 4, at(kAxisX), at({0, 3, 0}), 2);
  expectNodes(model, {{1001, 2, 0, 0, 0},
                      {1002, 2, 1, 0, 0},
                      {1002, 2, 0, 1, 0},
                      {1002, 2, 0, 0, 1},
                      {1003, 0, 0, 0, 0},
                      {1011, 3, 0, 0, 1},
                      {1012, 1, 0, 0, 1},
                      {1013, 0, 2, 0, 0},
                      {1014, 0, 0, 3 * kHalfPi, 1},
                      {1021, 4, 1, 0, 0},
                      {1022, 0, 0, 1, 0},
                      {1023, 0, 2, 0, 0}});
}

TEST(LineWriters, SplitKeepsTheSecondHalfTurn) {
  // Only what lies between 180 and 360 degrees is kept. From 300 to 200 the sweep passes zero and
  // leaves two pieces, 300 to 360 and 180 to 200. From 359.5 to 180.5 it would leave two of half a
  // degree, and both are dropped.
  const struct {
    double from, to;
    std::vector<std::pair<double, double>> pieces;
  } cases[] = {{200, 300, {{200, 300}}},
               {270, 90, {{270, 360}}},
               {300, 200, {{300, 360}, {180, 200}}},
               {359.5, 180.5, {}},
               {90, 270, {{180, 270}}},
               {120, 60, {{180, 360}}},
               {60, 120, {}}};
  const auto onCircle = [](double degrees) {
    return 2 * Vec3{std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180), 0};
  };
  for (const auto& c : cases) {
    OwnedModel model;
    gm_arc_split_halves(&model, at(kOrigin), at(kAxisZ), 2, at(onCircle(c.from)), at(onCircle(c.to)),
                        c.from * kPi / 180, c.to * kPi / 180, at(kAxisX), 1);
    ASSERT_EQ(model.count, 4 * std::ssize(c.pieces)) << c.from;
    for (int index = 0; const auto& [from, to] : c.pieces) {
      EXPECT_TRUE(isNear(pointsOfArc(model, index)[0], onCircle(from)));
      EXPECT_TRUE(isNear(pointsOfArc(model, index)[1], onCircle((from + to) / 2)));
      index += 4;
    }
  }
}

TEST(AttributeWriters, PackTheirValuesAndAreFoundAgain) {
  OwnedModel model;
  // The second number goes into the high byte of the parameter and the first keeps only its low
  // byte: 261 is 256 + 5, so the result is 2 * 256 + 5 = 517.
  gm_texture_info(&model, 261, 2, 1, 2, 3);
  gm_texture_ref(&model, 0x01020304, 3, 4, 5, 6);
  gm_selfhide_mode(&model, 1, nullptr);
  gm_xref(&model, 7, 9, 8, 6, at(kAxisZ), at({2, 0, 0}), at(kAxisZ), 0, 30);
  gm_connection_point(&model, 5, at(kAxisX), at({0, 2, 0}), at(kAxisZ), 4, 10, 20, 30);
  // The reference is stored as a 64-bit integer where other nodes hold doubles. Read as a double
  // it is vanishingly small and passes for 0 in expectNodes, so only the bytes can prove it.
  EXPECT_EQ(loadUnaligned<uint64_t>(bytesOf(model.nodes[1]).data()), 0x01020304u);
  expectNodes(model, {{1991, 517, 1, 2, 3},
                      {1993, 0, 0, 0, 0},
                      {1991, 768, 4, 5, 6},
                      {2620, 1, 0, 0, -1},
                      {1970, 7, 0, 0, 0},
                      {1971, 8, 0, 0, 1},
                      {1972, 6, 1, 0, 0},
                      {1973, 0, 0, 30, 0},
                      {1980, 5, 1, 0, 0},
                      {1981, 0, 0, 2, 0},
                      {1982, 0, 0, 0, 1},
                      {1983, 4, 10, 20, 30}});

  Vec3 direction;
  EXPECT_EQ(gm_snap_point_get(&model, GMNODE_PSNAP_TOP, direction.data()), -1);
  // Each pass hides one more node at the end. The complete group gives size 20; without its 1983
  // node the call still succeeds with size 0; without 1982 as well it returns -1 and b keeps its
  // 99.
  for (const auto& [result, size] : {std::pair{0, 20.0}, {0, 0.0}, {-1, 99.0}}) {
    double b = 99;
    EXPECT_EQ(
        gm_connection_point_get(&model, 5, nullptr, direction.data(), nullptr, nullptr, nullptr, &b, nullptr),
        result);
    EXPECT_EQ(std::pair(direction, b), std::pair(Vec3{0, 2, 0}, size));
    --model.count;
  }
}

TEST(FaceWriters, RingOfAnySizeIsUntwistedAndGetsOutwardNormals) {
  OwnedModel model;
  gm_pface_ring_circles(&model, at(kOrigin), at(kAxisZ), 5, 1, at({0, 0, 9}), at(kAxisZ), 5, 2, 96, 100);
  EXPECT_EQ(gm_pface_count_missing_normals(&model), 100);
  for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(gm_pface_add_normals(&model), 0);
  ASSERT_EQ(model.count, 500);
  for (int face = 0; face < 500; face += 5) {
    const Vec3 first = payload(model, face + 1), second = payload(model, face + 2);
    const Vec3 up{0, 0, 9};
    // Views the five nodes of one face in place: normal, start, two middle corners and end. The
    // sum of the two lower corners points away from the axis midway between them, which is the
    // outward normal once scaled to length 1.
    expectNodes({model.nodes + face, 5, 5},
                {makeNode(2004, 0, unit(first + second)), makeNode(2001, 1, first),
                 makeNode(2002, 96, second), makeNode(2002, 2, second + up), makeNode(2003, 96, first + up)});
    // The next face's start is one normal further on, at face + 6; for the last face the remainder
    // wraps to node 1. Exact equality rules out a gap along the shared edge.
    EXPECT_EQ(second, payload(model, (face + 6) % 500));
  }
}

TEST(FaceWriters, NormalsSkipRepeatedAndStraightCorners) {
  // The first face repeats corners and runs straight along Y until it turns to Z, so its normal is
  // Y × Z = X. The second has all its corners on one line, and its old normal (9, 9, 9) is
  // replaced by the fallback Z. The third turns from X to Z, which gives -Y.
  OwnedModel model = modelOf({{2001, 0, 0, 0, 0},
                              {2002, 0, 0, 0, 0},
                              {2002, 0, 0, 1, 0},
                              {2002, 0, 0, 1, 0},
                              {2002, 0, 0, 2, 0},
                              {2003, 0, 0, 2, 1},
                              {2004, 5, 9, 9, 9},
                              {2001, 0, 0, 0, 0},
                              {2002, 0, 1, 0, 0},
                              {2003, 0, 2, 0, 0},
                              {2001, 0, 0, 0, 0},
                              {2002, 0, 1, 0, 0},
                              {2003, 0, 1, 0, 1}});
  gm_pface_add_normals(&model);
  EXPECT_EQ(kindsOf(model), (Numbers{2004, 2001, 2002, 2002, 2002, 2002, 2003, 2004, 2001, 2002, 2003, 2004,
                                     2001, 2002, 2003}));
  EXPECT_EQ((std::array{payload(model, 0), payload(model, 7), payload(model, 11)}),
            (std::array{kAxisX, kAxisZ, -kAxisY}));
}

TEST(MeshWriters, BandsBecomeFacesAndSmoothSurfaces) {
  gm_point lower[6], upper[6], tip[6] = {};
  gm_poly_circle(at({0, 0, 1}), 1, at(kAxisZ), nullptr, lower, 6);
  gm_poly_circle(at({0, 0, 4}), 1, at(kAxisZ), nullptr, upper, 6);
  OwnedModel wrapped, cone, surface, faces;
  gm_mesh_band(&wrapped, lower, upper, 6, 7, false, true, false, true);
  EXPECT_EQ(parametersOf(wrapped), (Numbers{7, 2, 6, 0x79, 0, 0, 0, 0, 0, 0, 0, 0}));
  int index = 0;
  EXPECT_EQ(gm_mesh_grid_to_surface(&wrapped, &index, &surface), 0);
  NodeList expected{{3011, 2, 2, 6, 0}};
  for (const gm_node& node : nodesOf(wrapped)) {
    expected.push_back(makeNode(3012, 0, -flattened(vectorOf(node))));
    expected.push_back(makeNode(3013, 0, vectorOf(node)));
  }
  expectNodes(surface, expected);

  gm_mesh_band(&cone, tip, upper, 6, 7, true, true, true, false);
  // The count is an upper bound, six quads of four corners. As all tip points coincide, each quad
  // loses a corner and only 6 * 3 = 18 nodes are written.
  EXPECT_EQ(gm_mesh_grid_node_count(&cone, &(index = 0), 0), 24);
  EXPECT_EQ(gm_mesh_grid_to_pfaces(&cone, &(index = 0), &faces, 0), 0);
  EXPECT_EQ(index, 14);
  EXPECT_EQ(parametersOf(faces), (Numbers{96, 7, 7, 96, 7, 96, 96, 7, 96, 96, 7, 96, 96, 7, 96, 7, 7, 96}));
}

TEST(MeshWriters, LargeAndDamagedGrids) {
  NodeList nodes;
  for (int i = 0; i < 200 * 200; ++i) nodes.push_back({3002, 200, 1.0 * (i % 200), std::floor(i / 200.0), 0});
  nodes[3].parameter = 0;
  OwnedModel grid = modelOf(nodes), out;
  int index = 0;
  // Reads from and appends to the same model, so the array may move while the grid is still being
  // read. One header and two nodes for each of the 40000 points make 80001, on top of the 40000
  // already there.
  EXPECT_EQ(gm_mesh_grid_to_surface(&grid, &index, &grid), 0);
  EXPECT_EQ(std::pair(index, grid.count), std::pair(40000, 120001));
  EXPECT_EQ(payload(grid, 60003), -kAxisZ);

  const GeometryWarnings warnings;
  // The parameters still promise 200 by 200 nodes but only 100 remain. A failed call moves the
  // index on by just one node and writes nothing to `out`.
  grid.count = 100;
  EXPECT_EQ(gm_mesh_grid_to_pfaces(&grid, &(index = 0), &out, 0), -1);
  EXPECT_EQ(std::pair(index, warnings.last()), std::pair(1, std::string("Erroneous meshmodel")));
  grid.nodes[1].parameter = 0xFFFF;
  EXPECT_EQ(gm_mesh_grid_to_surface(&grid, &(index = 0), &out), -1);
  EXPECT_EQ(std::pair(index, out.count), std::pair(1, 0));
}

TEST(MeshWriters, SurfaceLayouts) {
  OwnedModel model;
  const gm_point rim[] = {{1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(gm_surface_fan(&model, 4, at(kAxisZ), at(kOrigin), rim, 2), -1);
  // A negative count walks the rim backwards, so x = 2 is written ahead of x = 1.
  gm_surface_fan(&model, 6, at(kAxisZ), at(kOrigin), rim, -2);
  gm_surface_quad(&model, at(kAxisZ), at({1, 0, 0}), at({2, 0, 0}), at({3, 0, 0}), at({4, 0, 0}));
  const OwnedModel colored =
      modelOf({{3006, 1, 5, 0, 0}, {1994, 2, 1, 2, 3}, {3007, 40, 6, 0, 0}, {1994, 0, 4, 5, 6}});
  int index = 0;
  gm_cmesh_grid_to_surface(&colored, &index, &model);
  EXPECT_EQ(index, 4);
  expectNodes(model, {{3011, 6, 2, 2, 0},
                      {3012, 0, 0, 0, 1},
                      {3013, 0, 0, 0, 0},
                      {3013, 0, 2, 0, 0},
                      {3013, 0, 1, 0, 0},
                      {3011, 3, 2, 2, 0},
                      {3012, 0, 0, 0, 1},
                      {3013, 0, 1, 0, 0},
                      {3013, 0, 4, 0, 0},
                      {3013, 0, 2, 0, 0},
                      {3013, 0, 3, 0, 0},
                      {3011, 7, 1, 2, 0},
                      {3012, 0, 0, 0, 1},
                      {1994, 40, 1, 2, 3},
                      {3013, 0, 5, 0, 0},
                      {3012, 0, 0, 0, 1},
                      {1994, 40, 4, 5, 6},
                      {3013, 0, 6, 0, 0}});
}

TEST(ModelTransforms, EachRoleFollowsItsOwnRule) {
  // The system's x axis is Y, so its y axis is Z × Y = -X. The vector (1, 2, 3) therefore turns
  // into (-2, 1, 3), and with the origin at x = 10 into (8, 1, 3). The mirror plane at z = 5 sends
  // the height 3 to 10 - 3 = 7 for a position and to -3 for a direction.
  const Vec3 v{1, 2, 3}, moved{11, 2, 3}, turned{-2, 1, 3}, placed{8, 1, 3}, reflected{1, 2, -3},
      mirrored{1, 2, 7};
  // Row by row: positions follow every transform; directions ignore a move; the third row's
  // directions are also reversed by a mirror; the fourth row follows a move only; and the last row
  // never changes.
  const struct {
    Numbers kinds;
    Vec3 afterMove, afterChange, afterMirror;
  } roles[] = {{{99, 1002, 1041, 1500, 1929, 2024, 2513, 3013}, moved, placed, mirrored},
               {{1042, 1930, 1949, 1981, 2004, 2522, 2616, 3012}, v, turned, reflected},
               {{2022, 2032, 2042, 2062}, v, turned, -reflected},
               {{501, 503, 504, 505}, moved, v, v},
               {{0, 98, 502, 1014, 1033, 1950, 1983, 1990, 2070, 2523, 3004, 3011, 65535}, v, v, v}};
  gm_cs cs;
  gm_cs_init(cs, at({10, 0, 0}), at(kAxisY), nullptr, at(kAxisZ));
  for (const auto& role : roles) {
    for (const int kind : role.kinds) {
      const auto after = [&](const std::function<void(gm_model*)>& transform) {
        OwnedModel model = modelOf({makeNode(static_cast<uint16_t>(kind), 0, v)});
        transform(&model);
        return payload(model, 0);
      };
      EXPECT_EQ(after([](gm_model* m) { gm_model_move(m, 10, 0, 0); }), role.afterMove) << kind;
      EXPECT_EQ(after([&](gm_model* m) { gm_model_trans_from_cs(m, cs); }), role.afterChange) << kind;
      EXPECT_EQ(after([&](gm_model* m) { gm_model_trans_from_cs(m, cs), gm_model_trans_to_cs(m, cs); }), v)
          << kind;
      EXPECT_EQ(after([](gm_model* m) {
                  gm_model_mirror(m, at({0, 0, 5}), at({0, 0, 2}));
                }),
                role.afterMirror)
          << kind;
    }
  }
}

TEST(ModelTransforms, ArcsKeepTheirPoints) {
  const Frame frame = Random().frame();
  gm_cs cs;
  gm_cs_init(cs, at(frame.origin), at(frame.x), nullptr, at(frame.z));
  using Map = std::function<Vec3(Vec3)>;
  // Each transform of a model is paired with the same change written out for a single point. The
  // unequal scale still yields an ellipse because the arc's axes lie along X and Y.
  const std::pair<std::function<void(gm_model*)>, Map> transforms[] = {
      {[&](gm_model* m) { gm_model_trans_to_cs(m, cs); }, [&](Vec3 p) { return frame.toLocal(p); }},
      {[&](gm_model* m) { gm_model_mirror(m, at(frame.origin), at(frame.z)); },
       [&](Vec3 p) { return p - 2 * frame.toLocal(p).z * frame.z; }},
      {[](gm_model* m) { gm_model_scale(m, 2, 3, 4); },
       [](Vec3 p) {
         return Vec3{2 * p.x, 3 * p.y, 4 * p.z};
       }},
      {[&](gm_model* m) {
         int index = 0;
         EXPECT_EQ(gm_arc_group_trans(m, &index, cs, false), 0);
         EXPECT_EQ(index, 4);
       },
       [&](Vec3 p) { return frame.toLocal(p); }},
      {[&](gm_model* m) {
         int index = 0;
         EXPECT_EQ(gm_arc_group_trans(m, &index, cs, true), 0);
       },
       [&](Vec3 p) { return frame.toWorld(p); }}};
  for (const auto& [transform, map] : transforms) {
    OwnedModel model;
    gm_ellipse(&model, 1, at({1, 2, 3}), at(kAxisZ), at({0, 8, 0}), 0.5, 2, 0.25);
    const std::array<Vec3, 3> before = pointsOfArc(model, 0);
    transform(&model);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(isNear(pointsOfArc(model, 0)[i], map(before[i])));
  }

  OwnedModel model = modelOf(
      {{1021, 0, 1, 1, 1}, {1022, 0, 1, 0, 0}, {1023, 0, 5, 0, 0}, {2521, 0, 1, 1, 1}, {2522, 0, 1, 0, 0}});
  // In the plane of this circle Y grows by 3 and Z by 4, which a single radius can't express; the
  // radius takes 3, giving 15. The 2521 and 2522 nodes aren't scaled at all.
  gm_model_scale(&model, 2, 3, 4);
  expectNodes(
      model,
      {{1021, 0, 2, 3, 4}, {1022, 0, 1, 0, 0}, {1023, 0, 15, 0, 0}, {2521, 0, 1, 1, 1}, {2522, 0, 1, 0, 0}});
  model = modelOf({{2041, 1, 0, 0, 0}, {2042, 2, 0, 0, 1}});
  gm_model_mirror(&model, at(kOrigin), at(kAxisX));
  EXPECT_EQ(parametersOf(model), (Numbers{2, 1}));

  // A circle alone, as in the whole model; one cut short is refused with the index past it.
  OwnedModel circle, whole;
  gm_circle(&circle, 1, at({1, 2, 3}), at({0, 0.6, 0.8}), 7);
  gm_model_append_model(&whole, &circle);
  gm_model_trans_to_cs(&whole, cs);
  int index = 0;
  EXPECT_EQ(gm_circle_group_trans(&circle, &index, cs, false), 0);
  EXPECT_EQ(index, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(isNear(vectorOf(circle.nodes[i]), vectorOf(whole.nodes[i]))) << i;
  index = 1;
  EXPECT_EQ(gm_circle_group_trans(&circle, &index, cs, false), -1);
  index = 1;
  EXPECT_EQ(gm_arc_group_trans(&circle, &index, cs, false), -1);

  Vec3 point{1, 2, 3}, vector{1, 2, 3};
  gm_point_mirror(point.data(), at({0, 0, 1}), at(kAxisZ));
  // A point is mirrored across the plane, from 3 to 2 * 1 - 3 = -1, but a vector has no position
  // and simply becomes -3.
  gm_vector_mirror(vector.data(), at({0, 0, 1}), at(kAxisZ));
  EXPECT_EQ(point, (Vec3{1, 2, -1}));
  EXPECT_EQ(vector, (Vec3{1, 2, -3}));
}

// A model's circles and arcs are changed as each would be alone, bit for bit, however their shapes repeat and
// interleave: shapes that differ only in the sign of a zero or in the last bit of a number are apart.
TEST(ModelTransforms, CurvesInOneModelAreChangedAsEachAlone) {
  Random random(7);
  const double nextAfterOne = std::nextafter(1.0, 2.0);
  // Some of these compare equal, or nearly so, as numbers but not as bits: 0 and -0.0, or 1 and
  // the next double above it. Code that reused the result of one for the other could return the
  // wrong bits.
  const Vec3 normals[] = {
      kAxisX,    -kAxisX,  {0, 1, 0}, {-0.0, 1, 0}, {0, nextAfterOne, 0}, {0.6, 0.8, 0}, random.direction(),
      {0, 0, 0}, {3, 4, 0}};
  const Vec3 baseAxes[] = {{0, 0, 200}, {0, 0, -200}, {0, -0.0, 200}, {0, 0, 0}, random.point(300)};
  const double ratios[] = {1, -1, 0.5, -0.0, 0.0, nextAfterOne};
  // A few shapes over and over, then every one of them, one after another and mixed with lines.
  NodeList nodes;
  for (int i = 0; i < 400; ++i) {
    const bool isFew = i < 100;
    const Vec3 center = random.point(), normal = normals[random.below(isFew ? 2 : std::size(normals))];
    const Vec3 baseAxis = baseAxes[random.below(isFew ? 2 : std::size(baseAxes))];
    const double ratio = ratios[random.below(isFew ? 2 : std::size(ratios))];
    const Vec3 angles{random.between(0, 3), random.between(3, 6), ratio};
    switch (random.below(3)) {
      case 0:
        nodes.insert(nodes.end(),
                     {makeNode(GMNODE_CIRCLE_CENTER, 1, center), makeNode(GMNODE_CIRCLE_NORMAL, 0, normal),
                      makeNode(GMNODE_CIRCLE_RADIUS, 0, {random.between(1, 300), 0, 0})});
        break;
      case 1:
        nodes.insert(nodes.end(),
                     {makeNode(GMNODE_ARC_CENTER, 1, center), makeNode(GMNODE_ARC_NORMAL, 0, normal),
                      makeNode(GMNODE_ARC_BASEAXIS, 0, baseAxis), makeNode(GMNODE_ARC_PARAMS, 0, angles)});
        break;
      default:
        nodes.insert(nodes.end(), {makeNode(GMNODE_PLINE_STARTPOINT, 1, center),
                                   makeNode(GMNODE_PLINE_ENDPOINT, 0, random.point())});
    }
  }
  const Frame frame = random.frame();
  gm_cs cs;
  gm_cs_init(cs, at(frame.origin), at(frame.x), nullptr, at(frame.z));
  for (const bool toCs : {true, false}) {
    const auto change = [&](gm_model* model) {
      return toCs ? gm_model_trans_to_cs(model, cs) : gm_model_trans_from_cs(model, cs);
    };
    OwnedModel whole = modelOf(nodes);
    ASSERT_EQ(change(&whole), 0);
    for (size_t start = 0; start < nodes.size();) {
      const uint16_t kind = nodes[start].kind;
      const size_t length = kind == GMNODE_CIRCLE_CENTER ? 3 : kind == GMNODE_ARC_CENTER ? 4 : 2;
      const auto first = nodes.begin() + static_cast<std::ptrdiff_t>(start);
      OwnedModel alone = modelOf(NodeList(first, first + static_cast<std::ptrdiff_t>(length)));
      ASSERT_EQ(change(&alone), 0);
      // Compared as bytes, since == would let -0.0 pass for 0 and would reject two identical NaNs.
      EXPECT_EQ(std::memcmp(alone.nodes, whole.nodes + start, length * sizeof(gm_node)), 0)
          << toCs << " " << start;
      start += length;
    }
  }
}

TEST(ModelQueries, BoundingBoxes) {
  // A circle reaches r * sqrt(1 - n²) along each axis, n being the normal's part on it: for r = 5
  // and (0.6, 0, 0.8) that is 4, 5 and 3. The 1971 group spans a parallelogram from (1, 1) by (3,
  // 1) and (-1, 3), so x runs from 0 to 4 and y from 1 to 5. In the last row 1191 and 2521 don't
  // count, nor does an arc centre without the rest of its group.
  const struct {
    NodeList nodes;
    Vec3 low, high;
  } cases[] = {
      {{{1021, 0, 1, 2, 3}, {1022, 0, 0, -1, 0}, {1023, 0, 2, 0, 0}}, {-1, 2, 1}, {3, 2, 5}},
      {{{1021, 0, 0, 0, 0}, {1022, 0, 0.6, 0, 0.8}, {1023, 0, 5, 0, 0}}, {-4, -5, -3}, {4, 5, 3}},
      {{{1011, 0, 0, 0, 0}, {1012, 0, 0, 0, 1}, {1013, 0, 4, 0, 0}, {1014, 0, 0, kPi, 0.5}},
       {-4, 0, 0},
       {4, 2, 0}},
      {{{1041, 0, 0, 0, 0},
        {1042, 0, 10, 0, 0},
        {1043, 0, 0, 2, 0},
        {1044, 0, 99, 99, 99},
        {1045, 9, 0, 0, 0}},
       {-5, -1, 0},
       {5, 1, 0}},
      {{{1971, 0, 1, 1, 1}, {1972, 0, 3, 1, 0}, {1973, 0, -1, 3, 0}}, {0, 1, 1}, {4, 5, 1}},
      {{{1191, 0, -9, -9, -9},
        {1995, 1, 0, 0, 0},
        {1105, 0, 1, 1, 1},
        {2591, 0, 2, 2, 2},
        {2521, 0, 9, 9, 9},
        {1011, 0, 9, 9, 9}},
       {1, 1, 1},
       {2, 2, 2}},
  };
  Vec3 low, high;
  for (const auto& c : cases) {
    const OwnedModel model = modelOf(c.nodes);
    EXPECT_EQ(gm_model_get_bounding_box(&model, low.data(), high.data()), 0);
    EXPECT_TRUE(isNear(low, c.low));
    EXPECT_TRUE(isNear(high, c.high));
  }
  const OwnedModel duct = modelOf({{2521, 0, 9, 9, 9}});
  EXPECT_EQ(gm_model_get_bounding_box(&duct, low.data(), high.data()), -1);
}

TEST(ModelQueries, FacePointsEqualAPlainSearch) {
  Random random;
  NodeList nodes, expected;
  for (int i = 0; i < 1500; ++i) {
    // Crowded round the corner of a hash cell.
    const Vec3 p = random.point(5e-5) + Vec3{32e-5, -32e-5, 64e-5};
    nodes.push_back(makeNode(GMNODE_PFACE_MIDPOINT, 1, p));
    // A point is dropped when it is within 1e-5 of one already kept, not of one dropped earlier.
    // The result therefore depends on the order of the input, and `expected` has to be built in
    // that same order.
    if (std::ranges::none_of(expected,
                             [&](const gm_node& node) { return length(vectorOf(node) - p) < 1e-5; }))
      expected.push_back(makeNode(0, 0, p));
  }
  OwnedModel model = modelOf(nodes);
  // Source and target are one model, and the points replace the faces. They come out with kind 0,
  // so the second call finds no face node left and returns -1.
  EXPECT_EQ(gm_model_get_face_points(&model, &model), 0);
  expectNodes(model, expected);
  EXPECT_EQ(gm_model_get_face_points(&model, &model), -1);
}

TEST(ModelQueries, ReorderingGathersFiltersThenColors) {
  const auto run = [](uint16_t number) { return gm_node{1002, number, 0, 0, 0}; };
  const auto filter = [](uint16_t bits) { return gm_node{1995, bits, 0, 0, 0}; };
  const auto shade = [](double red) { return gm_node{1990, 0, red, 0, 0}; };
  const gm_node red = shade(255), blue{1990, 0, 0, 0, 255}, otherRed{1990, 1, 255, 0, 0},
                texture{1991, 0, 0, 0, 0}, skin{2611, 0, 0, 0, 0};
  // A run moves up to the earlier run with the same filter and colour: in the first row run 3
  // joins run 1, and its own red node goes. Slightly different shades can count as one, 0.0324
  // joining the earlier 0.0315 although 0.033 is nearer. In the last two rows, round the texture
  // and skin nodes, only a colour that is already in force is dropped.
  const std::pair<NodeList, NodeList> cases[] = {
      {{run(0), red, run(1), blue, run(2), otherRed, red, run(3)},
       {run(0), red, run(1), run(3), blue, run(2), otherRed}},
      {{shade(0.0315), run(1), shade(0.033), run(2), shade(0.0324), run(3)},
       {shade(0.0315), run(1), run(3), shade(0.033), run(2)}},
      {{run(0), filter(2), red, run(1), filter(0), run(2), filter(1), filter(2), red, run(3)},
       {run(0), run(2), filter(2), red, run(1), run(3), filter(1)}},
      {{red, run(1), red, blue, red, texture, red}, {red, run(1), blue, red, texture, red}},
      {{red, filter(2), skin, filter(0), red, blue, red}, {red, filter(2), skin, filter(0), blue, red}},
  };
  for (const auto& [nodes, expected] : cases) {
    OwnedModel model = modelOf(nodes), widened;
    gm_floatmodel floats{};
    // With 1 as its last argument the conversion reorders too, so its result must match the model
    // that is optimised afterwards. The tolerance further down covers the rounding to float.
    EXPECT_EQ(gm_floatmodel_from_model(&floats, &model, 1), 0);
    EXPECT_EQ(gm_floatmodel_to_model(&floats, &widened), 0);
    gm_floatmodel_release(&floats);
    gm_model_optimize_order(&model);
    expectNodes(model, expected);
    ASSERT_EQ(parametersOf(widened), parametersOf(model));
    for (int i = 0; i < model.count; ++i) EXPECT_TRUE(isNear(payload(widened, i), payload(model, i), 1e-8));
  }
}

TEST(Converters, OpenCurvesAreGaplessAndStopAtTheirEnd) {
  const OwnedModel source = modelOf({{2070, 1, 0, 0, 0},
                                     {2071, 1, 0, 0, 0},
                                     {2073, 9, 1, 1, 0},
                                     {2072, 9, 2, 0, 0},
                                     {2072, 2, 3, 0, 0},
                                     {2073, 9, 4, 0, 0},
                                     {2072, 9, 5, 0, 0},
                                     {2074, 9, 5, 0, 0},
                                     {2071, 3, 0, 0, 0},
                                     {2073, 9, 1, -1, 0},
                                     {2074, 9, 2, 0, 0},
                                     {2072, 9, 7, 7, 7}});
  OwnedModel out;
  int index = 0;
  // The first call stops at 8, where the second curve starts, after a closing line from (5, 0, 0)
  // back to the start. The second call begins there without a 2070 node and stops at 11, ahead of
  // the stray 2072.
  for (const int end : {8, 11}) {
    EXPECT_EQ(gm_curve_convert(&source, &index, &out, 0, false), 0);
    EXPECT_EQ(index, end);
  }
  // The points (0, 0), (1, 1) and (2, 0) run clockwise round (1, 0), hence the normal -Z. The
  // middle point at x = 4 lies on the chord from 3 to 5, so that arc becomes a line.
  expectNodes(out, {{1011, 1, 1, 0, 0},
                    {1012, 0, 0, 0, -1},
                    {1013, 0, -1, 0, 0},
                    {1014, 0, 0, kPi, 1},
                    {1001, 1, 2, 0, 0},
                    {1003, 0, 3, 0, 0},
                    {1001, 2, 3, 0, 0},
                    {1003, 0, 5, 0, 0},
                    {1001, 2, 5, 0, 0},
                    {1003, 0, 0, 0, 0},
                    {1011, 3, 1, 0, 0},
                    {1012, 0, 0, 0, 1},
                    {1013, 0, -1, 0, 0},
                    {1014, 0, 0, kPi, 1}});
}

// Sums a fan of triangles from each face's first corner. Areas are taken without sign, so the
// total is right only for convex faces, and a middle corner must have another node after it.
double areaOfFaces(const gm_model& model) {
  double area = 0;
  for (int i = 0, first = 0; i < model.count; ++i) {
    if (model.nodes[i].kind == GMNODE_PFACE_STARTPOINT) first = i;
    if (model.nodes[i].kind != GMNODE_PFACE_MIDPOINT) continue;
    area += length(cross(payload(model, i) - payload(model, first),
                         payload(model, i + 1) - payload(model, first))) /
            2;
  }
  return area;
}

TEST(Converters, FilledShapesBecomeOutlinesOrFaces) {
  using Convert = int (*)(const gm_model*, int*, gm_model*, double, bool);
  const Convert polyline = [](const gm_model* m, int* i, gm_model* out, double, bool faces) {
    return gm_pline_convert(m, i, out, faces);
  };
  // Steps of 90 degrees keep the areas simple: the ellipse with half axes 4 and 2 becomes a
  // diamond of 2 * 4 * 2 = 16, the half circle a triangle of 1. The last arc has radius (25 + 1) /
  // 2 = 13 and sweeps only about 45 degrees, yet keeps its middle point and so the area 10 * 1 / 2
  // = 5.
  const struct {
    Convert convert;
    NodeList nodes;
    Numbers outline;
    double area;
  } cases[] = {
      {polyline, {{1001, 7, 0, 0, 0}, {1002, 1, 2, 0, 0}, {1003, 0x200, 0, 0, 3}}, {7, 1, 0x200}, 3},
      {gm_ellipse_convert,
       {{1011, 7, 0, 0, 0}, {1012, 1, 0, 0, 1}, {1013, 0, 4, 0, 0}, {1014, 0, 0, kTwoPi, 0.5}},
       {7, 7, 7, 7, 0x300},
       16},
      {gm_curve_convert,
       {{2070, 2, 0, 0, 0}, {2071, 7, 1, 0, 0}, {2073, 1, 0.6, 0.8, 0}, {2074, 1, -1, 0, 0}},
       {7, 7, 0x300},
       1},
      // An arc flatter than the step must not make the whole curve vanish.
      {gm_curve_convert,
       {{2070, 2, 0, 0, 0}, {2071, 7, 0, 0, 0}, {2073, 1, 5, 1, 0}, {2074, 1, 10, 0, 0}},
       {7, 7, 0x300},
       5},
  };
  for (const auto& c : cases) {
    const OwnedModel source = modelOf(c.nodes);
    OwnedModel outline, faces;
    int index = 0;
    EXPECT_EQ(c.convert(&source, &index, &outline, kHalfPi, false), 0);
    EXPECT_EQ(parametersOf(outline), c.outline);
    EXPECT_EQ(c.convert(&source, &(index = 0), &faces, kHalfPi, true), 0);
    EXPECT_EQ(index, source.count);
    EXPECT_NEAR(areaOfFaces(faces), c.area, 1e-9);
  }

  // One cut short is refused, and a caller stepping through the model goes on at the group's next node.
  const OwnedModel cutArc = modelOf(NodeList(cases[1].nodes.begin(), cases[1].nodes.end() - 1));
  OwnedModel nothing;
  int at = 0;
  EXPECT_EQ(gm_ellipse_convert(&cutArc, &at, &nothing, kHalfPi, false), -1);
  EXPECT_EQ((Numbers{at, nothing.count}), (Numbers{1, 0}));

  const OwnedModel halfDisc = modelOf(cases[2].nodes);
  CGmPointArray points;
  uint16_t flags = 0;
  int index = 0;
  EXPECT_TRUE(gm_curve_to_points(&halfDisc, &index, kPi / 180, &points, &flags));
  EXPECT_EQ((Numbers{points.length(), flags, index}), (Numbers{181, 2, 4}));
}

TEST(TextNodes, TextsAreCutIntoChunks) {
  OwnedModel model;
  const WideView wide = WIDE("abcdefghijklmnopqrstuvwxy");
  gm_wtext_buf(&model, wide.data());
  gm_wtext_buf(&model, WIDE(""));
  // The parameters count the chunks still to come, so 0 marks the last one; an empty text still
  // gets one node.
  EXPECT_EQ(parametersOf(model), (Numbers{2, 1, 0, 0}));
  // A small buffer isn't an error: the text is cut, one place stays for the closing zero, and the
  // index stops after the nodes that were read, at 1 for a size of 11 and at 2 for 12.
  for (const auto& [size, end] : {std::pair{99, 3}, {12, 2}, {11, 1}, {1, 1}}) {
    std::vector<WideChar> read(size, 'x');
    int index = 0;
    EXPECT_EQ(gm_wtext_read_buf(&model, &index, read.data(), size), 0);
    EXPECT_TRUE(read.data() == wide.substr(0, size - 1));
    EXPECT_EQ(index, end);
  }

  gm_model_reset(&model);
  EXPECT_EQ(
      gm_wtextline(&model, at(kOrigin), at(kAxisX), nullptr, 2, 10, WIDE(""), 0, 0, 0, WIDE(""), 0, 0, 0),
      -1);
  gm_wtextline_a(&model, at(kOrigin), at({-3, 0, 0}), nullptr, 2, 10, WIDE("1234567890123456789\u00e4"), 1, 0,
                 1, WIDE("A font with a very long name"), 1, 2, 3, 32);
  gm_text(&model, at(kOrigin), at(kAxisX), 4, 5, "abcdefghijklmnopqrstuvwxy");
  ASSERT_EQ(parametersOf(model), (Numbers{1, 0, 1, 1, 32, 2, 2, 4, 5, 0}));
  EXPECT_EQ(textOf(model.nodes[4]), "A font with a very lon");
  EXPECT_EQ(textOf(model.nodes[5]) + textOf(model.nodes[6]), "1234567890123456789\xC3\xA4");
  EXPECT_EQ(textOf(model.nodes[9]), "abcdefghijklmnopqrst");
  EXPECT_EQ(std::pair(payload(model, 1), payload(model, 2)), std::pair(Vec3{-5, 0, 0}, Vec3{0, -10, 0}));
  // The first pass turns a line that runs backwards to run forwards. The second must leave it
  // alone, or the vectors would be (-5, 0, 0) and (0, -10, 0) again.
  for (int pass = 0; pass < 2; ++pass) gm_model_swap_textlines(&model);
  EXPECT_EQ(std::pair(payload(model, 1), payload(model, 2)), std::pair(Vec3{5, 0, 0}, Vec3{0, 10, 0}));
}

TEST(TextNodes, DimensionsArePlacedByTheirFlags) {
  // The text is 40 wide and 24 high, the arrows 6 long. Set into the line it keeps 4 clear on
  // either side, so the gap is 50 ± 24, from 26 to 74; turned by flag 2 it is 50 ± 16, from 34 to
  // 66. Set above the line it is raised by 24 / 10 = 2.4. In the row with span 32 all sizes are
  // halved, and the gap is 16 ± 12.
  const struct {
    double span;
    uint16_t flags, align;
    Vec3 text;
    std::vector<std::pair<double, double>> pieces;
  } cases[] = {
      {100, 0, 1, {50, 2.4, 0}, {{6, 94}}},
      {100, 1, 9, {50, 0, 0}, {{6, 26}, {94, 74}}},
      {100, 2, 9, {50, 0, 0}, {{6, 34}, {94, 66}}},
      {32, 17, 9, {16, 0, 0}, {{3, 4}, {29, 28}}},
      {31, 16, 0, {40, 2.4, 0}, {{37, 80}, {31, 6}}},
      {8, 0, 0, {17, 2.4, 0}, {{14, 57}, {-6, -9}, {0, 8}}},
      {100, 4, 2, {-9, 2.4, 0}, {{-6, -49}, {0, 94}}},
      {10, 33, 10, {-12, 0, 0}, {{-6, -9}, {16, 19}}},
      {100, 10, 17, {112, 0, 0}, {{106, 109}, {-6, -9}}},
      {-100, 8, 2, {-109, 2.4, 0}, {{-106, -149}, {-100, -6}}},
      {-100, 6, 17, {12, 0, 0}, {{6, 9}, {-106, -109}}},
  };
  gm_dimtext_info info;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    ASSERT_EQ(gm_locate_dimtext(at(kOrigin), at({c.span, 0, 0}), at(kAxisZ), 24, 40, 6, c.flags, 0.001,
                                nullptr, &info),
              0);
    EXPECT_EQ(int{info.align}, c.align);
    EXPECT_TRUE(isNear(loadUnaligned<Vec3>(info.textPoint), c.text));
    EXPECT_EQ(loadUnaligned<Vec3>(info.textDir), c.flags & 2 ? kAxisY : kAxisX);
    EXPECT_EQ(loadUnaligned<Vec3>(info.arrow2[0]).x, c.span);
    EXPECT_EQ(length(loadUnaligned<Vec3>(info.arrow1[1]) - loadUnaligned<Vec3>(info.arrow1[2])),
              info.arrowLen / 2);
    std::vector<std::pair<double, double>> pieces;
    for (int i = 0; i < info.pieceCount; ++i)
      pieces.emplace_back(loadUnaligned<double>(info.pieceStart[i]), loadUnaligned<double>(info.pieceEnd[i]));
    EXPECT_EQ(pieces, c.pieces);
  }
  for (const Vec3& end : {Vec3{1, 0, 100}, Vec3{1, 0, -100}, Vec3{0.5, 0, 0}}) {
    EXPECT_EQ(gm_locate_dimtext(at(kOrigin), at(end), at(kAxisZ), 24, 40, 6, 0, 1, nullptr, &info), -1)
        << end;
    // A refusal still resets the result: no pieces are left from the rows above, and the height is
    // the one asked for.
    EXPECT_EQ((Numbers{info.pieceCount, static_cast<int>(info.height)}), (Numbers{0, 24}));
  }
}

using Reader = int (*)(const gm_model*, int*, gm_model*);
// Gives readers with differing arguments one signature. The lambdas capture nothing and so convert
// to plain function pointers; those without an output ignore the third argument.
constexpr Reader kReaders[] = {
    [](const gm_model* m, int* i, gm_model* out) { return gm_curve_convert(m, i, out, 0.3, true); },
    [](const gm_model* m, int* i, gm_model* out) { return gm_pline_convert(m, i, out, true); },
    [](const gm_model* m, int* i, gm_model* out) { return gm_pline_convert(m, i, out, false); },
    [](const gm_model* m, int* i, gm_model* out) { return gm_ellipse_convert(m, i, out, 0.3, true); },
    [](const gm_model* m, int* i, gm_model* out) { return gm_mesh_grid_to_pfaces(m, i, out, 0); },
    [](const gm_model* m, int* i, gm_model*) { return gm_mesh_grid_node_count(m, i, 0); },
    [](const gm_model* m, int* i, gm_model*) {
      return gm_wtext_read_buf(m, i, std::array<WideChar, 15>().data(), 15);
    },
    gm_mesh_grid_to_surface,
    gm_cmesh_grid_to_surface,
};

TEST(NodeRuns, ReadersSurviveAnyModelAndAdvance) {
  // Entries listed twice are drawn twice as often. The parameters include sizes far beyond the 13
  // nodes a model can have here, and the values include NaN and infinity.
  const uint16_t kinds[] = {1001, 1003, 1011, 1021, 1034, 1041, 1042, 1971, 1990, 1995, 2001,
                            2003, 2042, 2070, 2071, 2071, 2072, 2073, 2073, 2074, 2521};
  const uint16_t parameters[] = {0, 1, 2, 2, 3, 0x200, 0x7FFF, 0xFFFF};
  const double values[] = {0, 0, 1, 2, -3, 5, 1e300, -INFINITY, NAN};
  Random random;
  const auto pick = [&](const auto& from) { return from[random.below(static_cast<int>(std::size(from)))]; };
  for (int round = 0; round < 1000; ++round) {
    NodeList nodes(random.below(14));
    for (gm_node& node : nodes)
      node = {pick(kinds), pick(parameters), pick(values), pick(values), pick(values)};
    // Exactly as long as its nodes, so that the sanitizer sees a read past the end.
    gm_model model{nodes.data(), static_cast<int>(nodes.size()), static_cast<int>(nodes.size())};
    OwnedModel out = modelOf(nodes);
    for (const Reader read : kReaders) {
      // Starts one before the first node and ends one past the last. A reader must move the index
      // forward even from there, or a caller that loops until the end would hang.
      for (int start = -1; start <= model.count; ++start) {
        int index = start;
        read(&model, &index, &out);
        ASSERT_GT(index, start);
      }
    }
    gm_pface_add_normals(&out);
    gm_model_get_face_points(&model, &out);
    gm_model_get_bounding_box(&model, Vec3().data(), Vec3().data());
    gm_model_scale(&model, 1, 2, 0);
    gm_model_mirror(&model, at(kOrigin), at(kAxisX));
    gm_model_swap_textlines(&model);
    gm_model_optimize_order(&model);
  }
}

TEST(NodeRuns, ExhaustedMemoryIsNeverSuccess) {
  const GeometryWarnings warnings;
  // These nodes serve several readers: they form a half-circle curve, and the parameters 2, 2 and
  // 0 from the second node on also make them a grid of 2 by 2.
  const OwnedModel source = modelOf({{2070, 2, 0, 0, 0},
                                     {2071, 2, 1, 0, 0},
                                     {2073, 2, 0, 1, 0},
                                     {2074, 0, -1, 0, 0},
                                     {1003, 0x200, 0, -1, 0}});
  const std::function<int(gm_model*, int*)> calls[] = {
      [&](gm_model* out, int* index) { return gm_curve_convert(&source, index, out, 0.3, true); },
      [&](gm_model* out, int* index) { return gm_mesh_grid_to_surface(&source, index, out); },
      [&](gm_model* out, int*) { return gm_model_get_face_points(&source, out); },
      [](gm_model* out, int*) {
        const int status =
            gm_pface_ring_circles(out, at(kOrigin), at(kAxisZ), 1, 0, at(kAxisZ), at(kAxisZ), 1, 0, 0, 64);
        return status != 0 ? status : gm_pface_add_normals(out);
      }};
  for (const auto& call : calls) {
    failEachAllocation(
        [&] {
          OwnedModel out;
          int index = 0;
          const int status = call(&out, &index);
          return std::pair(status, out.count > 0);
        },
        [](std::pair<int, bool> result, bool failed) {
          // A failure must give -2 together with an empty output, also when the ring was complete
          // and only its normals ran out of memory.
          EXPECT_EQ(result, std::pair(failed ? -2 : 0, !failed));
        });
  }
}

}  // namespace
}  // namespace tervane::test
