#include "database/exchange/stp_scanner.h"

#include <algorithm>

#include "database/dictionary/plain_text.h"
#include "database/exchange/record_input.h"
#include "foundation/text/letter_case.h"

namespace tervane::db {
namespace {

constexpr size_t kMaxTokenLength = 100;

constexpr bool isSeparator(WideChar c) { return isBlank(c) || c == '(' || c == ')' || c == ','; }

/// What a backslash and this character stand for; null if the backslash is an ordinary character.
const WideChar* escapeFor(WideChar c) {
  switch (c) {
    case 'n': return WIDE("\r\n");
    case 't': return WIDE("\t");
    case '\\': return WIDE("\\");
    default: return nullptr;
  }
}

}  // namespace

WideChar StpScanner::take() {
  const WideChar c = current();
  if (!atEnd()) rest_.remove_prefix(1);
  return c;
}

void StpScanner::skipBlanks() {
  while (!atEnd() && isBlank(current())) take();
}

void StpScanner::skipSeparators() {
  while (!atEnd() && isSeparator(current())) take();
}

void StpScanner::advance() {
  take();
  skipBlanks();
}

bool StpScanner::accept(WideChar c) {
  if (current() != c) return false;
  advance();
  return true;
}

std::optional<WideView> StpScanner::token() {
  skipSeparators();
  const WideView word(rest_.begin(), std::find_if(rest_.begin(), rest_.end(), isSeparator));
  rest_.remove_prefix(word.size());
  skipBlanks();
  return word.empty() || word.size() > kMaxTokenLength ? std::nullopt : std::optional(word);
}

WideString StpScanner::quotedText() {
  skipSeparators();
  if (take() != '\'') throw InputError{WIDE("String separator ' expected")};
  WideString text;
  for (;;) {
    const WideChar c = take();
    if (c == 0) throw InputError{WIDE("String end separator ' not found")};
    if (c == '\'' && current() != '\'') break;
    const WideChar* escape = c == '\'' ? WIDE("'") : c == '\\' ? escapeFor(current()) : nullptr;
    if (escape == nullptr) {
      text += c;
    } else {
      text += escape;
      take();
    }
  }
  skipBlanks();
  return text;
}

WideString StpScanner::longText() {
  WideString text = quotedText();
  while (accept('\\')) text += quotedText();
  return text;
}

std::string StpScanner::hexadecimalData() {
  const auto digit = [&] {
    if (atEnd() || current() == ')') throw InputError{WIDE("Erroneous attachment data")};
    const size_t value = WideView(WIDE("0123456789ABCDEF")).find(toAsciiUpper(current()));
    advance();
    return value;
  };
  if (!accept('(')) throw InputError{WIDE("Erroneous attachment data")};
  std::string bytes;
  do {
    const size_t high = digit(), low = digit();
    if (high == WideView::npos || low == WideView::npos)
      throw InputError{WIDE("Erroneous attachment data value")};
    bytes += static_cast<char>(high * 16 + low);
  } while (current() != ')');
  return bytes;
}

}  // namespace tervane::db
