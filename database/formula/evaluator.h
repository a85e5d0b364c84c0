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

  /// Sets `result` only on success. `program` is that of the nodes, or empty.
  CZbFnc::retSts calculate(FormulaNodes nodes, const Program& program, double& result) const;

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
  /// Sets `result` to the value by the program. False, leaving `result` as it is, where the evaluation meets
  /// a variable that is no number with a value, or a division by almost 0: the long way decides those. (A
  /// flag and a reference, since an optional double comes back through memory, and reading it back there
  /// waits for the store.)
  bool calculateQuickly(FormulaNodes nodes, const Program& program, double& result) const;

  HWND owner_;
  const CZbVariableSet& variables_;
};

}  // namespace tervane::db
