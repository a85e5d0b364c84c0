#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>

#include "database/formula/nodes.h"
#include "tervane/database.h"

namespace tervane::test {
namespace {

CZbVariableSet sampleVariables() {
  CZbVariableSet set;
  set.setNmb("d", true, 200.4);
  set.setNmb("unset", false, 7);
  set.setSmb("kind", true, "Round");
  return set;
}

TEST(Formula, GivesValues) {
  const std::pair<const char*, double> cases[] = {
      {"2^3^2", 64},     {"-7\\2", -3},      {"(0-7)\\2", -4},         {"-2^2", -4},     {"(0-2)^2", 0},
      {"1,5*2", 3},      {"sin(30)", 0.5},   {"COS(60)+TAN(45)", 1.5}, {"ASN(2)", 90},   {"ASN(-2)", 270},
      {"ASN(0.5)", 30},  {"ACS(-3)", 180},   {"ACS(0.5)+ATN(1)", 105}, {"SQR(-4)", 0},   {"SQR(16)", 4},
      {"INT(-1.5)", -2}, {"0.1+0.2=0.3", 1}, {"1 or 1 and 0", 0},      {"D/2", 100.2},   {"MISSING+1", 1},
      {"unset=0", 1},    {"COS(unset)", 1},  {"kind=\"round\"", 1},    {"kind<\"s", 1},  {"$x=\"\"", 1},
      {"kind & $x", 0},  {"2+3*", 5},        {" ( 1 )\t", 1},          {"2*(-3+1)", -4}, {"-D/2+1", -99.2}};
  const CZbVariableSet variables = sampleVariables();
  for (const auto& [text, expected] : cases) {
    double value;
    EXPECT_EQ(CZbFnc().calcSz(nullptr, text, variables, value), CZbFnc::stsOk) << text;
    EXPECT_NEAR(value, expected, 1e-12) << text;
  }
  for (const char* text : {"", "_", "  ", "unset+1", "1/unset"}) {
    float value;
    EXPECT_EQ(CZbFnc().calcSz(nullptr, text, variables, value), CZbFnc::stsNoValue) << text;
  }
}

TEST(Formula, FailsWhenCompiledOrWhenEvaluated) {
  const auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  for (const std::string& text : std::initializer_list<std::string>{
           "(1", "1)", "()", "1 2", "2(3)", "1**2", "(*2)", "1e5", "\"ELEVENCHARS\"", std::string(29, 'X'),
           nested(101), "1" + std::string(398, ' ')}) {
    CZbFnc formula;
    EXPECT_FALSE(formula.fromSz(nullptr, text.c_str())) << text;
    EXPECT_TRUE(formula.isEmpty());
  }
  for (const std::string& text :
       std::initializer_list<std::string>{"1/0.000000001", "1\\0", "2*-3", "ORDER+1", "kind", "kind+kind",
                                          "kind=1", "SIN(kind)", "1 \"A\"", nested(100)}) {
    CZbFnc formula;
    double value = 1;
    EXPECT_TRUE(formula.fromSz(nullptr, text.c_str())) << text;
    EXPECT_EQ(formula.calc(nullptr, sampleVariables(), value), CZbFnc::stsError) << text;
    EXPECT_EQ(value, 0);
  }
}

/// A random formula, built level by level from the grammar together with its value.
struct Expression {
  std::string text;
  std::optional<double> value;
};

std::optional<double> applied(const std::string& op, std::optional<double> left,
                              std::optional<double> right) {
  if (!left || !right || ((op == "/" || op == "\\") && std::abs(*right) < 1e-8)) return std::nullopt;
  const double a = *left, b = *right;
  if (op == " & ") return std::abs(a) > 1e-6 && std::abs(b) > 1e-6;
  if (op == " | ") return std::abs(a) > 1e-6 || std::abs(b) > 1e-6;
  if (op == "<") return a < b - 1e-6;
  if (op == ">") return a > b + 1e-6;
  if (op == "<=") return a <= b + 1e-6;
  if (op == ">=") return a >= b - 1e-6;
  if (op == "=") return std::abs(a - b) < 1e-6;
  if (op == "<>") return std::abs(a - b) > 1e-6;
  if (op == "^") return a < 1e-6 ? 0 : std::pow(a, b);
  return op == "+" ? a + b : op == "-" ? a - b : op == "*" ? a * b : op == "/" ? a / b : std::floor(a / b);
}

Expression randomExpression(std::mt19937& random, size_t level, int nesting) {
  static const std::vector<std::vector<std::string>> kLevels = {
      {" & ", " | "}, {"<", ">", "<=", ">=", "=", "<>"}, {"+", "-"}, {"*", "/", "\\"}, {"^"}};
  if (level == kLevels.size()) {
    const int digit = random() % 10;
    if (digit == 9) return {"D", 200.4};
    if (digit < 7 || nesting == 0) return {std::to_string(digit), digit};
    const Expression inner = randomExpression(random, 0, nesting - 1);
    return {"(" + inner.text + ")", inner.value};
  }
  Expression left = randomExpression(random, level + 1, nesting);
  while (random() % (level == 2 || level == 3 ? 2 : 7) == 0) {
    const std::string& op = kLevels[level][random() % kLevels[level].size()];
    const Expression right = randomExpression(random, level + 1, nesting);
    left = {left.text + op + right.text, applied(op, left.value, right.value)};
  }
  return left;
}

TEST(Formula, AgreesWithItsGrammar) {
  std::mt19937 random(1);
  const CZbVariableSet variables = sampleVariables();
  for (int i = 0; i < 3000; ++i) {
    const Expression expression = randomExpression(random, 0, 2);
    if (expression.text.size() > 398 || std::isnan(expression.value.value_or(0))) continue;
    CZbFnc formula;
    CChBuffer written;
    double value;
    ASSERT_EQ(formula.calcSz(nullptr, expression.text.c_str(), variables, value), expression.value ? 0 : -1)
        << expression.text;
    ASSERT_EQ(value, expression.value.value_or(0)) << expression.text;
    const CZbFnc copy(formula);
    ASSERT_EQ(copy.calc(nullptr, variables, value), expression.value ? 0 : -1) << expression.text;
    ASSERT_EQ(value, expression.value.value_or(0)) << expression.text;
    ASSERT_TRUE(copy.toSz(written));
    ASSERT_EQ(written.text(), expression.text);
  }
}

TEST(Formula, JoinsTextsAndSpellsItself) {
  CZbFnc formula;
  CZbVariableSet::valueType result;
  int isText;
  const auto evaluate = [&](const char* text) {
    formula.fromSz(nullptr, text);
    return formula.evaluate(nullptr, sampleVariables(), result, isText);
  };
  EXPECT_EQ(evaluate("kind+d+\"x\"+$a+b+unset"), 0);
  EXPECT_STREQ(result.text, "Round200X0");
  EXPECT_EQ(isText, 1);
  EXPECT_EQ(evaluate("kind+kind+1"), -1);
  EXPECT_EQ(evaluate("2.50+d and sqr(100)"), 0);
  EXPECT_EQ(double{result.number}, 1);
  EXPECT_EQ(isText, 0);

  const CZbFnc& same = formula;
  formula = same;
  char text[17];
  EXPECT_TRUE(formula.toSz(text, 17));
  EXPECT_STREQ(text, "2.5+D & SQR(100)");
  EXPECT_FALSE(formula.toSz(text, 16));
  EXPECT_TRUE(CZbFnc::isReservedName("Sqr") && CZbFnc::isReservedName("or"));
  EXPECT_FALSE(CZbFnc::isReservedName("SQRT") || CZbFnc::isReservedName("") || CZbFnc::isReservedName("+"));
}

TEST(Formula, FindsEveryVariableOfALargeSet) {
  CZbVariableSet set;
  for (int i = 0; i < 1002; ++i) set.setNmb(("V" + std::to_string(i)).c_str(), true, i);
  double value;
  CZbFnc().calcSz(nullptr, "V999+V1001", set, value);
  EXPECT_EQ(value, 2000);
}

// Which of two NaNs an operation gives is up to the machine's order of operands; the quick way has always
// given the right one's for a sum and a product and the left one's for a difference and a quotient, made
// quiet.
TEST(Formula, GivesTheNanThatItAlwaysGave) {
  constexpr uint64_t kPositive = 0x7ff8000000000000, kNegative = 0xfff8000000000000,
                     kCarrying = 0x7ff8000000000123, kSignalling = 0x7ff0000000000001,
                     kOne = 0x3ff0000000000000;
  CZbVariableSet set;
  set.setNmb("P", true, std::bit_cast<double>(kPositive));
  set.setNmb("N", true, std::bit_cast<double>(kNegative));
  set.setNmb("C", true, std::bit_cast<double>(kCarrying));
  set.setNmb("S", true, std::bit_cast<double>(kSignalling));
  set.setNmb("X", true, 2);
  const std::pair<const char*, uint64_t> cases[] = {{"P+N", kNegative},
                                                    {"N+P", kPositive},
                                                    {"P*N", kNegative},
                                                    {"N*P", kPositive},
                                                    {"P-N", kPositive},
                                                    {"N-P", kNegative},
                                                    {"P/N", kPositive},
                                                    {"N/P", kNegative},
                                                    {"C+N", kNegative},
                                                    {"N+C", kCarrying},
                                                    {"P*C", kCarrying},
                                                    {"X*P+N", kNegative},
                                                    {"X+N+P", kPositive},
                                                    {"(N+X)*P", kPositive},
                                                    {"P+(N+X)", kNegative},
                                                    {"P*(N*X)", kNegative},
                                                    {"SQR(N)+P", kPositive},
                                                    {"-N+P", kPositive},
                                                    {"-P*N", kNegative},
                                                    {"N+C+P*X", kPositive},
                                                    {"P+S", kSignalling | kPositive},
                                                    {"S/P", kSignalling | kPositive},
                                                    {"N-S", kNegative},
                                                    {"X*S", kSignalling | kPositive},
                                                    // The whole number of a NaN is the NaN made quiet,
                                                    // whichever way the build takes it.
                                                    {"INT(S)", kSignalling | kPositive},
                                                    {"INT(S)+X", kSignalling | kPositive},
                                                    {"INT(N)", kNegative},
                                                    // A power of a NaN, alike on both builds: a
                                                    // signalling one made quiet even where a quiet one
                                                    // gives 1, the base's before the exponent's, and
                                                    // a negative one made positive to an odd power.
                                                    {"S^X", kSignalling | kPositive},
                                                    {"S^0", kSignalling | kPositive},
                                                    {"X^S", kSignalling | kPositive},
                                                    {"1^S", kSignalling | kPositive},
                                                    {"P^S", kPositive},
                                                    {"S^N", kSignalling | kPositive},
                                                    {"X^C", kCarrying},
                                                    {"N^0", kOne},
                                                    {"1^N", kOne},
                                                    {"N^X", kNegative},
                                                    {"N^3", kPositive},
                                                    {"N^(0-1)", kPositive},
                                                    // A pair that the next operator takes at once: which of
                                                    // the pair's NaNs, and which of its value and the
                                                    // operand below.
                                                    {"X+(P+N)", kNegative},
                                                    {"X-(P+N)", kNegative},
                                                    {"X*(P+N)", kNegative},
                                                    {"X+P*N", kNegative},
                                                    {"X-P*N", kNegative},
                                                    {"X*(P*N)", kNegative},
                                                    {"C+(P+X)", kPositive},
                                                    {"C*(P+X)", kPositive},
                                                    {"C+(P-X)", kPositive},
                                                    {"C*(P-X)", kPositive},
                                                    {"C+P*X", kPositive},
                                                    {"C*(P*X)", kPositive},
                                                    {"C+P/X", kPositive},
                                                    {"C*(P/X)", kPositive},
                                                    {"C+(P+2)", kPositive},
                                                    {"C*(P+2)", kPositive},
                                                    {"C+(P-2)", kPositive},
                                                    {"C*(P-2)", kPositive},
                                                    {"C+P*2", kPositive},
                                                    {"C*(P*2)", kPositive},
                                                    {"C+P/2", kPositive},
                                                    {"C*(P/2)", kPositive}};
  for (const auto& [text, expected] : cases) {
    // The second time, the formula knows where its variables are.
    CZbFnc formula;
    for (const bool again : {false, true}) {
      double value;
      EXPECT_EQ(again ? formula.calc(nullptr, set, value) : formula.calcSz(nullptr, text, set, value),
                CZbFnc::stsOk)
          << text << (again ? " again" : "");
      EXPECT_EQ(std::bit_cast<uint64_t>(value), expected) << text << (again ? " again" : "");
    }
  }
}

// A host may unmask the floating-point traps, so a division whose divisor fails the check is never carried
// out: a formula that fails with "Devide by zero" raises no flag of a zero, infinite or invalid quotient.
TEST(Formula, DividesOnlyByACheckedDivisor) {
  CZbVariableSet set;
  set.setNmb("X", true, 2);
  set.setNmb("A", true, 1e300);
  set.setNmb("Z", true, 0);
  set.setNmb("T", true, 1e-300);
  for (const char* text : {"A/Z", "X+A/Z", "X-A/T", "X*(A/Z)", "X/(A/T)", "X+Z/Z", "X/(Z/Z)", "X-A/0",
                           "A/T+X", "X+2/Z", "X*(A*T/Z)", "X/SQR(Z)", "X/(Z*X+Z)"}) {
    // The second time, the formula knows where its variables are.
    CZbFnc formula;
    for (const bool again : {false, true}) {
      std::feclearexcept(FE_ALL_EXCEPT);
      double value;
      EXPECT_EQ(again ? formula.calc(nullptr, set, value) : formula.calcSz(nullptr, text, set, value),
                CZbFnc::stsError)
          << text << (again ? " again" : "");
      EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID))
          << text << (again ? " again" : "");
    }
  }
}

TEST(Formula, DividesByANumberAsTheLongWayDoes) {
  constexpr uint64_t kCarrying = 0x7ff8000000000123, kSignalling = 0x7ff0000000000001;
  constexpr int kRaised = FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID;
  const double values[] = {3,
                           -0.0,
                           1e-310,
                           -5e-324,
                           1.7e308,
                           -INFINITY,
                           std::bit_cast<double>(kCarrying),
                           std::bit_cast<double>(kSignalling),
                           0.1};
  // Divisors that are powers of 2 and others; "(...)*(1<2)" takes the long way with the same value.
  const char* const divisors[] = {"2", "4", "0,5", "0.125", "1024", "0.03125", "3", "10"};
  const char* const shapes[] = {"X/%s", "(X+0)/%s", "1+X/%s", "Y-X/%s*Y", "Y*(X/%s)", "(-X)/%s"};
  for (const double x : values) {
    CZbVariableSet set;
    set.setNmb("X", true, x);
    set.setNmb("Y", true, 7);
    for (const char* divisor : divisors) {
      for (const char* shape : shapes) {
        char quick[100], slow[120];
        std::snprintf(quick, sizeof quick, shape, divisor);
        std::snprintf(slow, sizeof slow, "(%s)*(1<2)", quick);
        // The quick formula twice: the second time it knows where its variables are.
        CZbFnc formula;
        double quickValue, againValue, slowValue;
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(formula.calcSz(nullptr, quick, set, quickValue), CZbFnc::stsOk) << quick;
        const int quickRaised = std::fetestexcept(kRaised);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(formula.calc(nullptr, set, againValue), CZbFnc::stsOk) << quick;
        const int againRaised = std::fetestexcept(kRaised);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(CZbFnc().calcSz(nullptr, slow, set, slowValue), CZbFnc::stsOk) << slow;
        const int slowRaised = std::fetestexcept(kRaised);
        EXPECT_EQ(quickRaised, slowRaised) << quick << " of " << x;
        EXPECT_EQ(againRaised, slowRaised) << quick << " of " << x << " again";
        EXPECT_EQ(std::bit_cast<uint64_t>(quickValue), std::bit_cast<uint64_t>(slowValue))
            << quick << " of " << x;
        EXPECT_EQ(std::bit_cast<uint64_t>(againValue), std::bit_cast<uint64_t>(slowValue))
            << quick << " of " << x << " again";
      }
    }
  }
}

// Operators with a number each, one after the other, as "+25" and "*1.5", each rounded, a divisor near 0
// checked, and a power of 2 as a divisor too; "(...)*(1<2)" takes the long way with the same value.
TEST(Formula, AppliesNumbersInARowAsTheLongWayDoes) {
  constexpr int kRaised = FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID;
  const double values[] = {3, -0.0, 1e-310, 1.7e308, std::bit_cast<double>(uint64_t{0x7ff8000000000123})};
  const char* const numbers[] = {"3", "0.1", "4", "0.000000001", "0"};
  const char operators[] = {'+', '-', '*', '/'};
  const char* const shapes[] = {"((X%c%s)%c%s)%c%s", "Y-((X%c%s)%c%s)%c%s*Y"};
  for (const double x : values) {
    CZbVariableSet set;
    set.setNmb("X", true, x);
    set.setNmb("Y", true, 7);
    for (const char* shape : shapes)
      for (const char first : operators)
        for (const char second : operators)
          for (const char third : operators)
            for (const char* a : numbers)
              for (const char* b : numbers)
                for (const char* c : numbers) {
                  char quick[100], slow[120];
                  std::snprintf(quick, sizeof quick, shape, first, a, second, b, third, c);
                  std::snprintf(slow, sizeof slow, "(%s)*(1<2)", quick);
                  double slowValue;
                  std::feclearexcept(FE_ALL_EXCEPT);
                  const CZbFnc::retSts slowStatus = CZbFnc().calcSz(nullptr, slow, set, slowValue);
                  const int slowRaised = std::fetestexcept(kRaised);
                  // The second time, the formula knows where its variables are.
                  CZbFnc formula;
                  for (const bool again : {false, true}) {
                    double value;
                    std::feclearexcept(FE_ALL_EXCEPT);
                    const CZbFnc::retSts status = again ? formula.calc(nullptr, set, value)
                                                        : formula.calcSz(nullptr, quick, set, value);
                    const int raised = std::fetestexcept(kRaised);
                    ASSERT_EQ(status, slowStatus) << quick << " of " << x << (again ? " again" : "");
                    ASSERT_EQ(raised, slowRaised) << quick << " of " << x << (again ? " again" : "");
                    ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(slowValue))
                        << quick << " of " << x << (again ? " again" : "");
                  }
                }
  }
}

// A number set again and again by name, whatever the name held before, reads back as that number, with zeros
// after it, or as all zeros without a value: in its data, as a number, as a text and in a formula.
TEST(VariableSet, SetsANumberOverWhatTheNameHeldBefore) {
  const std::pair<const char*, std::function<void(CZbVariableSet&)>> befores[] = {
      {"a text", [](CZbVariableSet& set) { set.setSmb("X", true, "0123456789"); }},
      {"a number", [](CZbVariableSet& set) { set.setNmb("X", true, -1.2345e-300); }},
      {"a number without a value", [](CZbVariableSet& set) { set.setNmb("X", false, 0); }},
      {"a text without a value", [](CZbVariableSet& set) { set.setSmb("X", false, "abc"); }}};
  for (const auto& [before, setBefore] : befores) {
    for (const bool hasValue : {true, false}) {
      CZbVariableSet set;
      set.setNmb("Y", true, 1);
      setBefore(set);
      // The first setNmb() may search, the later ones take the entry found last.
      for (const auto& [number, asText] : {std::pair{2.25, "2"}, {-7.75, "-8"}, {1e-300, "0"}}) {
        ASSERT_TRUE(set.setNmb("X", hasValue, number));
        CZbVariableSet::valueType expected;
        std::memset(&expected, 0, sizeof expected);
        if (hasValue) expected.number = number;
        char type;
        bool valueThere;
        CZbVariableSet::valueType value;
        ASSERT_EQ(set.getDataOf("X", type, valueThere, value), 0);
        EXPECT_EQ(type, CZbVariableSet::typeNumber) << before;
        EXPECT_EQ(valueThere, hasValue) << before;
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << before << ", " << number;
        double read;
        EXPECT_EQ(set.getNmb("X", read), hasValue ? 1 : 0) << before;
        EXPECT_EQ(read, expected.number) << before;
        char text[40];
        EXPECT_EQ(set.getValue("X", text, sizeof text), hasValue ? 1 : 0) << before;
        EXPECT_STREQ(text, hasValue ? asText : "") << before;
        double sum;
        EXPECT_EQ(CZbFnc().calcSz(nullptr, "X+Y", set, sum), hasValue ? CZbFnc::stsOk : CZbFnc::stsNoValue)
            << before;
        EXPECT_EQ(sum, hasValue ? number + 1 : 0) << before;
      }
    }
  }
}

/// A formula that a host builds node by node.
struct NodeByNode : CZbFnc {
  using CZbFnc::addNode;
};

// A formula that grows by a node after it was evaluated, with its variables found and its steps handed to
// the quickest way, gives what a formula compiled from its text gives, the first time and again.
TEST(Formula, GivesTheValueOfItsNodesAsItGrows) {
  using namespace tervane::db;
  CZbVariableSet set;
  set.setNmb("A", true, 3);
  set.setNmb("B", true, 0.1);
  struct Node {
    const char* text;
    int16_t code, priority;
    double number;
    const char* name;
  };
  const Node nodes[] = {{"A", kCodeVariable, 0, 0, "A"},       {"+", kCodeAdd, 30, 0, nullptr},
                        {"2", kCodeNumber, 0, 2, nullptr},     {"*", kCodeMultiply, 40, 0, nullptr},
                        {"B", kCodeVariable, 0, 0, "B"},       {"-", kCodeSubtract, 30, 0, nullptr},
                        {"0.5", kCodeNumber, 0, 0.5, nullptr}, {"+", kCodeAdd, 30, 0, nullptr},
                        {"7", kCodeNumber, 0, 7, nullptr},     {"/", kCodeDivide, 40, 0, nullptr},
                        {"A", kCodeVariable, 0, 0, "A"}};
  NodeByNode formula;
  std::string text;
  for (const Node& node : nodes) {
    ASSERT_EQ(formula.addNode(node.code, node.priority, node.number, nullptr, node.name), 0);
    text += node.text;
    double expected;
    const CZbFnc::retSts status = CZbFnc().calcSz(nullptr, text.c_str(), set, expected);
    for (int time = 0; time < 2; ++time) {
      double value;
      EXPECT_EQ(formula.calc(nullptr, set, value), status) << text;
      EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected)) << text;
    }
  }
}

TEST(VariableSet, KeepsTypesAndValues) {
  CZbVariableSet set = sampleVariables();
  const CZbVariableSet& same = set;
  set = same;
  CChBuffer text;
  char small[3];
  double number;
  set.writeTo(text, ';');
  EXPECT_STREQ(text, "D=200;UNSET=;KIND=Round");
  EXPECT_EQ(set.getNmb("kind", number), -1);
  EXPECT_EQ(set.getNmb("unset", number), 0);
  EXPECT_EQ(set.getSmb("d", text), -1);
  EXPECT_EQ(set.getValue("d", small, 3), -1);
  EXPECT_EQ(set.getSmb("kind", small, 3), 1);
  EXPECT_STREQ(small, "Ro");

  set.updateValue(WIDE("unset"), WIDE("1,5"));
  EXPECT_EQ(set.getNmb("UNSET", number), 1);
  EXPECT_EQ(number, 1.5);
  set.updateValue("unset", "abc");
  set.updateValue("kind", 12);
  EXPECT_FALSE(set.updateValue("other", 1));
  EXPECT_TRUE(set.delVariableAt(0));
  set.setSmb("twelve_chars", true, "0123456789ab");
  set.setSmb("twelve_chars", 5);
  CWsz list;
  set.writeTo(list, ',');
  EXPECT_EQ(list.cmp(WIDE("UNSET=,KIND=12,TWELVE_CHA=0123456789,TWELVE_CHA=5")), 0);

  EXPECT_TRUE(set.parseFrom(WIDE("a=1;b=;c=x=y"), ';'));
  EXPECT_EQ(set.typeOf("A"), 1);
  set.writeTo(text, ' ');
  EXPECT_STREQ(text, "A=1 B= C=x=y");
  for (const WideChar* bad : {WIDE("A=1;"), WIDE("A=1;B"), WIDE("A=1;=2"), WIDE("A=1;;B=2")}) {
    EXPECT_FALSE(set.parseFrom(bad, ';'));
    EXPECT_EQ(set.count(), 1);
  }
}

/// A set that can hold two variables of one name, as a derived class may make it.
class SetWithDuplicates : public CZbVariableSet {
 public:
  using CZbVariableSet::add;
};

/// The status and the bits of the value of `text` by `kept`, a formula that has seen other sets and other
/// states of this one, and by a formula compiled anew, which has seen none.
void expectAsIfNew(const CZbFnc& kept, const char* text, const CZbVariableSet& set, const std::string& step) {
  double keptValue, newValue;
  const CZbFnc::retSts keptStatus = kept.calc(nullptr, set, keptValue);
  EXPECT_EQ(keptStatus, CZbFnc().calcSz(nullptr, text, set, newValue)) << step;
  EXPECT_EQ(std::bit_cast<uint64_t>(keptValue), std::bit_cast<uint64_t>(newValue)) << step;
}

TEST(Formula, FindsItsVariablesAfterEveryChangeOfTheSet) {
  constexpr const char* kText = "A*1000+B*100+C*10+D";
  CZbFnc kept;
  ASSERT_TRUE(kept.fromSz(nullptr, kText));
  SetWithDuplicates set;
  const auto fill = [](CZbVariableSet& variables, const char* names) {
    for (int i = 0; names[i] != 0; ++i) variables.setNmb(std::string(1, names[i]).c_str(), true, i + 1);
  };
  fill(set, "ABCD");
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a value", [&] { set.setNmb("B", true, 5); }},
      {"the first removed", [&] { set.delVariable("A"); }},
      {"added again", [&] { set.setNmb("A", true, 7); }},
      {"no value", [&] { set.setNmb("B", false, 0); }},
      {"a value again", [&] { set.setNmb("B", true, 6); }},
      {"a symbol", [&] { set.setSmb("C", true, "x"); }},
      {"a number again", [&] { set.setNmb("C", true, 3); }},
      {"no value by text", [&] { set.updateValue("D", ""); }},
      {"a value by text", [&] { set.updateValue("D", "9"); }},
      {"a second of a name", [&] { set.add("B", CZbVariableSet::typeNumber, true, 100, nullptr); }},
      {"the first of two removed", [&] { set.delVariable("B"); }},
      {"a value of the second", [&] { set.setNmb("B", true, 8); }},
      {"a copy assigned",
       [&] {
         CZbVariableSet other;
         fill(other, "DA");
         static_cast<CZbVariableSet&>(set) = other;
       }},
      {"emptied", [&] { set.reset(); }},
      {"read from text", [&] { set.parseFrom(WIDE("A=1;B=2"), ';'); }},
      {"filled in another order",
       [&] {
         set.reset();
         fill(set, "DCBA");
       }},
  };
  expectAsIfNew(kept, kText, set, "at first");
  for (const auto& [step, change] : changes) {
    change();
    expectAsIfNew(kept, kText, set, step);
    // setNmb() finds the variable that the set's search finds, under every change.
    set.setNmb("B", true, 42);
    double value;
    EXPECT_EQ(set.getNmb("B", value), 1) << step;
    EXPECT_EQ(value, 42) << step;
    expectAsIfNew(kept, kText, set, step);
  }

  // Sets that take turns, copies among them, and sets that come and go, perhaps where others were.
  CZbVariableSet copy = set;
  copy.setNmb("A", true, -1);
  for (int round = 0; round < 4; ++round) {
    CZbVariableSet passing;
    fill(passing, round % 2 == 0 ? "CADB" : "BDCA");
    for (const CZbVariableSet* variables : {static_cast<CZbVariableSet*>(&set), &copy, &passing})
      expectAsIfNew(kept, kText, *variables, "round " + std::to_string(round));
  }

  // One formula evaluated by two threads at once, each with a set of its own order.
  const auto evaluateMany = [&](const char* names, double expected) {
    CZbVariableSet own;
    fill(own, names);
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
      double value;
      wrong += kept.calc(nullptr, own, value) != CZbFnc::stsOk || value != expected;
    }
    return wrong;
  };
  int wrongInThread = -1;
  std::thread other([&] { wrongInThread = evaluateMany("DCBA", 4321); });
  EXPECT_EQ(evaluateMany("ABCD", 1234), 0);
  other.join();
  EXPECT_EQ(wrongInThread, 0);
}

// New formulas, each met by two threads at once from its first evaluation on, give each of them every time
// the value that one thread alone gives, bit for bit.
TEST(Formula, GivesTwoThreadsItsValueFromItsFirstEvaluation) {
  CZbVariableSet alone;
  alone.setNmb("A", true, 200);
  alone.setNmb("B", true, 17);
  for (const char* text : {"(A/2+25)*1.5+B*0.25-A*A/(B+10)", "A", "2*3+1", "B-A*A", "A/(B-3)+B/(A+1)"}) {
    double expected;
    ASSERT_EQ(CZbFnc().calcSz(nullptr, text, alone, expected), CZbFnc::stsOk) << text;
    for (int round = 0; round < 100; ++round) {
      CZbFnc formula;
      ASSERT_TRUE(formula.fromSz(nullptr, text));
      std::atomic<int> ready = 0;
      const auto evaluate = [&] {
        const CZbVariableSet own = alone;
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        int wrong = 0;
        for (int i = 0; i < 4; ++i) {
          double value;
          wrong += formula.calc(nullptr, own, value) != CZbFnc::stsOk ||
                   std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(expected);
        }
        return wrong;
      };
      int wrongInThread = -1;
      std::thread other([&] { wrongInThread = evaluate(); });
      EXPECT_EQ(evaluate(), 0) << text;
      other.join();
      EXPECT_EQ(wrongInThread, 0) << text;
    }
  }
}

// A formula that has never been evaluated knows no set; that holds for the very first set of the process too.
/// How many of a few formulas, new ones, go wrong with the variable set {A = 5}.
int wrongWithOneVariable() {
  CZbVariableSet set;
  set.setNmb("A", true, 5);
  int wrong = 0;
  for (const auto& [text, status, expected] : {std::tuple{"B+1", CZbFnc::stsOk, 1.0},
                                               {"A*B", CZbFnc::stsOk, 0.0},
                                               {"A+$B", CZbFnc::stsError, 0.0}}) {
    double value;
    wrong += CZbFnc().calcSz(nullptr, text, set, value) != status || value != expected;
  }
  return wrong;
}

// A formula that has never been evaluated knows no set, not even the first set of the process.
TEST(FormulaDeathTest, FindsItsVariablesInTheFirstSetOfTheProcess) {
  GTEST_FLAG_SET(death_test_style,
                 "threadsafe");  // the statement runs in a process of its own, from its start
  EXPECT_EXIT(std::exit(wrongWithOneVariable()), testing::ExitedWithCode(0), "");
}

TEST(VariableSet, FindsTheFirstOfANameInItsStoredLength) {
  SetWithDuplicates set;
  for (const char* name : {"abcdefghij", "ABCDEFGHI", "AbCdEfGh", "", "x1_", "\xE9", "\xC9", "a b"})
    set.setNmb(name, true, set.count());
  set.add("abcdefghik", CZbVariableSet::typeNumber, true, 8, nullptr);
  set.add("ABCDEFGHIK", CZbVariableSet::typeNumber, true, 9, nullptr);
  set.add("abcdefghij", CZbVariableSet::typeSymbol, true, 0, "later");
  const std::pair<const char*, int> cases[] = {{"ABCDEFGHIJ", 0},
                                               {"abcdefghij", 0},
                                               {"abcdefghi", 1},
                                               {"ABCDEFGH", 2},
                                               {"", 3},
                                               {"X1_", 4},
                                               {"\xE9", 5},
                                               {"\xC9", 6},
                                               {"A B", 7},
                                               {"ABCDEFGHIK", 8},
                                               {"ABCDEFG", -1},
                                               {"ABCDEFGHIJK", -1},
                                               {"ABCDEFGHIJ\xE9", -1},
                                               {"A", -1},
                                               {"x1", -1},
                                               {"AB CDEFGHI", -1},
                                               {nullptr, -1}};
  for (const auto& [name, index] : cases) EXPECT_EQ(set.indexOf(name), index) << (name ? name : "null");

  // A longer name is never found, so setting it appends another variable each time.
  const int count = set.count();
  set.setNmb("abcdefghijk", true, 1);
  set.setNmb("abcdefghijk", true, 2);
  EXPECT_EQ(set.count(), count + 2);
  // The same after setNmb() found the name that it starts with, and a name in other letters is the one found.
  set.setNmb("ABCDEFGHIJ", true, -1);
  set.setNmb("ABCDEFGHIJK", true, 3);
  EXPECT_EQ(set.count(), count + 3);
  set.setNmb("ABCDEFGH", true, 4);
  set.setNmb("abcdefgh", true, 5);
  set.setNmb("AbCdEfGh", true, 6);
  EXPECT_EQ(set.count(), count + 3);
  for (const auto& [index, expected] : {std::pair{0, -1}, {2, 6}, {count + 2, 3}}) {
    double stored;
    EXPECT_EQ(set.getNmbAt(index, stored), 1) << index;
    EXPECT_EQ(stored, expected) << index;
  }
  set.setNmb("ABCDEFGHIK", true, 10);
  double value;
  EXPECT_EQ(set.getNmbAt(8, value), 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(set.getNmbAt(9, value), 1);
  EXPECT_EQ(value, 9);

  // Formulas read the first of two variables of one name too, with or without the quick way.
  for (const char* text :
       {"abcdefghik", "ABCDEFGHIK*1", "2*abcdefghik+abcdefghij*0", "(abcdefghik)", "abcdefghik^1"}) {
    EXPECT_EQ(CZbFnc().calcSz(nullptr, text, set, value), CZbFnc::stsOk) << text;
    EXPECT_EQ(value, text[0] == '2' ? 20 : 10) << text;
  }
}

}  // namespace
}  // namespace tervane::test
