#include "database/engine/records/object_id.h"

#include <algorithm>
#include <charconv>

#include "database/dictionary/plain_text.h"
#include "database/dictionary/type_table.h"
#include "database/failure.h"

namespace tervane::db {
namespace {

/// No more of a caller's text is looked at.
constexpr size_t kMaxRawTextLength = 299;
constexpr int kZb4HighestTextLength = 4;
/// A sign, ten digits and a terminator.
constexpr int kNumberTextSize = 12;

/// The text up to its first byte below `lowest`, at most `limit` bytes; it need not be terminated then.
std::string_view leadingText(const void* text, size_t limit, uint8_t lowest) {
  if (text == nullptr) return {};
  const auto* bytes = static_cast<const uint8_t*>(text);
  size_t length = 0;
  while (length < limit && bytes[length] >= lowest) ++length;
  return {static_cast<const char*>(text), length};
}

void setTopKey(zbase_objidtype& id, const FileHeader& header, uint8_t classByte, uint32_t number,
               char lastByte) {
  idReset(id);
  std::memset(id.classId, classByte, header.classIdLength);
  if (header.hasNumericIds()) return idSetNumber(id, number);
  id.textLength = static_cast<uint8_t>(header.isZb4() ? kZb4HighestTextLength : header.objectIdLength);
  std::memset(id.text, 0xFF, id.textLength);
  if (id.textLength > 0) id.text[id.textLength - 1] = lastByte;
}

void copyClassIdTo(uint8_t* bytes, const zbase_objidtype& id, int length) {
  switch (length) {
    case 4: bytes[3] = id.classId[3]; [[fallthrough]];
    case 3: bytes[2] = id.classId[2]; [[fallthrough]];
    case 2: bytes[1] = id.classId[1]; [[fallthrough]];
    case 1: bytes[0] = id.classId[0]; break;
    default: break;
  }
}

bool storedClassIs(const uint8_t* stored, const zbase_objidtype& id, int length) {
  for (int i = 0; i < length; ++i)
    if (stored[i] != id.classId[i]) return false;
  return true;
}

bool storedNumberIs(const zbase_objidtype& id, const FileHeader& header, ByteView stored) {
  return id.textLength == 0 && std::ssize(stored) == header.classIdLength + header.objectIdLength &&
         storedClassIs(stored.data(), id, header.classIdLength) &&
         loadUnaligned<uint32_t>(stored.data() + header.classIdLength) == id.number;
}

std::string_view textOrNumber(const zbase_objidtype& id, char (&digits)[kNumberTextSize]) {
  if (id.textLength > 0) return idTextPtr(id);
  return {digits, std::to_chars(digits, digits + kNumberTextSize, static_cast<int32_t>(id.number)).ptr};
}

}  // namespace

void idSetClass(zbase_objidtype& id, const FileHeader& header, const void* classId) {
  uint8_t bytes[sizeof id.classId];
  classIdBytes(bytes, header, classId);
  std::memcpy(id.classId, bytes, sizeof bytes);
}

void idSetText(zbase_objidtype& id, std::string_view text) {
  id.number = 0;
  id.textLength = static_cast<uint8_t>(copyTerminated(id.text, sizeof id.text, text));
}

void idSetFixedText(zbase_objidtype& id, int length, const char* text) {
  char field[kMaxIdTextLength];
  const size_t size = std::clamp(length, 0, kMaxIdTextLength);
  std::memset(field, ' ', size);
  const std::string_view given = leadingText(text, size, ' ');
  std::copy(given.begin(), given.end(), field);
  idSetText(id, {field, size});
}

void idSetTrimmedText(zbase_objidtype& id, const char* text) {
  idSetText(id, withoutTrailingBlanks(leadingText(text, kMaxRawTextLength, 1)));
}

void idTrimBlanks(zbase_objidtype& id) {
  while (id.textLength > 1 && isBlank(id.text[id.textLength - 1])) id.text[--id.textLength] = '\0';
}

void idSetHighest(zbase_objidtype& id, const FileHeader& header) {
  setTopKey(id, header, 0xFF, 0xFFFFFFFF, '\xFF');
}

void idSetNearHighest(zbase_objidtype& id, const FileHeader& header) {
  setTopKey(id, header, 0xFE, 0xFFFFFFF0, '0');
}

bool idEqual(const zbase_objidtype& a, const zbase_objidtype& b) {
  return std::memcmp(a.classId, b.classId, sizeof a.classId) == 0 && a.number == b.number &&
         idTextPtr(a) == idTextPtr(b);
}

bool idHasClass(const zbase_objidtype& id, const FileHeader& header, const void* classId) {
  if (classId == nullptr) return false;
  // Byte by byte, so that a shorter text is not read beyond its end.
  const auto* wanted = static_cast<const uint8_t*>(classId);
  for (int i = 0; i < header.classIdLength; ++i)
    if (id.classId[i] != wanted[i]) return false;
  return true;
}

bool idGetNumber(const zbase_objidtype& id, uint32_t& number) {
  number = id.number;
  return id.textLength == 0;
}

void idToText(const zbase_objidtype& id, char* out, int size) {
  char digits[kNumberTextSize];
  copyTerminated(out, size < 1 ? kMaxIdTextLength + 1 : size, textOrNumber(id, digits));
}

WideString idToWsz(const zbase_objidtype& id, int charsetId) {
  char digits[kNumberTextSize];
  return toWide(withoutTrailingBlanks(textOrNumber(id, digits)), codePageOf(charsetId));
}

Status idCheckKind(const zbase_objidtype& id, const FileHeader& header) {
  if (idFits(id, header)) return kOk;
  return zb_report_error(kUnclassified, header.hasNumericIds() ? WIDE("(id.write/id type conflict-2)")
                                                               : WIDE("(id.write/id type conflict-1)"));
}

int storedIdLength(const FileHeader& header, ByteView bytes, int classLength) {
  const int64_t available = std::ssize(bytes);
  if (!header.isZb4()) {
    const int length = classLength + header.objectIdLength;
    return length <= available ? length : zb_report_error(kBadId, WIDE("(Zb3 id out of buffer)"));
  }
  if (available < classLength + 2) return zb_report_error(kBadId, WIDE("(Zb4 id out of buffer)"));
  const int length = header.hasNumericIds() ? kNumericIdLength : 1 + bytes[classLength];
  if (classLength + length > available) return zb_report_error(kBadId, WIDE("(Zb4 is out of buffer)"));
  if (length > 1 + kMaxIdTextLength) return zb_report_error(kBadId, WIDE("(Too long Zb4 object id)"));
  return classLength + length;
}

int idLength(const zbase_objidtype& id, const FileHeader& header) {
  const bool varies = header.isZb4() && !header.hasNumericIds();
  return header.classIdLength + (varies ? 1 + id.textLength : header.objectIdLength);
}

int idReadAny(zbase_objidtype& id, const FileHeader& header, ByteView bytes) {
  const int classLength = header.classIdLength;
  const int length = storedIdLength(header, bytes, classLength);
  if (length < 0) return length;
  copyClassId(id, bytes.data(), classLength);
  if (header.hasNumericIds()) {
    idSetNumber(id, loadUnaligned<uint32_t>(bytes.data() + header.classIdLength));
  } else {
    const ByteView text = bytes.first(length).subspan(header.classIdLength + (header.isZb4() ? 1 : 0));
    idSetText(id, {reinterpret_cast<const char*>(text.data()), text.size()});
  }
  return length;
}

int idWrite(const zbase_objidtype& id, const FileHeader& header, std::span<uint8_t> out) {
  if (const Status status = idCheckKind(id, header)) return status;
  const int length = idLength(id, header);
  if (length > std::ssize(out))
    return zb_report_error(kUnclassified,
                           header.isZb4() ? WIDE("(id.write4/bufSize)") : WIDE("(id.write3/bufSize)"));

  uint8_t* objectId = out.data() + header.classIdLength;
  copyClassIdTo(out.data(), id, header.classIdLength);
  if (header.hasNumericIds()) {
    storeUnaligned<uint32_t>(objectId, id.number);
  } else if (header.isZb4()) {
    *objectId = id.textLength;
    std::memcpy(objectId + 1, id.text, id.textLength);
  } else {
    std::memset(objectId, ' ', header.objectIdLength);
    std::memcpy(objectId, id.text, std::min<size_t>(id.textLength, header.objectIdLength));
  }
  return length;
}

bool idIsStored(const zbase_objidtype& id, const FileHeader& header, ByteView stored) {
  // Each step from the record fetched last asks this, mostly of a number.
  if (header.hasNumericIds()) return storedNumberIs(id, header, stored);
  if (!idFits(id, header) || std::ssize(stored) != idLength(id, header)) return false;
  if (!storedClassIs(stored.data(), id, header.classIdLength)) return false;
  const uint8_t* objectId = stored.data() + header.classIdLength;
  if (header.isZb4())
    return *objectId == id.textLength && std::memcmp(objectId + 1, id.text, id.textLength) == 0;
  const size_t used = std::min<size_t>(id.textLength, header.objectIdLength);
  const auto isBlank = [](uint8_t byte) { return byte == ' '; };
  return std::memcmp(objectId, id.text, used) == 0 &&
         std::all_of(objectId + used, objectId + header.objectIdLength, isBlank);
}

}  // namespace tervane::db
