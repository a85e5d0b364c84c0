#pragma once

// The id of a record: its class and its object id. A plain value; nothing here allocates.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "database/engine/file/file_header.h"
#include "foundation/io/bytes.h"
#include "foundation/text/wide.h"

namespace tervane::db {

inline constexpr int kMaxIdTextLength = 250;
/// The longest stored form: class id, length byte and text.
inline constexpr int kMaxStoredIdLength = kMaxClassIdLength + 1 + kMaxIdTextLength;

struct zbase_objidtype {
  /// For an id that is set straight away: its bytes are left as they are, and the setter writes all that
  /// any reader looks at (the class, the length, the number and the text up to its end).
  struct Unset {};

  /// Every field zero: an empty id. The padding between the fields is not cleared: compare and write an
  /// id field by field, never whole.
  zbase_objidtype() : classId{}, textLength(0), number(0), text{} {}
  explicit zbase_objidtype(Unset) {}

  /// Padded with blanks in Zb3 and with zeros in Zb4. The extra byte stays 0, so it reads as text.
  uint8_t classId[kMaxClassIdLength + 1];
  uint8_t textLength;  ///< 0 for a number, and for an empty id
  uint32_t number;
  char text[kMaxIdTextLength + 1];  ///< terminated
};

inline void idReset(zbase_objidtype& id) { id = {}; }
/// The same as `to = from` for every reader of the id, without the unused bytes behind the text, which a step
/// would otherwise copy each time.
inline void idAssign(zbase_objidtype& to, const zbase_objidtype& from) {
  std::memcpy(to.classId, from.classId, sizeof to.classId);
  to.textLength = from.textLength;
  to.number = from.number;
  if (from.textLength == 0) {
    to.text[0] = from.text[0];
  } else {
    std::memcpy(to.text, from.text, from.textLength + size_t{1});
  }
}

/// Writes the class id that an id keeps of `classId` into the kMaxClassIdLength + 1 bytes at `bytes`, which
/// must not overlap it: the bytes up to the first blank or control character, at most the class-id length,
/// padded with blanks in Zb3, and zeros behind them. Every fetch by id sets a class of a few bytes, for which
/// a call and a second pass for the padding cost more.
inline void classIdBytes(uint8_t* bytes, const FileHeader& header, const void* classId) {
  std::memset(bytes, 0, kMaxClassIdLength + 1);
  const int length = header.classIdLength;
  const auto* given = static_cast<const uint8_t*>(classId);
  int i = 0;
  if (given != nullptr)
    for (; i < length && given[i] > ' '; ++i) bytes[i] = given[i];
  if (!header.isZb4())
    for (; i < length; ++i) bytes[i] = ' ';
}
/// Sets the class of `id` as classIdBytes() writes it; `classId` may lie in the id.
void idSetClass(zbase_objidtype& id, const FileHeader& header, const void* classId);
inline void idSetNumber(zbase_objidtype& id, uint32_t number) {
  id.textLength = 0;
  id.text[0] = '\0';
  id.number = number;
}
/// Keeps at most 250 bytes. An empty text clears the object id.
void idSetText(zbase_objidtype& id, std::string_view text);
/// For Zb3: the bytes up to the first control character, padded with blanks or cut to `length`.
void idSetFixedText(zbase_objidtype& id, int length, const char* text);
/// For Zb4: the text without its trailing blanks.
void idSetTrimmedText(zbase_objidtype& id, const char* text);
/// Cuts trailing blanks but keeps one byte.
void idTrimBlanks(zbase_objidtype& id);

/// The key of the end record, and one just below it. Records may lie between the two, so a search for the
/// last record starts from the end record's key.
void idSetHighest(zbase_objidtype& id, const FileHeader& header);
void idSetNearHighest(zbase_objidtype& id, const FileHeader& header);

bool idEqual(const zbase_objidtype& a, const zbase_objidtype& b);
/// `classId` holds the file's class-id length of bytes.
bool idHasClass(const zbase_objidtype& id, const FileHeader& header, const void* classId);
/// False, and 0, for a text id.
bool idGetNumber(const zbase_objidtype& id, uint32_t& number);
/// Empty for a number.
inline std::string_view idTextPtr(const zbase_objidtype& id) { return {id.text, id.textLength}; }

/// A number in signed decimal, or the text as it is, cut to fit `size` bytes. Without a size (below 1) the
/// buffer must hold it all.
void idToText(const zbase_objidtype& id, char* out, int size);
/// The same without trailing blanks, through the code page of a character set. Can throw std::bad_alloc.
WideString idToWsz(const zbase_objidtype& id, int charsetId);

/// Whether the id is a number in a file of numbers, or a text that is not empty in a file of texts.
inline bool idFits(const zbase_objidtype& id, const FileHeader& header) {
  return header.hasNumericIds() == (id.textLength == 0);
}
/// The same as 0, or -40 with a report.
Status idCheckKind(const zbase_objidtype& id, const FileHeader& header);

/// The length of the stored id that `bytes` start with, whose class id has `classLength` bytes; -22 when it
/// is cut short or too long.
int storedIdLength(const FileHeader& header, ByteView bytes, int classLength);

/// The bytes of the stored form with its class id.
int idLength(const zbase_objidtype& id, const FileHeader& header);
/// Sets the class id from the `length` bytes stored, and zeros behind them. Every fetched record reads a
/// class id and every fetch by id writes one, of at most four bytes; a call of memcpy() cost more than this.
inline void copyClassId(zbase_objidtype& id, const uint8_t* bytes, int length) {
  static_assert(kMaxClassIdLength == 4);
  std::memset(id.classId, 0, sizeof id.classId);
  switch (length) {
    case 4: id.classId[3] = bytes[3]; [[fallthrough]];
    case 3: id.classId[2] = bytes[2]; [[fallthrough]];
    case 2: id.classId[1] = bytes[1]; [[fallthrough]];
    case 1: id.classId[0] = bytes[0]; break;
    default: break;
  }
}

/// idRead() for every kind of file.
int idReadAny(zbase_objidtype& id, const FileHeader& header, ByteView bytes);
/// Reads the stored form: the bytes it took up, or -22. Every fetched record reads its id, most of them a
/// number of Zb4, which needs no more than its room, as storedIdLength() would judge it.
inline int idRead(zbase_objidtype& id, const FileHeader& header, ByteView bytes) {
  const int classLength = header.classIdLength;
  if (!header.isZb4() || !header.hasNumericIds() || std::ssize(bytes) < classLength + kNumericIdLength)
    return idReadAny(id, header, bytes);
  copyClassId(id, bytes.data(), classLength);
  idSetNumber(id, loadUnaligned<uint32_t>(bytes.data() + classLength));
  return classLength + kNumericIdLength;
}
/// Writes the stored form: its length, or -40 when the id is not of the file's kind or has no room.
int idWrite(const zbase_objidtype& id, const FileHeader& header, std::span<uint8_t> out);
/// Whether idWrite() would write exactly `stored`; false for an id not of the file's kind. Reports nothing.
bool idIsStored(const zbase_objidtype& id, const FileHeader& header, ByteView stored);

}  // namespace tervane::db
