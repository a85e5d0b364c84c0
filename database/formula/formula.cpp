#include "tervane/database/formula.h"

#include <algorithm>
#include <limits>

#include "database/dictionary/tables.h"
#include "database/dictionary/value_text.h"
#include "database/formula/compiler.h"
#include "database/formula/evaluator.h"
#include "database/formula/messages.h"
#include "database/formula/program.h"
#include "foundation/memory/allocator.h"
#include "foundation/memory/guard.h"
#include "foundation/text/format.h"
#include "tervane/database/failure_codes.h"
#include "tervane/foundation/char_buffer.h"

using namespace tervane;
using namespace tervane::db;

namespace {

constexpr int kWrittenDecimals = 6;
constexpr std::string_view kNoMemoryForNodes = "Out of memory in function initialization";

std::string numberText(double number) {
  std::string text;
  appendFixed(text, number, kWrittenDecimals);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  std::replace(text.begin(), text.end(), '.', localDecimalPoint());
  return text;
}

std::string nodeText(const FormulaNode& node) {
  if (isVariableCode(node.code)) return node.name.text;
  if (node.code == kCodeNumber) return numberText(node.number);
  if (node.code == kCodeText) return formatText("\"%s\"", node.text);
  // Without the blanks these two would become part of a name before them.
  if (node.code == kCodeAnd) return " & ";
  if (node.code == kCodeOr) return " | ";
  for (const Spelling& spelling : kSpellings)
    if (spelling.code == node.code) return std::string(spelling.text);
  return "??";
}

std::string formulaText(FormulaNodes nodes) {
  std::string text;
  for (const FormulaNode& node : nodes) text += nodeText(node);
  return text;
}

}  // namespace

CZbFnc::CZbFnc(const CZbFnc& other) { copyFrom(other); }

CZbFnc& CZbFnc::operator=(const CZbFnc& other) {
  copyFrom(other);
  return *this;
}

CZbFnc::~CZbFnc() { reset(); }

bool CZbFnc::copyFrom(const CZbFnc& other) {
  if (this == &other) return true;
  reset();
  nodes_ = newFormulaBlock({other.nodes_, size_t(std::max<int16_t>(other.count_, 0))});
  if (nodes_ != nullptr) count_ = other.count_;
  return count_ == other.count_ || reportFormulaFailure(nullptr, "Out of memory in function copy");
}

void CZbFnc::reset() {
  releaseFormulaBlock(nodes_);
  nodes_ = nullptr;
  count_ = 0;
}

int CZbFnc::addNode(int16_t code, int16_t priority, double number, const char* text, const char* name) {
  const auto count = static_cast<size_t>(count_);
  FormulaNode* block = nullptr;
  if (count_ < std::numeric_limits<int16_t>::max()) {
    auto* nodes = static_cast<FormulaNode*>(allocate(sizeof(FormulaNode) * (count + 1)));
    if (nodes != nullptr) {
      std::copy_n(nodes_, count, nodes);
      nodes[count] = FormulaNode::make(code, priority, number, text, name);
      block = newFormulaBlock({nodes, count + 1});
      release(nodes);
    }
  }
  releaseFormulaBlock(nodes_);
  nodes_ = block;
  count_ = block != nullptr ? static_cast<int16_t>(count + 1) : 0;
  return block != nullptr ? kOk : (reportFormulaFailure(nullptr, kNoMemoryForNodes), kOutOfMemory);
}

bool CZbFnc::fromSz(HWND owner, const char* text) {
  reset();
  FormulaCompiler compiler(owner);
  if (!compiler.compile(viewOf(text))) return false;
  const auto count = static_cast<int16_t>(compiler.nodes().size());
  nodes_ = newFormulaBlock(compiler.nodes());
  if (nodes_ != nullptr) count_ = count;
  return count_ == count || reportFormulaFailure(owner, kNoMemoryForNodes);
}

bool CZbFnc::toSz(CChBuffer& out) const {
  out.reset();
  return guarded(false, [&] { return out.setText(formulaText({nodes_, size_t(count_)}).c_str()); });
}

bool CZbFnc::toSz(char* buf, int bufSize) const {
  copyTerminated(buf, bufSize, "");
  CChBuffer text;
  if (buf == nullptr || !toSz(text) || text.length() >= bufSize) return false;
  copyTerminated(buf, bufSize, text.text());
  return true;
}

CZbFnc::retSts CZbFnc::calc(HWND owner, const CZbVariableSet& vars, float& result) const {
  double precise;
  const retSts status = calc(owner, vars, precise);
  result = static_cast<float>(precise);
  return status;
}

CZbFnc::retSts CZbFnc::calcSz(HWND owner, const char* text, const CZbVariableSet& vars, double& result) {
  result = 0;
  if (!fromSz(owner, viewOf(text) == "_" ? "" : text)) return stsError;
  const retSts status = calc(owner, vars, result);
  if (status == stsError) reportFormulaFailure(owner, text);
  return status;
}

CZbFnc::retSts CZbFnc::calcSz(HWND owner, const char* text, const CZbVariableSet& vars, float& result) {
  double precise;
  const retSts status = calcSz(owner, text, vars, precise);
  result = static_cast<float>(precise);
  return status;
}

CZbFnc::retSts CZbFnc::evaluate(HWND owner, const CZbVariableSet& vars, CZbVariableSet::valueType& result,
                                int& isText) const {
  std::memset(&result, 0, sizeof result);
  const FormulaEvaluator evaluator(owner, vars);
  const FormulaNodes nodes(nodes_, size_t(count_));
  isText = evaluator.joinsTexts(nodes);
  if (isText) return evaluator.join(nodes, result) ? stsOk : stsError;

  double number = 0;
  const retSts status = evaluator.calculate(nodes, number);
  result.number = number;
  return status;
}

bool CZbFnc::isReservedName(const char* name) {
  return std::any_of(std::begin(kSpellings), std::end(kSpellings), [&](const Spelling& spelling) {
    const std::string_view word = spelling.text.substr(0, spelling.text.find('('));
    return isAsciiLetter(spelling.text[0]) && equalIgnoringAsciiCase(word, viewOf(name));
  });
}
