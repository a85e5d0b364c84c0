/*
 * Calculates a compiled formula against a set of parameter values. zm_fnc_calc() checks that the
 * names are bound, then a Calculator goes through the tokens once, holding one current operand and
 * a stack of what still waits. Priorities come with the tokens. Two outcomes are kept apart: an
 * empty Result is an error already reported, while a Value without hasValue is a missing value
 * that passes through arithmetic.
 */
#include <array>
#include <cmath>

#include "foundation/degrees.h"
#include "foundation/numeric.h"
#include "model/core/formulas/formula.h"
#include "model/core/warnings.h"

namespace tervane::model {
namespace {

using enum FormulaCode;
using Value = zm_fnc_value;
using Result = std::optional<Value>;

constexpr double kSmallestDivisor = 1e-8;
constexpr double kSmallestBase = 1e-6;
constexpr double kSmallestRadicand = 1e-12;
// Also the threshold of truth: for AND and OR, a number this close to 0 is false.
constexpr double kEqualWithin = 1e-6;

std::nullopt_t fail(std::string_view message, std::string_view detail = {}) {
  zm_fnc_report_error(message, detail);
  return std::nullopt;
}

bool isArithmetic(FormulaCode code) { return code >= kPlus; }

Result compute(FormulaCode code, double left, double right) {
  switch (code) {
    case kPlus: return Value::ofNumber(left + right);
    case kMinus: return Value::ofNumber(left - right);
    case kTimes: return Value::ofNumber(left * right);
    // A base below 1e-6, and so each negative one, gives 0 whatever the exponent.
    case kPower: return Value::ofNumber(left < kSmallestBase ? 0 : std::pow(left, right));
    default:
      if (std::abs(right) < kSmallestDivisor) return fail("Devide by zero");
      // Dividing down rounds towards minus infinity: left -7 and right 2 give -4.
      return Value::ofNumber(code == kDivide ? left / right : std::floor(left / right));
  }
}

// Differences within the tolerance count as equal, so 5.0000005 <= 5 holds and 5.0000005 > 5 does
// not.
bool compareNumbers(FormulaCode code, double left, double right) {
  switch (code) {
    case kLess: return right - kEqualWithin > left;
    case kLessOrEqual: return right + kEqualWithin >= left;
    case kGreater: return left > right + kEqualWithin;
    case kGreaterOrEqual: return left >= right - kEqualWithin;
    case kEqual: return std::abs(left - right) < kEqualWithin;
    case kNotEqual: return std::abs(left - right) > kEqualWithin;
    case kAnd: return std::abs(left) > kEqualWithin && std::abs(right) > kEqualWithin;
    default: return std::abs(left) > kEqualWithin || std::abs(right) > kEqualWithin;
  }
}

// A text without a value sorts below every other. Two of them are equal, but neither is at most the other.
bool compareTexts(FormulaCode code, const Value& left, const Value& right) {
  // An empty text counts as false here, any other as true.
  if (code == kAnd || code == kOr) return compareNumbers(code, !left.text.empty(), !right.text.empty());
  if (!left.hasValue && !right.hasValue) return code == kEqual;
  const int order = left.hasValue && right.hasValue ? compareIgnoringAsciiCase(left.text, right.text)
                                                    : left.hasValue - right.hasValue;
  // The order is a whole number, so any difference exceeds the tolerance.
  return compareNumbers(code, order, 0);
}

Result zm_fnc_apply_operator(FormulaCode code, const Value& left, const Value& right) {
  if (left.isSymbol != right.isSymbol) return fail("Numbers and symbols cannot be mixed");
  if (left.isSymbol) {
    if (isArithmetic(code)) return fail("Only comparing operators can", "be used with symbol variables");
    return Value::ofNumber(compareTexts(code, left, right));
  }
  if (!isArithmetic(code)) return Value::ofNumber(compareNumbers(code, left.number, right.number));
  // A missing number makes arithmetic yield a missing value, not an error. The comparisons above
  // go by the number alone.
  return left.hasValue && right.hasValue ? compute(code, left.number, right.number) : Value{};
}

double functionOf(FormulaCode code, double x) {
  // The place counts from kSin, so the codes kSin to kAtan must stand in the order of
  // DegreeFunction.
  const int place = static_cast<int>(code) - static_cast<int>(kSin);
  static_assert(static_cast<int>(kAtan) - static_cast<int>(kSin) ==
                static_cast<int>(DegreeFunction::kArcTan));
  if (place >= 0 && code <= kAtan) return ofDegrees(static_cast<DegreeFunction>(place), x);
  switch (code) {
    // Negative arguments give 0 as well, without an error.
    case kSqrt: return x > kSmallestRadicand ? std::sqrt(x) : 0;
    default: return std::floor(x);
  }
}

Result zm_fnc_apply_function(FormulaCode code, const Value& argument) {
  if (code == kOpen) return argument;
  if (argument.isSymbol) return fail("Argument of trigonometric function", "must be a number");
  return Value::ofNumber(functionOf(code, argument.number));
}

// Works through the tokens from the left, with a stack of the operators and parentheses that still wait.
class Calculator {
 public:
  explicit Calculator(const zm_varset& set) : set_(set) {}

  // For 2+3*4 the + waits with 2, the tighter * waits above it with 3, and the last reduce() gives
  // 12, then 14. The stack and operand are not cleared, so a Calculator serves one run.
  Result run(const zm_fnc& formula) {
    for (const zm_fnc_node& node : formula) {
      // A token pushes at most one entry, so checking before each keeps the stack within waiting_.
      // Operators count towards the depth as well as parentheses.
      if (depth_ == kMaxFormulaDepth) return fail("Calculation fnc - too many (..) level");
      if (!take(node)) return std::nullopt;
    }
    // A trailing operator is dropped.
    if (!operand_ && waitsForOperand()) operand_ = waiting_[--depth_].left;
    if (!reduce(0)) return std::nullopt;
    // reduce() stops at an opening parenthesis, so whatever is left here was never closed.
    if (depth_ > 0) return fail("Calculation fnc - erroneous )");
    return operand_.value_or(Value{});
  }

 private:
  struct Waiting {
    FormulaCode code;
    uint16_t priority;
    Value left;
  };

  static bool refuse(std::string_view message) {
    fail(message);
    return false;
  }

  bool waitsForOperand() const { return depth_ > 0 && isBinary(waiting_[depth_ - 1].code); }

  bool take(const zm_fnc_node& node) {
    if (isOperand(node.code)) return takeOperand(node);
    if (isBinary(node.code)) return takeOperator(node);
    if (node.code == kClose) return close();
    if (operand_) return refuse("Calculation fnc - error before (");
    waiting_[depth_++] = {node.code, 0, {}};
    return true;
  }

  bool takeOperand(const zm_fnc_node& node) {
    if (operand_) return refuse("Calculation fnc - syntax error 1");
    operand_ = node.code == kName   ? set_[node.entry].value
               : node.code == kText ? Value::ofText(node.text)
                                    : Value::ofNumber(node.number);
    return true;
  }

  bool takeOperator(const zm_fnc_node& node) {
    if (!operand_) {
      if (waitsForOperand()) return refuse("Calculation fnc - syntax error 3");
      if (!isSign(node.code)) return refuse("Calculation fnc - syntax error 2");
      // A sign without a left side works on 0, so -2^2 is 0 - (2^2) = -4.
      operand_ = Value::ofNumber(0);
    }
    // Waiting operators of equal priority are applied first too, which groups from the left:
    // 10-4-3 is 3 and 2^3^2 is 64.
    if (!reduce(node.priority)) return false;
    waiting_[depth_++] = {node.code, node.priority, *operand_};
    operand_.reset();
    return true;
  }

  bool close() {
    // Works back to the nearest opening. For SQR(9+7) this leaves 16, and popping SQR below turns
    // it into 4. An operator right before the parenthesis leaves no operand and is refused.
    if (operand_ && !reduce(0)) return false;
    if (!operand_ || depth_ == 0) return refuse("Calculation fnc - erroneous )");
    operand_ = zm_fnc_apply_function(waiting_[--depth_].code, *operand_);
    return operand_.has_value();
  }

  // Applies the waiting operators that bind at least as tightly as `priority`.
  bool reduce(uint16_t priority) {
    while (waitsForOperand() && waiting_[depth_ - 1].priority >= priority) {
      // The popped slot stays intact until the next push, so the reference holds during the call.
      const Waiting& top = waiting_[--depth_];
      operand_ = zm_fnc_apply_operator(top.code, top.left, *operand_);
      if (!operand_) return false;
    }
    return true;
  }

  const zm_varset& set_;
  std::array<Waiting, kMaxFormulaDepth> waiting_;
  int depth_ = 0;
  Result operand_;
};

// Tests only the range of each entry, so a formula must have been bound to the set it is
// calculated with. takeOperand() indexes the set without a check of its own.
bool isBound(const zm_fnc& formula, const zm_varset& set) {
  return std::all_of(formula.begin(), formula.end(), [&](const zm_fnc_node& node) {
    return node.code != kName || isIndexInto(node.entry, static_cast<int32_t>(set.size()));
  });
}

}  // namespace

Calculation zm_fnc_calc(const zm_fnc& formula, const zm_varset& set) {
  if (formula.empty()) return {Calculation::kNoValue};
  if (!isBound(formula, set)) {
    fail("Calculation function is not precompiled");
    return {Calculation::kUnbound};
  }
  const Result result = Calculator(set).run(formula);
  // Comes before the test for a symbol, so that a text without a value counts as no value and not
  // as a failure.
  if (result && !result->hasValue) return {Calculation::kNoValue};
  if (!result || result->isSymbol) return {Calculation::kFailed};
  return {Calculation::kNumber, result->number};
}

}  // namespace tervane::model
