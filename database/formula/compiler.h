#pragma once

#include <optional>

#include "database/formula/nodes.h"
#include "tervane/foundation/system_handles.h"

namespace tervane::db {

/// Turns one text into nodes and checks their order. It allocates nothing.
class FormulaCompiler {
 public:
  explicit FormulaCompiler(HWND owner) : owner_(owner) {}

  /// False after reporting what is wrong.
  bool compile(std::string_view text);
  FormulaNodes nodes() const { return {nodes_, count_}; }

 private:
  static constexpr size_t kMaxLength = kMaxFormulaNodes;

  std::optional<FormulaNode> readNode();
  std::optional<FormulaNode> readTextConstant();
  std::optional<FormulaNode> readWord();
  bool acceptsNext(int16_t code);
  bool followsValue() const;
  bool reportSyntaxError() const;

  HWND owner_;
  std::string_view formula_;
  std::string_view rest_;
  int openParentheses_ = 0;
  size_t count_ = 0;
  char upperCase_[kMaxLength];
  FormulaNode nodes_[kMaxLength];  // Each takes at least one character.
};

}  // namespace tervane::db
