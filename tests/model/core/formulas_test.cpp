/*
 * Checks how formulas in a product are evaluated. valueOf stores the formula in a variable,
 * updates the product and reads the variable back, giving nothing if a step fails. Two tables fix
 * what is accepted and what must fail, and RandomFormula supplies random text together with its
 * value.
 */
#include <optional>

#include "tests/support/product.h"

namespace tervane::test {
namespace {

// The value of a formula over A = 3, B = 0.5, the empty parameter E and the symbol T = "ab".
std::optional<double> valueOf(const std::string& formula) {
  ModelBuilder model;
  model.parameter("A", 3);
  model.parameter("B", 0.5);
  model.parameter("E", 1);
  model.symbolParameter("T", "ab,cd");
  model.parameter("LONGERNAME", 7);
  model.variable("X", formula).number(1131, 1);
  const Product product(model);
  zm_set_param_valuesz(product, "E", "");
  double value = 0;
  if (zm_update(product) != 0 || zm_get_param_value(product, "x", &value) != 0) return std::nullopt;
  return value;
}

TEST(Formulas, GiveTheseValues) {
  // Powers group from the left, (2^3)^2 = 64, and & and | share one rank, so 1 | 0 & 0 is (1 | 0)
  // & 0. Ten characters of a name count, which makes longernames2 LONGERNAME. Angles are in
  // degrees.
  const std::pair<const char*, double> cases[] = {
      {"2^3^2", 64},
      {"7\\2", 3},
      {"-2^2", -4},
      {"(-2)^2", 0},
      {"2*(-a)", -6},
      {"2 + 3 *", 5},
      {"1+2*3^2<20 and b", 1},
      {"1 | 0 & 0", 0},
      {"1.5.3", 1.5},
      {"longernames2+1", 8},
      {"sin(30)+COS(60)+TAN(45)", 2},
      {"ASN(2)+ASN(-2)+ACS(-2)+ATN(1)", 585},
      {"SQR(-4)+INT(-1.5)", -2},
      {"3.0000005=A", 1},
      {"A<>3", 0},
      {"A>=3 AND A<=3", 1},
      {"E=0", 1},
      {"E>0", 0},
      {"T=\"AB\"", 1},
      {"T<\"b", 1},
      {"T & \"\"", 0},
      {"A+1)*5", 4},  // what compiled before the fault
  };
  for (const auto& [formula, value] : cases)
    EXPECT_NEAR(valueOf(formula).value_or(-999), value, 1e-5) << formula;
}

TEST(Formulas, FailTheUpdateRatherThanGiveAWrongValue) {
  const std::string tooDeep = std::string(101, '(') + "1" + std::string(101, ')');
  for (const std::string formula :
       {"", "1/0", "SIN(1/0.000000001)", "2*-3", "E+1", "T", "T+T", "T=1", "SQR(T)", ".5", "A|B", "ORIGIN",
        "Q", "(A+1", "*2", ")", "1E5", tooDeep.c_str()}) {
    EXPECT_EQ(valueOf(formula), std::nullopt) << formula;
  }
}

// Writes a random formula and works its value out on the way, level by level as a grammar would.
class RandomFormula {
 public:
  double sum(int depth) {
    double value = product(depth);
    // The operator is written before product() appends its operand, so text and value grow in
    // step.
    while (random_.below(2) == 0)
      value += write(random_.below(2) == 0, "+", "-") ? product(depth) : -product(depth);
    return value;
  }

  std::string take() { return std::exchange(text_, {}); }

 private:
  bool write(bool first, const char* a, const char* b) {
    text_ += first ? a : b;
    return first;
  }

  double product(int depth) {
    double value = factor(depth);
    while (random_.below(3) == 0) {
      text_ += "*";
      value *= factor(depth);
    }
    if (random_.below(4) > 0) return value;
    text_ += "/4";
    return value / 4;
  }

  double factor(int depth) {
    // Depth 0 allows no brackets, which ends the recursion. The two operands match valueOf's
    // parameters: 3^2 = 9 and 0.5.
    if (depth == 0 || random_.below(3) > 0) return write(random_.below(2) == 0, "A^2", "b") ? 9 : 0.5;
    text_ += "(";
    double value = sum(depth - 1);
    if (random_.below(3) == 0) {
      const bool asksGreater = write(random_.below(2) == 0, ">", "<=");
      // The margin makes equal sides count as not greater, so > gives 0 and <= gives 1.
      value = asksGreater == (value > sum(depth - 1) + 1e-6);
    }
    text_ += ")";
    return value;
  }

  Random random_;
  std::string text_;
};

TEST(Formulas, AgreeWithARecursiveEvaluation) {
  RandomFormula formulas;
  for (int round = 0; round < 150; ++round) {
    const double expected = formulas.sum(3);
    // Has to follow sum(), which writes the text; taking it leaves the buffer empty for the next
    // round.
    const std::string text = formulas.take();
    if (text.size() >= 400) continue;
    EXPECT_NEAR(valueOf(text).value_or(-999), expected, 1e-6 * std::abs(expected)) << text;
  }
}

}  // namespace
}  // namespace tervane::test
