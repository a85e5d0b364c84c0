#pragma once

#include <optional>

#include "foundation/text/wide.h"

namespace tervane::db {

/// The words, quoted texts and hexadecimal data of an STP entry. Whatever reads something also skips the
/// blanks behind it. Faults are thrown as InputError.
class StpScanner {
 public:
  explicit StpScanner(WideView text) : rest_(text) {}

  bool atEnd() const { return rest_.empty(); }
  /// 0 at the end.
  WideChar current() const { return atEnd() ? WideChar{} : rest_.front(); }
  /// Steps over the current character if it is `c`.
  bool accept(WideChar c);
  void advance();

  /// The next run of characters between blanks, parentheses and commas; empty if none is left or it is too
  /// long.
  std::optional<WideView> token();
  /// The next text in single quotes, with its escapes undone.
  WideString quotedText();
  /// Quoted texts joined by backslashes.
  WideString longText();
  /// Pairs of hexadecimal digits, from an opening parenthesis up to the closing one.
  std::string hexadecimalData();

 private:
  void skipBlanks();
  void skipSeparators();
  WideChar take();

  WideView rest_;
};

}  // namespace tervane::db
