#include <map>
#include <vector>

#include "database/dictionary/item_layout.h"
#include "database/exchange/record_input.h"
#include "foundation/text/letter_case.h"
#include "tervane/foundation/xml_tag.h"

namespace tervane::db {
namespace {

constexpr size_t kQuotedBytes = 80;

/// CWsz tells of exhausted memory by becoming empty.
WideString unescaped(const WideChar* text, bool trim = false) {
  CWsz copy(text);
  if (copy.isEmpty() && *text != 0) throw std::bad_alloc();
  if (copy.trim(trim, trim).isEmpty()) return {};
  CZXmlTag::undoEscapes(copy);
  if (copy.isEmpty()) throw std::bad_alloc();
  return copy.wsz();
}

WideString contentOf(const CZXmlTag& element, bool undoEscapes) {
  CWsz content;
  if (!element.getDataWsz(content, undoEscapes)) throw std::bad_alloc();
  return content.wsz();
}

class XmlReader {
 public:
  XmlReader(CZbase& db, const CZbDdz& dictionary, std::string_view text)
      : db_(db), dictionary_(dictionary), text_(text) {}

  void readElement(bool merge) {
    readIdentity(merge);
    try {
      readChildren();
    } catch (const InputError&) {
      storeArrays();
      throw;
    }
    if (const Array* refused = storeArrays())
      refuseChild(WIDE("Cannot save attribute data: "), refused->name);
  }

 private:
  /// The items of an attribute, gathered so that they are not stored anew with each further one.
  struct Array {
    WideString name;
    std::vector<uint8_t> bytes;
    int count = 0;
  };

  [[noreturn]] void refuseElement(WideString message) const {
    if (text_.size() >= 2) message += WIDE("\r\n") + toWide(text_.substr(0, kQuotedBytes), kCodePageUtf8);
    throw InputError{message};
  }

  [[noreturn]] void refuseChild(const WideChar* message, const WideString& name) const {
    throw InputError{message + name + WIDE("\r\n<") + element_.tagName() + WIDE(" \"") + id_ + WIDE("\">")};
  }

  void readIdentity(bool merge) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    if (element_.readFrom(bytes, static_cast<int32_t>(text_.size())) != CZXmlTag::ok)
      refuseElement(WIDE("Syntax error in XML object"));
    const std::optional<uint32_t> classId = classIdOf(dictionary_, element_.tagName());
    if (!classId) refuseElement(WIDE("Unknown class: "));
    id_ = unescaped(element_.attValue(WIDE("id")), true);
    if (id_.empty()) refuseElement(WIDE("Object has not id"));

    // The writer prints ids from 2^31 on as negative numbers; they must come back.
    const auto number = db_.hasDwordId() ? scanInteger(id_, INT32_MIN, UINT32_MAX) : std::nullopt;
    if (db_.hasDwordId() && !number) refuseElement(WIDE("Invalid object identifier number: "));
    if (!beginRecord(db_, *classId, number, id_, merge)) refuseElement(WIDE("Cannot create object"));
  }

  void readChildren() {
    CZXmlTag child;
    for (auto result = element_.getFirstTag(child); result != CZXmlTag::noMoreTags;
         result = element_.getNextTag(child)) {
      if (result != CZXmlTag::ok) refuseElement(WIDE("Syntax error in attribute"));
      equalIgnoringAsciiCase(child.tagName(), WIDE("Attachment")) ? readAttachment(child)
                                                                  : readAttribute(child);
    }
  }

  void readAttachment(const CZXmlTag& child) {
    CByteBuffer bytes;
    if (!bytes.readHex(child.dataSz())) refuseElement(WIDE("Syntax error in attachment data"));
    if (!db_.setAttachment(bytes.data(), bytes.dataLen())) refuseElement(WIDE("Cannot save attachment"));
  }

  void readAttribute(const CZXmlTag& child) {
    const WideString name = child.tagName();
    const int16_t attId = dictionary_.attSymbolToId(toNarrow(name, kCodePageUtf8).c_str());
    const std::optional<ItemLayout> layout = attId != 0 ? ItemLayout::of(dictionary_, attId) : std::nullopt;
    if (!layout) refuseChild(WIDE("Unknown attribute: "), name);
    if (layout->itemSize() < 1) refuseChild(WIDE("Unknown attribute size: "), name);

    const bool stored = layout->type() == ty_string ? db_.setWsz(attId, contentOf(child, true).c_str())
                                                    : addItem(attId, name, readItem(child, *layout));
    if (!stored) refuseChild(WIDE("Cannot save attribute data: "), name);
  }

  std::vector<uint8_t> readItem(const CZXmlTag& child, const ItemLayout& layout) const {
    std::vector<uint8_t> item(layout.itemSize());
    for (int16_t i = 0; i < layout.fieldCount(); ++i) {
      const std::optional<ItemField> field = layout.field(i);
      if (!field || !field->fitsInto(item.size()))
        refuseChild(WIDE("Unknown attribute size: "), child.tagName());
      const std::span<uint8_t> bytes = field->within(std::span(item));
      if (layout.type() == ty_point) {
        readCoordinate(child, *field, bytes);
      } else if (layout.type() == ty_binary) {
        readMember(child, *field, bytes);
      } else if (!scanValue(contentOf(child, layout.type() == ty_fixedtext), bytes, field->format)) {
        refuseChild(WIDE("Syntax error in attribute value: "), child.tagName());
      }
    }
    return item;
  }

  void readCoordinate(const CZXmlTag& child, const ItemField& field, std::span<uint8_t> bytes) const {
    float value;
    if (!child.getAttValue(toWide(field.symbol, kCodePageUtf8).c_str(), value))
      refuseChild(WIDE("Syntax error in point attribute: "), child.tagName());
    storeUnaligned<float>(bytes.data(), value);
  }

  void readMember(const CZXmlTag& child, const ItemField& field, std::span<uint8_t> bytes) const {
    const WideString member = toWide(field.symbol, kCodePageUtf8);
    const auto path = [&] { return child.tagName() + (WIDE(".") + member); };
    const int index = child.attributeIndex(member.c_str());
    if (index < 0) refuseChild(WIDE("Record member not found: "), path());
    const WideChar* text = child.attValueAt(index);
    if (!scanValue(field.format.type == ty_fixedtext ? unescaped(text) : text, bytes, field.format))
      refuseChild(WIDE("Syntax error in record member value: "), path());
  }

  /// The first item is stored at once, which gives the attribute its place in the record.
  bool addItem(int16_t attId, const WideString& name, const std::vector<uint8_t>& item) {
    Array& array = arrays_[attId];
    array.name = name;
    array.bytes.insert(array.bytes.end(), item.begin(), item.end());
    return ++array.count > 1 || db_.setBinary(attId, item.data(), 0);
  }

  /// Returns the one that the record does not take, if any.
  const Array* storeArrays() {
    for (const auto& [attId, array] : arrays_)
      if (array.count > 1 && !db_.setBinaryArray(attId, array.bytes.data(), array.count, 0)) return &array;
    return nullptr;
  }

  CZbase& db_;
  const CZbDdz& dictionary_;
  std::string_view text_;
  CZXmlTag element_;
  WideString id_;
  std::map<int16_t, Array> arrays_;
};

}  // namespace
}  // namespace tervane::db

bool CZbase::readXml(const char* text, int32_t length, CWsz& err, bool mergeExisting) {
  using namespace tervane;
  const std::string_view element = text != nullptr && length > 0 ? std::string_view(text, length) : "";
  return db::readRecordInput(*this, err, [&](const CZbDdz& dictionary) {
    db::XmlReader(*this, dictionary, element).readElement(mergeExisting);
  });
}
