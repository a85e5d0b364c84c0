#pragma once

#include <optional>

#include "database/formula/nodes.h"
#include "database/formula/program.h"
#include "tervane/database/formula.h"

namespace tervane::db {

/// Evaluates nodes against one set of variables.
class FormulaEvaluator {
 public:
  FormulaEvaluator(HWND owner, const CZbVariableSet& variables) : owner_(owner), variables_(variables) {}

  /// Sets `result` only on success. The nodes are those of a block from newFormulaBlock(), or none.
  CZbFnc::retSts calculate(FormulaNodes nodes, double& result) const {
    return calculate(owner_, variables_, nodes, result);
  }
  /// The same, with an evaluator built only where the long way is taken. Never written out in the quickest
  /// way, whose calls it would bring. (A compiler that does not know the attribute ignores it.)
  [[gnu::noinline]] static CZbFnc::retSts calculate(HWND owner, const CZbVariableSet& variables,
                                                    FormulaNodes nodes, double& result);
  /// The same for the formula's nodes, first by the quickest way; `result` is 0 unless stsOk is returned.
  static CZbFnc::retSts calculate(const CZbFnc& formula, HWND owner, const CZbVariableSet& variables,
                                  double& result);

  /// Whether the nodes are operands and plus signs, with a text among them.
  bool joinsTexts(FormulaNodes nodes) const;
  /// False when the text gets too long.
  bool join(FormulaNodes nodes, CZbVariableSet::valueType& result) const;

  /// A number, a text, or a missing number, which counts as 0 where a value is needed.
  struct Operand {
    static constexpr char kMissing[] = "";

    double number;
    const char* text;  ///< null for a number, kMissing for a missing one; else in a node or a variable

    bool isNumber() const { return text == nullptr; }
    bool isText() const { return text != nullptr && text != kMissing; }
  };

 private:
  Operand operandOf(const FormulaNode& node) const;
  Operand variableOf(const VariableName& name) const;
  static Operand variableIn(const CZbVariableSet::Entry* entries, int count, const VariableName& name);
  /// fillSlots() from slot `first` on, searching the set for each variable, and keeping where a number with
  /// a value was found.
  static bool findSlots(const Program& program, const CZbVariableSet& variables, size_t first,
                        double* values);
  /// Sets `values` by the program's slots from the set, from the first on, for as long as the set shows the
  /// stamp under which a slot's variable was last found; how many slots it set.
  static size_t fillKnownSlots(const Program& program, const CZbVariableSet& variables, double* values);
  /// Sets `values` by the program's slots from the set; false where a slot's variable is no number with a
  /// value, which the long way decides. A slot's variable is searched for only when the set's stamp is not
  /// the one under which it was last found.
  static bool fillSlots(const Program& program, const CZbVariableSet& variables, double* values);
  /// calculate() for the formula's nodes where the quickest way does not finish, with its arguments.
  [[gnu::noinline]] static CZbFnc::retSts handOver(const CZbFnc* formula, HWND owner,
                                                   const CZbVariableSet* variables, double* result);
  struct QuickestWay;
  struct QuickWay;
  /// The program of the nodes that `Way` (QuickestWay or QuickWay) finds in the arguments, with the slots'
  /// values from the set, by `Arithmetic`'s four basic operations, where `Way` fills the slots, takes the
  /// value, and decides what a division by almost 0, a variable beyond the slots that is no number with a
  /// value, or a step that `Way` does not take gives.
  template <class Arithmetic, class Way, class... Arguments>
  static typename Way::Result runProgram(Arguments... arguments);
  /// The long way, operator by operator, which decides failures.
  CZbFnc::retSts calculateStepByStep(FormulaNodes nodes, double& result) const;

  HWND owner_;
  const CZbVariableSet& variables_;
};

}  // namespace tervane::db
