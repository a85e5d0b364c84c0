
/*
 * Checks what picture a model's elements produce. The tests describe elements through ModelBuilder
 * as numbered attributes, wrap the model in a Product, and compare the nodes of its picture and
 * the handle points with values worked out by hand. The rows of kSamples feed the three SizedKinds
 * tests that loop over them by way of add, and one of these also sends the picture through the
 * generators in kOwnGenerators. The remaining tests build small models of their own for points,
 * texts, dimensions and bitmaps. Settings made on a Product with zm_set_ calls stay in force, so a
 * new picture has to be fetched after each change.
 */
#include <set>

#include "examples/authoring/solids.h"
#include "tervane/geometry.h"
#include "tervane/geometry/attribute_writers.h"
#include "tests/support/product.h"

namespace tervane::test {
namespace {

using authoring::Record;

// An element at (1000, 0, 0) whose axes u, v and n are X, Y and Z, with sizes given as formulas.
struct Sample {
  // Class code passed to ModelBuilder::element. It is also streamed into the failure messages,
  // because one loop covers all rows and the message must tell which row failed.
  const char* recordClass;
  // Attribute numbers with the formula text stored under them. Their order matters: the test for
  // absent elements overwrites the first formula with "0" to take the size away, or the second in
  // the CF row.
  std::vector<std::pair<int16_t, const char*>> formulas;
  uint16_t nodeKind;  // of a node that the picture must hold
  // A world position for some node kinds, but bare sizes, a direction or angles for others: {10,
  // 20, 30} are the box's three sizes, {0, kPi, 1} the start, end and axis ratio of a half circle.
  Vec3 payload;
  // Number of the handle whose point is looked up with handlePointOf, so that handles and picture
  // nodes are checked against the same formulas.
  int handle;
  // Measured from the element's point, which the test adds: {10, 0, 7} for the nut means the world
  // point (1010, 0, 7).
  Vec3 handleOffset;
};

// Expected values follow from the formulas by hand. The duct of length 50 has its centre at 25 and
// its rim at 20 / 2 = 10. The CO row's far end is shifted by 3 and has radius 5, hence 3 - 5 = -2.
// The first BS handle uses sqrt(100² - 60²) = 80. For CC, 50 / sin 30° + 20 / tan 30° + 10 = 100 +
// 34.641 + 10 = 144.641. The RS handle sits at 10 - 3 = 7. The AF band fills -50 to -10, so its
// centre is at -30. The EP handle is at 10 * 0.3 = 3.
const Sample kSamples[] = {
    {"BX", {{1511, "10"}, {1512, "20"}, {1513, "30"}}, GMNODE_BOX_LWH, {10, 20, 30}, 6, {5, -10, 30}},
    {"CY", {{1513, "50"}, {1517, "20"}}, GMNODE_CDUCT_P, {1000, 0, 25}, 9, {0, 10, 50}},
    {"CO",
     {{1513, "50"}, {1517, "20"}, {1518, "10"}, {1514, "3"}},
     GMNODE_CREDUCTION_P2,
     {1003, 0, 50},
     6,
     {-2, 0, 50}},
    {"BA", {{1519, "8"}}, GMNODE_BALL_DIM, {8, 0, 0}, 1, {0, 0, -8}},
    {"BS", {{1519, "100"}, {1513, "80"}, {1520, "60"}}, GMNODE_BALLSEG_DIM, {100, 100, 60}, 9, {80, 0, 60}},
    {"BS", {{1519, "100"}, {1513, "80"}}, GMNODE_BALLSEG_DIM, {100, 80, 0}, 5, {80, 0, 0}},
    {"RC",
     {{1513, "50"}, {1517, "20"}, {1514, "3"}, {1515, "4"}, {1511, "60"}, {1512, "40"}},
     GMNODE_RCREDUCTION_DIMS,
     {20, 60, 40},
     8,
     {3, 14, 50}},
    {"EL", {{1517, "20"}, {1519, "70"}, {1521, "120"}}, GMNODE_ELBOW_DIM, {20, 70, 0}, 2, {0, 70, 0}},
    {"CP",
     {{1513, "10"}, {1511, "30"}, {1517, "20"}},
     GMNODE_CP_COLLAR_PLANE_P,
     {1000, 0, 20},
     1,
     {0, 0, 20}},
    {"CC",
     {{1511, "10"}, {1517, "100"}, {1518, "40"}, {1521, "30"}, {1515, "5"}},
     GMNODE_CC_COLLAR_MAIN_DIR,
     {0.5, 0, 0.8660254},
     0,
     {0, 5, 144.641}},
    {"NU", {{1517, "20"}, {1513, "7"}}, GMNODE_NUT_P, {1000, 0, 3.5}, 7, {10, 0, 7}},
    {"TR", {{1519, "50"}, {1520, "5"}}, GMNODE_TORUS_DIM, {50, 5, 0}, 3, {0, -50, 0}},
    {"CF", {{1519, "4"}, {1520, "9"}}, GMNODE_CFACE_RADIUS, {4, 9, 0}, 8, {0, 4, 0}},
    {"SF", {{1519, "10"}, {1521, "180"}}, GMNODE_SECTORFACE_ENDPOINT, {990, 0, 0}, 2, {0, 10, 0}},
    {"SE", {{1519, "10"}, {1521, "90"}}, GMNODE_SEGFACE_STARTPOINT, {1010, 0, 0}, 3, {0, 10, 0}},
    {"RS",
     {{1511, "3"}, {1520, "10"}, {1521, "90"}},
     GMNODE_RINGSECFACE_STARTPOINT,
     {1010, 0, 0},
     6,
     {0, 7, 0}},
    // Without a lower centre the band's defined width of 100 is centred on the point.
    {"AF",
     {{1519, "10"}, {1513, "40"}, {1521, "90"}},
     GMNODE_ARCFACE_CENTER,
     {1000, 0, -30},
     3,
     {0, 10, -10}},
    {"RF", {{1511, "10"}, {1512, "20"}}, GMNODE_PFACE_STARTPOINT, {1005, 10, 0}, 1, {-5, -10, 0}},
    {"PA", {{1519, "10"}, {1521, "90"}, {1512, "5"}}, GMNODE_PAFACE_STARTPOINT, {1015, 15, 0}, 4, {0, 15, 0}},
    {"CR", {{1519, "10"}}, GMNODE_CIRCLE_RADIUS, {10, 0, 0}, 4, {0, 10, 0}},
    {"AR", {{1519, "10"}, {1521, "180"}}, GMNODE_ARC_PARAMS, {0, kPi, 1}, 2, {0, 10, 0}},
    {"EP",
     {{1511, "10"}, {1521, "90"}, {1522, "180"}, {1524, "0.3"}},
     GMNODE_ARC_PARAMS,
     {kHalfPi, kPi, 0.3},
     3,
     {0, 3, 0}},
};

// Puts one sample into the model and returns its record, so that a caller can look up its handles
// or set further attributes on it, as the test for absent elements does.
Record& add(ModelBuilder& model, const Sample& sample) {
  // The axis has length 2 on purpose of scale: expected offsets such as the duct's 50 are
  // unscaled, so an axis used without normalising it would show up as a doubled height.
  Record& element = model.element(sample.recordClass).at({1000, 0, 0}, {0, 0, 2});
  // The nut also gets a plain number in 1303, the attribute that gives a CY its length in the
  // dimension test. The formula "7" in 1513 must still win, as the expected centre at 7 / 2 = 3.5
  // shows.
  if (sample.nodeKind == GMNODE_NUT_P) element.number(1303, 1);
  for (const auto& [attribute, formula] : sample.formulas) element.text(attribute, formula);
  return element;
}

// Builds a model per row, so that the picture holds nodes of one sample and a node kind shared by
// two rows, such as that of the BS rows, cannot mix their payloads.
TEST(SizedKinds, EachTakesItsSizesFromItsFormulas) {
  for (const Sample& sample : kSamples) {
    ModelBuilder model;
    const Record& element = add(model, sample);
    EXPECT_TRUE(areSamePoints(payloadsOf(Product(model).picture(), sample.nodeKind), {sample.payload}))
        << sample.recordClass;
    // The tolerance leaves room for offsets rounded to three places in the table, such as 144.641
    // for 144.64102.
    EXPECT_TRUE(
        isNear(handlePointOf(model, element, sample.handle), Vec3{1000, 0, 0} + sample.handleOffset, 1e-3))
        << sample.recordClass;
  }
}

using Generator = int (*)(const gm_model* src, int* index, gm_model* dst);
using EdgeGenerator = int (*)(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                              gm_model* shadow);

// What each solid kind exports for its own runs, at 32 segments, and for edges with the same option word.
const struct {
  // Node kind that opens a run of this solid. The test scans a picture for it and starts the
  // generators at that node.
  uint16_t start;
  // Captureless generic lambdas convert to these plain function pointers. The pack `a` takes the
  // leading arguments the generators share, and each lambda adds the trailing ones of its own
  // function: the box takes a 0 but no segment count, the ball takes 32 and a 0. A new kind
  // therefore needs a lambda that fits its own parameter list.
  Generator faces, mesh, surface;
  // Has a type of its own because edges depend on the eye and are written together with a shadow
  // model. Some of these functions take the segment count 32 as well as the option word
  // GM_SEGMENTS_32, and both must name the same fineness for the comparison to hold.
  EdgeGenerator edges;
} kOwnGenerators[] = {
    {GMNODE_BOX_CENTER, [](auto... a) { return gm_box_facemodel(a..., 0); },
     [](auto... a) { return gm_box_meshmodel(a...); }, [](auto... a) { return gm_box_surfacemodel(a..., 0); },
     [](auto... a) { return gm_box_edgepic(a..., GM_SEGMENTS_32); }},
    {GMNODE_BALL_P, [](auto... a) { return gm_ball_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_ball_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_ball_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_ball_edgepic(a..., 32, GM_SEGMENTS_32); }},
    {GMNODE_BALLSEG_P, [](auto... a) { return gm_ballsegment_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_ballsegment_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_ballsegment_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_ballsegment_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_NUT_P, [](auto... a) { return gm_nut_facemodel(a..., 0); },
     [](auto... a) { return gm_nut_meshmodel(a..., 0); },
     [](auto... a) { return gm_nut_surfacemodel(a..., 0); },
     [](auto... a) { return gm_nut_edgepic(a..., GM_SEGMENTS_32); }},
    {GMNODE_CDUCT_P, [](auto... a) { return gm_cduct_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_cduct_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_cduct_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_cduct_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_CREDUCTION_P1, [](auto... a) { return gm_creduction_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_creduction_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_creduction_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_creduction_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_RCREDUCTION_PC, [](auto... a) { return gm_rcreduction_facemodel(a..., 32); },
     [](auto... a) { return gm_rcreduction_meshmodel(a..., 32); },
     [](auto... a) { return gm_rcreduction_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_rcreduction_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_ELBOW_PINT, [](auto... a) { return gm_elbow_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_elbow_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_elbow_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_elbow_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_TORUS_P, [](auto... a) { return gm_torus_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_torus_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_torus_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_torus_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_CC_COLLAR_MAIN_P, [](auto... a) { return gm_cc_collar_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_cc_collar_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_cc_collar_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_cc_collar_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_CP_COLLAR_PLANE_P, [](auto... a) { return gm_cp_collar_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_cp_collar_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_cp_collar_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_cp_collar_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_CFACE_CENTER, [](auto... a) { return gm_cface_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_cface_meshmodel(a..., 32, 0); },
     [](auto... a) { return gm_cface_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_cface_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_SECTORFACE_CENTER, [](auto... a) { return gm_sectorface_facemodel(a..., 32); },
     [](auto... a) { return gm_sectorface_meshmodel(a..., 32); },
     [](auto... a) { return gm_sectorface_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_sectorface_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_SEGFACE_CENTER, [](auto... a) { return gm_segmentface_facemodel(a..., 32); },
     [](auto... a) { return gm_segmentface_meshmodel(a..., 32); },
     [](auto... a) { return gm_segmentface_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_segmentface_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_RINGSECFACE_CENTER, [](auto... a) { return gm_ringsectorface_facemodel(a..., 32); },
     [](auto... a) { return gm_ringsectorface_meshmodel(a..., 32); },
     [](auto... a) { return gm_ringsectorface_surfacemodel(a..., 32); },
     [](auto... a) { return gm_ringsectorface_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_ARCFACE_CENTER, [](auto... a) { return gm_arcface_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_arcface_meshmodel(a..., 32); },
     [](auto... a) { return gm_arcface_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_arcface_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
    {GMNODE_PFACE_STARTPOINT, [](auto... a) { return gm_pface_facemodel(a..., 0); },
     [](auto... a) { return gm_pface_meshmodel(a...); },
     [](auto... a) { return gm_pface_surfacemodel(a..., 0); },
     [](auto... a) { return gm_pface_edgepic(a..., GM_SEGMENTS_32); }},
    {GMNODE_PAFACE_STARTPOINT, [](auto... a) { return gm_paface_facemodel(a..., 32, 0); },
     [](auto... a) { return gm_paface_meshmodel(a..., 32); },
     [](auto... a) { return gm_paface_surfacemodel(a..., 32, 0); },
     [](auto... a) { return gm_paface_edgepic(a..., 32, 0, GM_SEGMENTS_32); }},
};

// Compares bit for bit, without a tolerance, which is right here because both sides are meant to
// come from the same arithmetic. The counts are compared first, so that memcmp never reads beyond
// the shorter model.
bool isSameModel(const gm_model& actual, const gm_model& expected) {
  return actual.count == expected.count &&
         std::memcmp(actual.nodes, expected.nodes, actual.count * sizeof(gm_node)) == 0;
}

// A generator works on part of a picture: it starts at an index and moves that index past the
// nodes it used. The test copies exactly these nodes into a model of their own, passes that to the
// functions for whole pictures, and expects identical faces, mesh, surface, edges and shadow. CR,
// AR and EP samples have no row in kOwnGenerators, so they pass through without a comparison.
TEST(SizedKinds, EachKindsOwnGeneratorsGiveWhatTheWholePictureGives) {
  // Collects the kinds that were met. It is a set because one kind can come up more than once, as
  // with the two BS rows.
  std::set<uint16_t> tried;
  const gm_eyeinfo eye = eyeLooking(kViews[3]);
  for (const Sample& sample : kSamples) {
    ModelBuilder model;
    add(model, sample);
    const OwnedModel picture = Product(model).picture();
    for (int start = 0; start < picture.count; ++start) {
      for (const auto& kind : kOwnGenerators) {
        if (picture.nodes[start].kind != kind.start) continue;
        tried.insert(kind.start);
        // Goes in as the first node of the run and comes back as one past its last. The value the
        // face generator leaves here is the yardstick for the other three.
        int end = start;
        OwnedModel faces, run;
        // Has to stop the test on failure, since `end` decides which nodes are copied into the run
        // below.
        ASSERT_EQ(kind.faces(&picture, &end, &faces), 0) << sample.recordClass;
        // Without this copy the whole-picture functions would also see the nodes around the run,
        // and their output could not be compared with that of a single solid.
        for (int i = start; i < end; ++i) gm_model_append_node(&run, &picture.nodes[i]);
        EXPECT_TRUE(isSameModel(faces, faceModelOf(run, GM_SEGMENTS_32))) << sample.recordClass;
        using Whole = OwnedModel (*)(const gm_model&, uint32_t);
        // The first pair spells out its type because the list's element type is deduced from it;
        // the second, a bare brace, is then converted to that type.
        for (const auto& [own, whole] :
             {std::pair<Generator, Whole>{kind.mesh, meshModelOf}, {kind.surface, surfaceModelOf}}) {
          // A fresh index for each generator, as the call advances it. Ending at the same `end`
          // shows that all of them agree on where the run stops.
          int index = start;
          OwnedModel out;
          EXPECT_TRUE(own(&picture, &index, &out) == 0 && index == end) << sample.recordClass;
          EXPECT_TRUE(isSameModel(out, whole(run, GM_SEGMENTS_32))) << sample.recordClass;
        }
        int index = start;
        OwnedModel edges, shadow, expectedEdges, expectedShadow;
        EXPECT_TRUE(kind.edges(&picture, &index, &eye, &edges, &shadow) == 0 && index == end)
            << sample.recordClass;
        // The expected edges need the same eye and the same option word as the generator's own,
        // otherwise the two would differ in visibility or fineness.
        ASSERT_EQ(
            gm_model_create_edgepic_and_shadow(&run, &eye, &expectedEdges, &expectedShadow, GM_SEGMENTS_32),
            0);
        EXPECT_TRUE(isSameModel(edges, expectedEdges) && isSameModel(shadow, expectedShadow))
            << sample.recordClass;
      }
    }
  }
  // Guards against rows that silently test nothing: a kind that no sample produces would be
  // missing from the set, and the sizes would differ.
  EXPECT_EQ(tried.size(), std::size(kOwnGenerators));
}

// Sets one more attribute on a complete sample, in two separate models: first a size formula
// becomes "0", then 1510 is set to "0.05". Both must make the element disappear.
TEST(SizedKinds, EachIsAbsentWithoutASizeOrByItsCondition) {
  for (const Sample& sample : kSamples) {
    // The comparison serves as an index, 0 or 1. It is 1 for the CF row, where the second formula,
    // "9", is zeroed instead of the first, "4".
    for (const auto& [attribute, formula] :
         {std::pair{sample.formulas[sample.nodeKind == GMNODE_CFACE_RADIUS].first, "0"},
          {int16_t{1510}, "0.05"}}) {
      ModelBuilder model;
      // For the size case this attribute was already set by add, so the test depends on the later
      // text replacing the earlier one.
      add(model, sample).text(attribute, formula);
      // An element that is left out still leaves a picture of 2 nodes, so the expected count is 2
      // and not 0.
      EXPECT_EQ(Product(model).picture().count, 2) << sample.recordClass << attribute;
    }
  }
}

// One ball is looked at through different filters. Its flags keep it out of the detail-mode face
// model and out of the edges, and the detail mode, level and platform set on the product decide
// whether it enters the picture at all.
TEST(SizedKinds, LevelsPlatformsAndFiltersDecideWhereAnElementShows) {
  ModelBuilder model;
  model.header().number(1157, 3);
  model.element("BA").at({}).flags(0x2000 | 0x8000);
  const Product product(model);
  const OwnedModel picture = product.picture();
  EXPECT_EQ(countOf(faceModelOf(picture), GMNODE_PFACE_STARTPOINT) > 0, true);
  // The two counts are added because neither can be negative: a sum of 0 means that both models
  // are empty.
  EXPECT_EQ(faceModelOf(picture, GM_DETAIL_MODE).count + edgesOf(picture, kAxisX).count, 0);
  // Each row holds the mode, level and platform and then the number of balls expected. In mode 2
  // the ball is gone for level 2 with platform 1 and for level 4 with platform 4, but there when
  // both are 0; in mode 1 it shows even with level 2 and platform 4.
  for (const auto& [mode, level, platform, balls] :
       {std::array{2, 2, 1, 0}, {2, 4, 4, 0}, {2, 0, 0, 1}, {1, 2, 4, 1}}) {
    zm_set_detail_mode(product, mode, level, platform);
    EXPECT_EQ(countOf(product.picture(), GMNODE_BALL_P), balls) << mode << level << platform;
  }
}

TEST(PointKinds, FacesArcsAndSnapPointsLieOnTheirPoints) {
  ModelBuilder model;
  // The second corner is at height 9, so the face is tilted until the plane in the next line takes
  // hold of it.
  const Record& face = model.element("PF").points(1452, {{0, 0, 0}, {30, 0, 9}, {0, 40, 0}}).flags(0x2);
  // Handle -1 holds the whole face and not a single corner, so all three corners go to height 5.
  model.element("DV").number(1150, 2).number(1304, 5).number(1202, face.id()).number(1102, -1);
  model.element("A3").points(1452, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}}).number(1104, 7);
  // Two of the three points coincide, so they define no circle. The arc must add nothing to the
  // length drawn with pen 7, which the half circle above also uses.
  model.element("A3").points(1452, {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}}).number(1104, 7);
  model.element("PO").number(1115, 3).number(1101, GMNODE_PSNAP_MID).point(1451, {1, 2, 3});
  const OwnedModel picture = Product(model).picture();
  EXPECT_TRUE(areSamePoints(facesOf(picture).at(0), {{0, 0, 5}, {30, 0, 5}, {0, 40, 5}}));
  // Flattened, the triangle has sides of 30, 50 and 40. Flag 0x2 hides the second, so 30 + 40 = 70
  // remains of 120.
  EXPECT_NEAR(lengthOf(edgesOf(picture, -kAxisZ), 1), 70, 1e-6) << "the second edge is switched off";
  // Half a circle of radius 10. The wide tolerance allows for an arc measured along short chords.
  EXPECT_NEAR(lengthOf(picture, 7), 10 * kPi, 1e-2);
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_PSNAP_MID), {{1, 2, 3}}));
}

// The skin has no points of its own: handles 0 and 1 are the start and end of the first section,
// handles 2 and 3 those of the last.
TEST(PointKinds, ASkinIsHeldByTheEndsOfItsFirstAndLastSections) {
  ModelBuilder model;
  const Record& arc = model.element("AR").at({}).text(1519, "10").text(1521, "90");
  // Runs from 90° to 180° on an ellipse with radius 10 and ratio 0.3, so it starts at (0, 10 *
  // 0.3, 50) and ends at (-10, 0, 50).
  const Record& ellipse = model.element("EP")
                              .at({0, 0, 50})
                              .text(1511, "10")
                              .text(1521, "90")
                              .text(1522, "180")
                              .text(1524, "0.3");
  const Record& skin = authoring::skin(model, {arc, ellipse});
  const Vec3 ends[] = {{10, 0, 0}, {0, 10, 0}, {0, 3, 50}, {-10, 0, 50}};
  for (int handle = 0; handle < 4; ++handle)
    EXPECT_TRUE(isNear(handlePointOf(model, skin, handle), ends[handle], 1e-4)) << handle;
}

// The pen's size formula gives 5 * 2 = 10. The first segment is 100 long and has room for that
// head, so the line itself starts at x = 10. The last segment is only 5 long: its head reaches
// back just 4.5, to y = 0.5, and spreads 1.125 to either side, a quarter of its length. The first
// head starts and ends at its tip, while the last is open and lets the line run on to (100, 5, 0).
TEST(PointKinds, APolylineTakesArrowHeadsFromItsPen) {
  ModelBuilder model;
  model.pen(4, {0, 0, 0}).number(1139, 3).number(1140, 1).text(1531, "5*2");
  model.element("PL").points(1452, {{0, 0, 0}, {100, 0, 0}, {100, 5, 0}}).number(1104, 4);
  const OwnedModel picture = Product(model).picture();
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_PLINE_STARTPOINT),
                            {{0, 0, 0}, {101.125, 0.5, 0}, {10, 0, 0}}));
  EXPECT_TRUE(
      areSamePoints(payloadsOf(picture, GMNODE_PLINE_ENDPOINT), {{0, 0, 0}, {98.875, 0.5, 0}, {100, 5, 0}}));
}

// Joins the text pieces of a picture into whole lines. A position node opens a new line and each
// buffer node adds to the latest one, so a position must come before the first buffer, and the
// buffer bytes must end in a zero.
std::vector<std::string> textsOf(const gm_model& picture) {
  std::vector<std::string> texts;
  for (const gm_node& node : nodesOf(picture)) {
    if (node.kind == GMNODE_TXTLINE_POS) texts.emplace_back();
    if (node.kind == GMNODE_TXTLINE_BUF) texts.back() += reinterpret_cast<const char*>(bytesOf(node).data());
  }
  // Sorted by byte value so that the order of drawing does not matter. Expected lists must be
  // written in that order too, for instance "400", "?", "Größe".
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The point can be queried by its number from the start, but is drawn only after a pen has been
// chosen for connection points.
TEST(PointKinds, AConnectionPointHasASymbolOnlyOnRequest) {
  ModelBuilder model;
  model.element("PC")
      .point(1451, {1, 2, 3})
      .number(1101, 12)
      .number(1130, 1)
      .text(1512, "400")
      .text(1513, "200");
  const Product product(model);
  OwnedModel picture = product.picture();
  Vec3 point, outward, up, sizes;
  uint16_t shape = 0;
  // Looks the point up by 12, the number it was given in 1101. The values compared below are
  // filled in by this call, hence the ASSERT.
  ASSERT_EQ(gm_connection_point_get(&picture, 12, point.data(), outward.data(), up.data(), &shape, &sizes.x,
                                    &sizes.y, &sizes.z),
            0);
  // Packs the four results into one comparison. The model sets no third size, and 0 is expected
  // for it.
  EXPECT_EQ((std::vector{point, outward, up, sizes}),
            (std::vector<Vec3>{{1, 2, 3}, kAxisX, kAxisZ, {400, 200, 0}}));
  EXPECT_EQ(shape, 1);
  EXPECT_TRUE(segmentsOf(picture).empty());

  zm_set_connectionpoint_pen(product, 2);
  picture = product.picture();
  // Adds up the lines drawn with pen 2, the pen just chosen, about 72.63 in all. The text "12" is
  // checked separately.
  EXPECT_NEAR(lengthOf(picture, 2), 40 + 10 + 16 * std::sqrt(2), 1e-6);
  EXPECT_EQ(textsOf(picture), std::vector<std::string>{"12"});
}

// Attribute 1127 selects the source: 0 shows the stored text, 1 a formula's value, and 2 a text
// handed in from outside, with the stored "?" standing in until one arrives.
TEST(Annotations, TextsAreFixedCalculatedOrSupplied) {
  ModelBuilder model;
  // The return type has to be written out: without it the lambda would return a copy of the
  // record, and the attributes chained on behind it would not reach the model.
  const auto text = [&](int source) -> Record& {
    return model.element("TE").number(1303, 10).number(1127, source);
  };
  text(0).text(1534, "Größe");
  // Two decimals turn 3.14159 into "3.14", which is then set between the prefix "L=" and the
  // suffix " mm".
  text(1).text(1525, "3.14159").number(1142, 2).text(1538, "L=").text(1539, " mm");
  text(1).text(1525, "400").number(1142, -2);
  text(2).text(1501, "Room").text(1534, "?");
  const Product product(model);
  EXPECT_EQ(textsOf(product.picture()), (std::vector<std::string>{"400", "?", "Größe", "L=3.14 mm"}));
  // The tag was stored as "Room" and is supplied as "ROOM", so the names have to match regardless
  // of case. The other three texts must stay as they were.
  zm_tagtext_update(product, "ROOM", WIDE("Zone 1"));
  EXPECT_EQ(textsOf(product.picture()), (std::vector<std::string>{"400", "Größe", "L=3.14 mm", "Zone 1"}));
}

TEST(Annotations, ATextTakesTheFamilyOfItsFontStyle) {
  std::vector<std::string> fonts;
  // Style 0 is tried in a model without FS elements. Style 3 is tried in one that has two, so it
  // names a style that does not exist; both cases are expected to give "Arial".
  for (const int32_t style : {0, 1, 2, 3}) {
    ModelBuilder model;
    if (style != 0) {
      model.element("FS").text(1533, "Plain").text(1532, "Liberation Mono");
      model.element("FS").text(1533, "Fancy").text(1532, "DejaVu Serif").number(1303, 0.5);
    }
    model.element("TE").number(1303, 10).number(1205, style).text(1534, "T");
    const OwnedModel picture = Product(model).picture();
    for (const gm_node& node : nodesOf(picture)) {
      if (node.kind == GMNODE_TXTLINE_FONT)
        fonts.emplace_back(reinterpret_cast<const char*>(bytesOf(node).data()));
    }
  }
  // The styles are numbers 1 and 2; a model without styles of its own has a default one, 1, of "Arial".
  EXPECT_EQ(fonts, (std::vector<std::string>{"Arial", "Liberation Mono", "DejaVu Serif", "Arial"}));
}

// The same dimension is drawn in several text modes: nothing at first, then lines with a text node
// of its own kind in mode 1, then ordinary text lines with faces for arrows in modes 3 and 4.
TEST(Annotations, ADimensionFollowsTheTextMode) {
  ModelBuilder model;
  // Doubles the dimension's distances: with 1315 at 100 the dimension line lies at 100 * 2 = 200.
  // The second half of the test leaves this variable out and reaches the same height with 1315 at
  // 200.
  model.variable("$DS", "2");
  const int32_t duct = model.element("CY").at({}, {1, 0, 0}).number(1303, 1234.5).id();
  model.element("DT")
      .number(1201, duct)
      .number(1202, duct)
      .number(1102, 1)
      .number(1315, 100)
      .text(1505, "L")
      .text(1539, " mm");
  const Product product(model);
  EXPECT_TRUE(segmentsOf(product.picture()).empty());

  zm_set_dimtext_mode(product, 1);
  const OwnedModel picture = product.picture();
  // The first two points are the upper ends of the extension lines, 40 beyond the dimension line;
  // the third is the end of the dimension line itself.
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_PLINE_ENDPOINT),
                            {{0, 0, 240}, {1234.5, 0, 240}, {1234.5, 0, 200}}));
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_DIMTXT_NORMAL), {-kAxisY}));
  EXPECT_EQ(countOf(picture, GMNODE_TXT_WBUF), 1);

  // Mode 3 writes the measured length and mode 4 the text from 1505. Both keep the suffix from
  // 1539.
  for (const auto& [mode, text] : {std::pair{3, "1234.5 mm"}, {4, "L mm"}}) {
    zm_set_dimtext_mode(product, mode);
    EXPECT_EQ(textsOf(product.picture()), std::vector<std::string>{text});
    EXPECT_EQ(countOf(product.picture(), GMNODE_PFACE_STARTPOINT), 2) << "the arrows";
  }

  // A text that breaks the line stands in its gap, its middle on the line; any other stands above it.
  for (const uint16_t flags : {uint16_t{0}, uint16_t{GM_DIMTEXT_BESIDE}}) {
    ModelBuilder alone;
    const int32_t measured = alone.element("CY").at({}, {1, 0, 0}).number(1303, 1234.5).id();
    alone.element("DT")
        .number(1201, measured)
        .number(1202, measured)
        .number(1102, 1)
        .number(1315, 200)
        .number(1134, flags);
    const Product laidOut(alone);
    zm_set_dimtext_mode(laidOut, 3);
    const OwnedModel drawn = laidOut.picture();
    const std::vector<Vec3> base = payloadsOf(drawn, GMNODE_TXTLINE_POS),
                            up = payloadsOf(drawn, GMNODE_TXTLINE_YDIR);
    // Both vectors are indexed below, so there must be exactly one of each. The up direction must
    // be Z because only z values are compared afterwards.
    ASSERT_TRUE(base.size() == 1 && up.size() == 1 && isNear(unit(up[0]), kAxisZ)) << flags;
    // Half of the up vector is added to the base line, which relies on that vector being as long
    // as the text is high.
    const double middle = base[0].z + up[0].z / 2;
    if (flags != 0) {
      EXPECT_NEAR(middle, 200, 1e-6);
    } else {
      EXPECT_GT(base[0].z, 200);
    }
  }
}

// The caller passes the numbers already taken, 10 for textures and 20 for bitmaps, and the model
// counts on from there: the material's picture becomes 11 and the bitmap 21.
TEST(Annotations, BitmapsAndTexturesAreNumberedForTheReceiver) {
  const std::string png = Picture(4, 4).toPng();
  ModelBuilder model;
  model.element("BM").attach({png.begin(), png.end()}).text(1511, "30").text(1512, "0").number(1133, 1);
  const Record& tiles = model.material("Tiles", {1, 2, 3}, 60, 25).attach({png.begin(), png.end()});
  model.element("BA").at({}).material(tiles);
  const Product product(model);
  OwnedModel picture;
  ASSERT_EQ(zm_update(product) + zm_create_pic_ex(product, &picture, 10, 20), 0);

  CZmd2dBitmap bitmap;
  CZmdMaterial material;
  ASSERT_EQ(zm_2dbmp_at(product, 0, &bitmap) + zm_material_at(product, 0, &material), 0);
  // The unary plus promotes narrow fields to int. std::array deduces a single element type, so
  // fields of different widths could not stand side by side without it.
  EXPECT_EQ((std::array{+bitmap.number, +bitmap.dataLength, +material.pictureNumber, +material.sizeMode}),
            (std::array{21, static_cast<int>(png.size()), 11, 36}));
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_XREF_VX), {{30, 0, 0}}));
  EXPECT_EQ(countOf(picture, GMNODE_TEXTURE_ID) + countOf(picture, GMNODE_MATERIAL_PROP), 2);
  // In this mode the ball is still drawn, but its picture must no longer refer to a texture.
  zm_set_material_mode(product, 1);
  EXPECT_EQ(countOf(product.picture(), GMNODE_TEXTURE_ID), 0);
}

}  // namespace
}  // namespace tervane::test
