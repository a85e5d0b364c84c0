#pragma once

// A formula's heap block holds its nodes and, around them, its postfix program: the operands and operations
// in the order in which the evaluator meets and applies them. The program follows from the nodes alone. It
// serves formulas of numbers, variables, the four basic operators and functions whose order is sound; the
// others have none, and take the evaluator's long way.
//
//     uint64_t slotPlaces[slotCount], the last slot's first   ProgramHead head   FormulaNode nodes[count]
//     padding to a ProgramStep
//     ProgramStep steps[stepCount]   NameWords slotNames[slotCount]
//
// The head and the slots' places lie right in front of the nodes, each at a fixed distance from them, so
// that finding them takes no arithmetic on the counts and waits for no other load. The first variables that
// the formula names have a slot each, which holds the name and where the variable was last found, with the
// stamp of the set that it was found in, so that the variable is looked up only when the set's stamp has
// changed since. An operand that an operator takes at once rides on that operator, with its number copied
// into the step, and a variable pushed just before such a pair rides along too. A number divisor too close to
// 0 never rides: its division is checked as it runs. A last operator gives the value itself. A program where
// a step calls a function or searches the set is one that the evaluator's quickest way leaves to the next.

#include <cstddef>
#include <span>

#include "database/formula/nodes.h"

namespace tervane::db {

/// The most variables that get a slot.
inline constexpr size_t kMostSlots = 32;

/// The first slots, whose values the evaluator's quickest way keeps in registers.
inline constexpr size_t kSlotsInRegisters = 2;

/// A divisor closer to 0 than this fails the division.
inline constexpr double kSmallestDivisor = 1e-8;

/// What a step does. The four operators come in the order add, subtract, multiply, divide in each group.
/// There are fewer than kStepKinds, so that a dispatch on a step's kind masked by kStepKinds - 1 needs no
/// range check where every value below it has its case; those below kSlotKinds may take a slot's value.
enum class StepKind : uint8_t {
  kEnd,           ///< the last step where no operator ends the program: the operand on top is the value
  kPushNumber,    ///< `number`, or the 0 in front of a leading sign
  kPushVariable,  ///< the value of slot `slot`
  kPushNamed,     ///< the value of the variable of node `slot`, beyond the slots
  kAdd,           ///< the two operands on top
  kSubtract,
  kMultiply,
  kDivide,
  kAddNumber,  ///< the operand on top and `number`, a divisor of at least kSmallestDivisor
  kSubtractNumber,
  kMultiplyNumber,
  kDivideNumber,
  kAddVariable,  ///< the operand on top and the value of slot `slot`
  kSubtractVariable,
  kMultiplyVariable,
  kDivideVariable,
  kVariableAddNumber,  ///< pushes the value of slot `slot`, then as kAddNumber and so on
  kVariableSubtractNumber,
  kVariableMultiplyNumber,
  kVariableDivideNumber,
  kVariableAddVariable,  ///< pushes the value of slot `slot`, then takes that of slot `other` as kAddVariable
  kVariableSubtractVariable,
  kVariableMultiplyVariable,
  kVariableDivideVariable,
  kCircular,         ///< the sine, cosine or tangent of the operand on top, by the function's code in `slot`
  kInverseCircular,  ///< the same for the arc sine, arc cosine and arc tangent
  kRoot,             ///< the function of the operand on top
  kFloor,
  kAddEnd,  ///< the two operands on top as kAdd and so on, and the value
  kSubtractEnd,
  kMultiplyEnd,
  kDivideEnd,
  /// Sixteen kinds from here, by pairedKind(): pushes nothing, and takes the value of slot `slot` with
  /// `number` by the first operator as the right side of the second, whose left side is the operand on top.
  kVariableNumberThen,
  /// The same for the values of slots `slot` and `other`, from kVariableNumberThen + 16.
  kVariableVariableThen = static_cast<uint8_t>(kVariableNumberThen) + 16,
  /// Sixteen kinds from here, by pairedKind(): the operand on top and `number` by the first operator, and
  /// that and `second` by the second, two divisors of at least kSmallestDivisor.
  kNumberNumberThen = static_cast<uint8_t>(kVariableVariableThen) + 16,
};

inline constexpr unsigned kSlotKinds = static_cast<unsigned>(StepKind::kNumberNumberThen);
inline constexpr unsigned kStepKinds = 128;
static_assert(static_cast<unsigned>(StepKind::kDivideEnd) == 31 && kSlotKinds == 64);
static_assert(static_cast<unsigned>(StepKind::kNumberNumberThen) + 16 <= kStepKinds);

/// The four operators by their offset from kAdd, 0 to 3.
enum class BasicOperator : uint8_t { kAdd, kSubtract, kMultiply, kDivide };

/// The kind from `first` (kVariableNumberThen, kVariableVariableThen or kNumberNumberThen) that applies
/// `pair` to the two operands and `then` to the operand on top and that.
constexpr StepKind pairedKind(StepKind first, BasicOperator pair, BasicOperator then) {
  return static_cast<StepKind>(static_cast<unsigned>(first) + 4 * static_cast<unsigned>(pair) +
                               static_cast<unsigned>(then));
}

static_assert(alignof(NameWords) <= alignof(double));

struct ProgramStep {
  StepKind kind;
  int16_t slot;
  int16_t other;
  double number;
  double second;  ///< the second number of a kNumberNumberThen
  /// Where the evaluator's quickest way goes for this step, where it goes by the addresses of its code:
  /// written once, before the program is handed to it, and null until then.
  const void* code;
};

/// Where a slot's variable was found as a number with a value: the set's stamp above, its entry's index
/// below. Several threads may evaluate one formula, each with its own set, so the word is read and written
/// whole, as an atomic; a word always tells the truth about the stamp in it.
struct SlotPlace {
  static constexpr int kIndexBits = kIndexBitsBelowStamp;
  static constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;
  /// A stamp from here on gets no place kept, kUnkeptStamp and kEmptySetStamp among them.
  static constexpr uint64_t kStampLimit = kUnkeptStamp;
  /// Where a slot starts: stamp 0, which no set has.
  static constexpr uint64_t kNowhere = 0;

  static constexpr uint64_t of(uint64_t stamp, uint64_t index) { return stamp << kIndexBits | index; }

  static constexpr bool isUnder(uint64_t place, uint64_t stamp) { return place >> kIndexBits == stamp; }
  static constexpr uint64_t indexIn(uint64_t place) { return place & kIndexMask; }
};

static_assert(sizeof(int16_t) * 8 <= SlotPlace::kIndexBits);

static_assert(alignof(ProgramStep) >= alignof(uint64_t));

struct Program {
  std::span<const ProgramStep> steps;
  /// Right behind the places, each a SlotPlace word, which evaluations may update though the formula is
  /// const.
  uint64_t* slotPlacesEnd;
  std::span<const NameWords> slotNames;  ///< by slot, the name of its variable
  bool callsOut;                         ///< whether a step calls a function or searches the set

  size_t slotCount() const { return slotNames.size(); }
  bool empty() const { return steps.empty(); }  ///< else the last step is a kEnd or ends as kAddEnd and so on
  uint64_t& slotPlace(size_t slot) const { return slotPlacesEnd[-1 - static_cast<ptrdiff_t>(slot)]; }
};

/// What lies right in front of a formula's nodes, behind the places of its slots.
struct ProgramHead {
  /// How far the steps are handed to the quickest way.
  enum Handing : uint8_t { kNotHanded, kHanding, kHanded };

  const ProgramStep* steps;  ///< null for no program
  /// The steps, once they are handed to the quickest way, which takes them where none calls out; else null.
  /// Read and written as an atomic, once `handing` is kHanding.
  const ProgramStep* quickest;
  void* block;  ///< where the block starts, with the places of the slots
  const NameWords* slotNames;
  int16_t stepCount;
  int16_t slotCount;
  bool callsOut;    ///< whether a step calls a function or searches the set
  Handing handing;  ///< read and written as an atomic
  char padding[2];
};

static_assert(sizeof(ProgramHead) % alignof(uint64_t) == 0);

/// A block with the nodes and their program, by where its nodes start; free it with releaseFormulaBlock().
/// Null for no nodes and when memory runs out.
FormulaNode* newFormulaBlock(FormulaNodes nodes);
/// Frees a block from newFormulaBlock(), or nothing for null.
void releaseFormulaBlock(FormulaNode* nodes);

/// The head of the block whose nodes start at `nodes`, which is not null.
inline const ProgramHead& programHeadOf(const FormulaNode* nodes) {
  return *(reinterpret_cast<const ProgramHead*>(nodes) - 1);
}

/// Right behind the places of the slots, in front of the head. The block is never const in itself; only the
/// formula that holds it is.
inline uint64_t* slotPlacesEndOf(const ProgramHead& head) {
  return const_cast<uint64_t*>(reinterpret_cast<const uint64_t*>(&head));
}

/// The program of a block from newFormulaBlock(), or of none (null); empty if it has none. Inline, since it
/// runs with every evaluation and its result is best kept in registers.
inline Program programOf(const FormulaNode* nodes) {
  if (nodes == nullptr) return {};
  const ProgramHead& head = programHeadOf(nodes);
  if (head.steps == nullptr) return {};
  return {{head.steps, static_cast<size_t>(head.stepCount)},
          slotPlacesEndOf(head),
          {head.slotNames, static_cast<size_t>(head.slotCount)},
          head.callsOut};
}

}  // namespace tervane::db
