#include "database/formula/program.h"

#include <cmath>
#include <cstring>

#include "foundation/memory/allocator.h"

namespace tervane::db {
namespace {

// Each node gives at most two steps: an operator can bring the zero in front of a sign.
constexpr size_t kMaxStepsPerNode = 2;
/// The most steps of a program, its end among them.
constexpr size_t kMaxSteps = kMaxStepsPerNode * kMaxFormulaNodes + 1;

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

constexpr BasicOperator basicOperator(int code) { return static_cast<BasicOperator>(operatorOffset(code)); }

constexpr StepKind shifted(StepKind first, int code) {
  return static_cast<StepKind>(static_cast<uint8_t>(first) + operatorOffset(code));
}

constexpr StepKind functionKind(int code) {
  if (code == kCodeRoot) return StepKind::kRoot;
  if (code == kCodeFloor) return StepKind::kFloor;
  return code == kCodeSin || code == kCodeCos || code == kCodeTan ? StepKind::kCircular
                                                                  : StepKind::kInverseCircular;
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

/// The steps of the evaluator, with an operand that an operator takes at once joined to the operator, and a
/// variable pushed just before such a pair joined to both.
class ProgramLowering {
 public:
  explicit ProgramLowering(FormulaNodes nodes) : nodes_(nodes) {}

  void lower(std::span<const RawStep> raw) {
    const auto takenAtOnce = [&](size_t i) {
      return i + 1 < raw.size() && isBasicOperatorCode(raw[i + 1].code);
    };
    for (size_t i = 0; i < raw.size(); ++i) {
      const RawStep step = raw[i];
      if (step.code == kCodeZero) {
        add(StepKind::kPushNumber);
      } else if (step.code == kCodeNumber) {
        if (takenAtOnce(i) && rides(step, raw[i + 1].code)) {
          int16_t code = raw[++i].code;
          double number = numberOf(step);
          byReciprocal(code, number);
          addNumberStep(code, number);
        } else {
          add(StepKind::kPushNumber, 0, 0, numberOf(step));
        }
      } else if (const int16_t slot = isVariableCode(step.code) ? slotOf(step.node) : kNoSlot;
                 slot != kNoSlot) {
        if (!lowerPair(raw, i, slot)) {
          if (takenAtOnce(i)) {
            add(shifted(StepKind::kAddVariable, raw[++i].code), slot);
          } else {
            add(StepKind::kPushVariable, slot);
          }
        }
      } else if (isVariableCode(step.code)) {
        add(StepKind::kPushNamed, step.node);
      } else if (isBasicOperatorCode(step.code)) {
        add(shifted(StepKind::kAdd, step.code));
      } else {
        add(functionKind(step.code), step.code);
      }
    }
    if (raw.empty()) return;
    // An operator that gives the value ends the program itself.
    ProgramStep& last = steps_[stepCount_ - 1];
    if (last.kind >= StepKind::kAdd && last.kind <= StepKind::kDivide) {
      last.kind =
          static_cast<StepKind>(static_cast<unsigned>(StepKind::kAddEnd) + static_cast<unsigned>(last.kind) -
                                static_cast<unsigned>(StepKind::kAdd));
    } else {
      add(StepKind::kEnd);
    }
  }

  size_t placesBytes() const { return sizeof(uint64_t) * slotCount_; }

  /// The bytes of the block for the nodes and their program: the places, the head, the nodes, and
  /// from `stepsOffset` the steps and the names.
  size_t blockBytes(size_t stepsOffset) const {
    return stepsOffset + sizeof(ProgramStep) * stepCount_ + sizeof(NameWords) * slotCount_;
  }

  /// Where the steps start in a block whose nodes end at `nodesEnd`.
  static size_t stepsOffset(size_t nodesEnd) {
    return (nodesEnd + alignof(ProgramStep) - 1) / alignof(ProgramStep) * alignof(ProgramStep);
  }

  /// Writes the places, the head, the steps and the names around the nodes, which are in place.
  void write(char* block, size_t stepsOffset) const {
    for (size_t slot = 0; slot < slotCount_; ++slot)
      std::memcpy(block + sizeof(uint64_t) * slot, &SlotPlace::kNowhere, sizeof(uint64_t));
    auto* steps = reinterpret_cast<ProgramStep*>(block + stepsOffset);
    std::memcpy(steps, steps_, sizeof(ProgramStep) * stepCount_);
    auto* slotNames = reinterpret_cast<NameWords*>(steps + stepCount_);
    for (size_t slot = 0; slot < slotCount_; ++slot)
      slotNames[slot] = NameWords::of(nodes_[slotNodes_[slot]].name);
    const ProgramHead head{stepCount_ > 0 ? steps : nullptr,
                           nullptr,
                           block,
                           slotNames,
                           static_cast<int16_t>(stepCount_),
                           static_cast<int16_t>(slotCount_),
                           callsOut_,
                           ProgramHead::kNotHanded,
                           {}};
    std::memcpy(block + placesBytes(), &head, sizeof head);
  }

 private:
  static constexpr int16_t kNoSlot = -1;

  void add(StepKind kind, int16_t slot = 0, int16_t other = 0, double number = 0) {
    steps_[stepCount_++] = {kind, slot, other, number, 0, nullptr};
    callsOut_ = callsOut_ || callsOut(kind);
  }

  /// The operand on top with a number by the operator, joined to the step before where that did the same.
  void addNumberStep(int16_t code, double number) {
    const BasicOperator then = basicOperator(code);
    if (stepCount_ > 0) {
      ProgramStep& last = steps_[stepCount_ - 1];
      if (last.kind >= StepKind::kAddNumber && last.kind <= StepKind::kDivideNumber) {
        const auto first = static_cast<BasicOperator>(static_cast<unsigned>(last.kind) -
                                                      static_cast<unsigned>(StepKind::kAddNumber));
        last.kind = pairedKind(StepKind::kNumberNumberThen, first, then);
        last.second = number;
        return;
      }
    }
    add(shifted(StepKind::kAddNumber, code), 0, 0, number);
  }

  static constexpr bool callsOut(StepKind kind) {
    return kind == StepKind::kPushNamed || kind == StepKind::kCircular ||
           kind == StepKind::kInverseCircular || kind == StepKind::kRoot || kind == StepKind::kFloor;
  }

  double numberOf(RawStep step) const { return nodes_[step.node].number; }

  /// A riding division by a power of 2 as the multiplication by its reciprocal, which is exact: both give
  /// the correctly rounded value of the same quotient, so the same bits and flags, and a multiplication
  /// keeps the machine waiting a fraction as long.
  static void byReciprocal(int16_t& code, double& number) {
    int exponent;
    if (code == kCodeDivide && std::isfinite(number) && std::abs(std::frexp(number, &exponent)) == 0.5) {
      code = kCodeMultiply;
      number = 1 / number;
    }
  }

  /// Whether a number may ride on the operator: a divisor too close to 0 is checked as it runs.
  bool rides(RawStep number, int16_t operatorCode) const {
    return operatorCode != kCodeDivide || std::abs(numberOf(number)) >= kSmallestDivisor;
  }

  /// The variable of slot `slot` at raw step `i`, with the operand after it and the operator that takes both
  /// at once, as one step, and with a further operator that takes their value at once too; false, having
  /// written nothing, if they are no such pair.
  bool lowerPair(std::span<const RawStep> raw, size_t& i, int16_t slot) {
    if (i + 2 >= raw.size() || !isBasicOperatorCode(raw[i + 2].code)) return false;
    const RawStep next = raw[i + 1];
    int16_t code = raw[i + 2].code;
    const bool taken = i + 3 < raw.size() && isBasicOperatorCode(raw[i + 3].code);
    const auto kind = [&](StepKind pushing, StepKind paired) {
      return taken ? pairedKind(paired, basicOperator(code), basicOperator(raw[i + 3].code))
                   : shifted(pushing, code);
    };
    if (next.code == kCodeNumber && rides(next, code)) {
      double number = numberOf(next);
      byReciprocal(code, number);
      add(kind(StepKind::kVariableAddNumber, StepKind::kVariableNumberThen), slot, 0, number);
    } else if (const int16_t other = isVariableCode(next.code) ? slotOf(next.node) : kNoSlot;
               other != kNoSlot) {
      add(kind(StepKind::kVariableAddVariable, StepKind::kVariableVariableThen), slot, other);
    } else {
      return false;
    }
    i += taken ? 3 : 2;
    return true;
  }

  int16_t slotOf(int16_t node) {
    for (size_t slot = 0; slot < slotCount_; ++slot)
      if (nodes_[slotNodes_[slot]].name == nodes_[node].name) return static_cast<int16_t>(slot);
    if (slotCount_ == kMostSlots) return kNoSlot;
    slotNodes_[slotCount_] = node;
    return static_cast<int16_t>(slotCount_++);
  }

  FormulaNodes nodes_;
  ProgramStep steps_[kMaxSteps];
  size_t stepCount_ = 0;
  int16_t slotNodes_[kMostSlots];
  size_t slotCount_ = 0;
  bool callsOut_ = false;
};

}  // namespace

FormulaNode* newFormulaBlock(FormulaNodes nodes) {
  if (nodes.empty()) return nullptr;
  RawStep raw[kMaxStepsPerNode * kMaxFormulaNodes];
  const size_t rawCount = nodes.size() <= kMaxFormulaNodes ? writeProgram(nodes, raw) : 0;
  ProgramLowering lowering(nodes);
  lowering.lower({raw, rawCount});
  const size_t nodesOffset = lowering.placesBytes() + sizeof(ProgramHead);
  const size_t stepsOffset = ProgramLowering::stepsOffset(nodesOffset + nodes.size_bytes());
  auto* block = static_cast<char*>(allocate(lowering.blockBytes(stepsOffset)));
  if (block == nullptr) return nullptr;
  std::memcpy(block + nodesOffset, nodes.data(), nodes.size_bytes());
  lowering.write(block, stepsOffset);
  return reinterpret_cast<FormulaNode*>(block + nodesOffset);
}

void releaseFormulaBlock(FormulaNode* nodes) {
  if (nodes != nullptr) release(programHeadOf(nodes).block);
}

}  // namespace tervane::db
