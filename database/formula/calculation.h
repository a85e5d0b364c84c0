#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "database/formula/evaluator.h"

// The long way of evaluating a formula, operator by operator by their precedence, which decides every failure
// and reports it; and what the functions give, which the quicker ways share.

namespace tervane::db {

inline constexpr uint64_t kQuietBit = uint64_t{1} << 51;

/// A NaN with its quiet bit set, its sign and payload kept.
inline double quiet(double nan) { return std::bit_cast<double>(std::bit_cast<uint64_t>(nan) | kQuietBit); }

constexpr FormulaEvaluator::Operand numberOperand(double number) { return {number, nullptr}; }

/// What the function of `code` (a trigonometric one in degrees, the root or the whole number) gives for `x`.
double applyFunction(int code, double x);

/// An open parenthesis or function, which has priority 0, or an operator that waits for its right side.
struct Waiting {
  FormulaEvaluator::Operand left;
  int16_t code;
  uint16_t priority;
};

/// One evaluation by operator precedence. Each step gives false after reporting a failure.
class Calculation {
 public:
  using Operand = FormulaEvaluator::Operand;
  static constexpr int kMaxDepth = kMaxFormulaDepth;

  Calculation(HWND owner, Waiting (&stack)[kMaxDepth]) : owner_(owner), stack_(stack) {}

  bool hasRoom() const { return depth_ < kMaxDepth || fail("Calculation fnc - too many (..) level"); }
  bool hasResult() const { return pending_; }
  const Operand& result() const { return value_; }

  bool takeOperand(const Operand& operand);
  bool takeOperator(int16_t code, uint16_t priority);
  bool open(int16_t code);
  bool close();
  /// An operator at the very end is ignored.
  bool finish();

 private:
  bool fail(std::string_view message, std::string_view detail = {}) const;
  bool operatorOnTop() const { return depth_ > 0 && isOperatorCode(stack_[depth_ - 1].code); }
  /// Applies the waiting operators of at least that priority.
  bool reduceDownTo(int priority);
  bool combineQuickly(const Waiting& top);

  HWND owner_;
  Waiting* stack_;
  int depth_ = 0;
  Operand value_{};
  bool pending_ = false;
};

}  // namespace tervane::db
