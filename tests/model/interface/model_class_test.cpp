/*
 * Tests reading a model from bytes or files, setting and stepping its parameters, and what is
 * reported when a step fails. Most tests start from catalogue(), whose ModelBuilder is serialised
 * to a stream and parsed again by read() or by Product, so the authoring side and the reading side
 * are exercised together. Values are then compared as text through textOf() or as numbers packed
 * into one array. Several tests carry state from one call to the next, so the order of their lines
 * matters.
 */
#include "tervane/model/model_class.h"

#include "tervane/foundation/wide_string.h"
#include "tervane/geometry/model.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/product.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

// The D and W lists form a size table with MASS as its result column: row one is D=200, W=1,
// MASS=7, row two is 100, 2, 5 and row three is 160, 3, 6. KIND is 2 when T is B and otherwise
// falls to the entry with the empty condition, 1. Changing a list here changes the expected values
// of many tests below.
ModelBuilder catalogue() {
  ModelBuilder model("Dämpfer");
  model.parameter("L", 95, 10, 100, 10).text(1506, "Länge");
  model.listParameter("D", {200, 100, 160});
  model.listParameter("W", {1, 2, 3});
  model.symbolParameter("T", "A,B,B,C");
  model.element("AP").text(1501, "S").number(1127, 1).text(1526, "9").text(1527, "8").text(1528, "A");
  model.listVariable("MASS", {7, 5, 6}).number(1131, 1);
  model.variableByCase("KIND", {{"T=\"B\"", "2"}, {"", "1"}}).number(1131, 1);
  model.element("CY").at({}).text(1513, "L").text(1517, "D").material(model.material("Zinc", {1, 2, 3}));
  return model;
}

// The error starts at 1, so the check for 0 proves that a successful read writes it. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void read(CZmodel& model, const ModelBuilder& builder) {
  const authoring::Bytes stream = builder.stream();
  short error = 1;
  ASSERT_TRUE(model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), error));
  EXPECT_EQ(error, 0);
}

// A refused read gives "none", so a comparison in a test fails visibly instead of reading an unset
// buffer.
std::string textOf(const CZmodel& model, const char* name) {
  char text[20];
  return model.getParamValue(name, text) ? text : "none";
}

TEST(ModelReading, EachFailureHasItsCode) {
  ModelBuilder tooNew;
  tooNew.header().number(1204, 2018101);
  EXPECT_EQ(Product(tooNew).error(), -4);
  authoring::Bytes stream = catalogue().stream();
  // Half a stream is a damaged one and gives -3, while the header above with too high a number in
  // 1204 gives -4.
  stream.resize(stream.size() / 2);
  EXPECT_EQ(Product(stream).error(), -3);

  const TempFolder folder;
  const TestPath path = folder.file("damper.zmd");
  stream = catalogue().stream();
  path.write({reinterpret_cast<const char*>(stream.data()), stream.size()});
  CZmodelStreamBuffer buffer;
  CZmodel model;
  short error = 0;
  ASSERT_TRUE(buffer.readFile(nullptr, path.wide.c_str()));
  EXPECT_TRUE(model.readStream(nullptr, buffer, error));
  EXPECT_TRUE(model.readFile(nullptr, path.narrow.c_str(), error));
  CWsz name;
  EXPECT_TRUE(model.getName(name) && name.cmp(WIDE("Dämpfer")) == 0);

  // The model still holds the damper here. A failed read does not keep it: the model is empty
  // afterwards.
  EXPECT_FALSE(model.readFile(nullptr, folder.file("missing").wide.c_str(), error));
  EXPECT_EQ(error, -1);
  EXPECT_TRUE(model.isEmpty());
}

// The 1334 height of 0.005 is not used; the 12 stored under 1113 takes its place, and the arrow
// length follows as 0.6 * 12 = 7.2. The name is the single byte C4, which has to arrive as the
// wide letter Ä.
TEST(ModelReading, OldHeadersAreCompleted) {
  ModelBuilder builder;
  builder.header()
      .number(1204, 2010000)
      .text(1501, "\xC4")
      .number(1334, 0.005)
      .number(1113, 12)
      .number(1144, 1)
      .number(1157, 2);
  builder.pen(23, {1, 2, 3}, 2, 1).text(1501, "Axis");
  builder.record("ZL", "3").point(1469, {0.5, 0.25, 1});
  CZmodel model;
  read(model, builder);
  double height = 0, arrow = 0;
  CGmPoint viewpoint;
  CWsz name;
  ASSERT_TRUE(model.getDimtextHeight(height) && model.getDimtextArrowLength(arrow) &&
              model.getDefaultViewPoint(viewpoint) && model.getName(name));
  EXPECT_TRUE(isNear({height, arrow, viewpoint.z}, {12, 7.2, 1}, 1e-6));
  EXPECT_TRUE(name.cmp(WIDE("Ä")) == 0);
  EXPECT_EQ(zm_set_detail_mode(model.zmHandle(), 1, 0, 0), 1);
  EXPECT_EQ(zm_set_detail_mode(model.zmHandle(), 2, 3, 0), -1);

  CZmdPen pen;
  CZmdLamp lamp;
  ASSERT_TRUE(model.getPenDefinitionAt(97, pen) && model.getLightSourceAt(2, lamp));
  // The unary plus promotes the narrow members to int, so that std::array can deduce one element
  // type. Only one lamp record was written, yet three light sources are counted.
  EXPECT_EQ(
      (std::array{+pen.width, +pen.style, +pen.b, +pen.name[3], +lamp.typeId, model.nmbOfLightSources()}),
      (std::array<int, 6>{2, 1, 3, 's', 2, 3}));
  EXPECT_FALSE(model.getPenDefinitionAt(15, pen));
}

// An empty optional means that the record is not written at all, whereas NaN or infinity is
// written and has to be rejected on reading. A missing or rejected height becomes 1113 if that is
// present, else 20; the arrow becomes 0.6 times the height found, so 20 gives 12, 12 gives 7.2 and
// 5 gives 3.
TEST(ModelReading, HeaderSizesThatAreNoNumbersTakeTheirDefaults) {
  const double nan = NAN, inf = INFINITY;
  using Stored = std::optional<double>;
  // The viewpoint that replaces a missing or rejected one. One bad coordinate discards the whole
  // point: {nan, 0, 3} reads back with z = 0.5, not 3.
  const Vec3 fromAside{-0.5, -1, 0.5};
  const struct {
    Stored height, oldHeight, arrow;
    std::optional<Vec3> viewpoint;
    Vec3 expected;  ///< height, arrow and the viewpoint's z
  } cases[] = {
      {5, {}, 2, Vec3{1, 2, 3}, {5, 2, 3}},
      {nan, {}, {}, {}, {20, 12, fromAside.z}},
      {inf, {}, {}, {}, {20, 12, fromAside.z}},
      {-inf, {}, {}, {}, {20, 12, fromAside.z}},
      {nan, 12, {}, {}, {12, 7.2, fromAside.z}},
      {5, {}, nan, {}, {5, 3, fromAside.z}},
      {5, {}, inf, {}, {5, 3, fromAside.z}},
      {5, {}, 2, Vec3{nan, 0, 3}, {5, 2, fromAside.z}},
      {5, {}, 2, Vec3{0, inf, 0}, {5, 2, fromAside.z}},
  };
  for (const auto& [height, oldHeight, arrow, viewpoint, expected] : cases) {
    ModelBuilder builder;
    authoring::Record& header = builder.header();
    if (height) header.number(1334, *height);
    if (oldHeight) header.number(1113, *oldHeight);
    if (arrow) header.number(1335, *arrow);
    if (viewpoint) header.point(1466, {viewpoint->x, viewpoint->y, viewpoint->z});
    CZmodel model;
    read(model, builder);
    double readHeight = 0, readArrow = 0;
    CGmPoint readViewpoint;
    EXPECT_TRUE(model.getDimtextHeight(readHeight) && model.getDimtextArrowLength(readArrow) &&
                model.getDefaultViewPoint(readViewpoint));
    EXPECT_TRUE(isNear({readHeight, readArrow, readViewpoint.z}, expected, 1e-6))
        << height.value_or(-1) << " " << arrow.value_or(-1);
  }
}

// The row with the most matching columns wins, and the first row wins a tie or when nothing
// matches. D=160, W=3 matches row three twice and gives 6; D=100, W=3 matches rows two and three
// once each and gives 5; D=1, W=9 matches none and gives 7.
TEST(ModelParameters, VariablesFollowTheBestRowOfTheSizeTable) {
  CZmodel model;
  read(model, catalogue());
  // The model is shared by all rounds, so values persist. In the third list T=A stands behind an
  // empty entry and has no effect: T is still B from the round before, hence KIND 2. In the
  // fourth, W=2=3 counts as W=2, which selects row two.
  for (const auto& [list, mass, kind] : {std::array{"D=160;W=3", "6", "1"},
                                         {"d=100;w=3;t=b", "5", "2"},
                                         {"D=1;W=9;;T=A", "7", "2"},
                                         {"D;W=2=3;Q=1", "5", "2"}}) {
    ASSERT_TRUE(model.setParameterValues(list, ';') && model.update());
    EXPECT_EQ(textOf(model, "mass"), mass) << list;
    EXPECT_EQ(textOf(model, "kind"), kind) << list;
  }
  // MASS is a variable, not a parameter, and cannot be set.
  EXPECT_EQ(zm_set_param_value(model.zmHandle(), "MASS", 1), -3);
  EXPECT_FALSE(model.setParamValue("L", "abc"));
  EXPECT_EQ(textOf(model, "L"), "95");
  // T reads back as 13 and L as 0 without a minus sign, which joined make "130". The next check
  // sets L far above its upper limit of 100, so this call does not enforce the range.
  EXPECT_TRUE(model.setParamValue(WIDE("T"), 12.7) && model.setParamValue("L", -0.001));
  EXPECT_EQ(textOf(model, "T") + textOf(model, "L"), "130");
  EXPECT_TRUE(model.setParamValue("L", 1e300));
  EXPECT_EQ(textOf(model, "L"), "1e+300");
}

TEST(ModelParameters, AreAlsoSetByPosition) {
  const Product product(catalogue());
  ASSERT_EQ(zm_update(product), 0);
  char text[41];
  ASSERT_EQ(zm_get_param_desc_at(product, 0, text), 0);
  EXPECT_EQ(std::string(text), "L\xe4nge");
  // L at position 0 accepts 50 and returns 0, while T at position 3 refuses a number with -1, so
  // the sum is -1.
  EXPECT_EQ(zm_set_param_value_at(product, 0, 50) + zm_set_param_value_at(product, 3, 1), -1)
      << "T takes symbols";
  const float numbers[] = {30, 160, 3};
  // A count above the number of parameters is refused as a whole: L still reads 50 afterwards, not
  // 30.
  EXPECT_EQ(zm_set_params_f(product, numbers, 6), -1) << "there are five parameters";
  double value = 0;
  EXPECT_EQ(zm_get_param_value_at(product, 0, &value), 0);
  EXPECT_EQ(value, 50);
  ASSERT_EQ(zm_set_params_f(product, numbers, 3), 0);
  const int16_t integers[] = {70, 100};
  // Two values set only the first two positions, so W keeps the 3 from the call before.
  ASSERT_EQ(zm_set_params_h(product, integers, 2), 0);
  std::string values;
  // The comma operator first fills text and then yields it for the concatenation.
  for (int i = 0; i < 3; ++i) values += (zm_get_param_valuesz_at(product, i, text), text) + std::string(" ");
  EXPECT_EQ(values, "70 100 3 ");

  WideChar description[41];
  ASSERT_EQ(zm_get_npublic_variables(product), 2);
  ASSERT_EQ(zm_get_public_variable_at(product, 0, text, description, &value), 0);
  EXPECT_EQ(std::string(text) + "=" + std::to_string(value), "MASS=5.000000")
      << "D = 100 and W = 3 match one row each; the first wins";
  // A position past the last variable also clears the outputs: the name becomes empty and the
  // value 0.
  EXPECT_EQ(zm_get_public_variable_at(product, 2, text, description, &value), -1);
  EXPECT_EQ(std::string(text) + std::to_string(value), "0.000000");
}

TEST(ModelParameters, StepThroughTheirAllowedValues) {
  CZmodel model;
  read(model, catalogue());
  // Steps until the step is refused and collects each value reached. The parameter stays at the
  // last one, from which the next walk over the same name starts.
  const auto walk = [&](const char* name, bool (CZmodel::*step)(const char*)) {
    std::string values;
    while ((model.*step)(name)) values += textOf(model, name) + " ";
    return values;
  };
  EXPECT_EQ(walk("L", &CZmodel::stepNextParamValue), "100 ");
  // Steps go by size, not by list order: from 200 down to 160 and 100, though the list reads 200,
  // 100, 160. The doubled B of T is likewise visited once.
  EXPECT_EQ(walk("D", &CZmodel::stepPrevParamValue), "160 100 ");
  EXPECT_EQ(walk("T", &CZmodel::stepNextParamValue), "B C ");
  EXPECT_EQ(walk("T", &CZmodel::stepPrevParamValue), "B A ");
  EXPECT_EQ(walk("S", &CZmodel::stepNextParamValue), "A ");
  EXPECT_EQ(walk("S", &CZmodel::stepPrevParamValue), "9 8 ");
  EXPECT_TRUE(model.setParamDefaults());
  EXPECT_EQ(textOf(model, "D"), "200");
}

TEST(ModelClass, WithoutAModelEveryCallFailsWithItsStatedDefault) {
  CZmodel source;
  read(source, catalogue());
  // Copying a CZmodel does not take the model along. The copy is empty, while the source keeps its
  // own.
  CZmodel model(source);
  double value = 5, limit = 0;
  int mode = 0;
  CWsz text(WIDE("old"));
  // The calls are joined with || so that each one runs only if those before it returned false. The
  // outputs start with other values, which shows that failing calls overwrite them with defaults.
  EXPECT_FALSE(model.update() || model.getDimtextHeight(value) || model.getHiddenlineMode(mode) ||
               model.getParamNameAt(0, text) || model.getPlanLimits(limit, limit, limit, limit) ||
               model.setParameterValues("L=1", ';') || model.stepNextParamValue("L"));
  EXPECT_EQ((std::array{value, limit, 1.0 * mode, 1.0 * text.len(), 1.0 * model.nmbOfPenDefinitions()}),
            (std::array<double, 5>{1, 1000, 2, 0, -1}));
  uint64_t foreign[64] = {};
  EXPECT_EQ(zm_update(reinterpret_cast<zmodel_datatype*>(foreign)), -1);
  EXPECT_FALSE(source.isEmpty());
}

TEST(ModelClass, HandsOutMaterialsAndTags) {
  ModelBuilder builder = catalogue();
  builder.submodel(catalogue());
  for (const char* tag : {"A1", "a1", "B"}) builder.element("TE").number(1127, 2).text(1501, tag);
  CZmodel model;
  read(model, builder);
  CZmdMaterialArray materials;
  ASSERT_TRUE(model.getMaterials(materials));
  // Both calls pass the array something of its own, first itself and then one of its elements, and
  // the content has to survive that.
  ASSERT_TRUE(materials.copyFrom(materials) && materials.appendMaterial(materials.materialAt(0)));
  int32_t offset = 0;
  CZmdMaterial last;
  ASSERT_TRUE(model.appendCopyOfMaterials(materials, offset) && model.getMaterialAt(2, last));
  // The offset 2 is where the appended copies begin in the model. Index 3 is past the end of the
  // three materials and gives a blank one with b = 0, where Zinc has 3.
  EXPECT_EQ((std::array{materials.length(), offset, +last.pictureNumber, +materials.materialAt(3)->b}),
            (std::array{3, 2, 4, 0}));

  CZmdTagArray tags;
  ASSERT_TRUE(model.getTextTags(tags));
  const CZmdTagArray copy = tags;
  // A1 and a1 count as one tag, and the index after the last tag gives an empty string rather than
  // null.
  EXPECT_EQ(std::string(copy.tagAt(0)) + copy.tagAt(1) + copy.tagAt(2), "Ba1");
}

// The model and picture are created inside the attempt, so each round starts afresh. An error of 0
// without a picture is allowed, since memory can also run out after reading, in update or
// createPic. A failed attempt must leave no ducts in the picture, not one or two of the three.
TEST(ModelClass, ExhaustedMemoryGivesAFailureNeverAnIncompleteProduct) {
  const GeometryWarnings warnings;
  ModelBuilder builder = catalogue();
  const int32_t nested = builder.submodel(catalogue()).id();
  const int32_t placement = builder.element("SM").at({}).number(1201, nested).id();
  builder.element("PV").number(1118, 2).number(1201, placement).number(1123, 1).text(1514, "500");
  const authoring::Bytes stream = builder.stream();
  failEachAllocation(
      [&] {
        CZmodel model;
        CGmModel picture;
        short error = 0;
        const bool drawn =
            model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), error) &&
            model.update() && model.createPic(picture);
        return std::array<int, 3>{drawn, error, countOf(*static_cast<gm_model*>(picture), GMNODE_CDUCT_P)};
      },
      [](std::array<int, 3> result, bool) {
        const auto [drawn, error, ducts] = result;
        EXPECT_EQ(ducts, drawn ? 3 : 0);
        EXPECT_TRUE(error == 0 || error == -2) << error;
      });
}

}  // namespace
}  // namespace tervane::test
