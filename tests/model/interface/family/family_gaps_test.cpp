// Faults of a model that only the family build finds, what the build takes from materials, planes and the
// less common solids, and the meaning of the equations that it writes.

#include <cstring>

#include "examples/authoring/solids.h"
#include "tervane/foundation/string_array.h"
#include "tervane/model/family_model.h"
#include "tervane/model/model_class.h"
#include "tests/support/product.h"

namespace tervane::test {
namespace {

using namespace authoring;

constexpr int kLod = CZmodelRfa::bfLODDetailMode | CZmodelRfa::bfBuildSubModels;

std::string narrow(const WideChar* text) {
  std::string result;
  while (*text != 0) result += static_cast<char>(*text++);
  return result;
}

std::string dumpOf(const CZmodelRfa& family) {
  CWszArray lines;
  family.sprintTo(lines);
  std::string text;
  for (int i = 0; i < lines.length(); ++i) text += narrow(lines.wszAt(i)) + "|";
  return text;
}

struct Built {
  CZmodel model;
  CZmodelRfa family;
  int error = 1;

  explicit Built(const ModelBuilder& builder, int flags = 0) {
    const Bytes stream = builder.stream();
    short readError = 0;
    EXPECT_TRUE(model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), readError));
    const bool built = family.build(model, flags, error);
    EXPECT_EQ(built, error == 0);
  }
};

Record& inFamily(Record& element) { return element.number(1159, 4); }

ModelBuilder bothDetailModes(const std::string& name = "") {
  ModelBuilder model(name);
  model.header().number(1157, 3);
  return model;
}

// The reader drops an element that refers to one that is not there, but an element whose record is numbered 0
// stays, and a profile of that number can have no curve in the family.
Record& circleNumberedZero(ModelBuilder& model) {
  constexpr size_t kPointSize = 38, kValueAt = 34;
  uint8_t center[kPointSize] = {};
  const float radius = 5;
  std::memcpy(center + kValueAt, &radius, sizeof radius);
  return model.record("CU", "0").number(1120, 1).number(1147, 1).point(1466, kUp).items(1601, center, 1,
                                                                                        kPointSize);
}

TEST(FamilyBuild, ProfileFaultsHaveTheirCodes) {
  using Model = ModelBuilder&;
  using Ref = const Record&;
  const std::pair<int, void (*)(Model, Ref, Ref)> cases[] = {
      {-3, [](Model m, Ref, Ref) { extrusion(m, {closedProfile(m, {})}, 1); }},
      {-3, [](Model m, Ref, Ref) { extrusion(m, {openProfile(m, {})}, 1); }},
      {-81, [](Model m, Ref, Ref) { m.element("SL").number(1149, 0).number(1303, 1); }},
      {-82, [](Model m, Ref, Ref zero) { extrusion(m, {zero}, 1); }},
      {-83,
       [](Model m, Ref c, Ref zero) {
         extrusion(m, {c, zero}, 1);
       }},
      {-87, [](Model m, Ref c, Ref zero) { blend(m, c, zero); }},
      {-89,
       [](Model m, Ref c, Ref zero) {
         sweptBlend(m, c, zero, openProfile(m, {{{0, 0, -5}}, {{0, 0, 9}}}));
       }},
  };
  for (const auto& [code, spoil] : cases) {
    ModelBuilder model;
    const Record& circle = circleProfile(model, {}, 5);
    spoil(model, circle, circleNumberedZero(model));
    const Built built(model, kLod);
    EXPECT_EQ(built.error, code);
    EXPECT_EQ(built.family.firstSolid(), nullptr) << code;
  }
}

TEST(FamilyBuild, MaterialsAreThoseThatSolidsAndPlacementsUse) {
  ModelBuilder bolt("Bolt");
  inFamily(extrusion(bolt, {circleProfile(bolt, {}, 4)}, 1));

  ModelBuilder model = bothDetailModes();
  model.material("Unused", {1, 2, 3});
  // Only the low bytes of the percentages count.
  const Record& side = model.material("Side", {10, 20, 30}, 256 + 44, 256 + 4).number(1133, 1);
  const Record& steel = model.material("Steel", {90, 90, 90});
  const Record& mapped = model.material("Mapped", {0, 0, 255});
  const Record& placed = model.material("Placed", {0, 255, 0});
  inFamily(extrusion(model, {circleProfile(model, {}, 5)}, 1))
      .material(steel)
      .number(1151, side.id())
      .number(1152, steel.id());
  inFamily(extrusion(model, {circleProfile(model, {}, 5)}, 1)).material(mapped);
  const std::string mapping = "1=" + std::to_string(placed.id()) + ";2=77;3=" + std::to_string(side.id());
  inFamily(model.element("SM").number(1201, model.submodel(bolt).id()).text(1542, mapping));

  for (const int flags : {kLod, 0}) {
    const Built built(model, flags);
    ASSERT_EQ(built.error, 0);
    std::vector<int32_t> ids;
    for (const CZmrMaterial* material = built.family.firstMaterial(); material; material = material->next())
      ids.push_back(material->id());
    // The solids in the model's order, which is the reverse of the stored one, then the placements.
    const std::vector<int32_t> used = {mapped.id(), steel.id(), side.id(), placed.id()};
    EXPECT_EQ(ids, flags == 0 ? std::vector<int32_t>() : used);
  }

  const Built built(model, kLod);
  const CZmrMaterial& record = *built.family.materialPtr(side.id());
  short red = 0, green = 0, blue = 0;
  record.getColor(red, green, blue);
  EXPECT_EQ(narrow(record.name()), "Side");
  EXPECT_EQ(std::vector<int>({red, green, blue, record.getShininessPrs(), record.getTransparencyPrs()}),
            std::vector<int>({10, 20, 30, 44, 4}));
  EXPECT_TRUE(record.useExactRGBColor());
  EXPECT_FALSE(built.family.materialPtr(steel.id())->useExactRGBColor());
}

TEST(FamilyDump, DescribesBlendsAndRevolves) {
  ModelBuilder model = bothDetailModes();
  model.parameter("ANG", 67.5);
  const Record& steel = model.material("Steel", {90, 90, 90});
  const Record& bottom = circleProfile(model, {}, 50);
  const Record& top = rectangleProfile(model, {0, 0, 80}, 60, 40, {0, 0, -1});
  const Record& blended = inFamily(blend(model, bottom, top)).material(steel).number(1158, 2);
  const Record& ring = rectangleProfile(model, {100, 0, 0}, 20, 40, {0, -1, 0});
  const Record& axis = openProfile(model, {{{0, 0, -10}}, {{0, 0, 10}}});
  const Record& turned =
      inFamily(revolve(model, ring, axis, 90)).text(kAngleVariable, "ANG").text(1541, "RING");

  const Built built(model, kLod);
  ASSERT_EQ(built.error, 0);
  const auto id = [](const Record& record) { return std::to_string(record.id()); };
  const std::string dump = dumpOf(built.family);
  const std::string expected[] = {
      "SOLID/BLEND: id = " + id(blended) + "|  Material id: " + id(steel) + "|  Profile-1: " + id(bottom) +
          "|  Profile-2: " + id(top) + "|  LOD Levels: 300||",
      "SOLID/REVOLVE: id = " + id(turned) + "|  Material id: 0|  Profile: " + id(ring) + "|  Axis profile: " +
          id(axis) + "|  Angle [deg]: 67.5|  Angle variable: ANG|  ExistenceFlag: RING||",
  };
  for (const std::string& item : expected)
    EXPECT_NE(dump.find(item), std::string::npos) << item << "\n" << dump;
  // A blend runs from its first profile, so the second is turned to face the same way.
  EXPECT_EQ(built.family.curvePtr(top.id())->planeNormal().z, 1);
  EXPECT_EQ(built.family.solidPtr(turned.id())->revolveAngle(), 67.5);
}

// To the model every axis code above 1 means Z.
TEST(FamilyBuild, AnyHigherAxisCodeIsAPlaneAcrossZ) {
  // -1 is stored as 65535.
  for (const int16_t code : {2, 3, 9, -1}) {
    for (const bool onSystem : {false, true}) {
      ModelBuilder model;
      // This system's Z axis is the world's -Y.
      const Record& system =
          model.element("CS").point(1451, {0, 0, 5}).point(1461, {1, 0, 0}).point(1462, {0, 0, 1});
      const Xyz normal = onSystem ? Xyz{0, -1, 0} : kUp;
      const Record& circle = circleProfile(model, onSystem ? Xyz{0, -40, 5} : Xyz{0, 0, 40}, 5, normal);
      extrusion(model, {circle}, 10);
      const Record& plane = model.element("DV")
                                .number(1201, onSystem ? system.id() : 0)
                                .number(1150, code)
                                .number(1304, 40)
                                .number(1202, circle.id())
                                .number(1102, 0);

      const Built built(model);
      ASSERT_EQ(built.error, 0);
      const CZmrDsgPlane& record = *built.family.dsgPlanePtr(plane.id());
      const CGmPoint at = record.wcsPos();
      const CGmVector across = record.wcsNormal();
      const std::string where = std::to_string(code) + (onSystem ? " on the system" : " in the world");
      EXPECT_EQ(record.directionId(), CZmrDsgPlane::pdXY) << where;
      EXPECT_EQ(
          std::vector<double>({at.x, at.y, at.z, across.x, across.y, across.z}),
          onSystem ? std::vector<double>({0, -40, 5, 0, -1, 0}) : std::vector<double>({0, 0, 40, 0, 0, 1}))
          << where;
      EXPECT_EQ(built.family.curvePtr(circle.id())->sketchPlaneId(), plane.id()) << where;
      const std::string dump = dumpOf(built.family);
      EXPECT_NE(dump.find("  Plane: XY|  OffsetValue (Z): 40|"), std::string::npos) << where;
    }
  }
}

}  // namespace
}  // namespace tervane::test
