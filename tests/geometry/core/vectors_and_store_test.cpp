/*
 * Checks the free functions for tolerances, vectors, coordinate systems and the view, and then the
 * growing node store that models live in. Expected values are mostly exact, because snapping,
 * fallbacks and untouched outputs are part of what is promised. The tolerances are state shared by
 * the module: a test that changes them holds a GeometryWarnings object meanwhile. The store tests
 * number their nodes, so that an edit shows up as a change in a list of integers.
 */
#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/vectors.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

TEST(GeometryModule, ThePointToleranceCarriesItsRelativesAlong) {
  const GeometryWarnings restore;
  Gm::setEquFiiTole(0.25);
  Gm::setEquPointTole(0.001);
  std::vector<double> values(8, -1);
  gm_tolerances_get(values.data());
  // The third and fourth values were never set directly; they follow the point tolerance, at 5
  // times and 1 times its value. Starting from -1 proves that the four trailing zeros are written
  // too.
  EXPECT_EQ(values, (std::vector<double>{0.001, 0.25, 0.005, 0.001, 0, 0, 0, 0}));

  Vec3 moved;
  // A direction of length 0.0009 counts as zero under the tolerance of 0.001, so the distance of 5
  // has no effect.
  gm_point_move_v(moved.data(), kOrigin.data(), gm_vector_t(0.0009, 0, 0), 5);
  EXPECT_EQ(moved, kOrigin) << "the squared tolerance follows too";

  Gm::initZgeomModule();
  EXPECT_EQ(Gm::equPointTole(), 1e-5);
  // This is a tenth of a degree in radians.
  EXPECT_DOUBLE_EQ(Gm::equFiiTole(), 0.0017453292519943279);
}

TEST(GeometryModule, SmallUtilities) {
  // The 5 wins although 98 comes before it, and 98 wins over 0 and 99. Nothing but zeros gives 99.
  EXPECT_EQ(gm_linetype_choose(0, 98, 5, 99), 5);
  EXPECT_EQ(gm_linetype_choose(98, 0, 99, 0), 98);
  EXPECT_EQ(gm_linetype_choose(0, 0, 0, 0), 99);
  // A difference is brought to within half a turn, so 6 becomes about -0.28. A sum is only lifted
  // out of the negative: 3.5 stays, though it is more than pi.
  EXPECT_EQ(gm_angle_diff(3, -3), 6 - kTwoPi);
  EXPECT_EQ(gm_angle_add(-3, -1), -4 + kTwoPi);
  EXPECT_EQ(gm_angle_add(4, -0.5), 3.5);

  // Bits outside the two masks stay, as 0x10 does here, and a pair that is equal already does not
  // change.
  for (const auto& [before, after] : {std::pair{0x12, 0x11}, {0x01, 0x02}, {0x03, 0x03}, {0x10, 0x10}}) {
    uint16_t flags = before;
    gm_flags_swap(&flags, 0x01, 0x02);
    EXPECT_EQ(flags, after);
  }

  const double* first = gm_point_t(1, 2, 3);
  // The helper returns a pointer to storage that later calls may use again; 99 further calls must
  // not yet reach the first result.
  for (int i = 0; i < 99; ++i) gm_point_t(0, 0, 0);
  EXPECT_EQ(Vec3::from(first), (Vec3{1, 2, 3}));
  EXPECT_EQ(gm_poly_realloc(gm_poly_alloc(3), 0), nullptr);
}

TEST(Vectors, UnitVectorsSnapToAxesAndDegenerateOnesFallBack) {
  Vec3 v;
  EXPECT_NEAR(gm_unitvector_build(kOrigin.data(), gm_point_t(1e-7, 0, -2), v.data()), 2, 1e-12);
  EXPECT_EQ(v, (Vec3{0, 0, -1}));
  // The offset in plan is below the point tolerance, whatever the height of 9. The length is
  // reported as 0 and the direction falls back to X.
  EXPECT_EQ(gm_unitvector_build_xy(kOrigin.data(), gm_point_t(0, 1e-6, 9), v.data()), 0);
  EXPECT_EQ(v, kAxisX);

  v = {0, 0, 1e-11};
  EXPECT_EQ(gm_vector_set_len(v.data(), 10), -1);
  EXPECT_EQ(v.z, 1e-11);
  // Opposite directions cancel out, so there is no midway to normalize.
  EXPECT_EQ(gm_vector_normalized_midway(kAxisX.data(), gm_vector_t(-3, 0, 0), v.data()), -1);

  gm_vector_crossproduct_normalized(kAxisX.data(), gm_vector_t(1, 1e-5, 0), v.data());
  EXPECT_EQ(v, (Vec3{0, 0, 1e-5})) << "a tiny product stays raw";
}

TEST(Vectors, TheDefaultNormalPointsUpUnlessTheVectorIsSteep) {
  // For (0, 5, -5) the answer (0, 1, 1) is perpendicular and leans as far up as it can. For a
  // vertical vector no such direction stands out, and X is used, with its sign set by the way the
  // vector points.
  for (const auto& [v, expected] : {std::pair{kAxisX, kAxisZ},
                                    {kAxisZ, -kAxisX},
                                    {-kAxisZ, kAxisX},
                                    {{1, 0, 1}, unit({-1, 0, 1})},
                                    {{0, 5, -5}, unit({0, 1, 1})}}) {
    Vec3 normal;
    gm_vector_default_normal(v.data(), normal.data());
    EXPECT_TRUE(isNear(normal, expected));
  }
}

TEST(Vectors, AnglesUndoRotations) {
  for (double angle = 0.1; angle < kTwoPi; angle += 0.5) {
    // Each vector starts on the axis that follows its rotation axis in cyclic order, so the
    // measured angle grows from 0 in the positive sense over the whole turn.
    Vec3 aboutX = kAxisY * 3, aboutY = kAxisZ * 3, aboutZ = kAxisX * 3;
    gm_point_rotate_by_x(aboutX.data(), angle);
    gm_point_rotate_by_y(aboutY.data(), angle);
    gm_point_rotate_by_z(aboutZ.data(), angle);
    EXPECT_NEAR(gm_vector_angle_at_plane(aboutX.data(), kAxisY.data(), kAxisZ.data()), angle, 1e-9);
    EXPECT_NEAR(gm_vector_angle_at_plane(aboutY.data(), kAxisZ.data(), kAxisX.data()), angle, 1e-9);
    EXPECT_NEAR(gm_vector_angle_at_plane(aboutZ.data(), kAxisX.data(), kAxisY.data()), angle, 1e-9);
  }
  EXPECT_EQ(gm_vector_are_against(kAxisX.data(), gm_vector_t(-2, 0, 0), 0), 1);
  // The vector is atan(0.1), about 0.0997 radians, off the axis, which is just more than 0.09 and
  // in the next line less than 0.11.
  EXPECT_EQ(gm_vector_are_parallel(kAxisX.data(), gm_vector_t(-1, 0.1, 0), 0.09), 0);
  EXPECT_EQ(gm_vector_is_horizontal(gm_vector_t(1, 0, 0.1), 0.11), 1);
  EXPECT_EQ(gm_vector_is_vertical(gm_vector_t(0.1, 0, -1), 0.09), 0);
  // A tolerance beyond a right angle, about 1.571, gives 0 even for an exactly horizontal vector.
  EXPECT_EQ(gm_vector_is_horizontal(kAxisX.data(), 1.6), 0);
}

TEST(CoordinateSystems, AnyTwoAxesGiveTheSystemAndItsInverseUndoesIt) {
  Random random;
  for (int round = 0; round < 60; ++round) {
    const Frame frame = random.frame();
    const double scale = round < 30 ? 7 : 0.001;
    const Vec3 axes[] = {frame.x * scale, frame.y * scale, frame.z * scale};
    // One axis is left out in turn and has to be derived from the other two. The scales check that
    // axis lengths do not matter.
    const auto axis = [&](int i) { return i == round % 3 ? nullptr : axes[i].data(); };
    gm_cs cs, inverse, product;
    gm_cs_init(cs, frame.origin.data(), axis(0), axis(1), axis(2));

    const Vec3 local = random.point();
    Vec3 world, back;
    gm_point_trans_from_cs(local.data(), cs, world.data());
    EXPECT_TRUE(isNear(world, frame.origin + frame.x * local.x + frame.y * local.y + frame.z * local.z));
    gm_point_trans_to_cs(world.data(), cs, back.data());
    EXPECT_TRUE(isNear(back, local));

    ASSERT_EQ(gm_cs_inverse(cs, inverse), 0);
    gm_cs_multiply(inverse, cs, product);
    // Among the 16 elements those divisible by 5 form the diagonal.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i / 4][i % 4], i % 5 == 0, 1e-7);
  }
}

TEST(CoordinateSystems, InversionExchangesRowsAndRefusesSingularMatrices) {
  gm_cs cs, inverse;
  // With X on Y, Y on Z and Z on X, the diagonal of the rotation is zero, so elimination finds no
  // pivot until rows are exchanged.
  gm_cs_init(cs, kOrigin.data(), kAxisY.data(), kAxisZ.data(), nullptr);
  ASSERT_EQ(gm_cs_inverse(cs, inverse), 0);
  EXPECT_EQ(inverse[0][1], 1);
  gm_cs_set_z(cs, kOrigin.data());
  EXPECT_EQ(gm_cs_inverse(cs, inverse), -1);
  // The refused inversion has left the earlier result in place.
  EXPECT_EQ(inverse[0][1], 1);
}

TEST(Eye, UpIsMadePerpendicularOrDefaulted) {
  gm_eyeinfo eye;
  Vec3 right;
  // The hint (0, 1, 1) loses its part along the view and becomes Y. Right is the view direction
  // crossed with up.
  gm_eyeinfo_init(&eye, gm_vector_t(0, 0, -2), gm_vector_t(0, 1, 1));
  gm_cs_get_x(eye.cs, right.data());
  EXPECT_EQ(Vec3::from(eye.up), kAxisY);
  EXPECT_EQ(right, kAxisX);

  gm_eyeinfo_init(&eye, gm_vector_t(0, 0, -2), nullptr);
  gm_cs_get_x(eye.cs, right.data());
  EXPECT_EQ(Vec3::from(eye.up), kAxisX);
  EXPECT_EQ(right, -kAxisY);
}

OwnedModel numberedNodes(int count) {
  OwnedModel model;
  for (int i = 0; i < count; ++i) gm_model_append_xyz(&model, GMNODE_POINT, i, i, 0, 0);
  return model;
}

std::vector<int> numbersOf(const gm_model& model) {
  std::vector<int> numbers;
  for (const gm_node& node : nodesOf(model)) numbers.push_back(node.parameter);
  return numbers;
}

TEST(ModelStore, TheVisibleCapacityFollowsTheGrowthRules) {
  // Appending grows by 100 nodes at a time, inserting by 10. Appending a model or reserving gives
  // just what is needed: 101, then 101 + 6.
  EXPECT_EQ(numberedNodes(101).capacity, 200);
  OwnedModel full = numberedNodes(100);
  // The argument lies in the array that the insertion has to enlarge, so it must be read before
  // the old memory goes.
  gm_model_insert_node(&full, 0, &full.nodes[99]);
  EXPECT_EQ(full.capacity, 110);
  EXPECT_EQ(full.nodes[0].parameter, 99);

  OwnedModel copy;
  gm_model_append_model(&copy, &full);
  EXPECT_EQ(copy.capacity, 101);
  gm_model_prealloc(&copy, 6);
  EXPECT_EQ(copy.capacity, 107);
}

TEST(ModelStore, ArgumentsMayPointIntoTheModel) {
  OwnedModel model = numberedNodes(3);
  // Four surplus bytes do not make a node and are dropped. From here the numbers go 1 2, then 1 2
  // 1 2, then 1 2 1 2 1, then 2 at the end because 50 is past it, and the third one is deleted.
  gm_model_set_model_data(&model, model.nodes + 1, 2 * sizeof(gm_node) + 4);
  gm_model_append_model(&model, &model);
  gm_model_append_node(&model, &model.nodes[0]);
  gm_model_insert_node(&model, 50, &model.nodes[1]);
  gm_model_delete_node(&model, 2);
  EXPECT_EQ(numbersOf(model), (std::vector{1, 2, 2, 1, 2}));

  gm_node node = model.nodes[0];
  EXPECT_EQ(gm_model_insert_node(&model, -1, &node), -1);
  EXPECT_EQ(gm_model_update_node(&model, 5, &node), -1);
  EXPECT_EQ(gm_model_get_node(&model, -1, &node), -1);
  // A failed read clears the output, which held 1 before.
  EXPECT_EQ(node.parameter, 0);
  EXPECT_EQ(gm_model_set_model_data(&model, &node, -28), 0);
  EXPECT_EQ(model.count, 0);
}

TEST(ModelStore, ExhaustedMemoryEmptiesTheModelAndIsReported) {
  const GeometryWarnings warnings;
  OwnedModel model = numberedNodes(100);
  // The hundred nodes fill the capacity, so one more has to allocate. The lambda ends the failure
  // with its scope, before the checks run.
  const int status = [&] {
    const AllocationFailure failure;
    return gm_model_append_xyz(&model, GMNODE_POINT, 0, 1, 2, 3);
  }();
  EXPECT_EQ(status, -2);
  EXPECT_EQ(model.nodes, nullptr);
  EXPECT_EQ(model.count + model.capacity, 0);
  EXPECT_EQ(warnings.last(), "Out of memory");
  EXPECT_EQ(gm_model_prealloc(&model, INT32_MAX), -2);
  // The emptied model can be used again straight away.
  EXPECT_EQ(gm_model_append_xyz(&model, GMNODE_POINT, 0, 1, 2, 3), 0);
}

}  // namespace
}  // namespace tervane::test
