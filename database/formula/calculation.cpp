#include "database/formula/calculation.h"

#include <cmath>
#include <optional>

#include "database/dictionary/tables.h"
#include "database/formula/messages.h"
#include "foundation/degrees.h"

namespace tervane::db {
namespace {

using Operand = FormulaEvaluator::Operand;

constexpr double kTolerance = 1e-6;
constexpr double kSmallestRadicand = 1e-12;

bool isSignalling(double x) { return std::isnan(x) && (std::bit_cast<uint64_t>(x) & kQuietBit) == 0; }

/// `base` to the power `exponent`. The C libraries of the two builds differ where an operand is a NaN (one
/// gives a signalling NaN back as it is, or 1 for it to the power 0 or as the exponent of 1, and keeps the
/// sign of a negative NaN to an odd power), so a NaN is settled here as the Linux build has always given it:
/// 1 to the power 0 and for a base of 1 unless the other operand signals, otherwise the base's NaN, or else
/// the exponent's, made quiet, the base's made positive to an odd power.
double power(double base, double exponent) {
  if (!std::isnan(base) && !std::isnan(exponent)) return std::pow(base, exponent);
  if (exponent == 0) return isSignalling(base) ? quiet(base) : 1;
  if (base == 1) return isSignalling(exponent) ? quiet(exponent) : 1;
  if (!std::isnan(base)) return quiet(exponent);
  return std::abs(std::fmod(exponent, 2)) == 1 ? std::abs(quiet(base)) : quiet(base);
}

constexpr bool isArithmetic(int code) { return code >= kCodeAdd; }

bool holdsForNumbers(int code, double a, double b) {
  switch (code) {
    case kCodeAnd: return std::abs(a) > kTolerance && std::abs(b) > kTolerance;
    case kCodeOr: return std::abs(a) > kTolerance || std::abs(b) > kTolerance;
    case kCodeLess: return a < b - kTolerance;
    case kCodeLessOrEqual: return a <= b + kTolerance;
    case kCodeGreater: return a > b + kTolerance;
    case kCodeGreaterOrEqual: return a >= b - kTolerance;
    case kCodeEqual: return std::abs(a - b) < kTolerance;
    default: return std::abs(a - b) > kTolerance;
  }
}

bool holdsForTexts(int code, std::string_view a, std::string_view b) {
  if (code == kCodeAnd || code == kCodeOr) return holdsForNumbers(code, !a.empty(), !b.empty());
  return holdsForNumbers(code, compareIgnoringAsciiCase(a, b), 0);
}

}  // namespace

double applyFunction(int code, double x) {
  static_assert(kCodeArcTan - kCodeSin == static_cast<int>(DegreeFunction::kArcTan));
  if (code >= kCodeSin && code <= kCodeArcTan)
    return ofDegrees(static_cast<DegreeFunction>(code - kCodeSin), x);
  switch (code) {
    case kCodeRoot: return x <= kSmallestRadicand ? 0 : std::sqrt(x);
    // The C library gives a signalling NaN back quiet, where the compiler's own floor, which it may put in
    // its place, gives it back as it is.
    default: return std::isnan(x) ? x + x : std::floor(x);
  }
}

namespace {

/// Everything but the four basic operations on two numbers; empty after reporting a failure.
std::optional<Operand> combined(HWND owner, int code, Operand left, Operand right) {
  const double a = left.number, b = right.number;
  if (left.isText() != right.isText()) {
    reportFormulaFailure(owner, "Numbers and symbols cannot be mixed");
  } else if (!isArithmetic(code)) {
    return numberOperand(left.isText() ? holdsForTexts(code, left.text, right.text)
                                       : holdsForNumbers(code, a, b));
  } else if (left.isText()) {
    reportFormulaFailure(owner, "Only comparing operators can", "be used with symbol variables");
  } else if (!left.isNumber() || !right.isNumber()) {
    return Operand{0, Operand::kMissing};
  } else if (code == kCodePower) {
    return numberOperand(a < kTolerance ? 0 : power(a, b));
  } else if (std::abs(b) < kSmallestDivisor) {
    reportFormulaFailure(owner, "Devide by zero");
  } else {
    return numberOperand(std::floor(a / b));
  }
  return std::nullopt;
}

/// The four basic operations on numbers into `right`; false for anything else, which is left to combined().
bool combineNumbers(int code, double left, double& right) {
  if (code == kCodeAdd) {
    right = left + right;
  } else if (code == kCodeSubtract) {
    right = left - right;
  } else if (code == kCodeMultiply) {
    right = left * right;
  } else if (code == kCodeDivide && std::abs(right) >= kSmallestDivisor) {
    right = left / right;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool Calculation::takeOperand(const Operand& operand) {
  if (pending_) return fail("Calculation fnc - syntax error 1");
  value_ = operand;
  return pending_ = true;
}

bool Calculation::takeOperator(int16_t code, uint16_t priority) {
  if (!pending_) {
    if (operatorOnTop()) return fail("Calculation fnc - syntax error 3");
    if (!isSignCode(code)) return fail("Calculation fnc - syntax error 2");
    value_ = numberOperand(0);
  }
  if (!reduceDownTo(priority)) return false;
  stack_[depth_++] = {value_, code, priority};
  pending_ = false;
  return true;
}

bool Calculation::open(int16_t code) {
  if (pending_) return fail("Calculation fnc - error before (");
  stack_[depth_].code = code;
  stack_[depth_++].priority = 0;
  return true;
}

bool Calculation::close() {
  if (pending_ && !reduceDownTo(0)) return false;
  if (!pending_ || depth_ == 0) return fail("Calculation fnc - erroneous )");
  const int code = stack_[--depth_].code;
  if (code == kCodeOpen) return true;
  if (value_.isText()) return fail("Argument of trigonometric function", "must be a number");
  value_ = numberOperand(applyFunction(code, value_.number));
  return true;
}

bool Calculation::finish() {
  if (!pending_ && operatorOnTop()) takeOperand(stack_[--depth_].left);
  return reduceDownTo(0) && (depth_ == 0 || fail(") expected"));
}

bool Calculation::fail(std::string_view message, std::string_view detail) const {
  return reportFormulaFailure(owner_, message, detail);
}

bool Calculation::reduceDownTo(int priority) {
  while (operatorOnTop() && stack_[depth_ - 1].priority >= priority) {
    const Waiting& top = stack_[--depth_];
    if (!combineQuickly(top)) {
      const std::optional<Operand> result = combined(owner_, top.code, top.left, value_);
      if (!result) return false;
      value_ = *result;
    }
  }
  return true;
}

bool Calculation::combineQuickly(const Waiting& top) {
  return top.left.isNumber() && value_.isNumber() && combineNumbers(top.code, top.left.number, value_.number);
}

}  // namespace tervane::db
