#include "database/formula/program.h"

#include <cstring>

#include "foundation/memory/allocator.h"

namespace tervane::db {
namespace {

// Each node gives at most two steps: an operator can bring the zero in front of a sign.
constexpr size_t kMaxStepsPerNode = 2;

/// The push of a leading sign's zero.
constexpr int16_t kCodeZero = 0;

/// An operand to push (kCodeZero, or a number's or variable's code), or an operator or function that takes
/// the operands on top and pushes its result.
struct RawStep {
  int16_t code;
  int16_t node;  ///< for an operand, the index of its node
};

constexpr bool isBasicOperatorCode(int code) {
  return code == kCodeAdd || code == kCodeSubtract || code == kCodeMultiply || code == kCodeDivide;
}

/// 0 to 3 for add, subtract, multiply and divide.
constexpr uint8_t operatorOffset(int code) {
  return code == kCodeAdd ? 0 : code == kCodeSubtract ? 1 : code == kCodeMultiply ? 2 : 3;
}

constexpr StepKind shifted(StepKind first, int code) {
  return static_cast<StepKind>(static_cast<uint8_t>(first) + operatorOffset(code));
}

constexpr bool hasQuickStep(int code) {
  return code == kCodeNumber || isVariableCode(code) || isOpeningCode(code) || code == kCodeClose ||
         code == kCodeAdd || code == kCodeSubtract || code == kCodeMultiply || code == kCodeDivide;
}

/// The evaluator's operator precedence over the codes alone. 0 for a node without a quick step, and where
/// the evaluator fails whatever the operands are, or gives no value.
size_t writeProgram(FormulaNodes nodes, RawStep* steps) {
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
      if (!pending) steps[written++] = {kCodeZero, 0};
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

/// The steps of the evaluator, with an operand that an operator takes at once joined to the operator.
class ProgramLowering {
 public:
  explicit ProgramLowering(FormulaNodes nodes) : nodes_(nodes) {}

  void lower(std::span<const RawStep> raw) {
    for (size_t i = 0; i < raw.size(); ++i) {
      const RawStep step = raw[i];
      const bool takenAtOnce = i + 1 < raw.size() && isBasicOperatorCode(raw[i + 1].code);
      if (step.code == kCodeZero) {
        steps_[stepCount_++] = {StepKind::kPushZero, 0};
      } else if (step.code == kCodeNumber) {
        steps_[stepCount_++] = {
            takenAtOnce ? shifted(StepKind::kAddNumber, raw[++i].code) : StepKind::kPushNumber, step.node};
      } else if (const int16_t slot = isVariableCode(step.code) ? slotOf(step.node) : kNoSlot;
                 slot != kNoSlot) {
        steps_[stepCount_++] = {
            takenAtOnce ? shifted(StepKind::kAddVariable, raw[++i].code) : StepKind::kPushVariable, slot};
      } else if (isVariableCode(step.code)) {
        steps_[stepCount_++] = {StepKind::kPushNamed, step.node};
      } else if (isBasicOperatorCode(step.code)) {
        steps_[stepCount_++] = {shifted(StepKind::kAdd, step.code), 0};
      } else {
        steps_[stepCount_++] = {StepKind::kFunction, step.code};
      }
    }
  }

  size_t bytes() const { return sizeof(int16_t) * (2 + slotCount_) + sizeof(ProgramStep) * stepCount_; }

  void write(char* to) const {
    const int16_t counts[] = {static_cast<int16_t>(stepCount_), static_cast<int16_t>(slotCount_)};
    std::memcpy(to, counts, sizeof counts);
    std::memcpy(to + sizeof counts, slotNodes_, sizeof(int16_t) * slotCount_);
    std::memcpy(to + sizeof counts + sizeof(int16_t) * slotCount_, steps_, sizeof(ProgramStep) * stepCount_);
  }

 private:
  static constexpr int16_t kNoSlot = -1;

  int16_t slotOf(int16_t node) {
    for (size_t slot = 0; slot < slotCount_; ++slot)
      if (nodes_[slotNodes_[slot]].name == nodes_[node].name) return static_cast<int16_t>(slot);
    if (slotCount_ == kMostSlots) return kNoSlot;
    slotNodes_[slotCount_] = node;
    return static_cast<int16_t>(slotCount_++);
  }

  FormulaNodes nodes_;
  ProgramStep steps_[kMaxStepsPerNode * kMaxFormulaNodes];
  size_t stepCount_ = 0;
  int16_t slotNodes_[kMostSlots];
  size_t slotCount_ = 0;
};

}  // namespace

FormulaNode* newFormulaBlock(FormulaNodes nodes) {
  if (nodes.empty()) return nullptr;
  RawStep raw[kMaxStepsPerNode * kMaxFormulaNodes];
  const size_t rawCount = nodes.size() <= kMaxFormulaNodes ? writeProgram(nodes, raw) : 0;
  ProgramLowering lowering(nodes);
  lowering.lower({raw, rawCount});
  const size_t offset = programOffset(nodes.size());
  auto* block = static_cast<char*>(allocate(offset + lowering.bytes()));
  if (block == nullptr) return nullptr;
  std::memcpy(block, nodes.data(), nodes.size_bytes());
  lowering.write(block + offset);
  return reinterpret_cast<FormulaNode*>(block);
}

}  // namespace tervane::db
