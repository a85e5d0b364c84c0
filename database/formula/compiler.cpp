/*
 * Splits a formula into nodes in a single pass from left to right, after folding it to upper case.
 * compile() drives the loop: a reader cuts one node off the front of rest_, acceptsNext() judges
 * it against the node stored last, and only then is it stored. The nodes stay in the order of the
 * text, and operators carry the priority that evaluation later goes by. Neither count_ nor
 * openParentheses_ is reset, so each text needs a new compiler.
 */
#include "database/formula/compiler.h"

#include <algorithm>

#include "database/dictionary/plain_text.h"
#include "database/dictionary/value_text.h"
#include "database/formula/messages.h"

namespace tervane::db {
namespace {

constexpr int kMaxOpenParentheses = 100;
constexpr size_t kMaxWordLength = 28;

constexpr bool endsWord(char c) {
  return isBlank(c) || std::string_view("()*+-/<>\\^=").find(c) != std::string_view::npos;
}

/// A node that holds a text or a name.
FormulaNode wordNode(int16_t code, std::string_view word) {
  char text[kMaxSymbolLength + 1];
  copyTerminated(text, sizeof text, word);
  return FormulaNode::make(code, 0, 0, text, text);
}

}  // namespace

// The code decides which value is kept, so `text` and `name` may be null unless the code is that
// of a text or a variable.
FormulaNode FormulaNode::make(int16_t code, int16_t priority, double number, const char* text,
                              const char* name) {
  FormulaNode node{code, {}};
  if (isVariableCode(code)) {
    node.name = VariableName::of(name);
  } else if (code == kCodeText) {
    zb_copy_fixed_text(node.text, sizeof node.text, text, 0, true);
  } else if (priority > 0) {
    node.priority = static_cast<uint16_t>(priority);
  } else {
    node.number = number;
  }
  return node;
}

bool FormulaCompiler::compile(std::string_view text) {
  // Must come before the copy, as upperCase_ and nodes_ have room for just kMaxLength entries.
  if (text.size() > kMaxLength) return reportFormulaFailure(owner_, "Too long function");
  std::transform(text.begin(), text.end(), upperCase_, toAsciiUpper<char>);
  // With no blank at the end, a rest that is not empty holds a non-blank, which stops the skipping
  // of blanks in time.
  rest_ = formula_ = withoutTrailingBlanks(std::string_view(upperCase_, text.size()));

  while (!rest_.empty()) {
    while (isBlank(rest_.front())) rest_.remove_prefix(1);
    const std::optional<FormulaNode> node = readNode();
    if (!node || !acceptsNext(node->code)) return false;
    nodes_[count_++] = *node;
  }
  return openParentheses_ == 0 || reportFormulaFailure(owner_, ") expected");
}

std::optional<FormulaNode> FormulaCompiler::readNode() {
  if (rest_.front() == '"') return readTextConstant();
  // The first match wins, so a spelling that begins with another must stand before it in
  // kSpellings.
  for (const Spelling& spelling : kSpellings) {
    if (!rest_.starts_with(spelling.text)) continue;
    rest_.remove_prefix(spelling.text.size());
    return FormulaNode::make(spelling.code, spelling.priority, 0, nullptr, nullptr);
  }
  return readWord();
}

std::optional<FormulaNode> FormulaCompiler::readTextConstant() {
  rest_.remove_prefix(1);
  const std::string_view text = rest_.substr(0, rest_.find('"'));
  if (text.size() > kMaxSymbolLength) {
    reportFormulaFailure(owner_, "Too long constant", formula_);
    return std::nullopt;
  }
  // Without a closing quote the text runs to the end: for "AB the rest is 2 long, and min(3, 2)
  // keeps the removal within it.
  rest_.remove_prefix(std::min(text.size() + 1, rest_.size()));
  return wordNode(kCodeText, text);
}

std::optional<FormulaNode> FormulaCompiler::readWord() {
  const std::string_view word(rest_.begin(), std::find_if(rest_.begin(), rest_.end(), endsWord));
  rest_.remove_prefix(word.size());
  if (word.size() > kMaxWordLength) {
    reportFormulaFailure(owner_, "Too long symbol");
  } else if (!isAsciiDigit(word.front())) {
    return wordNode(kCodeVariable, word);
  } else if (followsValue()) {
    // Tested before the characters, so 2 3X gives a syntax error, not an erroneous symbol.
    reportSyntaxError();
  } else if (word.find_first_not_of("0123456789.,") != word.npos) {
    reportFormulaFailure(owner_, "Erroneous symbol", word);
  } else {
    return FormulaNode::make(kCodeNumber, 0, scanDecimal(word).value_or(0), nullptr, nullptr);
  }
  return std::nullopt;
}

bool FormulaCompiler::followsValue() const {
  return count_ > 0 && (isOperandCode(nodes_[count_ - 1].code) || nodes_[count_ - 1].code == kCodeClose);
}

bool FormulaCompiler::acceptsNext(int16_t code) {
  if (isSignCode(code)) {
    // Stored formulas with a sign behind an operator must still load; they fail when they are evaluated.
    if (count_ > 0 && isOperatorCode(nodes_[count_ - 1].code)) reportSyntaxError();
    return true;
  }
  if (isOperatorCode(code)) return count_ == 0 || followsValue() || reportSyntaxError();
  // An opening node is no value, so () is refused.
  if (code == kCodeClose) return (openParentheses_-- > 0 && followsValue()) || reportSyntaxError();
  // A text may directly follow a value, which join() then appends to it.
  if (code == kCodeText) return true;
  if (followsValue()) return reportSyntaxError();
  if (isOpeningCode(code) && ++openParentheses_ > kMaxOpenParentheses)
    return reportFormulaFailure(owner_, "Too many (");
  return true;
}

bool FormulaCompiler::reportSyntaxError() const {
  return reportFormulaFailure(owner_, "Syntax error", formula_);
}

}  // namespace tervane::db
