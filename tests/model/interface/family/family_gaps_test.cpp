// Faults of a model that only the family build finds, what the build takes from materials, planes and the
// less common solids, and the meaning of the equations that it writes.

#include <cmath>
#include <cstring>

#include "tervane/database/formula.h"
#include "tests/model/interface/family/family_fixture.h"

namespace tervane::test {
namespace {

using namespace authoring;

// Detail mode and submodels, but no equations, which the last test of this file asks for by
// itself.
constexpr int kLod = CZmodelRfa::bfLODDetailMode | CZmodelRfa::bfBuildSubModels;

ModelBuilder bothDetailModes(const std::string& name = "") {
  ModelBuilder model(name);
  model.header().number(1157, 3);
  return model;
}

// The reader drops an element that refers to one that is not there, but an element whose record is numbered 0
// stays, and a profile of that number can have no curve in the family.
Record& circleNumberedZero(ModelBuilder& model) {
  // The one point of the profile is written as raw bytes: all zero but for the radius, a float in
  // the last 4 of its 38 bytes.
  constexpr size_t kPointSize = 38, kValueAt = 34;
  uint8_t center[kPointSize] = {};
  const float radius = 5;
  // Offset 34 is not a multiple of 4, so the float is copied in bytewise and not written through a
  // float pointer.
  std::memcpy(center + kValueAt, &radius, sizeof radius);
  return model.record("CU", "0").number(1120, 1).number(1147, 1).point(1466, kUp).items(1601, center, 1,
                                                                                        kPointSize);
}

TEST(FamilyBuild, ProfileFaultsHaveTheirCodes) {
  using Model = ModelBuilder&;
  using Ref = const Record&;
  // Each case gets a good circle and the profile numbered 0, and adds one solid that the build
  // must refuse. Where a solid has two profiles, the good one comes first, so the code shows that
  // the second was looked at too: -82 for the first profile of an extrusion, but -83 for a later
  // one.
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
    // The records are held by reference while more are added, here and in the other tests, so the
    // builder has to keep them at a fixed address.
    const Record& circle = circleProfile(model, {}, 5);
    spoil(model, circle, circleNumberedZero(model));
    const Built built(model, kLod);
    EXPECT_EQ(built.error, code);
    // A build that fails must leave no solid behind, not even one with a good first profile.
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
  const Record& base = model.material("Base", {9, 9, 9});
  // Takes its default material from steel, its top from side and its bottom from base. The next
  // extrusion has mapped as default and steel at the bottom, so steel is used twice but may be
  // listed once.
  inFamily(extrusion(model, {circleProfile(model, {}, 5)}, 1))
      .material(steel)
      .number(1151, side.id())
      .number(1152, base.id());
  inFamily(extrusion(model, {circleProfile(model, {}, 5)}, 1)).material(mapped).number(1152, steel.id());
  // The right sides are the materials that the placement uses. No material here has the id 77, and
  // the expected list shows that such an entry adds nothing. Side is named again, although a solid
  // already uses it.
  const std::string mapping = "1=" + std::to_string(placed.id()) + ";2=77;3=" + std::to_string(side.id());
  inFamily(model.element("SM").number(1201, model.submodel(bolt).id()).text(1542, mapping));

  // The same model must give all of its used materials in detail mode and none with no flags.
  for (const int flags : {kLod, 0}) {
    const Built built(model, flags);
    ASSERT_EQ(built.error, 0);
    std::vector<int32_t> ids;
    for (const CZmrMaterial* material = built.family.firstMaterial(); material; material = material->next())
      ids.push_back(material->id());
    // The solids in the model's order, which is the reverse of the stored one, each with its default, top and
    // bottom material; then the placements.
    const std::vector<int32_t> used = {mapped.id(), steel.id(), side.id(), base.id(), placed.id()};
    EXPECT_EQ(ids, flags == 0 ? std::vector<int32_t>() : used);
  }

  const Built built(model, kLod);
  // Side was authored with percentages of 300 and 260. Without their high bytes these are 44 and
  // 4, the values expected below.
  const CZmrMaterial& record = *built.family.materialPtr(side.id());
  short red = 0, green = 0, blue = 0;
  record.getColor(red, green, blue);
  EXPECT_EQ(narrow(record.name()), "Side");
  EXPECT_EQ(std::vector<int>({red, green, blue, record.getShininessPrs(), record.getTransparencyPrs()}),
            std::vector<int>({10, 20, 30, 44, 4}));
  // Number 1133 was set to 1 for side and not set for steel, which accounts for the two answers.
  EXPECT_TRUE(record.useExactRGBColor());
  EXPECT_FALSE(built.family.materialPtr(steel.id())->useExactRGBColor());
}

TEST(FamilyDump, DescribesBlendsAndRevolves) {
  ModelBuilder model = bothDetailModes();
  model.parameter("ANG", 67.5);
  const Record& steel = model.material("Steel", {90, 90, 90});
  const Record& bottom = circleProfile(model, {}, 50);
  // Faces down, against the bottom circle, so that the build has to turn it. The check on its
  // normal comes at the end of the test.
  const Record& top = rectangleProfile(model, {0, 0, 80}, 60, 40, {0, 0, -1});
  // Number 1158 works as a set of bits. The 2 here is listed as level 300, and the 5 in
  // family_test.cpp as levels 200 and 350.
  const Record& blended = inFamily(blend(model, bottom, top)).material(steel).number(1158, 2);
  const Record& ring = rectangleProfile(model, {100, 0, 0}, 20, 40, {0, -1, 0});
  const Record& axis = openProfile(model, {{{0, 0, -10}}, {{0, 0, 10}}});
  // The revolve is authored with 90 degrees but has ANG as its angle variable, so the family must
  // show 67.5, the variable's value.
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
  // The whole listing is added to the message, since a missing piece alone doesn't tell what was
  // written in its place.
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
      // Host 0 stands for the world. The plane refers to the circle by its id, and the build must
      // make it the circle's sketch plane.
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
      // The offset is measured from the host, so the listing has 40 in both cases, though the
      // plane's position in the world differs.
      EXPECT_NE(dump.find("  Plane: XY|  OffsetValue (Z): 40|"), std::string::npos) << where;
    }
  }
}

// The functions of family equations that model formulas lack.
struct EquationFunction {
  // The name includes its opening parenthesis, so that a variable called IF or OR is not taken for
  // a call.
  std::string call;
  size_t arity;
  double (*value)(const std::vector<double>& arguments);
};

// Conditions are plain numbers here, as in the model's own formulas: anything but 0 is true, and a
// true result is 1. The order of the entries is of no importance, because the search compares
// positions.
const EquationFunction kEquationFunctions[] = {
    {"IF(", 3, [](const std::vector<double>& a) { return a[0] != 0 ? a[1] : a[2]; }},
    {"AND(", 2, [](const std::vector<double>& a) { return 1.0 * (a[0] != 0 && a[1] != 0); }},
    {"OR(", 2, [](const std::vector<double>& a) { return 1.0 * (a[0] != 0 || a[1] != 0); }},
    {"NOT(", 1, [](const std::vector<double>& a) { return 1.0 * (a[0] == 0); }},
    {"SQRT(", 1, [](const std::vector<double>& a) { return std::sqrt(a[0]); }},
    // As the model's INT and integer division round.
    {"ROUNDDOWN(", 1, [](const std::vector<double>& a) { return std::floor(a[0]); }},
};

// Works out an equation with the library's own evaluator of model formulas: each call of those functions is
// replaced by its value, the innermost (the last to open) first.
double valueOfEquation(std::string equation, const CZbVariableSet& values) {
  // Takes text without any of the functions above. An error fails the test and gives NAN, which
  // then fails the comparison with the model's value too.
  const auto calculated = [&](const std::string& text) {
    CZbFnc formula;
    double value = NAN;
    EXPECT_EQ(formula.calcSz(nullptr, text.c_str(), values, value), CZbFnc::stsOk) << text;
    return value;
  };
  for (;;) {
    // Function names may come in small letters, such as "not(F)". The copy has the same length, so
    // a position found in it is also valid in the equation.
    std::string upper = equation;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t call = std::string::npos;
    const EquationFunction* function = nullptr;
    for (const EquationFunction& candidate : kEquationFunctions) {
      for (size_t at = upper.find(candidate.call); at != std::string::npos;
           at = upper.find(candidate.call, at + 1)) {
        // Keeps a longer name that ends in a function's name, such as MYIF(, from matching.
        const bool startsName =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(upper[at - 1])) || upper[at - 1] == '_');
        // No call opens after the last one to open, so its arguments hold none of these functions
        // and can go straight to the evaluator.
        if (startsName && (function == nullptr || at > call)) {
          call = at;
          function = &candidate;
        }
      }
    }
    // Each round replaces one call by a number, so the loop ends here once none is left.
    if (function == nullptr) return calculated(equation);

    std::vector<double> arguments;
    size_t end = call + function->call.size(), from = end;
    // Commas and the closing parenthesis count only at depth 0. In IF(A<B,1,0)*3 the arguments
    // start at 3 and are "A<B", "1" and "0". The loop leaves `end` on the closing parenthesis at
    // 10, so 11 characters are replaced and "*3" stays.
    for (int depth = 0;; ++end) {
      if (end == equation.size()) {
        ADD_FAILURE() << "unbalanced " << equation;
        return NAN;
      }
      const char c = equation[end];
      if (depth == 0 && (c == ',' || c == ')')) {
        arguments.push_back(calculated(equation.substr(from, end - from)));
        from = end + 1;
        if (c == ')') break;
      }
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    if (arguments.size() != function->arity) {
      ADD_FAILURE() << function->call << " with " << arguments.size() << " arguments in " << equation;
      return NAN;
    }
    char number[64];
    // The parentheses keep a negative value together as one operand, as in C-(-1), and %f avoids
    // an exponent.
    std::snprintf(number, sizeof number, "(%.12f)", function->value(arguments));
    equation.replace(call, end + 1 - call, number);
  }
}

// Widens character by character, which is right for the plain ASCII used here.
std::basic_string<WideChar> widened(const std::string& text) { return {text.begin(), text.end()}; }

TEST(FamilyEquations, GiveTheModelsValues) {
  // Each row is a list of pairs of a condition and a value, where an empty condition means
  // otherwise. With A=7, B=7 and C=9 the third row takes its second case: C\A is 1, so V is 3. A
  // plain division would give about 3.86, so the rounding in the equation is tested too.
  const struct {
    std::vector<ModelBuilder::Case> cases;
    bool isBoolean = false;
  } table[] = {
      {{{"(A<=B) & (C>0)", "A*2"}, {"", "B"}}},
      {{{"A>=B+1", "7.25"}}},
      {{{"A<>B", "A-B"}, {"C>=A", "C\\A*3"}, {"", "INT(SQR(A))+(A<C)*3"}}},
      {{{"", "A<B & B<C"}}},
      {{{"", "A*0.125+112.5-B/3.14159"}}},
      {{{"A>B", "1"}, {"", "0"}}, true},
      {{{"F=1 & A>2", "1"}}, true},
      {{{"A<>B | F=0", "0"}}, true},
      {{{"F=0", "1"}, {"", "A=B"}}, true},
      {{{"F=1", "1"}, {"A>B", "0"}}, true},
  };
  const std::string assignments[] = {"A=1;B=2;C=3;F=1", "A=3;B=2;C=1;F=0", "A=2;B=2;C=0;F=1",
                                     "A=150;B=3;C=4;F=0", "A=7;B=7;C=9;F=0"};
  for (const auto& [cases, isBoolean] : table) {
    ModelBuilder model;
    for (const char* name : {"A", "B", "C"}) model.parameter(name, 2, 0);
    model.parameter("F", 1, 0, 1).number(1160, 2);
    // Number 1160 as 2 makes V a yes/no variable, for which the build writes a condition instead
    // of a number.
    model.variableByCase("V", cases).number(1160, isBoolean ? 2 : 0);
    Built built(model, CZmodelRfa::bfBuildVariableEquations);
    ASSERT_EQ(built.error, 0);
    const CZmrVariable* variable = built.family.firstVariable();
    while (variable != nullptr && narrow(variable->name()) != "V") variable = variable->next();
    ASSERT_NE(variable, nullptr);
    // The equation has to be taken now, because buildVariableTable below replaces the variables by
    // ones that have values and no formulas.
    const std::string equation = narrow(variable->formula());

    for (const std::string& assignment : assignments) {
      ASSERT_TRUE(built.family.buildVariableTable(built.model, widened(assignment).c_str()));
      CZbVariableSet values;
      double modelValue = 0;
      // The same table provides the inputs for the equation and the model's own result for V, so
      // both are worked out from one assignment.
      for (const CZmrVariable* entry = built.family.firstVariable(); entry; entry = entry->next()) {
        values.setNmb(narrow(entry->name()).c_str(), true, entry->value());
        if (narrow(entry->name()) == "V") modelValue = entry->value();
      }
      // The model keeps its values as floats.
      EXPECT_NEAR(valueOfEquation(equation, values), modelValue, 1e-6 * std::max(1.0, std::abs(modelValue)))
          << equation << " with " << assignment;
    }
  }
}

}  // namespace
}  // namespace tervane::test
