#include "database/exchange/record_text.h"

#include "foundation/text/wide.h"

namespace tervane::db {
namespace {

constexpr size_t kTextLineLength = 78;
constexpr size_t kDigitsPerLine = 78;

void appendEscaped(WideString& line, WideChar c) {
  switch (c) {
    case '\r': break;
    case '\n': line += WIDE("\\n"); break;
    case '\t': line += WIDE("\\t"); break;
    case '\\':
    case '\'': line.append(2, c); break;
    default: line += c;
  }
}

WideString fieldText(const FieldText& field) {
  if (!field.isFreeText) return field.text;
  WideString quoted = WIDE("'");
  for (const WideChar c : field.text) appendEscaped(quoted, c);
  return quoted + WIDE("'");
}

WideString itemText(const ItemText& item) {
  WideString text;
  for (size_t i = 0; i < item.size(); ++i)
    text.append(i > 0 ? WIDE(",") : WIDE("")).append(fieldText(item[i]));
  return text;
}

/// Continues the last line; further ones have their opening quote under the first.
void addString(Lines& lines, WideView text) {
  const WideString continuation = WideString(lines.back().size(), ' ') + WIDE("'");
  lines.back() += WIDE("'");
  for (const WideChar c : text) {
    // A line must not end inside a character, since the host encodes each on its own.
    if (lines.back().size() >= kTextLineLength && !isTrailingSurrogate(c)) {
      lines.back() += WIDE("'\\");
      lines.push_back(continuation);
    }
    appendEscaped(lines.back(), c);
  }
  lines.back() += WIDE("'");
}

void addAttribute(Lines& lines, const AttributeText& attribute) {
  lines.push_back(WIDE(" ") + toWide(attribute.symbol, kCodePageSystem) + WIDE("("));
  if (attribute.isString) {
    addString(lines, attribute.items[0][0].text);
  } else if (attribute.items.size() == 1) {
    lines.back() += itemText(attribute.items[0]);
  } else {
    for (const ItemText& item : attribute.items) {
      lines.push_back(attribute.isComposite ? WIDE("  (") + itemText(item) + WIDE("),")
                                            : WIDE("  ") + itemText(item) + WIDE(","));
    }
    lines.back().pop_back();
  }
  lines.back() += WIDE(")");
}

void addAttachment(Lines& lines, const WideString& digits) {
  lines.emplace_back(WIDE(" Attachment("));
  for (size_t i = 0; i < digits.size(); i += kDigitsPerLine)
    lines.push_back(WIDE("  ") + digits.substr(i, kDigitsPerLine));
  lines.back() += WIDE(")");
}

Lines formatStp(const RecordText& record) {
  Lines lines = {WIDE("#1 = ") + toWide(record.classSymbol, kCodePageSystem) + WIDE("("),
                 WIDE(" ID(") + fieldText(record.id) + WIDE(")")};
  for (const AttributeText& attribute : record.attributes) {
    if (attribute.items.empty()) continue;
    lines.back() += WIDE(",");
    addAttribute(lines, attribute);
  }
  if (!record.attachment.empty()) {
    lines.back() += WIDE(",");
    addAttachment(lines, record.attachment);
  }
  lines.emplace_back(WIDE(");"));
  return lines;
}

}  // namespace
}  // namespace tervane::db

bool CZbase::writeStp(CWszArray& lines) {
  return requireRecord() && conclude(tervane::db::appendRecordLines(*this, tervane::db::formatStp, lines));
}
