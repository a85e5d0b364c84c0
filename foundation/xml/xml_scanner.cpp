/*
 * Moves a cursor through XML text and hands out views of the tokens it passes. Names and
 * attributes rest on two private steps: takeNameOfAtMost() reads up to a byte that ends a name,
 * and takeUpTo() reads up to a delimiter within a limited window. A step that fails gives nothing,
 * but the cursor may already have moved over white space or the first parts of an attribute.
 */
#include "foundation/xml/xml_scanner.h"

#include "foundation/text/letter_case.h"

namespace tervane {
namespace {

constexpr size_t kSearchWindow = 999'999;
constexpr size_t kMaxElementNameLength = 199;
constexpr size_t kMaxAttributeNameLength = 299;
constexpr size_t kKeptAttributeNameLength = 100;
constexpr size_t kMaxValueLength = 99;

// Without the cast, bytes from 0x80 up would be negative where char is signed, and would count as
// white space.
bool isWhiteSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool endsName(char c) { return isWhiteSpace(c) || c == '/' || c == '<' || c == '=' || c == '>' || c == '?'; }

}  // namespace

void XmlScanner::skipWhiteSpace() {
  while (!atEnd() && isWhiteSpace(text_[position_])) ++position_;
}

bool XmlScanner::skip(char wanted) {
  skipWhiteSpace();
  const bool found = !atEnd() && text_[position_] == wanted;
  position_ += found;
  return found;
}

bool XmlScanner::skipPast(char wanted) { return takeUpTo(wanted, kSearchWindow).has_value(); }

bool XmlScanner::atName() {
  skipWhiteSpace();
  return !atEnd() && isAsciiLetter(text_[position_]);
}

std::optional<std::string_view> XmlScanner::takeName() { return takeNameOfAtMost(kMaxElementNameLength); }

std::optional<XmlAttribute> XmlScanner::takeAttribute() {
  const auto name = takeNameOfAtMost(kMaxAttributeNameLength);
  if (!name || !skip('=') || !skip('"')) return std::nullopt;
  const auto value = takeUpTo('"', kMaxValueLength);
  if (!value) return std::nullopt;
  // A name of 150 bytes is accepted but cut to its first 100; one of 300 is refused.
  return XmlAttribute{name->substr(0, kKeptAttributeNameLength), *value};
}

std::string_view XmlScanner::trimmedText(size_t start, size_t end) const {
  while (end > start && isWhiteSpace(text_[end - 1])) --end;
  return text_.substr(start, end - start);
}

std::optional<std::string_view> XmlScanner::takeNameOfAtMost(size_t limit) {
  if (!atName()) return std::nullopt;
  const size_t start = position_;
  while (!atEnd() && !endsName(text_[position_])) ++position_;
  // A name that touches the end of the text may be incomplete, so it is refused.
  if (atEnd() || position_ - start > limit) return std::nullopt;
  return text_.substr(start, position_ - start);
}

// At most `limit` bytes, and the delimiter behind them.
std::optional<std::string_view> XmlScanner::takeUpTo(char delimiter, size_t limit) {
  // The extra byte is for the delimiter: with a limit of 99 it may stand at index 99 at the
  // latest.
  const std::string_view window = text_.substr(position_, limit + 1);
  const size_t length = window.find(delimiter);
  if (length == std::string_view::npos) return std::nullopt;
  position_ += length + 1;
  return window.substr(0, length);
}

}  // namespace tervane
