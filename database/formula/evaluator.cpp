#include "database/formula/evaluator.h"

#include <cmath>
#include <optional>

#include "database/formula/messages.h"
#include "foundation/memory/guard.h"
#include "foundation/text/format.h"

namespace tervane::db {
namespace {

using Operand = FormulaEvaluator::Operand;

constexpr double kTolerance = 1e-6;
constexpr double kSmallestDivisor = 1e-8;
constexpr double kSmallestRadicand = 1e-12;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

constexpr Operand numberOperand(double number) { return {number, nullptr}; }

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

double applyFunction(int code, double x) {
  switch (code) {
    case kCodeSin: return std::sin(x * kRadiansPerDegree);
    case kCodeCos: return std::cos(x * kRadiansPerDegree);
    case kCodeTan: return std::tan(x * kRadiansPerDegree);
    case kCodeArcSin: return x > 1 ? 90 : x < -1 ? 270 : std::asin(x) * kDegreesPerRadian;
    case kCodeArcCos: return x > 1 ? 0 : x < -1 ? 180 : std::acos(x) * kDegreesPerRadian;
    case kCodeArcTan: return std::atan(x) * kDegreesPerRadian;
    case kCodeRoot: return x <= kSmallestRadicand ? 0 : std::sqrt(x);
    default: return std::floor(x);
  }
}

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
    return numberOperand(a < kTolerance ? 0 : std::pow(a, b));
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

/// An open parenthesis or function, which has priority 0, or an operator that waits for its right side.
struct Waiting {
  Operand left;
  int16_t code;
  uint16_t priority;
};

/// One evaluation by operator precedence. Each step gives false after reporting a failure.
class Calculation {
 public:
  static constexpr int kMaxDepth = kMaxFormulaDepth;

  Calculation(HWND owner, Waiting (&stack)[kMaxDepth]) : owner_(owner), stack_(stack) {}

  bool hasRoom() const { return depth_ < kMaxDepth || fail("Calculation fnc - too many (..) level"); }
  bool hasResult() const { return pending_; }
  const Operand& result() const { return value_; }

  bool takeOperand(const Operand& operand) {
    if (pending_) return fail("Calculation fnc - syntax error 1");
    value_ = operand;
    return pending_ = true;
  }

  bool takeOperator(int16_t code, uint16_t priority) {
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

  bool open(int16_t code) {
    if (pending_) return fail("Calculation fnc - error before (");
    stack_[depth_].code = code;
    stack_[depth_++].priority = 0;
    return true;
  }

  bool close() {
    if (pending_ && !reduceDownTo(0)) return false;
    if (!pending_ || depth_ == 0) return fail("Calculation fnc - erroneous )");
    const int code = stack_[--depth_].code;
    if (code == kCodeOpen) return true;
    if (value_.isText()) return fail("Argument of trigonometric function", "must be a number");
    value_ = numberOperand(applyFunction(code, value_.number));
    return true;
  }

  /// An operator at the very end is ignored.
  bool finish() {
    if (!pending_ && operatorOnTop()) takeOperand(stack_[--depth_].left);
    return reduceDownTo(0) && (depth_ == 0 || fail(") expected"));
  }

 private:
  bool fail(std::string_view message, std::string_view detail = {}) const {
    return reportFormulaFailure(owner_, message, detail);
  }

  bool operatorOnTop() const { return depth_ > 0 && isOperatorCode(stack_[depth_ - 1].code); }

  /// Applies the waiting operators of at least that priority.
  bool reduceDownTo(int priority) {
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

  bool combineQuickly(const Waiting& top) {
    return top.left.isNumber() && value_.isNumber() &&
           combineNumbers(top.code, top.left.number, value_.number);
  }

  HWND owner_;
  Waiting* stack_;
  int depth_ = 0;
  Operand value_{};
  bool pending_ = false;
};

}  // namespace

inline Operand FormulaEvaluator::variableOf(const VariableName& name) const {
  for (int i = 0; i < variables_.count_; ++i) {
    const CZbVariableSet::Entry& entry = variables_.entries_[i];
    if (entry.name != name) continue;
    if (entry.type != CZbVariableSet::typeNumber) return {0, entry.value.text};
    return {entry.value.number, entry.hasValue ? nullptr : Operand::kMissing};
  }
  // The name's terminator serves as the empty text.
  return {0, name.text[0] == '$' ? &name.text[kMaxSymbolLength] : nullptr};
}

inline Operand FormulaEvaluator::operandOf(const FormulaNode& node) const {
  if (node.code == kCodeNumber) return numberOperand(node.number);
  if (node.code == kCodeText) return {0, node.text};
  return variableOf(node.name);
}

bool FormulaEvaluator::calculateQuickly(FormulaNodes nodes, const Program& program, double& result) const {
  if (program.empty()) return false;
  // Every step runs, so a variable that is no number with a value would be met in any case.
  double values[kMostSlots];
  for (size_t slot = 0; slot < program.slotNodes.size(); ++slot) {
    const Operand operand = variableOf(nodes[program.slotNodes[slot]].name);
    if (!operand.isNumber()) return false;
    values[slot] = operand.number;
  }

  // Each operand below the top waits for an operator, as its left side does in the evaluator's stack; the
  // first push puts the unused start value at the bottom.
  double below[kMaxFormulaDepth + 2];
  int depth = 0;
  double top = 0;
  const auto push = [&](double operand) {
    below[depth++] = top;
    top = operand;
  };
  const auto divides = [](double divisor) { return std::abs(divisor) >= kSmallestDivisor; };
  for (const ProgramStep step : program.steps) {
    switch (step.kind) {
      case StepKind::kPushZero: push(0); break;
      case StepKind::kPushNumber: push(nodes[step.operand].number); break;
      case StepKind::kPushVariable: push(values[step.operand]); break;
      case StepKind::kPushNamed:
        if (const Operand operand = variableOf(nodes[step.operand].name); operand.isNumber()) {
          push(operand.number);
        } else {
          return false;
        }
        break;
      case StepKind::kAdd: top = below[--depth] + top; break;
      case StepKind::kSubtract: top = below[--depth] - top; break;
      case StepKind::kMultiply: top = below[--depth] * top; break;
      case StepKind::kDivide:
        if (!divides(top)) return false;
        top = below[--depth] / top;
        break;
      case StepKind::kAddNumber: top = top + nodes[step.operand].number; break;
      case StepKind::kSubtractNumber: top = top - nodes[step.operand].number; break;
      case StepKind::kMultiplyNumber: top = top * nodes[step.operand].number; break;
      case StepKind::kDivideNumber:
        if (!divides(nodes[step.operand].number)) return false;
        top = top / nodes[step.operand].number;
        break;
      case StepKind::kAddVariable: top = top + values[step.operand]; break;
      case StepKind::kSubtractVariable: top = top - values[step.operand]; break;
      case StepKind::kMultiplyVariable: top = top * values[step.operand]; break;
      case StepKind::kDivideVariable:
        if (!divides(values[step.operand])) return false;
        top = top / values[step.operand];
        break;
      case StepKind::kFunction: top = applyFunction(step.operand, top); break;
    }
  }
  result = top;
  return true;
}

CZbFnc::retSts FormulaEvaluator::calculate(FormulaNodes nodes, const Program& program, double& result) const {
  if (calculateQuickly(nodes, program, result)) return CZbFnc::stsOk;
  Waiting stack[Calculation::kMaxDepth];
  Calculation calculation(owner_, stack);
  const auto take = [&](const FormulaNode& node) {
    if (isOperandCode(node.code)) return calculation.takeOperand(operandOf(node));
    if (isOperatorCode(node.code)) return calculation.takeOperator(node.code, node.priority);
    return isOpeningCode(node.code) ? calculation.open(node.code) : calculation.close();
  };
  for (const FormulaNode& node : nodes)
    if (!calculation.hasRoom() || !take(node)) return CZbFnc::stsError;
  if (!calculation.finish()) return CZbFnc::stsError;

  if (!calculation.hasResult()) return CZbFnc::stsNoValue;
  if (calculation.result().isText()) return CZbFnc::stsError;
  if (!calculation.result().isNumber()) return CZbFnc::stsNoValue;
  result = calculation.result().number;
  return CZbFnc::stsOk;
}

bool FormulaEvaluator::joinsTexts(FormulaNodes nodes) const {
  bool hasText = false;
  for (const FormulaNode& node : nodes) {
    if (!isOperandCode(node.code) && node.code != kCodeAdd) return false;
    hasText = hasText || node.code == kCodeText ||
              (isVariableCode(node.code) && variables_.typeOf(node.name.text) == CZbVariableSet::typeSymbol);
  }
  return hasText;
}

bool FormulaEvaluator::join(FormulaNodes nodes, CZbVariableSet::valueType& result) const {
  return guarded(false, [&] {
    std::string joined;
    for (const FormulaNode& node : nodes) {
      if (node.code == kCodeAdd) continue;
      const Operand piece = operandOf(node);
      if (piece.isText()) joined += piece.text;
      if (piece.isNumber()) appendFixed(joined, piece.number, 0);
    }
    if (joined.size() > kMaxSymbolLength) return false;
    copyTerminated(result.text, sizeof result.text, joined);
    return true;
  });
}

}  // namespace tervane::db
