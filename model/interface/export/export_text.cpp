/*
 * Appends text, numbers and escaped strings to one growing export text, and remembers whether a
 * number was not finite. Such a number is still appended, so the caller must ask isReadable()
 * before using the text.
 */
#include "model/interface/export/export_text.h"

#include "foundation/text/format.h"

namespace tervane::model {
namespace {

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and pass
// for control characters.
bool isControl(char c) { return static_cast<uint8_t>(c) < ' '; }

}  // namespace

ExportText& ExportText::operator<<(std::string_view piece) {
  text_ += piece;
  return *this;
}

ExportText& ExportText::operator<<(char character) {
  text_ += character;
  return *this;
}

ExportText& ExportText::operator<<(int32_t number) {
  appendInteger(text_, number);
  return *this;
}

ExportText& ExportText::operator<<(Fixed number) {
  isReadable_ &= std::isfinite(number.value);
  appendFixed(text_, number.value, number.decimals);
  return *this;
}

ExportText& ExportText::operator<<(Trimmed number) {
  // Zero decimals count as one, so that a point stops the trimming: 100 goes through "100.0" to
  // "100" and not to "1". The start is kept so that the "-0" test sees this number alone.
  const size_t start = text_.size();
  *this << Fixed{number.value, std::max(number.decimals, 1)};
  while (text_.back() == '0') text_.pop_back();
  if (text_.back() == '.') text_.pop_back();
  if (view().substr(start) == "-0") text_.erase(start, 1);
  return *this;
}

ExportText& ExportText::operator<<(JsonEscaped text) {
  for (const char c : toNarrow(text.text, kCodePageUtf8)) {
    if (c == '"' || c == '\\') *this << '\\';
    isControl(c) ? *this << formatText("\\u%04x", c) : *this << c;
  }
  return *this;
}

ExportText& ExportText::operator<<(XmlEscaped text) {
  // XML has no way of writing most control characters, nor the last two codes of the basic plane.
  WideString legal(text.text);
  for (WideChar& c : legal) c = (c < ' ' && c != '\t' && c != '\n' && c != '\r') || c >= 0xFFFE ? ' ' : c;
  for (const char c : toNarrow(legal, kCodePageUtf8)) {
    switch (c) {
      case '&': *this << "&amp;"; break;
      case '<': *this << "&lt;"; break;
      case '>': *this << "&gt;"; break;
      case '"': *this << "&quot;"; break;
      // Tab and line breaks are written as numbers, such as &#9;, because an XML reader turns raw
      // ones in an attribute into spaces.
      default: c == '\'' || isControl(c) ? *this << "&#" << int32_t{c} << ';' : *this << c;
    }
  }
  return *this;
}

ExportText& ExportText::operator<<(const ExportText& other) {
  // One unreadable part makes the whole text unreadable.
  isReadable_ &= other.isReadable_;
  // With room to spare, so that the next few characters do not move megabytes.
  if (const size_t size = text_.size() + other.text_.size(); size > text_.capacity()) text_.reserve(2 * size);
  return *this << other.view();
}

}  // namespace tervane::model
