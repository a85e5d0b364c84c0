#include <new>

#include "database/exchange/record_text.h"
#include "tervane/foundation/xml_tag.h"

namespace tervane::db {
namespace {

WideString fieldText(const FieldText& field) {
  if (!field.isFreeText || field.text.empty()) return field.text;
  CWsz escaped(field.text.c_str());
  CZXmlTag::buildEscapes(escaped);
  if (escaped.isEmpty()) throw std::bad_alloc();
  return escaped.wsz();
}

WideString elementWithContent(const WideString& name, const WideString& content) {
  return WIDE("<") + name + WIDE(">") + content + WIDE("</") + name + WIDE(">");
}

WideString elementWithAttributes(const WideString& name, const ItemText& fields) {
  WideString element = WIDE("<") + name;
  for (const FieldText& field : fields)
    element += WIDE(" ") + field.symbol + WIDE("=\"") + fieldText(field) + WIDE("\"");
  return element + WIDE("/>");
}

Lines formatXml(const RecordText& record) {
  const WideString className = toWide(record.classSymbol, kCodePageUtf8);
  Lines lines = {WIDE("<") + className + WIDE(" id=\"") + fieldText(record.id) + WIDE("\">")};
  for (const AttributeText& attribute : record.attributes) {
    const WideString name = toWide(attribute.symbol, kCodePageUtf8);
    for (const ItemText& item : attribute.items) {
      if (item.empty()) continue;
      lines.push_back(attribute.isComposite ? elementWithAttributes(name, item)
                                            : elementWithContent(name, fieldText(item[0])));
    }
  }
  if (!record.attachment.empty()) lines.push_back(elementWithContent(WIDE("Attachment"), record.attachment));
  lines.push_back(WIDE("</") + className + WIDE(">\r\n"));
  return lines;
}

}  // namespace
}  // namespace tervane::db

bool CZbase::writeXml(CWszArray& lines) {
  return requireRecord() && conclude(tervane::db::appendRecordLines(*this, tervane::db::formatXml, lines));
}
