#pragma once

// A formula's heap block holds its nodes and, behind them, its postfix program: the operands and operations
// in the order in which the evaluator meets and applies them. The program follows from the nodes alone. It
// serves formulas of numbers, variables, the four basic operators and functions whose order is sound; the
// others have none, and take the evaluator's long way.
//
//     FormulaNode nodes[count]   padding to a ProgramStep   int16_t stepCount   ProgramStep steps[stepCount]

#include <span>

#include "database/formula/nodes.h"

namespace tervane::db {

/// The step that pushes the 0 in front of a leading sign.
inline constexpr int16_t kStepZero = 0;

/// An operand to push (kStepZero, or a number's or variable's code), or an operator or function that takes
/// the operands on top and pushes its result.
struct ProgramStep {
  int16_t code;
  int16_t node;  ///< for an operand, the index of its node
};

using ProgramSteps = std::span<const ProgramStep>;

/// A block with the nodes and their program; free it with release(). Null for no nodes and when memory
/// runs out.
FormulaNode* newFormulaBlock(FormulaNodes nodes);

/// The program of a block of `count` nodes from newFormulaBlock(); empty if it has none.
ProgramSteps programOf(const FormulaNode* block, int count);

}  // namespace tervane::db
