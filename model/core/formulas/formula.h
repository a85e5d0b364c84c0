#pragma once

// The model's formulas. A text is compiled when the model is read, bound to the parameter set before each
// regeneration, and then calculated without looking up a name or allocating.

#include "model/core/formulas/varset.h"

namespace tervane::model {

enum class FormulaCode : uint16_t {
  kAnd = 11,
  kOr = 12,
  kLess = 21,
  kLessOrEqual = 22,
  kGreater = 23,
  kGreaterOrEqual = 24,
  kEqual = 25,
  kNotEqual = 26,
  kPlus = 41,
  kMinus = 42,
  kTimes = 51,
  kDivide = 52,
  kDivideDown = 53,
  kPower = 61,
  kOpen = 101,
  // A function includes its opening parenthesis.
  kSin = 102,
  kCos = 103,
  kTan = 104,
  kAsin = 105,
  kAcos = 106,
  kAtan = 107,
  kSqrt = 108,
  kFloor = 109,
  kClose = 199,
  kText = 998,
  kNumber = 999,
  kName = 1999,
};

constexpr bool isBinary(FormulaCode code) { return code < FormulaCode::kOpen; }
constexpr bool isSign(FormulaCode code) { return code == FormulaCode::kPlus || code == FormulaCode::kMinus; }
constexpr bool isOpening(FormulaCode code) {
  return code >= FormulaCode::kOpen && code < FormulaCode::kClose;
}
constexpr bool isOperand(FormulaCode code) { return code >= FormulaCode::kText; }

/// How many parentheses may be open, and how many operators may wait for an operand.
inline constexpr int kMaxFormulaDepth = 100;

struct zm_fnc_node {
  FormulaCode code;
  uint16_t priority = 0;     ///< of a binary operator; the higher binds tighter
  int32_t entry = kNoEntry;  ///< of a name, once bound
  double number = 0;
  Name text;  ///< a text constant or a name
};

/// The tokens of a formula in their written order.
using zm_fnc = std::vector<zm_fnc_node>;

/// False for a faulty text. The formula then keeps the tokens before the fault, which stored models rely on.
bool zm_fnc_from_sz(zm_fnc& formula, std::string_view text);

/// The formula as text, its numbers rounded to two decimals below 10, one below 100 and none above.
std::string zm_fnc_to_sz(const zm_fnc& formula);

/// How an operator, a parenthesis or a function is written.
std::string_view zm_fnc_op_text(FormulaCode code);

/// False at the first name that the set lacks. Bind again whenever the set has been rebuilt.
bool zm_fnc_bind(zm_fnc& formula, const zm_varset& set);

struct Calculation {
  enum Outcome { kUnbound = -2, kFailed = -1, kNumber = 0, kNoValue = 1 };

  Outcome outcome;
  double value = 0;  ///< 0 unless there is a number

  bool hasNumber() const { return outcome == kNumber; }
  /// An empty formula, or one over an empty parameter, has no value but has not failed.
  bool failed() const { return outcome < kNumber; }
  /// zm_fnc_calc_float.
  float asFloat() const { return toFloat(value); }
};

Calculation zm_fnc_calc(const zm_fnc& formula, const zm_varset& set);

}  // namespace tervane::model
