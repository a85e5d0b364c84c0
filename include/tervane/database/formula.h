#pragma once

#include <cstdint>

#include "tervane/database/variable_set.h"
#include "tervane/foundation/system_handles.h"

namespace tervane::db {
struct FormulaNode;
class FormulaEvaluator;
}  // namespace tervane::db

#pragma pack(push, 1)

/// A compiled formula over numbers, "texts" and the variables of a CZbVariableSet. Case is ignored.
///
/// The operators, from the weakest to the strongest, all group from the left:
///
///     AND & OR |      < <= > >= = <>      + -      * / \      ^
///
/// `\` divides and rounds down, the power of a base below 1e-6 (a negative one too) is 0, and comparisons
/// tolerate 1e-6. A sign stands only at the start or after an opening parenthesis, and means a 0 before it:
/// -2^2 is -4, and -7\2 is -3. The functions are SIN, COS, TAN, ASN, ACS and ATN in degrees, SQR and INT. A
/// number starts with a digit and may have a comma or a full stop. A variable that the set lacks counts as 0,
/// or as an empty text if its name starts with '$'; no name can start with OR or AND.
///
/// `owner` is the window, or null, for the boxes that explain failures while the warning mode is on.
class TERVANE_API CZbFnc {
 public:
  enum retSts : int32_t { stsError = -1, stsOk = 0, stsNoValue = 1 };

  CZbFnc() = default;
  CZbFnc(const CZbFnc& other);
  CZbFnc& operator=(const CZbFnc& other);
  ~CZbFnc();

  /// False, and empty, when memory runs out.
  bool copyFrom(const CZbFnc& other);
  void reset();
  bool isEmpty() const { return count_ < 1; }

  /// Compiles at most 398 characters. A failure leaves the formula empty.
  bool fromSz(HWND owner, const char* text);
  /// The formula in a standard spelling, numbers with up to six decimals. False if it does not fit.
  bool toSz(CChBuffer& out) const;
  bool toSz(char* buf, int bufSize) const;

  /// `result` is 0 unless stsOk is returned. An empty formula, or arithmetic on a variable without a value,
  /// gives stsNoValue; a result that is a text gives stsError.
  retSts calc(HWND owner, const CZbVariableSet& vars, double& result) const;
  retSts calc(HWND owner, const CZbVariableSet& vars, float& result) const;
  /// fromSz() and calc(). The text "_" counts as empty.
  retSts calcSz(HWND owner, const char* text, const CZbVariableSet& vars, double& result);
  retSts calcSz(HWND owner, const char* text, const CZbVariableSet& vars, float& result);
  /// Like calc(), but a formula that only joins operands with '+', one of them a text, gives the joined
  /// text and `isText` 1. More than ten characters are an error.
  retSts evaluate(HWND owner, const CZbVariableSet& vars, CZbVariableSet::valueType& result,
                  int& isText) const;

  /// Whether the name is that of an operator or a function.
  static bool isReservedName(const char* name);
  /// Off at first, and independent of the database's warning mode.
  static void setWarningMode(bool on);

 protected:
  /// Appends a node; 0, or -2 with the formula emptied.
  int addNode(int16_t code, int16_t priority, double number, const char* text, const char* name);

 private:
  friend class tervane::db::FormulaEvaluator;

  int16_t count_ = 0;
  tervane::db::FormulaNode* nodes_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZbFnc) == 10);
