// The data types of a dictionary's attributes: built-in ones, user types, and the members of records.

#include "database/dictionary/tables.h"
#include "database/dictionary/type_table.h"
#include "database/failure.h"

using namespace tervane;
using namespace tervane::db;

namespace {

/// The second format byte of a user type's definition. A base type is ty_string plus one of the last three.
enum UserKind : uint8_t { kRecord = 0, kFixedText = 1, kUuid = 2, kBlock = 3 };

// Item sizes are kept as int16_t, so 32767 bytes is the limit; rebuildUserRecSizes registers a
// record of 32768 bytes with size 0.
constexpr int kMaxItemSize = std::numeric_limits<int16_t>::max();

// The decimals field of a user type's definition holds its UserKind. Records and unknown kinds
// both give ty_binary.
constexpr int16_t baseTypeOf(const ddz_attdeftype& userType) {
  switch (userType.decimals) {
    case kFixedText: return ty_fixedtext;
    case kUuid: return ty_uuid;
    case kBlock: return ty_block;
    default: return ty_binary;
  }
}

constexpr bool hasDecimals(int16_t type) { return type >= ty_float && type <= ty_point; }

// The target must have room for kSymbolSize characters. Callers pass an empty definition to clear
// it.
void copySymbol(char* symbol, const ddz_attdeftype& definition) {
  copyTerminated(symbol, kSymbolSize, viewOfField(definition.symbol, kSymbolSize));
}

}  // namespace

int16_t CZbDdz::attIdToDatatypeId(int16_t attId) {
  bool known = true;
  const int16_t type = typeOfAttribute(attId, known);
  // An unknown type is reported but still returned, so callers go on with it.
  if (!known) reportFormatted(kBadRecord, WIDE("Unknown attributetype (id=%hd)"), type);
  return type;
}

int16_t CZbDdz::attIdToDatatypeIds(int16_t attId, int16_t& baseType) const {
  const int16_t type = attIdToDatatypeId(attId);
  const int index = isUserType(type) ? userTypeIndex(type) : -1;
  // Stays 0 for a built-in type and also for a user type that has no row in the table.
  baseType = index < 0 ? int16_t{0} : userTypes_[index].baseType;
  return type;
}

// Built-in sizes come first, then the table of user types. A row can itself hold 0, for a record
// that is too large; only a type found in neither place is reported.
int16_t CZbDdz::datatypeSize(int16_t typeId) const {
  if (const int16_t size = builtInSize(typeId)) return size;
  if (const int index = userTypeIndex(absoluteId(typeId)); index >= 0) return userTypes_[index].itemSize;
  reportFormatted(kBadItemSize, WIDE("Unknown attributesize (id=%hd)"), typeId);
  return 0;
}

int16_t CZbDdz::attItemSize(int16_t attId) const { return datatypeSize(attIdToDatatypeId(attId)); }

bool CZbDdz::isUserType(int16_t typeId) {
  // The range from ty_fixedtext to ty_block covers exactly the three base types that follow
  // ty_string; with ty_binary these are the results of baseTypeOf.
  return typeId >= kFirstAttributeId || typeId == ty_binary || (typeId >= ty_fixedtext && typeId <= ty_block);
}

int CZbDdz::userTypeIndex(int16_t typeId) const {
  return findRow(userTypes_, userTypeCount_, [=](const UserType& row) { return row.typeId == typeId; });
}

// Gives 0 for a new type, 1 for a known one and otherwise a failure code. If a type is known with
// 4 bytes, registering it with 8 gives kUserSizeConflict, or changes the row to 8 if allowChange
// is set. The base type of a known row is never replaced.
int CZbDdz::registerDataType(int16_t typeId, int16_t itemSize, int16_t baseType, bool allowChange) {
  if (const int index = userTypeIndex(typeId); index >= 0) {
    if (userTypes_[index].itemSize != itemSize && !allowChange) return kUserSizeConflict;
    userTypes_[index].itemSize = itemSize;
    return 1;
  }
  if (insertRow(userTypes_, userTypeCount_, kAppend, UserType{typeId, itemSize, baseType})) return 0;
  return zb_report_error(kOutOfMemory, WIDE("(Register datatype)"));
}

// Callers can count up from 0 until this gives false, as zbmergeuserdatainfo does.
bool CZbDdz::getUserTypeAt(int index, int16_t& typeId, int16_t& itemSize) const {
  const bool exists = isIndexInto(index, userTypeCount_);
  const UserType entry = exists ? userTypes_[index] : UserType{};
  typeId = entry.typeId;
  itemSize = entry.itemSize;
  return exists;
}

bool CZbDdz::rebuildUserRecSizes() {
  clearRows(userTypes_, userTypeCount_);
  for (int i = 0; i < attributeCount_; ++i) {
    ddz_attdeftype& definition = attributes_[i];
    if (attIdToDatatypeId(definition.attId) < kFirstAttributeId) continue;

    const int16_t baseType = baseTypeOf(definition);
    int size = baseType == ty_uuid ? builtInSize(ty_uuid) : definition.len;
    if (baseType == ty_binary) {
      // kRecord is 0, so this starts the sum at zero and also clears the definition's own length.
      // An unknown kind becomes a plain record, which getRecMemberDef requires.
      size = definition.len = definition.decimals = kRecord;
      // The outer index moves along with the members, so that they are not visited again as
      // attributes. Members of 4 and 8 bytes give a size of 12 and leave i on the second one.
      for (int members = countMembersAfter(i); members > 0; --members) size += recMemberByteSizeAt(++i);
    }
    // A record too large for an item has no size, so that no value of it is accepted.
    const auto itemSize = static_cast<int16_t>(size <= kMaxItemSize ? size : 0);
    // A size conflict does not stop the rebuild: the row registered first for an id stays. On lack
    // of memory the table is left partly filled.
    if (registerDataType(definition.attId, itemSize, baseType, false) == kOutOfMemory) return false;
  }
  return true;
}

int CZbDdz::getAttDef(int16_t attId, char* symbol, int16_t& type, int16_t& itemSize, int16_t& nItems,
                      int16_t& len, int16_t& decimals) const {
  copySymbol(symbol, {});
  // Outputs are set before the lookup, so an unknown attribute gives -1 with cleared values and an
  // item count of 1.
  type = itemSize = len = decimals = 0;
  nItems = 1;
  const int index = attIdToIndex(attId);
  if (index < 0) return -1;

  const ddz_attdeftype& definition = attributes_[index];
  copySymbol(symbol, definition);
  type = attIdToDatatypeId(attId);
  // This has to come before type is replaced by its base type, since the size is stored under the
  // user type's own id.
  itemSize = datatypeSize(type);
  nItems = recMemberCount(attId);
  if (isUserType(type)) {
    type = baseTypeOf(definition);
    if (type == ty_fixedtext) len = itemSize;
  } else {
    len = definition.len;
    if (hasDecimals(type)) decimals = definition.decimals;
  }
  return 0;
}

// Members directly follow their record and carry a type below kFirstAttributeId as their id. For a
// record at index 3 with members at 4 and 5, end stops at 6 and the count is 6 - 3 - 1 = 2.
int CZbDdz::countMembersAfter(int index) const {
  int end = index + 1;
  while (end < attributeCount_ && attributes_[end].attId < kFirstAttributeId) ++end;
  return end - index - 1;
}

int16_t CZbDdz::recMemberCount(int16_t attId) const {
  const int index = attIdToIndex(attId);
  if (index < 0) return 1;
  const int16_t type = attIdToDatatypeId(attId);
  if (type == ty_point) return 3;
  if (!isUserType(type) || baseTypeOf(attributes_[index]) != ty_binary) return 1;
  // A record without members still counts as one item.
  return static_cast<int16_t>(std::max(1, countMembersAfter(index)));
}

int16_t CZbDdz::recMemberByteSizeAt(int index) const {
  if (!isIndexInto(index, attributeCount_)) return 0;
  const ddz_attdeftype& member = attributes_[index];
  if (member.attId >= kFirstAttributeId) return 0;
  // Fixed texts and blocks have no size of their own as a type, so the member's definition
  // supplies it.
  return member.attId == ty_fixedtext || member.attId == ty_block ? member.len : datatypeSize(member.attId);
}

// Gives 0 on success, -1 if the attribute is not a record, and 1 if the member lies beyond the
// last one or its offset is too large.
int CZbDdz::getRecMemberDef(int16_t attId, int16_t member, char* symbol, int16_t& type, int16_t& size,
                            int16_t& offset, int16_t& len, int16_t& decimals) const {
  copySymbol(symbol, {});
  type = size = offset = len = decimals = 0;
  if (attIdToDatatypeId(attId) < kFirstAttributeId) return -1;
  const int record = attIdToIndex(attId);
  if (record < 0 || attributes_[record].decimals != kRecord) return -1;
  if (member >= countMembersAfter(record)) return 1;

  // A negative member stands for the record itself, with offset 0 and size 0.
  const int index = member < 0 ? record : record + 1 + member;
  int bytesBefore = 0;
  // The offset is the sum of the members before it: with sizes 4, 8 and 2, member 2 starts at 12.
  for (int i = record + 1; i < index; ++i) bytesBefore += recMemberByteSizeAt(i);
  // The offset is returned as int16_t, so it is checked before the cast below.
  if (!isIndexInto(bytesBefore, kMaxItemSize)) return 1;

  const ddz_attdeftype& definition = attributes_[index];
  copySymbol(symbol, definition);
  type = definition.attId;
  size = recMemberByteSizeAt(index);
  offset = static_cast<int16_t>(bytesBefore);
  len = definition.len;
  if (hasDecimals(type)) decimals = definition.decimals;
  return 0;
}

int CZbDdz::getRecMemberName(int16_t attId, int16_t member, char* symbol) const {
  int16_t type;
  return getRecMemberNameAndType(attId, member, symbol, type);
}

// Size, offset, length and decimals are fetched only because getRecMemberDef fills them, and are
// then dropped.
int CZbDdz::getRecMemberNameAndType(int16_t attId, int16_t member, char* symbol, int16_t& type) const {
  int16_t size, offset, len, decimals;
  return getRecMemberDef(attId, member, symbol, type, size, offset, len, decimals);
}
