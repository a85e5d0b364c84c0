/*
 * Builds authored models into families and checks the outcome by their text listing, by single
 * records and by the equations written for variables. A model goes from its builder through a
 * stream into a CZmodel, and from there into a CZmodelRfa, which the listing is made from. The
 * damper model serves several of the tests, both as something to compare with literal texts and as
 * a rich source for copies, turns and failing allocations. Its values, ids and the order of its
 * records are therefore tied to the expected texts.
 */
#include "tests/model/interface/family/family_fixture.h"
#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

using namespace authoring;

// A family gets submodels only if the detail mode is on as well: the catalogue test below has
// bfBuildSubModels alone and expects none.
constexpr int kEverything =
    CZmodelRfa::bfLODDetailMode | CZmodelRfa::bfBuildSubModels | CZmodelRfa::bfBuildVariableEquations;

// Each item may stand anywhere in the listing, so the order of items is not checked. A '|' at the
// end of an item pins down the end of a line, and "||" the empty line that closes a record.
void expectIn(const std::string& dump, std::initializer_list<const char*> items) {
  for (const char* item : items)
    EXPECT_NE(dump.find(item), std::string::npos) << item << "\nis not in\n" << dump;
}

// A plane at `offset` along an axis of its host, which is a coordinate system, another plane, or
// the world if 0. It refers to the element that it holds by its id, so that one must be authored
// before.
Record& planeHolding(ModelBuilder& model, int32_t host, int axis, double offset, const Record& element) {
  return model.element("DV")
      .number(1201, host)
      .number(1150, axis)
      .number(1304, offset)
      .number(1202, element.id())
      .number(1102, 0);
}

// Has every kind of record.
ModelBuilder damper() {
  // H is R*3 with R as 4, so the extrusion is 12 high in the submodel's own listing. The
  // placement's mapping R=D doesn't change that listing.
  ModelBuilder bolt("Bolt");
  bolt.parameter("R", 4);
  bolt.variable("H", "R*3");
  inFamily(extrusion(bolt, {polygonProfile(bolt, {}, 4, 6)}, 1).text(kHeightVariable, "H"));

  ModelBuilder model("Damper");
  model.header().number(1157, 3);
  // Given the fixed id 100, which the expected texts and the plane below use.
  model.record("CS", "100")
      .point(1451, {0, 0, 10})
      .point(1461, {1, 0, 0})
      .point(1462, {0, 1, 0})
      .text(1516, "A");
  model.parameter("A", 0, 0);
  model.parameter("D", 125.5);
  model.parameter("N", 3).number(1160, 1).number(1133, 1);
  model.parameter("SPARE", 1);
  const Record& zinc = model.material("Zinc", {255, 0, 0}, 40, 10);
  // The authored radius of 1 gives way to D, which is 125.5. The listing rounds it to 126 for this
  // circle, but shows 125 as the diameter of the connection point that uses D too.
  const Record& circle = circleProfile(model, {}, 1).text(kPointVariables, "1=D");
  // The offset variable -D outweighs the authored offset of 0. From the system's origin at z = 10
  // this leads to 10 - 125.5 = -115.5, for the plane and for the circle that it holds.
  planeHolding(model, 100, 2, 0, circle).text(1537, "-D");
  inFamily(extrusion(model, {rectangleProfile(model, {0, 0, 0.3}, 400, 300), circle}, 20))
      .material(zinc)
      .number(1158, 5);
  // The corner at (100, 0, 0) is rounded with a radius of 20, so it becomes an arc that starts at
  // (80, 0, 0) and has its middle near (94.1, 5.9, 0).
  const Record& path = openProfile(model, {{{0, 0, 0}}, {{100, 0, 0}, 20}, {{100, 100, 0}}});
  inFamily(sweep(model, circleProfile(model, {5, 0, 0}, 2, {-1, 0, 0}), path));
  // Has no plane of its own, so the build adds one, listed with the id 600. The direction (1, 1,
  // 0) comes out at unit length, as 0.7071 twice.
  model.element("PC").at({1, 1, 0}).point(1461, {1, 1, 0}).number(1129, 200).text(1512, "D");
  // A connection point with hardly any data. The family must leave it out, which is checked by its
  // number, 199.
  model.element("PC").number(1129, 199);
  const int32_t nested = model.submodel(bolt).id();
  const Record& placed = inFamily(model.element("SM").at({7, 0, 0}).number(1201, nested).text(1540, "R=D"));
  // A linear array of the placement. Its count comes from N, which is 3, and its direction (0, 2,
  // 0) is listed at unit length.
  model.element("PV")
      .number(1118, 6)
      .number(1201, placed.id())
      .point(1461, {0, 2, 0})
      .text(1514, "400")
      .text(1523, "N");
  model.element("PV")
      .number(1118, 7)
      .number(1201, placed.id())
      .text(1523, "4")
      .text(1521, "A")
      .text(1522, "22.25");
  return model;
}

TEST(FamilyBuild, DescribesEveryKindOfRecord) {
  const Built built(damper(), kEverything);
  ASSERT_EQ(built.error, 0);
  expectIn(
      dumpOf(built.family),
      {"MODEL NAME: Damper|  Detail mode:  LOD||",
       "VARIABLE: D|  Scope: Type|  Valuetype: Real/Distance [mm]|  Value: 125.50||",
       "VARIABLE: N|  Scope: Instance|  Valuetype: Integer|  Value: 3||",
       "COORDINATE SYSTEM: id = 100|  Origin [wcs]: 0, 0, 10|  X-dir [wcs]: 1, 0, 0|  Y-dir [wcs]: 0, 1, 0|"
       "  Z-dir [wcs]: 0, 0, 1|  Z-rotation: A|  Referred planes: XY||",
       "  Host CS: 100|  Is pinned: No|  Plane: XY|  OffsetValue (Z): -125.5|  OffsetVariable: D|"
       "  Origin [wcs]: 0, 0, -115.5|  Normal [wcs]: 0, 0, 1||",
       "DESIGN PLANE: id = 600|  Host CS: 0|  Is pinned: Yes|  Plane: BY-NORMAL|  Origin [wcs]: 1, 1, 0|"
       "  Normal [wcs]: 0.7071, 0.7071, 0||",
       "CONNECTION POINT: ConnId = 200|  Shape: Circular|  Location: 1, 1, 0|",
       "  Sketchplane: 600|  Diameter: 125|  DiameterVariable: D||",
       "  Type: Circular|  Point 1|    Type: Center point|    Radius: 126|    Variable: D|    Location: 0, "
       "0, -115.5||",
       "  Sketchplane: 601|  Planenormal: 0, 0, 1|  Front direction: 1, 0, 0|  Type: Rectangle|",
       "    Length: 400|    Location: 0, 0, 0.3|  Point 2|    Type: Sharp corner|    Width: 300|",
       "    Location: 80, 0, 0|  Point 3|    Type: Arc by radius|    Radius: 20|    Location: 94.1, 5.9, 0|",
       "  Height: 20|  LOD Levels: 200,350||",
       "  Profile origin: 5, 0, 0|  Start direction: 1, 0, 0|  Normal: 0, 0, 1|",
       "  Name: Zinc|  Use exact RGB color: No|  RGB Color: 255,0,0 |  ACAD Color: 1|  Shininess: 40|  "
       "Transparency: 10||",
       "  Sketchplane: 601|  Parameter mapping: R=D|  Material color mapping: ||",
       "  Count: 3|  CountVariable: N|  Direction: 0, 1, 0|  TotDist: 400||",
       "  Count: 4|  Normal: 0, 0, 1|  StartAngle [deg]: 0|  ArcAngle [deg]: 22.25|  StartAngleVariable: "
       "A||"});
  EXPECT_EQ(built.family.connPtPtr(199), nullptr);
  ASSERT_EQ(built.family.nSubmodel(), 1);
  // The reference in the family must lead to the submodel that was built, so both have to carry
  // the same id.
  EXPECT_EQ(built.family.getSubmodel(0)->submodelId(), built.family.firstSubmodelRef()->submodelId());
  expectIn(dumpOf(*built.family.getSubmodel(0)),
           {"  Formula: R*3.00|", "  Type: Polygon|", "  Point 7|", "  Height: 12|  Height variable: H|"});
}

TEST(FamilyBuild, DescribesBlendsAndRevolves) {
  // The ids in the expected texts are those that the builder gives out in order, from 1 for the
  // square to 10 for the revolve. A record added in between would shift those after it.
  ModelBuilder model("Blends");
  const Record& square = rectangleProfile(model, {}, 40, 40);
  const Record& ring = circleProfile(model, {0, 0, 100}, 30);
  inFamily(blend(model, square, ring));
  const Record& path = openProfile(model, {{{0, 0, 0}}, {{0, 0, 100}}, {{0, 200, 100}}}, {1, 0, 0});
  const Record& first = rectangleProfile(model, {}, 40, 20);
  const Record& last = circleProfile(model, {0, 200, 100}, 10, {0, 1, 0});
  inFamily(sweptBlend(model, first, last, path));
  const Record& axis = openProfile(model, {{{0, 0, 0}}, {{0, 0, 50}}}, {0, 1, 0});
  // The arc rises 5 from the chord between (20, 0, 25) and (10, 0, 50). The chord's middle is (15,
  // 0, 37.5), and 5 at right angles to it, towards the axis, is (10.4, 0, 35.6), the point that
  // the listing has to show.
  const Record& bulge = openProfile(model, {{{10, 0, 0}}, arcFrom({20, 0, 25}, 5), {{10, 0, 50}}}, {0, 1, 0});
  inFamily(revolve(model, bulge, axis, 270).text(kAngleVariable, "A"));
  model.parameter("A", 270, 0, 360);
  const Built built(model, kEverything);
  ASSERT_EQ(built.error, 0);
  expectIn(dumpOf(built.family),
           {"SOLID/BLEND: id = 3|  Material id: 0|  Profile-1: 1|  Profile-2: 2||",
            "SOLID/SWEPT BLEND: id = 7|  Material id: 0|  Profile-1: 5|  Profile-2: 6|  Path profile: 4|"
            "  Profile origin: 0, 0, 0|  Start direction: 0, 0, 1|  Normal: 1, 0, 0||",
            "SOLID/REVOLVE: id = 10|  Material id: 0|  Profile: 9|  Axis profile: 8|  Angle [deg]: 270|"
            "  Angle variable: A||",
            "  Point 3|    Type: Arc by height|    Height: 5|    Location: 10.4, 0, 35.6|  Point 4|"});
}

TEST(FamilyBuild, CatalogueDetailDropsSubmodelsMaterialsAndUnusedVariables) {
  // Of the variables, A stays for the coordinate system and D for the circle and its plane. N was
  // used by an array, which is not in this family, and SPARE by nothing, so both are purged.
  const Built built(damper(), CZmodelRfa::bfBuildSubModels | CZmodelRfa::bfPurgeUnreferencedVariables);
  const std::string dump = dumpOf(built.family);
  expectIn(dump,
           {"  Detail mode:  CAT||VARIABLE", "VARIABLE: A|", "VARIABLE: D|", "  Default material id: 0|"});
  for (const char* absent : {"SPARE", "VARIABLE: N", "MATERIAL", "SUB MODEL", "ARRAY", "LOD"})
    EXPECT_EQ(dump.find(absent), std::string::npos) << absent;
  EXPECT_EQ(built.family.nSubmodel(), 0);
}

TEST(FamilyBuild, WhatIsDroppedTakesItsProfilesAndPlanesAlong) {
  // Each flag is paired with the condition that it acts on. "cat" also shows that a condition
  // finds the variable CAT whatever the case of its letters.
  for (const auto& [condition, flag] : {std::pair("cat", CZmodelRfa::bfDropAllCatUserItems),
                                        std::pair("OFF", CZmodelRfa::bfDropAllNotExistingItems)}) {
    ModelBuilder model;
    model.variable("CAT", "1");
    model.variable("OFF", "0");
    const Record& circle = circleProfile(model, {}, 5);
    // Builds a chain: the extrusion uses the circle, which lies on a plane, which is hosted by a
    // second plane, on a system that a third plane lifts. When the extrusion goes, nothing else
    // needs the chain, so all of it must go.
    const Record& system = model.element("CS").point(1461, {1, 0, 0}).point(1462, {0, 1, 0});
    const Record& lifting = planeHolding(model, 0, 2, 7, system);
    const Record& host = model.element("DV").number(1201, system.id()).number(1150, 2).number(1304, 1);
    const Record& holding = planeHolding(model, host.id(), 2, 2, circle);
    extrusion(model, {circle}, 10).onlyIf(condition);

    // `kept` is built without flags. It proves that the chain is there in the first place, so that
    // its absence from `dropped` means something.
    const Built kept(model), dropped(model, flag);
    ASSERT_NE(kept.family.dsgPlanePtr(lifting.id()), nullptr);
    // The offsets add up along the chain: 7 for the system, 1 for the host and 2 for the plane
    // itself make 10.
    EXPECT_EQ(kept.family.dsgPlanePtr(holding.id())->wcsPos().z, 10);
    EXPECT_EQ(kept.family.curvePtr(circle.id())->sketchPlaneId(), holding.id());
    EXPECT_TRUE(kept.family.firstCs()->isOriginAdjustable());
    const CZmodelRfa& rest = dropped.family;
    EXPECT_TRUE(!rest.firstSolid() && !rest.firstProfileCurve() && !rest.firstDsgPlane() && !rest.firstCs());
  }
}

TEST(FamilyBuild, ACutterGetsItsOwnCopyOfASharedProfile) {
  ModelBuilder model;
  const Record& duct =
      extrusion(model, {circleProfile(model, {}, 100, {1, 0, 0})}, 500).flags(kAgainstNormal);
  const Record& branch = extrusionToDuct(model, circleProfile(model, {-250, 0, 300}, 50), 300, duct);
  const Built built(model);
  const CZmodelRfa& family = built.family;
  // The duct is there twice, as a solid of its own and as the cutter that shapes the end of the
  // branch. The branch gives the cutter's id.
  const CZmrSolid* cutter = family.solidPtr(family.solidPtr(branch.id())->voidCutterIds().valueAt(0));
  ASSERT_NE(cutter, nullptr);
  EXPECT_TRUE(cutter->isVoidCutter());
  EXPECT_EQ(cutter->height(), 500);
  const int32_t ids[] = {cutter->profileIds().valueAt(0),
                         family.solidPtr(duct.id())->profileIds().valueAt(0)};
  // Two solids must not share one curve here, so the copy has its own id while its normal and
  // radius are the same.
  EXPECT_NE(ids[0], ids[1]);
  for (const int32_t id : ids) {
    // The duct runs against the authored normal (1, 0, 0), so the build turns the profile to face
    // the way the solid goes.
    EXPECT_EQ(family.curvePtr(id)->planeNormal().x, -1);
    EXPECT_EQ(family.curvePtr(id)->firstPoint()->value(), 100);
  }
}

TEST(FamilyBuild, EachFaultHasItsCode) {
  using Model = ModelBuilder&;
  using Ref = const Record&;
  // Each case gets a good circle and an element "PO", whose id exists but which is neither a
  // profile nor a host for a plane.
  const std::pair<int, void (*)(Model, Ref, Ref)> cases[] = {
      {-1, [](Model m, Ref, Ref) { m.variable("V", "UNKNOWN"); }},
      {-32,
       [](Model m, Ref c, Ref) {
         extrusion(m, {c}, 1);
         // A record has its id only once it is made, so the plane is first put in the world and
         // then made its own host.
         Record& loop = planeHolding(m, 0, 2, 0, c);
         loop.number(1201, loop.id());
       }},
      {-33,
       [](Model m, Ref c, Ref point) {
         extrusion(m, {c}, 1);
         planeHolding(m, point.id(), 2, 0, c);
       }},
      {-84, [](Model m, Ref c, Ref point) { revolve(m, c, point); }},
      {-85, [](Model m, Ref c, Ref point) { sweep(m, c, point); }},
      {-86, [](Model m, Ref c, Ref) { extrusion(m, {c}, 1).number(1149, 1); }},
      {-88, [](Model m, Ref c, Ref) { extrusion(m, {c}, 1).number(1149, 4); }},
      {-90, [](Model m, Ref c, Ref point) { sweptBlend(m, c, c, point); }},
      {-91, [](Model m, Ref c, Ref) { extrusion(m, {c}, 1).number(1149, 5); }},
      {-93,
       [](Model m, Ref c, Ref) {
         // The path runs at z = 5, parallel to the circle's plane at z = 0, and so doesn't meet
         // it.
         sweep(m, c, openProfile(m, {{{0, 0, 5}}, {{9, 0, 5}}}));
       }},
      {-95, [](Model m, Ref c, Ref point) { extrusionToPlane(m, c, 1, point); }},
  };
  for (const auto& [code, spoil] : cases) {
    ModelBuilder model;
    const Record& circle = circleProfile(model, {}, 5);
    spoil(model, circle, model.element("PO"));
    Built built(model);
    EXPECT_EQ(built.error, code);
    WideChar text[30];
    // The same fault must come out of buildFrom as text, which gets the size of the buffer along
    // with it.
    EXPECT_FALSE(built.family.buildFrom(built.model, text, 30, true));
    EXPECT_EQ(narrow(text), "Model build error " + std::to_string(code));
    // A buffer of 6 has room for five letters and the closing zero, so the message is cut there
    // and still ends properly.
    built.family.buildFrom(built.model, text, 6, true);
    EXPECT_EQ(narrow(text), "Model");
  }
}

TEST(FamilyBuild, WithoutMemoryNoRecordIsSilentlyMissing) {
  Built built(damper(), kEverything);
  // The listing of an undisturbed build, which each build that reports success must match.
  const std::string whole = dumpOf(built.family);
  // Builds into the same family again and again, so each build also has to cope with what the one
  // before it left there.
  failEachAllocation([&] { return built.family.build(built.model, kEverything, built.error); },
                     [&](bool succeeded, bool failed) {
                       EXPECT_TRUE(succeeded || failed);
                       EXPECT_EQ(succeeded, built.error == 0);
                       // After a failed build the contents are not looked at, just its result and
                       // error code.
                       if (!succeeded) return;
                       EXPECT_EQ(built.family.nSubmodel(), 1);
                       EXPECT_NE(built.family.connPtPtr(200), nullptr);
                       // Texts and host planes too.
                       EXPECT_EQ(dumpOf(built.family), whole);
                     });
}

TEST(FamilyModel, AListingIsWholeOrAbsent) {
  Built built(damper(), kEverything);
  CWszArray lines;
  // A line that was there before the listing, which must stay in first place whether the listing
  // is added or not.
  ASSERT_TRUE(lines.append(WIDE("before")));
  built.family.sprintTo(lines);
  const int whole = lines.length();
  // Makes sure that a whole listing can't be mistaken for the single line left when it is absent.
  ASSERT_GT(whole, 20);
  // Each attempt first cuts the array back to the one line "before", from the end, so that the
  // length afterwards tells whether this listing was added whole or not at all.
  failEachAllocation(
      [&] {
        while (lines.length() > 1) lines.deleteAt(lines.length() - 1);
        built.family.sprintTo(lines);
        return lines.length();
      },
      [&](int length, bool failed) {
        EXPECT_TRUE(length == whole || (failed && length == 1)) << length;
        EXPECT_EQ(narrow(lines.wszAt(0)), "before");
      });
}

TEST(FamilyBuild, TheVariableTableFollowsTheGivenValues) {
  ModelBuilder model;
  model.parameter("L", 10);
  model.symbolParameter("T", "A,B");
  model.variable("V", "L*2");
  Built built(model);
  ASSERT_TRUE(built.family.buildVariableTable(built.model, WIDE("L=21")));
  // The table holds L and then V, and nothing after V: the text parameter T is left out. V is
  // worked out from the given L as 42, and its formula is gone.
  const CZmrVariable* variable = built.family.firstVariable()->next();
  EXPECT_EQ(variable->value(), 42);
  EXPECT_FALSE(variable->haveFormula());
  EXPECT_EQ(variable->next(), nullptr);
}

std::string equationOf(const std::vector<ModelBuilder::Case>& cases, bool isBoolean) {
  ModelBuilder model;
  // MYF ends in the name of the yes/no variable F but is an ordinary number, which shows whether
  // names are compared as a whole.
  for (const char* name : {"A", "B", "C", "MYF"}) model.parameter(name, 2);
  model.parameter("F", 1).number(1160, 2);
  model.symbolParameter("T", "A,B");
  model.variableByCase("V", cases).number(1160, isBoolean ? 2 : 0);
  const Built built(model, CZmodelRfa::bfBuildVariableEquations);
  for (const CZmrVariable* variable = built.family.firstVariable(); variable; variable = variable->next()) {
    if (narrow(variable->name()) == "V") return narrow(variable->formula());
  }
  // A failed build has no V, so its code is returned as text and shows up in the comparison
  // instead of an equation.
  return "error " + std::to_string(built.error);
}

TEST(FamilyEquations, KeepTheMeaningOfTheFormula) {
  std::string longSum = "A", nested = "A";
  for (int i = 0; i < 150; ++i) longSum += "+B";
  // An equation has no <=, so X<=B becomes OR(X<B,X=B) and X is written twice. Eight levels would
  // hold the innermost A 256 times, and the build is expected to write no equation for it.
  for (int i = 0; i < 8; ++i) nested = "(" + nested + "<=B)";
  // The rows fix the reading of the model's formulas: & and | work from left to right without
  // precedence, as the two rows with A, B and C show, and an unmet list of cases gives 0.00, or
  // 1=2 for a yes/no variable. F=1 shortens to F, but MYF=1 stays a comparison.
  const struct {
    std::vector<ModelBuilder::Case> cases;
    std::string equation;
    bool isBoolean = false;
  } table[] = {
      {{{"(A<=B) & (C>0)", "A*2"}, {"", "B"}}, "IF(AND((OR(A<B,A=B)),(C>0.00)),A*2.00,B)"},
      {{{"A>=B+1", "3.14159"}}, "IF(OR(A>B+1.00,A=B+1.00),3.14159,0.00)"},
      {{{"", "A\\B*C"}}, "ROUNDDOWN(A/B)*C"},
      {{{"", "C-A*B\\C^2+INT(SQR(A))"}}, "C-ROUNDDOWN(A*B/C^2.00)+ROUNDDOWN(SQRT(A))"},
      {{{"", "(A<B)*3+SIN(A<>B)"}}, "IF(A<B,1,0)*3.00+SIN(IF(NOT(A=B),1,0))"},
      {{{"", "A<B & B<C"}}, "IF(AND(A<B,B<C),1,0)"},
      {{{"", longSum}}, longSum},
      {{{"", "A & B | C"}}, "OR(AND(A,B),C)", true},
      {{{"", "A | B & C"}}, "AND(OR(A,B),C)", true},
      {{{"A>100", "1"}, {"", "0"}}, "IF(A>100,1=1,1=2)", true},
      {{{"F=1 & MYF=1", "1"}}, "AND(F,MYF=1.00)", true},
      {{{"F<>1", "1"}}, "not(F)", true},
      {{{"A+F=1", "F=1.05"}}, "IF(A+F=1.00,F=1.05,1=2)", true},
      {{{"", "T<>\"a&b\""}}, "NOT(T=\"A&B\")", true},
      {{{"", nested}}, "", true},
  };
  for (const auto& [cases, equation, isBoolean] : table) EXPECT_EQ(equationOf(cases, isBoolean), equation);
}

TEST(FamilyModel, CopiesAndFullTurnsChangeNothing) {
  Built built(damper(), kEverything);
  CZmodelRfa& family = built.family;
  const std::string dump = dumpOf(family), nestedDump = dumpOf(*family.getSubmodel(0));
  // Copying a family or a curve onto itself must not destroy it. Later comparisons with `dump`
  // would show a loss.
  family.copyFrom(family);
  family.firstProfileCurve()->copyFrom(*family.firstProfileCurve());
  for (int mode = 1; mode <= 6; ++mode) {
    CZmodelRfa copy = family;
    // Odd modes are quarter turns and need four to come round, even ones are half turns and need
    // two. The listing must match after the last turn and differ before it, which proves that each
    // turn does something.
    for (int turns = mode % 2 == 1 ? 4 : 2; turns > 0; --turns) {
      ASSERT_TRUE(copy.rotate(static_cast<CZmodelRfa::rotatationMode>(mode)));
      EXPECT_EQ(dumpOf(copy) == dump, turns == 1) << mode;
    }
  }
  EXPECT_FALSE(family.rotate(static_cast<CZmodelRfa::rotatationMode>(7)));
  family.rotate(CZmodelRfa::rmQuarterX);
  // A quarter turn about X takes the connection point from (1, 1, 0) to (1, 0, -1).
  expectIn(dumpOf(family), {"  Shape: Circular|  Location: 1, 0, -1|"});
  // The submodel is copied into the very family that holds it, so the copy must not lose its
  // source when the old contents go.
  EXPECT_TRUE(family.getSubmodel(0, family));
  EXPECT_EQ(dumpOf(family), nestedDump);
}

TEST(FamilyModel, RecordsAddedOneByOneAreCopiesOfTheirOwn) {
  Built built(damper(), kEverything);
  const CZmodelRfa& source = built.family;
  CZmodelRfa made;
  ASSERT_TRUE(made.addCopyOfVariable(*source.firstVariable()) &&
              made.addCopyOfMaterial(*source.firstMaterial()) && made.addCopyOfCs(*source.firstCs()) &&
              made.addCopyOfDsgPlane(*source.firstDsgPlane()) &&
              made.addCopyOfCurve(*source.firstProfileCurve()) && made.addCopyOfSolid(*source.firstSolid()) &&
              made.addCopyOfConnectionPt(*source.firstConnectionPt()) &&
              made.addCopyOfSubmodelRef(*source.firstSubmodelRef()) &&
              made.addCopyOfCopyArray(*source.firstCopyArray()));
  // A second curve is added after the first, so the list is checked for order and end as well, not
  // just for a single record.
  ASSERT_TRUE(made.addCopyOfCurve(*source.firstProfileCurve()->next()));
  // What followed a record in its source does not come along.
  EXPECT_EQ(std::tuple(made.firstVariable()->next(), made.firstDsgPlane()->next(), made.firstSolid()->next(),
                       made.firstCopyArray()->next(), made.firstProfileCurve()->next()->next()),
            std::tuple(nullptr, nullptr, nullptr, nullptr, nullptr));
  const std::string dump = dumpOf(made);
  const auto count = [&](const std::string& kind) {
    size_t found = 0;
    // The kinds are in capital letters, so lines within a record, such as "OffsetVariable: D", are
    // not counted as variables.
    for (size_t at = dump.find(kind); at != std::string::npos; at = dump.find(kind, at + 1)) ++found;
    return found;
  };
  for (const char* kind :
       {"VARIABLE: ", "MATERIAL: id = ", "COORDINATE SYSTEM: id = 100|", "DESIGN PLANE: id = ", "SOLID/",
        "CONNECTION POINT: ", "SUB MODEL REFERENCE: id = ", "ARRAY COPY: id = "})
    EXPECT_EQ(count(kind), 1u) << kind;
  EXPECT_EQ(count("PROFILE CURVE: id = "), 2u);
  // Empties the source first. If a copy still pointed into it, the listing below would change or
  // fail.
  built.family.reset();
  EXPECT_EQ(dumpOf(made), dump) << "the copies own what they hold";
}

TEST(FamilyRecords, PlanesFollowTurnsAndRefuseLoops) {
  CZmodelRfa family;
  // The plane at z = 5 facing down comes to z = -5 facing up after half a turn about X, so the
  // offset is -5 along the normal.
  CZmrDsgPlane& plane = *family.dsgPlanePtr(rfa_add_plane_through(family, {0, 0, 5}, {0, 0, -1}));
  family.rotate(CZmodelRfa::rmHalfX);
  EXPECT_EQ(plane.offsetValue(), -5);
  EXPECT_EQ(plane.wcsNormal().z, 1);
  // The given direction (-1, -1, 0) comes back reversed, with a positive x of about 0.7071.
  EXPECT_GT(family.dsgPlanePtr(rfa_add_plane_through(family, {1, 1, 0}, {-1, -1, 0}))->wcsNormal().x, 0.7);
  // A plane that is its own host has no position that could be worked out, so this must be refused
  // and not followed round and round.
  plane.setHostPlaneId(plane.id());
  EXPECT_FALSE(plane.initPlaneGeometry(family));
}

TEST(FamilyRecords, MappingsAndHostPlanes) {
  CZmrSubmodelRef reference;
  // The empty entry between the two semicolons counts and takes the index 1, but nothing is
  // counted after the last semicolon, which makes three. The entry at 1 then has no names to give.
  reference.setParameterMapping(WIDE("D1=WIDTH;;D2=ABCDEFGHIJKL;"));
  reference.setMatColorMapping(WIDE("3= 12x;3=x"));
  WideChar nested[CZmrSubmodelRef::kNameSize], own[CZmrSubmodelRef::kNameSize];
  EXPECT_EQ(reference.nParInMapping(), 3);
  EXPECT_FALSE(reference.getParOnMapping(1, nested, own));
  ASSERT_TRUE(reference.getParOnMapping(2, nested, own));
  // The name on the right is cut to ten letters to fit the buffer.
  EXPECT_EQ(narrow(nested) + narrow(own), "D2ABCDEFGHIJ");
  // Looks at the right sides of the mapping, regardless of case. D1 stands on the left, so it
  // doesn't count as used.
  EXPECT_TRUE(reference.usesVariable(WIDE("width")));
  EXPECT_FALSE(reference.usesVariable(WIDE("D1")));
  int32_t left = 0, right = 0;
  // In "3= 12x" the blank is skipped and the number ends at the x. The second entry has no number
  // on the right, so it fails, and `right` still has the 12 from the first.
  EXPECT_TRUE(reference.getMatColorOnMapping(0, left, right));
  EXPECT_FALSE(reference.getMatColorOnMapping(1, left, right));
  EXPECT_EQ(right, 12);

  std::string added;
  // The second 5 is refused as a duplicate and 8 because three ids are already held: 5, 6 and 7.
  for (const int32_t id : {5, 5, 6, 7, 8}) added += reference.addHostPlaneId(id) ? 'y' : 'n';
  EXPECT_EQ(added, "ynyyn");
}

}  // namespace
}  // namespace tervane::test
