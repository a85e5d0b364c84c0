// The members of CZbase for texts: strings, and user types whose items are text fields.

#include "database/api/classes/attribute_access.h"
#include "database/dictionary/plain_text.h"
#include "database/dictionary/value_text.h"
#include "foundation/memory/guard.h"
#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/string_array.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;
using namespace tervane::db;

namespace {

bool isString(int16_t attId) { return CZbDdz::attIdToDatatypeId(attId) == ty_string; }

WideString fieldText(ByteView field, int charsetId) {
  const auto stored = viewOfField(reinterpret_cast<const char*>(field.data()), field.size());
  return toWide(withoutTrailingBlanks(stored), codePageOf(charsetId));
}

/// Runs `work` on a string or a user type. It returns whether it succeeded, and may throw.
template <class Work>
bool withText(CZbase& db, int16_t attId, Work work) {
  AttributeAccess access(db, attId);
  if (!access.isValid()) return false;
  const int16_t type = CZbDdz::attIdToDatatypeId(attId);
  if (type != ty_string && type < kFirstAttributeId) return access.conclude(kTypeConflict);
  return guardedWith([&] { return access.conclude(kOutOfMemory); }, [&] { return work(access); });
}

int charsetFor(CZbase& db, int16_t attId, int charsetId) {
  return charsetId < 0 ? db.charsetId(absoluteId(attId)) : charsetId;
}

/// Stores `textAt(0)` and so on as the items of a user type.
template <class TextAt>
bool writeFields(CZbase& db, AttributeAccess& access, int16_t attId, int charsetId, int count,
                 TextAt textAt) {
  const int itemSize = db.hZb()->dictionary->attItemSize(attId);
  if (itemSize < 1) return access.conclude(kUnknownAttribute);
  const uint32_t codePage = codePageOf(charsetFor(db, attId, charsetId));
  std::string items;
  for (int i = 0; i < count; ++i) {
    items += toNarrow(textAt(i), codePage);
    items.resize(size_t(i + 1) * itemSize);
  }
  return access.write(items.data(), count, itemSize);
}

}  // namespace

bool CZbase::getSz(int16_t attId, CChBuffer& text) {
  text.reset();
  const auto value = AttributeAccess(*this, attId, ty_string).read();
  if (!value) return false;
  char* bytes = text.alloc(value->itemCount);
  if (bytes == nullptr) return fail(kOutOfMemory);
  std::memcpy(bytes, value->values.data(), value->values.size());
  return true;
}

bool CZbase::getSz(int16_t attId, char* buf, int bufSize) {
  copyTerminated(buf, bufSize, "");
  const auto value = AttributeAccess(*this, attId, ty_string).read();
  if (!value) return false;
  const auto stored = viewOfField(reinterpret_cast<const char*>(value->values.data()), value->values.size());
  copyTerminated(buf, bufSize, stored);
  return !stored.empty();
}

bool CZbase::setSz(int16_t attId, const char* text) {
  return AttributeAccess(*this, attId, ty_string).write(text, std::ssize(viewOf(text)), 0);
}

bool CZbase::getWsz(int16_t attId, CWsz& text, int charsetId) {
  text.reset();
  return withText(*this, attId, [&](AttributeAccess& access) {
    WideString found;
    if (isString(attId)) {
      const Status status = attGetWsz(*curRecPtr(), *file_, attId, found, charsetId);
      if (!conclude(status) || status == 0) return false;
    } else {
      const auto value = access.read();
      if (!value) return false;
      found = fieldText(value->values.first(value->itemSize), charsetId);
    }
    return assignText(text, found) || fail(kOutOfMemory);
  });
}

bool CZbase::getWsz(int16_t attId, WideChar* buf, int bufBytes, int charsetId) {
  CWsz text;
  const bool found = getWsz(attId, text, charsetId);
  copyTerminated(buf, bufBytes / 2, text.wsz());
  return found;
}

bool CZbase::setWsz(int16_t attId, const WideChar* text, int charsetId) {
  if (viewOf(text).empty()) return removeAttribute(attId);
  return withText(*this, attId, [&](AttributeAccess& access) {
    if (isString(attId)) return conclude(attInsertWsz(*curRecPtr(), *file_, attId, text, charsetId));
    return writeFields(*this, access, attId, charsetId, 1, [&](int) { return text; });
  });
}

bool CZbase::getWszArray(int16_t attId, CWszArray& lines, int lineLen, int charsetId) {
  lines.reset();
  if (isString(attId)) {
    CWsz text;
    return getWsz(attId, text, charsetId) && lines.parseMemo(text, lineLen);
  }
  const bool found = withText(*this, attId, [&](AttributeAccess& access) {
    const auto value = access.read();
    if (!value) return false;
    const int charset = charsetFor(*this, attId, charsetId);
    for (ByteReader items(value->values); !items.atEnd();)
      if (!lines.append(fieldText(items.take(value->itemSize), charset).c_str())) return fail(kOutOfMemory);
    return true;
  });
  if (!found) lines.reset();
  return found;
}

bool CZbase::setWszArray(int16_t attId, const CWszArray& lines, int charsetId) {
  if (lines.isEmpty()) return removeAttribute(attId);
  return withText(*this, attId, [&](AttributeAccess& access) {
    if (!isString(attId))
      return writeFields(*this, access, attId, charsetId, lines.length(),
                         [&](int i) { return lines.wszAt(i); });
    WideString joined = lines.wszAt(0);
    for (int i = 1; i < lines.length(); ++i) joined.append(WIDE("\r\n")).append(lines.wszAt(i));
    return setWsz(attId, joined.c_str(), charsetId);
  });
}

void CZbase::readStringF(const char* field, int fieldLen, CWsz& out, int charsetId) {
  out.reset();
  guarded([&] { out.cpy(fieldText(bytesAt(field, fieldLen), charsetId).c_str()); });
}

void CZbase::readStringF(const char* field, int fieldLen, char* out, int outSize) {
  zb_copy_fixed_text(out, outSize, fieldLen > 0 ? field : nullptr, fieldLen, true);
  zb_trim_trailing_n(out, outSize);
}

void CZbase::writeStringF(char* field, int fieldLen, const char* text) {
  zb_copy_fixed_text(field, fieldLen, text, 0, false);
}

void CZbase::writeStringF(char* field, int fieldLen, const WideChar* text, int charsetId) {
  CChBuffer converted;
  converted.setMultibyteOf(text, static_cast<int>(codePageOf(charsetId)));
  writeStringF(field, fieldLen, converted.text());
}
