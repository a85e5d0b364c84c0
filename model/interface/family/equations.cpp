#include "model/interface/family/equations.h"

#include "foundation/text/format.h"
#include "foundation/text/parse.h"

namespace tervane::model {
namespace {

using std::string;
using std::string_view;

// Rewriting "<=" doubles its operands, so nested ones would grow without bound.
constexpr size_t kLongestPiece = 511;
constexpr int kMostRewrites = 100;
constexpr int kMostDecimals = 15;

constexpr const char *kTrue = "1=1", *kFalse = "1=2";

// How tightly operators bind in the model's formulas. An operand of kGroup reaches to the enclosing
// parentheses or commas.
enum Priority { kGroup, kLogical, kComparison, kSum, kProduct, kPower, kNoOperator };

Priority priorityOf(char c) {
  switch (c) {
    case '&':
    case '|': return kLogical;
    case '<':
    case '>':
    case '=': return kComparison;
    case '+':
    case '-': return kSum;
    case '*':
    case '/':
    case '\\': return kProduct;
    case '^': return kPower;
    default: return kNoOperator;
  }
}

struct Rewrite {
  string_view from;
  string_view to;  ///< 'l' and 'r' stand for the operands of an operator
};

constexpr Rewrite rfa_operator_table[] = {
    {"&", "AND(l,r)"},  {"|", "OR(l,r)"},       {"<=", "OR(l<r,l=r)"},    {">=", "OR(l>r,l=r)"},
    {"<>", "NOT(l=r)"}, {"ASN(", "ASIN("},      {"ACS(", "ACOS("},        {"ATN(", "ATAN("},
    {"SQR(", "SQRT("},  {"INT(", "ROUNDDOWN("}, {"\\", "ROUNDDOWN(l/r)"},
};

// The text with its quoted constants blotted out, so that nothing in them is taken for an operator.
string syntaxOf(string text) {
  bool quoted = false;
  for (char& c : text) {
    if (c == '"')
      quoted = !quoted;
    else if (quoted)
      c = '"';
  }
  return text;
}

// Operators of one priority apply from the left: they belong to a left operand and end a right one.
size_t operandStart(string_view syntax, size_t end, Priority priority) {
  int depth = 0;
  for (; end > 0; --end) {
    const char c = syntax[end - 1];
    if (depth == 0 && (c == ',' || c == '(' || priorityOf(c) < priority)) break;
    depth += (c == ')') - (c == '(');
  }
  return end;
}

size_t operandEnd(string_view syntax, size_t start, Priority priority) {
  int depth = 0;
  size_t end = syntax.find_first_not_of(" +-", start);
  for (; end < syntax.size(); ++end) {
    const char c = syntax[end];
    if (depth == 0 && (c == ',' || c == ')' || priorityOf(c) <= priority)) return end;
    depth += (c == '(') - (c == ')');
  }
  return syntax.size();
}

string_view trimmed(string_view text, size_t start, size_t end) {
  while (start < end && text[start] == ' ') ++start;
  while (start < end && text[end - 1] == ' ') --end;
  return text.substr(start, end - start);
}

// False if the replacement is too long.
bool rewriteAt(string& equation, string_view syntax, size_t at, const Rewrite& rewrite) {
  const Priority priority = priorityOf(rewrite.from.front());
  const size_t behind = at + rewrite.from.size();
  const size_t start = priority != kNoOperator ? operandStart(syntax, at, priority) : at;
  const size_t end = priority != kNoOperator ? operandEnd(syntax, behind, priority) : behind;
  string piece;
  for (const char c : rewrite.to) {
    if (c == 'l')
      piece += trimmed(equation, start, at);
    else if (c == 'r')
      piece += trimmed(equation, behind, end);
    else
      piece += c;
  }
  equation.replace(start, end - start, piece);
  return piece.size() <= kLongestPiece;
}

bool rfa_rewrite_operators(string& equation) {
  for (const Rewrite& rewrite : rfa_operator_table) {
    for (int done = 0; done < kMostRewrites; ++done) {
      const string syntax = syntaxOf(equation);
      const size_t at = syntax.find(rewrite.from);
      if (at == string::npos) break;
      if (!rewriteAt(equation, syntax, at, rewrite)) return false;
    }
  }
  return true;
}

// Makes a number of each group that holds a comparison. False if one is too long.
bool rfa_wrap_comparisons(string& value) {
  for (size_t from = 0;;) {
    const string syntax = syntaxOf(value);
    const size_t at = syntax.find_first_of("<>=", from);
    if (at == string::npos) return true;
    size_t start = operandStart(syntax, at, kGroup), end = operandEnd(syntax, at, kGroup);
    const string piece = "IF(" + value.substr(start, end - start) + ",1,0)";
    if (piece.size() > kLongestPiece) return false;

    const bool isArgument =
        start > 1 && toAsciiUpper(syntax[start - 2]) >= 'A' && toAsciiUpper(syntax[start - 2]) <= 'Z';
    if (start > 0 && end < syntax.size() && syntax[start - 1] == '(' && syntax[end] == ')' && !isArgument) {
      --start;
      ++end;
    }
    value.replace(start, end - start, piece);
    from = start + piece.size();
  }
}

// Formula texts round their numbers (0.125 reads 0.12, 112.5 reads 112), and a family would take its sizes
// from those. A number is written with the fewest decimals that keep it, as the model reads numbers: as
// floats. One that its usual text keeps is written that way, as the tests for 1 and 0 below expect.
string exactText(const zm_fnc& formula) {
  string text;
  for (const zm_fnc_node& node : formula) {
    string piece = zm_fnc_to_sz(zm_fnc{node});
    for (int decimals = 1;
         node.code == FormulaCode::kNumber && parseFloat(piece).value != static_cast<float>(node.number) &&
         decimals <= kMostDecimals;
         ++decimals) {
      piece.clear();
      appendFixed(piece, node.number, decimals);
    }
    text += piece;
  }
  return text;
}

// Formulas are written with two decimals below 10. An empty text counts as any number.
bool rfa_text_is_integer(string_view text, int number) {
  return text.empty() || text == (number == 1 ? "1.00" : "0.00");
}

// Only a comparison that stands alone is replaced: in "A+FLAG=1.00" it is the sum that is compared.
void rfa_rewrite_boolean_comparisons(string& text, const string& name) {
  constexpr struct {
    string_view test;
    bool holdsIfTrue;
  } kTests[] = {{"=1.00", true}, {"<>0.00", true}, {"=0.00", false}, {"<>1.00", false}};

  for (const auto& [test, holdsIfTrue] : kTests) {
    const string pattern = name + string(test);
    for (size_t at = 0; (at = text.find(pattern, at)) != string::npos; ++at) {
      const size_t end = at + pattern.size();
      const bool startsAlone = at == 0 || text[at - 1] == '(' || text[at - 1] == ' ';
      const bool endsAlone = end == text.size() || text[end] == ')' || text[end] == ' ';
      if (startsAlone && endsAlone)
        text.replace(at, pattern.size(), holdsIfTrue ? name : "not(" + name + ")");
    }
  }
}

// The pair of a Boolean variable. A last one with a condition needs no IF: when no condition holds the
// variable is false, so a last (K, 1) is K, and a last (K, 0) is false whether K holds or not.
void rfa_fix_boolean_texts(bool isLast, string& condition, string& value) {
  const bool isOne = rfa_text_is_integer(value, 1);
  if (!isOne && !rfa_text_is_integer(value, 0)) return;
  if (!isLast || condition.empty()) {
    value = isOne ? kTrue : kFalse;
  } else {
    value = isOne ? condition : kFalse;
    condition.clear();
  }
}

// Empty if the equation cannot be written.
string rfa_variable_formula(const zm_variable_row& row, const std::vector<string>& booleanNames) {
  const bool isBoolean = row.valueType == kBooleanValue;
  string equation;
  size_t openIfs = 0;
  for (const zm_var_pair& pair : row.pairs) {
    string condition = exactText(pair.condition), value = exactText(pair.value);
    for (const string& name : booleanNames) {
      rfa_rewrite_boolean_comparisons(condition, name);
      rfa_rewrite_boolean_comparisons(value, name);
    }
    if (isBoolean)
      rfa_fix_boolean_texts(&pair == &row.pairs.back(), condition, value);
    else if (!rfa_wrap_comparisons(value))
      return {};

    if (condition.empty()) {
      equation += value;
      break;
    }
    equation.append("IF(").append(condition).append(",").append(value).append(",");
    ++openIfs;
  }
  if (equation.ends_with(',')) equation += isBoolean ? kFalse : "0.00";
  equation.append(openIfs, ')');
  return rfa_rewrite_operators(equation) ? equation : string();
}

template <class Row>
const Row* rowNamed(const std::vector<Row>& rows, const Name& name) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.name.matches(name); });
  return found != rows.end() ? &*found : nullptr;
}

template <class Row>
void takeKind(CZmrVariable& variable, const Row* row) {
  if (row == nullptr) return;
  variable.setValueTypeId(static_cast<char>(row->valueType));
  variable.setIsInstanceParameter(row->isInstance);
}

}  // namespace

void rfa_add_variables(FamilyLists& lists, const zmodel_datatype& model, bool withEquations) {
  std::vector<string> booleanNames;
  for (size_t i = 0; i < model.params.size(); ++i) {
    const zm_varset_entry& entry = model.params[i];
    if (entry.name.view().starts_with('$') || entry.value.isSymbol) continue;

    CZmrVariable variable;
    WideString equation;
    if (i < model.param_rows.size()) {
      takeKind(variable, rowNamed(model.param_rows, entry.name));
    } else if (const zm_variable_row* row = rowNamed(model.variables, entry.name)) {
      takeKind(variable, row);
      if (withEquations && !row->isList)
        equation = toWide(rfa_variable_formula(*row, booleanNames), kCodePageSystem);
    }
    const WideString name = toWide(entry.name, kCodePageSystem);
    variable.setName(name.c_str());
    variable.setFormula(equation.c_str());
    variable.setValue(entry.value.number);
    if (ownedCount(variable) != name.size() + equation.size()) throw std::bad_alloc();
    lists.variables.add(variable);
    if (variable.typeId() == CZmrVariable::vtBoolean) booleanNames.emplace_back(entry.name.view());
  }
}

}  // namespace tervane::model
