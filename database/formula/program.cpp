#include "database/formula/program.h"

#include <cstring>

#include "foundation/memory/allocator.h"

namespace tervane::db {
namespace {

// Each node gives at most two steps: an operator can bring the zero in front of a sign.
constexpr size_t kMaxStepsPerNode = 2;

size_t programOffset(size_t count) {
  const size_t end = count * sizeof(FormulaNode);
  return (end + alignof(ProgramStep) - 1) / alignof(ProgramStep) * alignof(ProgramStep);
}

constexpr bool hasQuickStep(int code) {
  return code == kCodeNumber || isVariableCode(code) || isOpeningCode(code) || code == kCodeClose ||
         code == kCodeAdd || code == kCodeSubtract || code == kCodeMultiply || code == kCodeDivide;
}

/// The evaluator's operator precedence over the codes alone. 0 for a node without a quick step, and where
/// the evaluator fails whatever the operands are, or gives no value.
size_t writeProgram(FormulaNodes nodes, ProgramStep* steps) {
  struct Waiting {
    int16_t code;
    uint16_t priority;
  };
  Waiting stack[kMaxFormulaDepth];
  int depth = 0;
  bool pending = false;
  size_t written = 0;

  const auto operatorOnTop = [&] { return depth > 0 && isOperatorCode(stack[depth - 1].code); };
  const auto reduceDownTo = [&](int priority) {
    while (operatorOnTop() && stack[depth - 1].priority >= priority)
      steps[written++] = {stack[--depth].code, 0};
  };

  for (size_t i = 0; i < nodes.size(); ++i) {
    const FormulaNode& node = nodes[i];
    if (depth == kMaxFormulaDepth || !hasQuickStep(node.code)) return 0;
    if (isOperandCode(node.code)) {
      if (pending) return 0;
      steps[written++] = {node.code, static_cast<int16_t>(i)};
      pending = true;
    } else if (isOperatorCode(node.code)) {
      if (!pending && (operatorOnTop() || !isSignCode(node.code))) return 0;
      if (!pending) steps[written++] = {kStepZero, 0};
      reduceDownTo(node.priority);
      stack[depth++] = {node.code, node.priority};
      pending = false;
    } else if (isOpeningCode(node.code)) {
      if (pending) return 0;
      stack[depth++] = {node.code, 0};
    } else {
      if (pending) reduceDownTo(0);
      if (!pending || depth == 0) return 0;
      const int16_t opening = stack[--depth].code;
      if (opening != kCodeOpen) steps[written++] = {opening, 0};
    }
  }
  // An operator at the very end is ignored, and its left side is the value.
  if (!pending && operatorOnTop()) --depth, pending = true;
  reduceDownTo(0);
  return depth == 0 && pending ? written : 0;
}

}  // namespace

FormulaNode* newFormulaBlock(FormulaNodes nodes) {
  if (nodes.empty()) return nullptr;
  ProgramStep steps[kMaxStepsPerNode * kMaxFormulaNodes];
  const size_t stepCount = nodes.size() <= kMaxFormulaNodes ? writeProgram(nodes, steps) : 0;
  const size_t offset = programOffset(nodes.size());
  auto* block = static_cast<char*>(allocate(offset + sizeof(int16_t) + stepCount * sizeof(ProgramStep)));
  if (block == nullptr) return nullptr;
  const auto storedCount = static_cast<int16_t>(stepCount);
  std::memcpy(block, nodes.data(), nodes.size_bytes());
  std::memcpy(block + offset, &storedCount, sizeof storedCount);
  std::memcpy(block + offset + sizeof storedCount, steps, stepCount * sizeof(ProgramStep));
  return reinterpret_cast<FormulaNode*>(block);
}

ProgramSteps programOf(const FormulaNode* block, int count) {
  if (block == nullptr || count < 1) return {};
  const char* program = reinterpret_cast<const char*>(block) + programOffset(static_cast<size_t>(count));
  int16_t stepCount;
  std::memcpy(&stepCount, program, sizeof stepCount);
  return {reinterpret_cast<const ProgramStep*>(program + sizeof stepCount), static_cast<size_t>(stepCount)};
}

}  // namespace tervane::db
