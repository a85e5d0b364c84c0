/*
 * Turns formula text into a list of tokens, binds its names to parameters and turns lists back
 * into text. zm_fnc_from_sz() prepares the text and runs a Compiler, which cuts one token at a
 * time off the front and appends it if it may follow the last. The tokens stay in source order,
 * and their priorities are left for the calculation to apply. A formula with names must go through
 * zm_fnc_bind() before it is calculated.
 */
#include "foundation/text/format.h"
#include "foundation/text/parse.h"
#include "model/core/formulas/formula.h"
#include "model/core/warnings.h"

namespace tervane::model {
namespace {

using enum FormulaCode;

constexpr size_t kLongestFormula = 399;
constexpr size_t kLongestWord = 28;
// Each of these is a blank or starts a token, which keeps a word in takeWord() from being empty. &
// and | are not among them: A&B is a single name, A & B an operation.
constexpr std::string_view kWordEnds = " ()*+-/<>=\\^";

struct Token {
  std::string_view text;
  FormulaCode code;
  uint16_t priority = 0;
};

// Where one token starts another, the longer stands first. A name cannot begin with any of them.
constexpr Token kTokens[] = {
    {"&", kAnd, 10},
    {"AND", kAnd, 10},
    {"|", kOr, 10},
    {"OR", kOr, 10},
    {"<=", kLessOrEqual, 20},
    {"<>", kNotEqual, 20},
    {"<", kLess, 20},
    {">=", kGreaterOrEqual, 20},
    {">", kGreater, 20},
    {"=", kEqual, 20},
    {"+", kPlus, 30},
    {"-", kMinus, 30},
    {"*", kTimes, 40},
    {"/", kDivide, 40},
    {"\\", kDivideDown, 40},
    {"^", kPower, 50},
    {"(", kOpen},
    {")", kClose},
    {"SIN(", kSin},
    {"COS(", kCos},
    {"TAN(", kTan},
    {"ASN(", kAsin},
    {"ACS(", kAcos},
    {"ATN(", kAtan},
    {"SQR(", kSqrt},
    {"INT(", kFloor},
};

// The cast makes bytes from 128 up negative, so they are skipped like control characters.
bool isBlank(char c) { return static_cast<int8_t>(c) <= ' '; }

class Compiler {
 public:
  Compiler(zm_fnc& formula, std::string_view source) : formula_(formula), source_(source), rest_(source) {}

  // On failure the tokens accepted so far remain in the formula.
  bool compile() {
    while (skipBlanks()) {
      const std::optional<zm_fnc_node> node = zm_fnc_next_token();
      if (!node || !fitsHere(node->code)) return false;
      formula_.push_back(*node);
    }
    if (depth_ > 0) return fail(") expected", source_);
    return !formula_.empty() || syntaxError();
  }

 private:
  static bool fail(std::string_view message, std::string_view detail) {
    zm_fnc_report_error(message, detail);
    return false;
  }

  bool syntaxError() const { return fail("Syntax error", source_); }

  bool skipBlanks() {
    while (!rest_.empty() && isBlank(rest_.front())) rest_.remove_prefix(1);
    return !rest_.empty();
  }

  std::optional<zm_fnc_node> zm_fnc_next_token() {
    if (rest_.front() == '"') return takeText();
    for (const Token& token : kTokens) {
      // The parenthesis belongs to a function's token, so SINUS is still a name, but ORDER reads
      // as OR and DER.
      if (!rest_.starts_with(token.text)) continue;
      rest_.remove_prefix(token.text.size());
      return zm_fnc_node{token.code, token.priority};
    }
    return takeWord();
  }

  std::optional<zm_fnc_node> takeText() {
    // Without a closing quote, find() gives npos and the text runs to the end of the source, which
    // is why the advance below is capped.
    const std::string_view text = rest_.substr(1, rest_.find('"', 1) - 1);
    if (text.size() > Name::kLimit) {
      fail("Too long constant", rest_);
      return std::nullopt;
    }
    rest_.remove_prefix(std::min(text.size() + 2, rest_.size()));
    return zm_fnc_node{.code = kText, .text = text};
  }

  std::optional<zm_fnc_node> takeWord() {
    const std::string_view word = rest_.substr(0, rest_.find_first_of(kWordEnds));
    // Only a leading digit makes a number, so .5 is taken as a name.
    const bool isNumber = isAsciiDigit(word.front());
    if (word.size() > kLongestWord) {
      fail("Too long symbol", rest_);
      return std::nullopt;
    }
    if (isNumber && word.find_first_not_of("0123456789.") != std::string_view::npos) {
      fail("Erroneous symbol", word);
      return std::nullopt;
    }
    rest_.remove_prefix(word.size());
    // Stored models were made with literals of single precision.
    if (isNumber) return zm_fnc_node{.code = kNumber, .number = parseFloat(word).value};
    return zm_fnc_node{.code = kName, .text = word};
  }

  // Whether a token may follow the last one. The first may be anything.
  bool fitsHere(FormulaCode code) {
    const bool isFirst = formula_.empty();
    const bool afterValue = !isFirst && (isOperand(formula_.back().code) || formula_.back().code == kClose);
    if (isOpening(code)) {
      if (afterValue) return syntaxError();
      return ++depth_ <= kMaxFormulaDepth || fail("Too many (", source_);
    }
    // These pass whatever stands before them, so Calculator has to keep its own checks for a value
    // or operator out of place.
    if (isFirst || code == kText) return true;
    if (code == kClose) return (afterValue && depth_-- > 0) || syntaxError();
    if (isOperand(code)) return !afterValue || syntaxError();
    if (!isSign(code)) return afterValue || syntaxError();
    // A sign after an operator is kept, so that the calculation fails instead of using a part of the formula.
    if (isBinary(formula_.back().code)) syntaxError();
    return true;
  }

  zm_fnc& formula_;
  std::string_view source_;
  std::string_view rest_;
  int depth_ = 0;
};

// 3.14159 is shown as 3.14, 12.34 as 12.3 and 250.4 as 250, so compiling the shown text again can
// give other numbers.
int decimalsToShow(double number) { return number < 10 ? 2 : number < 100 ? 1 : 0; }

}  // namespace

bool zm_fnc_from_sz(zm_fnc& formula, std::string_view text) {
  formula.clear();
  // Longer text is cut, not refused. The copy must outlive the Compiler, which keeps views into
  // it.
  std::string source(text.substr(0, kLongestFormula));
  for (char& c : source) c = toAsciiUpper(c);
  while (!source.empty() && static_cast<uint8_t>(source.back()) <= ' ') source.pop_back();
  // Text of nothing but blanks is valid and gives an empty formula, which calculates to no value.
  return source.empty() || Compiler(formula, source).compile();
}

std::string_view zm_fnc_op_text(FormulaCode code) {
  // The blanks matter: without them a name before the operator would swallow it when the text is
  // compiled again.
  if (code == kAnd) return " & ";
  if (code == kOr) return " | ";
  for (const Token& token : kTokens) {
    if (token.code == code) return token.text;
  }
  return {};
}

std::string zm_fnc_to_sz(const zm_fnc& formula) {
  std::string text;
  for (const zm_fnc_node& node : formula) {
    switch (node.code) {
      case kNumber: appendFixed(text, node.number, decimalsToShow(node.number)); break;
      case kText: text.append("\"").append(node.text.view()).append("\""); break;
      case kName: text += node.text.view(); break;
      default: text += zm_fnc_op_text(node.code);
    }
  }
  return text;
}

bool zm_fnc_bind(zm_fnc& formula, const zm_varset& set) {
  for (zm_fnc_node& node : formula) {
    if (node.code != kName) continue;
    // Binding stops at the first unknown name, leaving the entries of later names as they were.
    node.entry = zm_varset_find(set, node.text);
    if (node.entry == kNoEntry) {
      zm_fnc_report_error("Unknown parameter", node.text);
      return false;
    }
  }
  return true;
}

}  // namespace tervane::model
