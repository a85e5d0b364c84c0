// The members of CZbDdz that turn values into text and back.

#include <algorithm>

#include "database/dictionary/item_layout.h"
#include "database/dictionary/type_table.h"
#include "foundation/memory/guard.h"
#include "tervane/database/failure_codes.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;
using namespace tervane::db;

namespace {

// The reason takes the place of the value in out, so callers must look at the result before they
// use the text as a value.
bool failWith(CWsz& out, const WideChar* reason) {
  out.cpy(reason);
  return false;
}

bool printString(const CByteBuffer& data, int16_t charset, CWsz& out) {
  // An empty value is valid and prints as nothing; printAtt has already reset out.
  if (data.dataLen() < 1) return true;
  const auto stored = viewOfField(reinterpret_cast<const char*>(data.data()), data.dataLen());
  return guarded(false, [&] { return assignText(out, toWide(stored, codePageOf(charset))); });
}

/// The terminator lies behind the used bytes.
Status scanString(const WideChar* text, int16_t charset, CByteBuffer& data) {
  return guarded(kOutOfMemory, [&] {
    const std::string bytes = toNarrow(viewOf(text), codePageOf(charset));
    const auto length = static_cast<int32_t>(bytes.size());
    // The terminator is stored but not counted: "abc" puts four bytes into the buffer and leaves a
    // data length of 3.
    if (data.set(bytes.c_str(), length + 1) == nullptr) return kOutOfMemory;
    data.setDataLen(length);
    return kOk;
  });
}

}  // namespace

bool CZbDdz::printBin(const unsigned char* bytes, int len, CWsz& out, int16_t type, int16_t decimals,
                      int16_t charset) {
  out.reset();
  return guarded(false, [&] {
    std::optional<WideString> text = printValue(bytesAt(bytes, len), {type, decimals, charset});
    if (!text) return false;
    // The value is printed with a point, which is swapped for the local decimal sign: 1.5 becomes
    // 1,5 where that is a comma. Other types keep their points.
    if (type == ty_float || type == ty_double)
      std::replace(text->begin(), text->end(), WideChar{'.'}, static_cast<WideChar>(localDecimalPoint()));
    return assignText(out, *text);
  });
}

bool CZbDdz::sscanBin(const WideChar* text, unsigned char* bytes, int len, int16_t type, int16_t charset) {
  const std::span field(bytes, bytesAt(bytes, len).size());
  return guarded(false, [&] { return scanValue(viewOf(text), field, {type, 0, charset}); });
}

bool CZbDdz::printAtt(const CByteBuffer& data, int16_t attId, int16_t member, CWsz& out) const {
  out.reset();
  const auto layout = ItemLayout::of(*this, attId);
  if (!layout) return failWith(out, WIDE("Attribute definition not available"));
  // Strings vary in length, so they are dealt with before the check against the fixed item size.
  if (layout->type() == ty_string) return printString(data, getCharsetId(attId), out);
  if (data.dataLen() < layout->itemSize())
    return failWith(out, WIDE("Attribute databuffer length does not match to dictionary"));

  const auto field = layout->field(member);
  if (!field) return failWith(out, WIDE("Record member definition not available"));
  if (!field->fitsInto(data.dataLen())) return failWith(out, WIDE("Attribute data too short"));
  return printBin(data.dataAt(field->offset), field->size, out, field->format.type, field->format.decimals,
                  field->format.charset);
}

bool CZbDdz::sscanAtt(const WideChar* text, int16_t attId, int16_t member, CByteBuffer& data,
                      int16_t& err) const {
  // Stores the status in err and gives true only for kOk, so that an exit can set both results at
  // once.
  const auto conclude = [&](Status status) { return (err = status) == kOk; };
  const auto layout = ItemLayout::of(*this, attId);
  if (!layout) return conclude(kUnknownAttribute);
  if (layout->type() == ty_string) return conclude(scanString(text, getCharsetId(attId), data));

  // A buffer shorter than the item is enlarged first, which lets a caller set one member of a
  // record starting from an empty buffer.
  if (data.dataLen() < layout->itemSize()) {
    if (data.alloc(layout->itemSize() + 1, true) == nullptr) return conclude(kOutOfMemory);
    data.setDataLen(layout->itemSize());
  }
  const auto field = layout->field(member);
  if (!field || !field->fitsInto(data.dataLen())) return conclude(kUnclassified);
  unsigned char* bytes = data.dataAt(field->offset);
  if (bytes == nullptr) return conclude(kOutOfMemory);

  // Set before the scan, because text that does not fit the format makes the result false while
  // err stays kOk. Only lack of memory changes err from here on.
  err = kOk;
  return guardedWith([&] { return conclude(kOutOfMemory); },
                     [&] { return scanValue(viewOf(text), std::span(bytes, field->size), field->format); });
}
