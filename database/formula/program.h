#pragma once

// A formula's heap block holds its nodes and, behind them, its postfix program: the operands and operations
// in the order in which the evaluator meets and applies them. The program follows from the nodes alone. It
// serves formulas of numbers, variables, the four basic operators and functions whose order is sound; the
// others have none, and take the evaluator's long way.
//
//     FormulaNode nodes[count]   padding to a ProgramStep   int16_t stepCount   int16_t slotCount
//     int16_t slotNodes[slotCount]   ProgramStep steps[stepCount]
//
// The first variables that the formula names have a slot each, which holds the node of the first mention,
// so that the variable is looked up once for each evaluation. An operand that an operator takes at once rides
// on that operator.

#include <cstring>
#include <span>

#include "database/formula/nodes.h"

namespace tervane::db {

/// The most variables that get a slot.
inline constexpr size_t kMostSlots = 32;

/// What a step does. The four operators come in the order add, subtract, multiply, divide in each group.
enum class StepKind : uint8_t {
  kPushZero,      ///< the 0 in front of a leading sign
  kPushNumber,    ///< the number of node `operand`
  kPushVariable,  ///< the value of slot `operand`
  kPushNamed,     ///< the value of the variable of node `operand`, beyond the slots
  kAdd,           ///< the two operands on top
  kSubtract,
  kMultiply,
  kDivide,
  kAddNumber,  ///< the operand on top and the number of node `operand`
  kSubtractNumber,
  kMultiplyNumber,
  kDivideNumber,
  kAddVariable,  ///< the operand on top and the value of slot `operand`
  kSubtractVariable,
  kMultiplyVariable,
  kDivideVariable,
  kFunction,  ///< the function of code `operand`, of the operand on top
};

struct ProgramStep {
  StepKind kind;
  int16_t operand;
};

struct Program {
  std::span<const ProgramStep> steps;
  std::span<const int16_t> slotNodes;  ///< by slot, the first node with its variable

  bool empty() const { return steps.empty(); }
};

/// A block with the nodes and their program; free it with release(). Null for no nodes and when memory
/// runs out.
FormulaNode* newFormulaBlock(FormulaNodes nodes);

/// Where the program of a block of `count` nodes starts.
constexpr size_t programOffset(size_t count) {
  const size_t end = count * sizeof(FormulaNode);
  return (end + alignof(ProgramStep) - 1) / alignof(ProgramStep) * alignof(ProgramStep);
}

/// The program of a block of `count` nodes from newFormulaBlock(); empty if it has none. Inline, since it
/// runs with every evaluation and its result is best kept in registers.
inline Program programOf(const FormulaNode* block, int count) {
  if (block == nullptr || count < 1) return {};
  const char* program = reinterpret_cast<const char*>(block) + programOffset(static_cast<size_t>(count));
  int16_t counts[2];
  std::memcpy(counts, program, sizeof counts);
  const auto* slotNodes = reinterpret_cast<const int16_t*>(program + sizeof counts);
  return {{reinterpret_cast<const ProgramStep*>(slotNodes + counts[1]), static_cast<size_t>(counts[0])},
          {slotNodes, static_cast<size_t>(counts[1])}};
}

}  // namespace tervane::db
