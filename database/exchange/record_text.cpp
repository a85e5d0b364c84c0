#include "database/exchange/record_text.h"

#include "database/api/classes/attribute_access.h"
#include "database/dictionary/item_layout.h"
#include "database/dictionary/plain_text.h"
#include "database/engine/records/navigation.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"
#include "tervane/foundation/string_array.h"

namespace tervane::db {
namespace {

std::string classSymbolOf(const CZbDdz& dictionary, zbase_objidtype id) {
  char symbol[kSymbolSize];
  if (viewOf(dictionary.classIdToSymbol(id.classId, symbol, kSymbolSize)) != "?") return symbol;
  // Zb3 records pad a short class id with blanks, dictionaries with zeros.
  zb_trim_trailing(reinterpret_cast<char*>(id.classId));
  return dictionary.classIdToSymbol(id.classId, symbol, kSymbolSize);
}

ItemText printItem(ByteView item, const ItemLayout& layout) {
  ItemText fields;
  for (int16_t i = 0; i < layout.fieldCount(); ++i) {
    const std::optional<ItemField> field = layout.field(i);
    if (!field) break;
    const WideString text = field->fitsInto(item.size())
                                ? printValue(field->within(item), field->format).value_or(WideString())
                                : WIDE("Attribute data too short");
    fields.push_back({toWide(field->symbol, kCodePageSystem), text, field->format.type == ty_fixedtext});
  }
  return fields;
}

AttributeText printAttribute(const Value& value, const CZbDdz& dictionary) {
  char symbol[kSymbolSize];
  AttributeText attribute{dictionary.attIdToSymbol(value.attId, symbol, kSymbolSize)};
  if (value.dataType == ty_string) {
    const auto stored = viewOfField(reinterpret_cast<const char*>(value.values.data()), value.values.size());
    attribute.isString = true;
    attribute.items = {{{{}, toWide(stored, codePageOf(dictionary.getCharsetId(value.attId))), true}}};
  } else if (value.itemSize != dictionary.attItemSize(value.attId)) {
    zb_report_error(kUnclassified, WIDE("Error: datatype size conflicts with current ddz"));
  } else if (const auto layout = ItemLayout::of(dictionary, value.attId)) {
    attribute.isComposite = layout->isComposite();
    for (ByteReader items(value.values); !items.atEnd();)
      attribute.items.push_back(printItem(items.take(value.itemSize), *layout));
  } else {
    attribute.items.assign(value.itemCount, {{{}, WIDE("Attribute definition not available")}});
  }
  return attribute;
}

Status printRecord(FileHandle& file, const Record& record, RecordText& text) {
  const CZbDdz& dictionary = *file.dictionary;
  text.classSymbol = classSymbolOf(dictionary, record.id);
  text.id = {{}, idToWsz(record.id, dictionary.getCharsetId(0)), !file.header.hasNumericIds()};
  if (record.attachment.exists()) {
    Block<uint8_t> bytes;
    if (const Status status = readAttachment(file, record.attachment, bytes); status != kOk) return status;
    text.attachment = *printValue(bytesAt(bytes.get(), record.attachment.length), {ty_block});
  }
  return forEachValue(record, file, [&](const Value& value) {
    text.attributes.push_back(printAttribute(value, dictionary));
    return kOk;
  });
}

}  // namespace

Status appendRecordLines(CZbase& db, Lines (*format)(const RecordText&), CWszArray& lines) {
  const int linesBefore = lines.length();
  return guarded(kOutOfMemory, [&] {
    RecordText text;
    if (const Status status = printRecord(*db.hZb(), *db.curRecPtr(), text); status != kOk) return status;
    for (const WideString& line : format(text)) {
      if (lines.append(line.c_str())) continue;
      while (lines.length() > linesBefore) lines.deleteAt(lines.length() - 1);
      return kOutOfMemory;
    }
    return kOk;
  });
}

}  // namespace tervane::db
