#pragma once

// A compiled formula is the list of its tokens, in the order of the text.

#include <span>
#include <string_view>

#include "database/formula/variable_entry.h"

namespace tervane::db {

enum FormulaCode : int16_t {
  kCodeAnd = 11,
  kCodeOr = 12,
  kCodeLess = 21,
  kCodeLessOrEqual = 22,
  kCodeGreater = 23,
  kCodeGreaterOrEqual = 24,
  kCodeEqual = 25,
  kCodeUnequal = 26,
  kCodeAdd = 41,
  kCodeSubtract = 42,
  kCodeMultiply = 51,
  kCodeDivide = 52,
  kCodeDivideWhole = 53,
  kCodePower = 61,
  kCodeOpen = 101,
  kCodeSin = 102,  // A function includes its opening parenthesis.
  kCodeCos = 103,
  kCodeTan = 104,
  kCodeArcSin = 105,
  kCodeArcCos = 106,
  kCodeArcTan = 107,
  kCodeRoot = 108,
  kCodeFloor = 109,
  kCodeClose = 199,
  kCodeText = 998,
  kCodeNumber = 999,
  kCodeFirstVariable = 1000,
  kCodeVariable = 1999,  // Variables are looked up by name at every evaluation.
};

/// The compiler makes at most this many nodes, and the evaluator keeps at most this many waiting.
inline constexpr size_t kMaxFormulaNodes = 398;
inline constexpr int kMaxFormulaDepth = 100;

constexpr bool isOperatorCode(int code) { return code < kCodeOpen; }
constexpr bool isOpeningCode(int code) { return code >= kCodeOpen && code <= kCodeFloor; }
constexpr bool isOperandCode(int code) { return code >= kCodeText; }
constexpr bool isVariableCode(int code) { return code >= kCodeFirstVariable; }
constexpr bool isSignCode(int code) { return code == kCodeAdd || code == kCodeSubtract; }

#pragma pack(push, 1)
struct FormulaNode {
  int16_t code;
  union {
    char text[kMaxSymbolLength + 1];
    VariableName name;
    double number;
    uint16_t priority;
  };

  /// Takes the one argument that the code calls for.
  static FormulaNode make(int16_t code, int16_t priority, double number, const char* text, const char* name);
};
#pragma pack(pop)

static_assert(sizeof(FormulaNode) == 13);

using FormulaNodes = std::span<const FormulaNode>;

struct Spelling {
  std::string_view text;
  FormulaCode code;
  int16_t priority = 0;
};

/// The reader takes the first row that the text starts with, the writer the first row with the code.
inline constexpr Spelling kSpellings[] = {
    {"&", kCodeAnd, 10},
    {"AND", kCodeAnd, 10},
    {"|", kCodeOr, 10},
    {"OR", kCodeOr, 10},
    {"<=", kCodeLessOrEqual, 20},
    {"<>", kCodeUnequal, 20},
    {"<", kCodeLess, 20},
    {">=", kCodeGreaterOrEqual, 20},
    {">", kCodeGreater, 20},
    {"=", kCodeEqual, 20},
    {"+", kCodeAdd, 30},
    {"-", kCodeSubtract, 30},
    {"*", kCodeMultiply, 40},
    {"/", kCodeDivide, 40},
    {"\\", kCodeDivideWhole, 40},
    {"^", kCodePower, 50},
    {"(", kCodeOpen},
    {"SIN(", kCodeSin},
    {"COS(", kCodeCos},
    {"TAN(", kCodeTan},
    {"ASN(", kCodeArcSin},
    {"ACS(", kCodeArcCos},
    {"ATN(", kCodeArcTan},
    {"SQR(", kCodeRoot},
    {"INT(", kCodeFloor},
    {")", kCodeClose},
};

}  // namespace tervane::db
