#include "database/formula/evaluator.h"

// The quicker ways of evaluating a formula: its postfix program, step by step, with the variables' values in
// slots; whatever they do not finish goes to the long way (calculation.h).

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "database/dictionary/tables.h"
#include "database/formula/calculation.h"
#include "foundation/memory/guard.h"
#include "foundation/text/format.h"

namespace tervane::db {
namespace {

using Operand = FormulaEvaluator::Operand;

/// The quick way's four basic operations, where the result is no NaN.
struct PlainArithmetic {
  static double add(double left, double right) { return left + right; }
  static double subtract(double left, double right) { return left - right; }
  static double multiply(double left, double right) { return left * right; }
  static double divide(double left, double right) { return left / right; }
};

/// The same, where both operands are NaNs: a sum and a product give the right one's bits, a difference and a
/// quotient the left one's, made quiet, as the quick way always gave them. (With one NaN, IEEE arithmetic
/// gives that one whatever the order.)
struct NanKeepingArithmetic {
  static double add(double left, double right) { return bothNan(left, right) ? quiet(right) : left + right; }
  static double subtract(double left, double right) {
    return bothNan(left, right) ? quiet(left) : left - right;
  }
  static double multiply(double left, double right) {
    return bothNan(left, right) ? quiet(right) : left * right;
  }
  static double divide(double left, double right) {
    return bothNan(left, right) ? quiet(left) : left / right;
  }

 private:
  static bool bothNan(double left, double right) { return std::isnan(left) && std::isnan(right); }
};

/// A kind as the dispatch sees it.
constexpr unsigned value(StepKind kind) { return static_cast<unsigned>(kind); }

template <class Arithmetic, BasicOperator kOperator>
double basic(double left, double right) {
  if constexpr (kOperator == BasicOperator::kAdd) return Arithmetic::add(left, right);
  if constexpr (kOperator == BasicOperator::kSubtract) return Arithmetic::subtract(left, right);
  if constexpr (kOperator == BasicOperator::kMultiply) return Arithmetic::multiply(left, right);
  if constexpr (kOperator == BasicOperator::kDivide) return Arithmetic::divide(left, right);
}

bool divides(double divisor) { return std::abs(divisor) >= kSmallestDivisor; }

/// Whether `right` may be the right side of `kOperator`: any value, but a divisor must pass divides(), since
/// a host may trap the division that fails it. (A number that rides on its step has passed already.)
template <BasicOperator kOperator>
bool takesAsRightSide(double right) {
  return kOperator != BasicOperator::kDivide || divides(right);
}

/// `top` by `kThen` with the value of `left` and `right` by `kPair`, as the operand on top and the pair
/// pushed above it would give it; false for a division of the top by almost 0. A divisor within the pair
/// must have passed divides() already, since a host may trap the division that fails it.
template <class Arithmetic, BasicOperator kPair, BasicOperator kThen>
bool paired(double& top, double left, double right) {
  const double value = basic<Arithmetic, kPair>(left, right);
  if (!takesAsRightSide<kThen>(value)) return false;
  top = basic<Arithmetic, kThen>(top, value);
  return true;
}

/// paired() where the pair's right side is a variable, whose value must pass divides() before it divides.
template <class Arithmetic, BasicOperator kPair, BasicOperator kThen>
bool pairedWithVariable(double& top, double left, double right) {
  return takesAsRightSide<kPair>(right) && paired<Arithmetic, kPair, kThen>(top, left, right);
}

}  // namespace

inline Operand FormulaEvaluator::variableOf(const VariableName& name) const {
  return variableIn(variables_.entries_, variables_.count_, name);
}

inline Operand FormulaEvaluator::variableIn(const CZbVariableSet::Entry* entries, int count,
                                            const VariableName& name) {
  for (int i = 0; i < count; ++i) {
    const CZbVariableSet::Entry& entry = entries[i];
    if (entry.name != name) continue;
    if (entry.type != CZbVariableSet::typeNumber) return {0, entry.value.text};
    return {entry.value.number, entry.hasValue ? nullptr : Operand::kMissing};
  }
  // The name's terminator serves as the empty text.
  return {0, name.text[0] == '$' ? &name.text[kMaxSymbolLength] : nullptr};
}

bool FormulaEvaluator::findSlots(const Program& program, const CZbVariableSet& variables, size_t first,
                                 double* values) {
  const CZbVariableSet::Entry* const entries = variables.entries_;
  const uint64_t stamp = stampOf(entries);
  for (size_t slot = first; slot < program.slotNames.size(); ++slot) {
    const NameWords name = program.slotNames[slot];
    const int index = findRow(entries, variables.count_, [name](const CZbVariableSet::Entry& entry) {
      return NameWords::of(entry.name) == name;
    });
    if (index < 0) {
      // A missing variable counts as 0, and as an empty text if its name starts with '$'.
      values[slot] = 0;
      if (static_cast<char>(name.head) == '$') return false;
      continue;
    }
    const CZbVariableSet::Entry& entry = entries[index];
    values[slot] = entry.value.number;
    if (entry.type != CZbVariableSet::typeNumber || !entry.hasValue) return false;
    if (stamp < SlotPlace::kStampLimit)
      std::atomic_ref<uint64_t>(program.slotPlace(slot))
          .store(SlotPlace::of(stamp, static_cast<uint64_t>(index)), std::memory_order_relaxed);
  }
  return true;
}

inline Operand FormulaEvaluator::operandOf(const FormulaNode& node) const {
  if (node.code == kCodeNumber) return numberOperand(node.number);
  if (node.code == kCodeText) return {0, node.text};
  return variableOf(node.name);
}

inline size_t FormulaEvaluator::fillKnownSlots(const Program& program, const CZbVariableSet& variables,
                                               double* values) {
  // The set is read once: nothing here writes to it, but without strict aliasing the compiler cannot tell.
  const CZbVariableSet::Entry* const entries = variables.entries_;
  const uint64_t stamp = stampOf(entries);
  for (size_t slot = 0; slot < program.slotCount(); ++slot) {
    const uint64_t place = std::atomic_ref<uint64_t>(program.slotPlace(slot)).load(std::memory_order_relaxed);
    if (!SlotPlace::isUnder(place, stamp)) [[unlikely]]
      return slot;
    values[slot] = entries[SlotPlace::indexIn(place)].value.number;
  }
  return program.slotCount();
}

inline bool FormulaEvaluator::fillSlots(const Program& program, const CZbVariableSet& variables,
                                        double* values) {
  // Every step runs, so a variable that is no number with a value would be met in any case.
  const size_t known = fillKnownSlots(program, variables, values);
  return known == program.slotCount() || findSlots(program, variables, known, values);
}

/// The quickest way, for CZbFnc::calc(): the program without a search of the set or a call, which it leaves,
/// with the NaNs and the failures, to calculate(). It calls nothing itself, so that it keeps few registers
/// for its caller and builds no frame for another call, and hands on by a last call, which is a jump. Its
/// arguments are calc()'s, in the same registers, and so are those of the hand-over.
struct FormulaEvaluator::QuickestWay {
  using Result = CZbFnc::retSts;
  static constexpr bool kCalls = false;
  static constexpr bool kGoesByCode = true;

  /// The head of a block from newFormulaBlock(), which is never const in itself; only the formula that holds
  /// it is.
  static ProgramHead& headToChange(const FormulaNode* nodes) {
    return const_cast<ProgramHead&>(programHeadOf(nodes));
  }

  static const CZbVariableSet& variablesOf(const CZbFnc*, HWND, const CZbVariableSet* variables, double*) {
    return *variables;
  }
  /// The formula's nodes, for the steps that name one; the quickest way takes none.
  static FormulaNodes nodesOf(const CZbFnc*, HWND, const CZbVariableSet*, double*) { return {}; }
  /// The first step, with `values` set by the slots, where every slot's variable is known under the set's
  /// stamp; else null.
  static const ProgramStep* start(double* values, double (&inSlots)[kSlotsInRegisters], const CZbFnc* formula,
                                  HWND, const CZbVariableSet* variables, double*) {
    const FormulaNode* const nodes = formula->nodes_;
    if (nodes == nullptr) return nullptr;
    ProgramHead& head = headToChange(nodes);
    const ProgramStep* const steps =
        std::atomic_ref<const ProgramStep*>(head.quickest).load(std::memory_order_acquire);
    if (steps == nullptr) return nullptr;
    const int slotCount = head.slotCount;
    if (slotCount <= 0) return steps;
    // The set is read once: nothing here writes to it, but without strict aliasing the compiler cannot tell.
    const CZbVariableSet::Entry* const entries = variables->entries_;
    if (entries == nullptr) return nullptr;
    // A place under the set's stamp differs from the stamp above an index in the index alone.
    const uint64_t stampAbove = headOf(entries)->stampAbove;
    uint64_t* const placesEnd = slotPlacesEndOf(head);
    const auto fill = [&](size_t slot, double& value) {
      const uint64_t index = std::atomic_ref<uint64_t>(placesEnd[-1 - static_cast<ptrdiff_t>(slot)])
                                 .load(std::memory_order_relaxed) ^
                             stampAbove;
      if (index > SlotPlace::kIndexMask) [[unlikely]]
        return false;
      values[slot] = value = entries[index].value.number;
      return true;
    };
    // The first two in a row, into registers too, and any further ones by a loop, so that a formula of one or
    // two variables takes no jump to fill them, each taken jump costing more than the loads and compares.
    if (!fill(0, inSlots[0])) return nullptr;
    if (slotCount > 1) [[likely]] {
      if (!fill(1, inSlots[1])) return nullptr;
      for (int slot = 2; slot < slotCount; ++slot) [[unlikely]] {
          double value;
          if (!fill(static_cast<size_t>(slot), value)) return nullptr;
        }
    }
    return steps;
  }
  /// Hands the formula's steps to the quickest way where none calls out, with the addresses of their code
  /// among `labels` where it goes by those (null where a switch chooses the steps). Once, on the first of
  /// the threads that come here, so that no step's code is written while the quickest way reads it.
  static void hand(void* const* labels, void* const (*inSlots)[kSlotKinds], const auto& kept) {
    const CZbFnc* const formula = kept.formula;
    if (formula->nodes_ == nullptr) return;
    ProgramHead& head = headToChange(formula->nodes_);
    std::atomic_ref<ProgramHead::Handing> handing(head.handing);
    ProgramHead::Handing notHanded = ProgramHead::kNotHanded;
    if (handing.load(std::memory_order_relaxed) != notHanded ||
        !handing.compare_exchange_strong(notHanded, ProgramHead::kHanding, std::memory_order_relaxed))
      return;
    if (head.steps != nullptr && !head.callsOut) {
      auto* const steps = const_cast<ProgramStep*>(head.steps);
      if (labels != nullptr)
        for (int i = 0; i < head.stepCount; ++i) {
          ProgramStep& step = steps[i];
          const unsigned kind = value(step.kind);
          void* const inSlot = kind < kSlotKinds && step.slot >= 0 && step.slot < int{kSlotsInRegisters}
                                   ? inSlots[step.slot][kind]
                                   : nullptr;
          step.code = inSlot != nullptr ? inSlot : labels[kind];
        }
      std::atomic_ref<const ProgramStep*>(head.quickest).store(head.steps, std::memory_order_release);
    }
    handing.store(ProgramHead::kHanded, std::memory_order_relaxed);
  }

  /// The arguments for the hand-over, stored once and read back only where it hands on, so that they take
  /// no registers while the program runs.
  struct Kept {
    const CZbFnc* volatile formula;
    HWND volatile owner;
    const CZbVariableSet* volatile variables;
    double* volatile result;
  };
  static Kept keep(const CZbFnc* formula, HWND owner, const CZbVariableSet* variables, double* result) {
    return {formula, owner, variables, result};
  }
  static Result done(double value, const Kept& kept) {
    if (std::isnan(value)) return failed(kept);
    *kept.result = value;
    return CZbFnc::stsOk;
  }
  static Result failed(const Kept& kept) {
    return handOver(kept.formula, kept.owner, kept.variables, kept.result);
  }
};

/// The quick way: every step, searching the set where a slot's variable is not known; true with the value,
/// false, leaving `result` as it is, where the long way must decide.
struct FormulaEvaluator::QuickWay {
  using Result = bool;
  static constexpr bool kCalls = true;
  static constexpr bool kGoesByCode = false;

  static void hand(void* const*, void* const (*)[kSlotKinds], const auto&) {}

  static FormulaNodes nodesOf(HWND, const CZbVariableSet*, FormulaNodes nodes, double*) { return nodes; }
  static const CZbVariableSet& variablesOf(HWND, const CZbVariableSet* variables, FormulaNodes, double*) {
    return *variables;
  }
  static const ProgramStep* start(double* values, double (&)[kSlotsInRegisters], HWND,
                                  const CZbVariableSet* variables, FormulaNodes nodes, double*) {
    const Program program = programOf(nodes.data());
    if (program.empty() || !fillSlots(program, *variables, values)) return nullptr;
    return program.steps.data();
  }
  struct Kept {
    double* result;
  };
  static Kept keep(HWND, const CZbVariableSet*, FormulaNodes, double* result) { return {result}; }
  static Result done(double value, const Kept& kept) {
    *kept.result = value;
    return true;
  }
  static Result failed(const Kept&) { return false; }
};

// GCC and Clang take the address of a label, so that each step ends in a jump of its own to the next one,
// which the machine predicts from that step alone (the build keeps GCC from merging the steps' ends); for
// other compilers one switch serves every step.
#if defined(__GNUC__)
#define TERVANE_THREADED_STEPS 1
#else
#define TERVANE_THREADED_STEPS 0
#endif

// TERVANE_STEP(kind) starts the step of a named kind, TERVANE_PAIR_STEP(first, Pair, Then) that of a
// paired kind from `first` (kVariableNumberThen, kVariableVariableThen or kNumberNumberThen), and
// TERVANE_NEXT_STEP() goes on to the step after. Every value of a kind's byte has its label, and masked by
// kStepKinds - 1, every value that no kind has goes to the switch's default, so neither dispatch needs a
// range check.
#if TERVANE_THREADED_STEPS
#define TERVANE_STEP(kind) step_##kind:
#define TERVANE_PAIR_STEP(first, Pair, Then) step_##first##_##Pair##_##Then:
#define TERVANE_DISPATCH()                \
  if constexpr (Way::kGoesByCode) {       \
    goto * step->code;                    \
  } else {                                \
    goto* kStepLabels[value(step->kind)]; \
  }
#define TERVANE_NEXT_STEP() \
  ++step;                   \
  TERVANE_DISPATCH()
#else
#define TERVANE_STEP(kind) case value(StepKind::kind):
#define TERVANE_PAIR_STEP(first, Pair, Then) case value(pairedKind(StepKind::first, Pair, Then)):
#define TERVANE_NEXT_STEP() \
  ++step;                   \
  continue
#endif

template <class Arithmetic, class Way, class... Arguments>
typename Way::Result FormulaEvaluator::runProgram(Arguments... arguments) {
  // What the end needs of the arguments, kept as the way keeps it.
  const typename Way::Kept kept = Way::keep(arguments...);
  const auto failed = [&kept] { return Way::failed(kept); };
  const auto done = [&kept](double value) { return Way::done(value, kept); };
  const FormulaNodes nodes = Way::nodesOf(arguments...);
  const CZbVariableSet& variables = Way::variablesOf(arguments...);
#if TERVANE_THREADED_STEPS
#define TERVANE_PAIR_LABELS(first, Pair)                                                                    \
  &&step_##first##_##Pair##_kAdd, &&step_##first##_##Pair##_kSubtract, &&step_##first##_##Pair##_kMultiply, \
      &&step_##first##_##Pair##_kDivide
#define TERVANE_UNKNOWN_LABELS_16                                                                     \
  &&step_unknown, &&step_unknown, &&step_unknown, &&step_unknown, &&step_unknown, &&step_unknown,     \
      &&step_unknown, &&step_unknown, &&step_unknown, &&step_unknown, &&step_unknown, &&step_unknown, \
      &&step_unknown, &&step_unknown, &&step_unknown, &&step_unknown
#define TERVANE_UNKNOWN_LABELS_64 \
  TERVANE_UNKNOWN_LABELS_16, TERVANE_UNKNOWN_LABELS_16, TERVANE_UNKNOWN_LABELS_16, TERVANE_UNKNOWN_LABELS_16
  // In the order of the kinds, and for every other value of the byte, one that no program has.
  static void* const kStepLabels[] = {
      &&step_kEnd,
      &&step_kPushNumber,
      &&step_kPushVariable,
      &&step_kPushNamed,
      &&step_kAdd,
      &&step_kSubtract,
      &&step_kMultiply,
      &&step_kDivide,
      &&step_kAddNumber,
      &&step_kSubtractNumber,
      &&step_kMultiplyNumber,
      &&step_kDivideNumber,
      &&step_kAddVariable,
      &&step_kSubtractVariable,
      &&step_kMultiplyVariable,
      &&step_kDivideVariable,
      &&step_kVariableAddNumber,
      &&step_kVariableSubtractNumber,
      &&step_kVariableMultiplyNumber,
      &&step_kVariableDivideNumber,
      &&step_kVariableAddVariable,
      &&step_kVariableSubtractVariable,
      &&step_kVariableMultiplyVariable,
      &&step_kVariableDivideVariable,
      &&step_kCircular,
      &&step_kInverseCircular,
      &&step_kRoot,
      &&step_kFloor,
      &&step_kAddEnd,
      &&step_kSubtractEnd,
      &&step_kMultiplyEnd,
      &&step_kDivideEnd,
      TERVANE_PAIR_LABELS(kVariableNumberThen, kAdd),
      TERVANE_PAIR_LABELS(kVariableNumberThen, kSubtract),
      TERVANE_PAIR_LABELS(kVariableNumberThen, kMultiply),
      TERVANE_PAIR_LABELS(kVariableNumberThen, kDivide),
      TERVANE_PAIR_LABELS(kVariableVariableThen, kAdd),
      TERVANE_PAIR_LABELS(kVariableVariableThen, kSubtract),
      TERVANE_PAIR_LABELS(kVariableVariableThen, kMultiply),
      TERVANE_PAIR_LABELS(kVariableVariableThen, kDivide),
      TERVANE_PAIR_LABELS(kNumberNumberThen, kAdd),
      TERVANE_PAIR_LABELS(kNumberNumberThen, kSubtract),
      TERVANE_PAIR_LABELS(kNumberNumberThen, kMultiply),
      TERVANE_PAIR_LABELS(kNumberNumberThen, kDivide),
      TERVANE_UNKNOWN_LABELS_16,
      TERVANE_UNKNOWN_LABELS_16,
      TERVANE_UNKNOWN_LABELS_16,
      TERVANE_UNKNOWN_LABELS_64,
      TERVANE_UNKNOWN_LABELS_64,
  };
  static_assert(sizeof(StepKind) == 1 && std::size(kStepLabels) == 256);
#undef TERVANE_UNKNOWN_LABELS_64
#undef TERVANE_UNKNOWN_LABELS_16
#undef TERVANE_PAIR_LABELS
  static_assert(value(StepKind::kFloor) == 27 && value(StepKind::kVariableNumberThen) == 32);
  // For the first two slots, where a kind takes its slot's value, the code of the step with that value in a
  // register; else null.
#define TERVANE_IN_OPERATOR_LABELS(suffix, In)                                                  \
  &&step_kAdd##suffix##_##In, &&step_kSubtract##suffix##_##In, &&step_kMultiply##suffix##_##In, \
      &&step_kDivide##suffix##_##In
#define TERVANE_IN_VARIABLE_LABELS(suffix, In)                                 \
  &&step_kVariableAdd##suffix##_##In, &&step_kVariableSubtract##suffix##_##In, \
      &&step_kVariableMultiply##suffix##_##In, &&step_kVariableDivide##suffix##_##In
#define TERVANE_IN_PAIR_LABELS(first, Pair, In)                                  \
  &&step_##first##_##Pair##_kAdd_##In, &&step_##first##_##Pair##_kSubtract_##In, \
      &&step_##first##_##Pair##_kMultiply_##In, &&step_##first##_##Pair##_kDivide_##In
#define TERVANE_IN_PAIRS_LABELS(first, In)                                               \
  TERVANE_IN_PAIR_LABELS(first, kAdd, In), TERVANE_IN_PAIR_LABELS(first, kSubtract, In), \
      TERVANE_IN_PAIR_LABELS(first, kMultiply, In), TERVANE_IN_PAIR_LABELS(first, kDivide, In)
#define TERVANE_NO_LABELS_4 nullptr, nullptr, nullptr, nullptr
#define TERVANE_IN_TABLE(In)                                                                                 \
  {                                                                                                          \
    nullptr, nullptr, &&step_kPushVariable_##In, nullptr, TERVANE_NO_LABELS_4, TERVANE_NO_LABELS_4,          \
        TERVANE_IN_OPERATOR_LABELS(Variable, In), TERVANE_IN_VARIABLE_LABELS(Number, In),                    \
        TERVANE_IN_VARIABLE_LABELS(Variable, In), TERVANE_NO_LABELS_4, TERVANE_NO_LABELS_4,                  \
        TERVANE_IN_PAIRS_LABELS(kVariableNumberThen, In), TERVANE_IN_PAIRS_LABELS(kVariableVariableThen, In) \
  }
  static void* const kStepsInSlots[kSlotsInRegisters][kSlotKinds] = {TERVANE_IN_TABLE(InSlot0),
                                                                     TERVANE_IN_TABLE(InSlot1)};
  static_assert(value(StepKind::kPushVariable) == 2 && value(StepKind::kAddVariable) == 12 &&
                value(StepKind::kVariableAddNumber) == 16 && value(StepKind::kVariableAddVariable) == 20 &&
                value(StepKind::kVariableVariableThen) == 48);
#undef TERVANE_IN_TABLE
#undef TERVANE_NO_LABELS_4
#undef TERVANE_IN_PAIRS_LABELS
#undef TERVANE_IN_PAIR_LABELS
#undef TERVANE_IN_VARIABLE_LABELS
#undef TERVANE_IN_OPERATOR_LABELS
#else
  static void* const* const kStepLabels = nullptr;
  static void* const(*kStepsInSlots)[kSlotKinds] = nullptr;
#endif
  double values[kMostSlots];
  double inSlots[kSlotsInRegisters] = {0, 0};
  const ProgramStep* step = Way::start(values, inSlots, arguments...);
  if (step == nullptr) {
    Way::hand(kStepLabels, kStepsInSlots, kept);
    return failed();
  }

  // Each operand below the top waits for an operator, as its left side does in the evaluator's stack; the
  // first push puts the unused start value at the bottom.
  double below[kMaxFormulaDepth + 2];
  double* under = below;  // above the operand under the top
  double top = 0;
  const auto push = [&](double operand) {
    *under++ = top;
    top = operand;
  };
  // A function, or the search for a variable beyond the slots, is left to the next way where calls are not
  // wanted.
  const auto apply = [&](int code) {
    if constexpr (!Way::kCalls) {
      return false;
    } else {
      top = applyFunction(code, top);
      return true;
    }
  };
  using enum BasicOperator;
  // The last step, a kEnd or an operator that gives the value, returns, which saves a test of the position
  // at every step.
#if TERVANE_THREADED_STEPS
  TERVANE_DISPATCH();
#else
  for (;;) {
    switch (value(step->kind) & (kStepKinds - 1)) {
#endif
  TERVANE_STEP(kEnd) { return done(top); }
  TERVANE_STEP(kPushNumber) {
    push(step->number);
    TERVANE_NEXT_STEP();
  }
  TERVANE_STEP(kPushNamed) {
    if constexpr (!Way::kCalls) {
      return failed();
    } else {
      const Operand operand = variableIn(variables.entries_, variables.count_, nodes[step->slot].name);
      if (!operand.isNumber()) return failed();
      push(operand.number);
    }
    TERVANE_NEXT_STEP();
  }
  // Each of the four operators on the two operands on top, on the one on top and a number, and further below,
  // on the two on top as the value.
#define TERVANE_EACH_OPERATOR(STEPS) STEPS(Add) STEPS(Subtract) STEPS(Multiply) STEPS(Divide)
#define TERVANE_OPERATOR(Operator) BasicOperator::k##Operator
#define TERVANE_ON_TOP_STEP(Operator)                                        \
  TERVANE_STEP(k##Operator) {                                                \
    if (!takesAsRightSide<TERVANE_OPERATOR(Operator)>(top)) return failed(); \
    top = basic<Arithmetic, TERVANE_OPERATOR(Operator)>(*--under, top);      \
    TERVANE_NEXT_STEP();                                                     \
  }
#define TERVANE_NUMBER_STEP(Operator)                                       \
  TERVANE_STEP(k##Operator##Number) {                                       \
    top = basic<Arithmetic, TERVANE_OPERATOR(Operator)>(top, step->number); \
    TERVANE_NEXT_STEP();                                                    \
  }
#define TERVANE_END_STEP(Operator)                                             \
  TERVANE_STEP(k##Operator##End) {                                             \
    if (!takesAsRightSide<TERVANE_OPERATOR(Operator)>(top)) return failed();   \
    return done(basic<Arithmetic, TERVANE_OPERATOR(Operator)>(*--under, top)); \
  }
  TERVANE_EACH_OPERATOR(TERVANE_ON_TOP_STEP)
  TERVANE_EACH_OPERATOR(TERVANE_NUMBER_STEP)
  // The operand on top with two numbers in turn, each of the four operators with each.
#define TERVANE_NUMBER_PAIR_STEP(Pair, Then)                                                 \
  TERVANE_PAIR_STEP(kNumberNumberThen, Pair, Then) {                                         \
    top = basic<Arithmetic, Then>(basic<Arithmetic, Pair>(top, step->number), step->second); \
    TERVANE_NEXT_STEP();                                                                     \
  }
// clang-format off
#define TERVANE_NUMBER_PAIR_STEPS(Pair)         \
  TERVANE_NUMBER_PAIR_STEP(Pair, kAdd)          \
  TERVANE_NUMBER_PAIR_STEP(Pair, kSubtract)     \
  TERVANE_NUMBER_PAIR_STEP(Pair, kMultiply)     \
  TERVANE_NUMBER_PAIR_STEP(Pair, kDivide)
  // clang-format on
  TERVANE_NUMBER_PAIR_STEPS(kAdd)
  TERVANE_NUMBER_PAIR_STEPS(kSubtract)
  TERVANE_NUMBER_PAIR_STEPS(kMultiply)
  TERVANE_NUMBER_PAIR_STEPS(kDivide)
#undef TERVANE_NUMBER_PAIR_STEPS
#undef TERVANE_NUMBER_PAIR_STEP
  TERVANE_STEP(kCircular) {
    if (!apply(step->slot)) return failed();
    TERVANE_NEXT_STEP();
  }
  TERVANE_STEP(kInverseCircular) {
    if (!apply(step->slot)) return failed();
    TERVANE_NEXT_STEP();
  }
  TERVANE_STEP(kRoot) {
    if (!apply(kCodeRoot)) return failed();
    TERVANE_NEXT_STEP();
  }
  TERVANE_STEP(kFloor) {
    if (!apply(kCodeFloor)) return failed();
    TERVANE_NEXT_STEP();
  }
  TERVANE_EACH_OPERATOR(TERVANE_END_STEP)
#undef TERVANE_END_STEP
#undef TERVANE_NUMBER_STEP
#undef TERVANE_ON_TOP_STEP
#undef TERVANE_EACH_OPERATOR
  // The steps that take the value of slot `slot` as SLOT, labelled by LABEL(kind), and for a pair of a
  // variable and a number or another variable by PAIR_LABEL(first, Pair, Then): the variable pushed, with
  // each of the four operators on the operand on top, pushed with a number or another variable by each, and
  // each pair with each operator.
#define TERVANE_SLOT_OPERATOR_STEPS(LABEL, SLOT, Operator)                                   \
  LABEL(k##Operator##Variable) {                                                             \
    if (!takesAsRightSide<TERVANE_OPERATOR(Operator)>(SLOT)) return failed();                \
    top = basic<Arithmetic, TERVANE_OPERATOR(Operator)>(top, SLOT);                          \
    TERVANE_NEXT_STEP();                                                                     \
  }                                                                                          \
  LABEL(kVariable##Operator##Number) {                                                       \
    push(basic<Arithmetic, TERVANE_OPERATOR(Operator)>(SLOT, step->number));                 \
    TERVANE_NEXT_STEP();                                                                     \
  }                                                                                          \
  LABEL(kVariable##Operator##Variable) {                                                     \
    if (!takesAsRightSide<TERVANE_OPERATOR(Operator)>(values[step->other])) return failed(); \
    push(basic<Arithmetic, TERVANE_OPERATOR(Operator)>(SLOT, values[step->other]));          \
    TERVANE_NEXT_STEP();                                                                     \
  }
#define TERVANE_SLOT_PAIR_STEPS(PAIR_LABEL, SLOT, Pair, Then)                                         \
  PAIR_LABEL(kVariableNumberThen, Pair, Then) {                                                       \
    if (!paired<Arithmetic, Pair, Then>(top, SLOT, step->number)) return failed();                    \
    TERVANE_NEXT_STEP();                                                                              \
  }                                                                                                   \
  PAIR_LABEL(kVariableVariableThen, Pair, Then) {                                                     \
    if (!pairedWithVariable<Arithmetic, Pair, Then>(top, SLOT, values[step->other])) return failed(); \
    TERVANE_NEXT_STEP();                                                                              \
  }
#define TERVANE_SLOT_PAIRS_STEPS(PAIR_LABEL, SLOT, Pair)     \
  TERVANE_SLOT_PAIR_STEPS(PAIR_LABEL, SLOT, Pair, kAdd)      \
  TERVANE_SLOT_PAIR_STEPS(PAIR_LABEL, SLOT, Pair, kSubtract) \
  TERVANE_SLOT_PAIR_STEPS(PAIR_LABEL, SLOT, Pair, kMultiply) \
  TERVANE_SLOT_PAIR_STEPS(PAIR_LABEL, SLOT, Pair, kDivide)
// clang-format off
#define TERVANE_SLOT_STEPS(LABEL, PAIR_LABEL, SLOT)        \
  LABEL(kPushVariable) {                                   \
    push(SLOT);                                            \
    TERVANE_NEXT_STEP();                                   \
  }                                                        \
  TERVANE_SLOT_OPERATOR_STEPS(LABEL, SLOT, Add)            \
  TERVANE_SLOT_OPERATOR_STEPS(LABEL, SLOT, Subtract)       \
  TERVANE_SLOT_OPERATOR_STEPS(LABEL, SLOT, Multiply)       \
  TERVANE_SLOT_OPERATOR_STEPS(LABEL, SLOT, Divide)         \
  TERVANE_SLOT_PAIRS_STEPS(PAIR_LABEL, SLOT, kAdd)         \
  TERVANE_SLOT_PAIRS_STEPS(PAIR_LABEL, SLOT, kSubtract)    \
  TERVANE_SLOT_PAIRS_STEPS(PAIR_LABEL, SLOT, kMultiply)    \
  TERVANE_SLOT_PAIRS_STEPS(PAIR_LABEL, SLOT, kDivide)
  // clang-format on
  TERVANE_SLOT_STEPS(TERVANE_STEP, TERVANE_PAIR_STEP, values[step->slot])
#if TERVANE_THREADED_STEPS
  // The same for the first two slots, whose values the quickest way keeps in registers as well; the other
  // ways never come here.
#define TERVANE_IN_SLOT_STEP(label) \
  label:                            \
  if constexpr (!Way::kGoesByCode)  \
    return failed();                \
  else
#define TERVANE_IN_SLOT_0(kind) TERVANE_IN_SLOT_STEP(step_##kind##_InSlot0)
#define TERVANE_IN_SLOT_1(kind) TERVANE_IN_SLOT_STEP(step_##kind##_InSlot1)
#define TERVANE_IN_SLOT_0_PAIR(first, Pair, Then) \
  TERVANE_IN_SLOT_STEP(step_##first##_##Pair##_##Then##_InSlot0)
#define TERVANE_IN_SLOT_1_PAIR(first, Pair, Then) \
  TERVANE_IN_SLOT_STEP(step_##first##_##Pair##_##Then##_InSlot1)
  TERVANE_SLOT_STEPS(TERVANE_IN_SLOT_0, TERVANE_IN_SLOT_0_PAIR, inSlots[0])
  TERVANE_SLOT_STEPS(TERVANE_IN_SLOT_1, TERVANE_IN_SLOT_1_PAIR, inSlots[1])
#undef TERVANE_IN_SLOT_1_PAIR
#undef TERVANE_IN_SLOT_0_PAIR
#undef TERVANE_IN_SLOT_1
#undef TERVANE_IN_SLOT_0
#undef TERVANE_IN_SLOT_STEP
#endif
#undef TERVANE_SLOT_STEPS
#undef TERVANE_SLOT_PAIRS_STEPS
#undef TERVANE_SLOT_PAIR_STEPS
#undef TERVANE_SLOT_OPERATOR_STEPS
#undef TERVANE_OPERATOR
#if TERVANE_THREADED_STEPS
step_unknown:
  return failed();
#else
      default: return failed();
    }
  }
#endif
}

#undef TERVANE_NEXT_STEP
#undef TERVANE_DISPATCH
#undef TERVANE_PAIR_STEP
#undef TERVANE_STEP
#undef TERVANE_THREADED_STEPS

CZbFnc::retSts FormulaEvaluator::calculate(const CZbFnc& formula, HWND owner, const CZbVariableSet& variables,
                                           double& result) {
  return runProgram<PlainArithmetic, QuickestWay>(&formula, owner, &variables, &result);
}

}  // namespace tervane::db

// Here, with the quickest way written out in it, so that a call reaches the steps without a jump in between.
// (A compiler that does not know the attribute ignores it.)
[[gnu::flatten]] CZbFnc::retSts CZbFnc::calc(HWND owner, const CZbVariableSet& vars, double& result) const {
  return tervane::db::FormulaEvaluator::calculate(*this, owner, vars, result);
}

namespace tervane::db {

CZbFnc::retSts FormulaEvaluator::handOver(const CZbFnc* formula, HWND owner, const CZbVariableSet* variables,
                                          double* result) {
  *result = 0;
  return calculate(owner, *variables, {formula->nodes_, size_t(std::max<int16_t>(formula->count_, 0))},
                   *result);
}

CZbFnc::retSts FormulaEvaluator::calculate(HWND owner, const CZbVariableSet& variables, FormulaNodes nodes,
                                           double& result) {
  if (!runProgram<PlainArithmetic, QuickWay>(owner, &variables, nodes, &result))
    return FormulaEvaluator(owner, variables).calculateStepByStep(nodes, result);
  // Which of two NaNs a sum or a product gives is left to the order of the machine's operands, which the
  // compiler picks; so a NaN is worked out again with that choice made as it has always been.
  if (std::isnan(result)) runProgram<NanKeepingArithmetic, QuickWay>(owner, &variables, nodes, &result);
  return CZbFnc::stsOk;
}

CZbFnc::retSts FormulaEvaluator::calculateStepByStep(FormulaNodes nodes, double& result) const {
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
