#include <vector>

#include "database/dictionary/item_layout.h"
#include "database/exchange/record_input.h"
#include "database/exchange/stp_scanner.h"
#include "foundation/text/letter_case.h"

namespace tervane::db {
namespace {

[[noreturn]] void refuse(const WideChar* message, WideView subject = {}) {
  throw InputError{WideString(message).append(subject)};
}

class StpReader {
 public:
  StpReader(CZbase& db, const CZbDdz& dictionary, WideView text)
      : db_(db), dictionary_(dictionary), in_(text) {}

  void readEntry(bool merge) {
    readIdentity(merge);
    if (in_.atEnd() || (in_.accept(')') && in_.current() == ')')) return;
    do {
      const std::optional<WideView> symbol = in_.token();
      if (!symbol) refuse(WIDE("Error in attribute symbol"));
      if (symbol->front() == ';') return;
      symbol_ = *symbol;
      equalIgnoringAsciiCase(symbol_, WIDE("Attachment")) ? readAttachment() : readAttribute();
      closeParenthesis();
    } while (in_.current() != ')' && in_.current() != ';');
  }

 private:
  void readIdentity(bool merge) {
    const std::optional<WideView> symbol = in_.token();
    if (!symbol) refuse(WIDE("Class name expected"));
    const std::optional<uint32_t> classId = classIdOf(dictionary_, *symbol);
    if (!classId) refuse(WIDE("Unknown class: "), *symbol);
    if (!equalIgnoringAsciiCase(in_.token().value_or(WideView()), WIDE("ID")))
      refuse(WIDE("First attribute must be ID"));

    const bool numeric = db_.hasDwordId();
    const WideString id = numeric ? WideString(in_.token().value_or(WideView())) : in_.quotedText();
    // The writer prints the upper half of the numbers as negative ones.
    const auto number = numeric ? scanInteger(id, INT32_MIN, UINT32_MAX) : std::nullopt;
    if (numeric && !number) refuse(WIDE("Syntax error in object identifier"));
    if (!beginRecord(db_, *classId, number, id, merge)) refuse(WIDE("Cannot create object: "), id);
  }

  /// Something always follows, if only the parenthesis that closes the entry.
  void closeParenthesis() {
    if (!in_.atEnd() && !in_.accept(')')) refuseValue();
    if (in_.atEnd()) refuse(WIDE("Unexpected end of object"));
  }

  [[noreturn]] void refuseValue() const { refuse(WIDE("Syntax error int attribute "), symbol_); }

  void requireValue(bool present) const {
    if (!present || in_.atEnd()) refuse(WIDE("Attribute value excepted for "), symbol_);
  }

  void readAttachment() {
    const std::string bytes = in_.hexadecimalData();
    if (!db_.setAttachment(bytes.data(), static_cast<int32_t>(bytes.size())))
      refuse(WIDE("Cannot save attachment"));
  }

  void readAttribute() {
    const int16_t attId = dictionary_.attSymbolToId(toNarrow(symbol_, kCodePageSystem).c_str());
    const std::optional<ItemLayout> layout = attId != 0 ? ItemLayout::of(dictionary_, attId) : std::nullopt;
    if (!layout) refuse(WIDE("Unknown attribute: "), symbol_);
    requireValue(in_.accept('('));

    const bool stored =
        layout->type() == ty_string ? db_.setWsz(attId, in_.longText().c_str()) : readItems(attId, *layout);
    if (!stored) refuse(WIDE("Cannot save attribute data: "), symbol_);
  }

  bool readItems(int16_t attId, const ItemLayout& layout) {
    if (layout.itemSize() < 1) refuse(WIDE("Unknown data size error int attribute "), symbol_);
    const bool parenthesised = layout.isComposite() && in_.accept('(');
    requireValue(true);

    std::vector<uint8_t> items;
    int count = 0;
    do {
      items.resize(size_t(++count) * layout.itemSize());
      readItem(layout, std::span(items).last(layout.itemSize()));
    } while (parenthesised ? anotherItemInList() : !layout.isComposite() && in_.current() == ',');
    return db_.setBinaryArray(attId, items.data(), count, layout.itemSize());
  }

  bool anotherItemInList() {
    closeParenthesis();
    if (in_.current() == ')') return false;
    in_.advance();
    if (in_.atEnd()) refuse(WIDE("Unexpected end of object"));
    return true;
  }

  void readItem(const ItemLayout& layout, std::span<uint8_t> item) {
    for (int16_t i = 0; i < layout.fieldCount(); ++i) {
      const std::optional<ItemField> field = layout.field(i);
      if (!field || !field->fitsInto(item.size())) refuseValue();
      const std::optional<WideString> text = readField(*field);
      if (!text || !scanValue(*text, field->within(item), field->format)) refuseValue();
    }
  }

  std::optional<WideString> readField(const ItemField& field) {
    if (field.format.type != ty_fixedtext) return std::optional<WideString>(in_.token());
    try {
      return in_.quotedText();
    } catch (const InputError&) {
      return std::nullopt;
    }
  }

  CZbase& db_;
  const CZbDdz& dictionary_;
  StpScanner in_;
  WideView symbol_;
};

}  // namespace
}  // namespace tervane::db

bool CZbase::readStp(const WideChar* text, int32_t length, CWsz& err, bool mergeExisting) {
  using namespace tervane;
  const WideView entry = text != nullptr && length > 0 ? WideView(text, length) : WideView();
  return db::readRecordInput(*this, err, [&](const CZbDdz& dictionary) {
    db::StpReader(*this, dictionary, entry).readEntry(mergeExisting);
  });
}
