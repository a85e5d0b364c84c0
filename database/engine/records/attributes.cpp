// An attribute item: i16 id, negative when a count follows (a string always has one and keeps a positive
// id); u16 item size, for the user types of Zb4 only; the count, i16 in Zb3 and u32 in Zb4; the values.

#include "database/engine/records/attributes.h"

#include <algorithm>
#include <functional>

#include "database/dictionary/type_table.h"
#include "database/engine/file/file_handle.h"
#include "database/engine/records/item_walk.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

using Item = zbase_attiteminfotype;

// The longest head is that of a user type in Zb4: 2 bytes of id, 2 of item size and 4 of count.
constexpr int kMaxHeadSize = 8;
/// Spares a new record most of its reallocations.
constexpr size_t kFirstCapacity = 120;

bool storesItemSize(const FileHandle& file, int16_t type) {
  return file.header.isZb4() && type >= kFirstAttributeId;
}

bool damaged(const WideChar* detail) {
  zb_report_error(kBadRecordStructure, detail);
  return false;
}

// A negative offset leaves no bytes, and one past the end gives a negative number, so callers need
// only compare the result with the size they want.
int64_t bytesFrom(const Record& record, int32_t offset) {
  return offset < 0 ? 0 : std::ssize(record.data) - offset;
}

/// 1 with the item at `offset`; 0 with the offset at which the items end; or -14.
Status findItem(const Record& record, const FileHandle& file, int16_t attId, int32_t& offset, Item& item) {
  // Every attribute read walks the items before its own, from behind those that the record's index notes: a
  // sound built-in item is passed over by its length alone, and the full reader with its reports judges
  // every other one.
  const int16_t wanted = absoluteId(attId);
  const bool isZb4 = file.header.isZb4();
  const uint8_t* const data = record.data.data();
  const int64_t size = std::ssize(record.data);
  int64_t at = 0;
  {
    const uint8_t* start = nullptr;
    BuiltInHead head;
    // On a miss `at` has been set to where the walk below starts.
    if (findIndexed(record.data, isZb4, wanted, start, head, at)) {
      offset = static_cast<int32_t>(start - data);
      item = builtInItem(start, head);
      return 1;
    }
  }
  while (size - at >= kItemIdSize) {
    const uint8_t* const start = data + at;
    const auto storedId = loadUnaligned<int16_t>(start);
    // A zero id ends the items, even with bytes left behind it. The offset returned is then that
    // of the zero id, and a new item goes in there.
    if (storedId == 0) break;
    BuiltInHead head;
    const bool builtIn = readBuiltInHead(start, size - at, isZb4, head);
    const int16_t itemId = absoluteId(storedId);
    if (builtIn && itemId != wanted) {
      at += head.length;
      continue;
    }
    offset = static_cast<int32_t>(at);
    if (builtIn) {
      item = builtInItem(start, head);
      return 1;
    }
    // The offset is already set here, so after a failure it names the damaged item.
    if (!attItemInfo(record, file, offset, item)) return kBadRecordStructure;
    if (item.attId == wanted) return 1;
    // An item that attItemInfo accepts has an id and at least one byte of values, so the walk
    // moves on each time.
    at += item.itemLength;
  }
  offset = static_cast<int32_t>(at);
  // The empty item has length 0. attInsert and attRemove rely on this: replacing it is a plain
  // insertion at the end of the items, and erasing it does nothing.
  item = {};
  return 0;
}

// Builds the bytes in front of the values, in the order in which attItemInfo reads them. For a
// built-in type in Zb4, three numbers with id n give -n and the count 3, six bytes in all; a
// single number gives just n in two bytes. A string of one byte still gets its count, with n left
// positive.
struct ItemHead {
  uint8_t bytes[kMaxHeadSize];
  size_t length = 0;

  ItemHead(const FileHandle& file, int16_t attId, int16_t type, int itemSize, int32_t count) {
    const bool isString = type == ty_string;
    put(count > 1 && !isString ? -attId : attId, kItemIdSize);
    if (storesItemSize(file, type)) put(itemSize, sizeof(uint16_t));
    if (count > 1 || isString) put(count, file.header.isZb4() ? sizeof(int32_t) : sizeof(int16_t));
  }

  void put(int32_t value, size_t size) {
    // Takes the first bytes of the int32, which on a little-endian platform are the low ones, so
    // the value must fit in `size` bytes.
    std::memcpy(bytes + length, &value, size);
    length += size;
  }
};

void replaceItem(RecordBytes& data, size_t offset, size_t oldLength, const ItemHead& head, ByteView values) {
  std::vector<uint8_t> ownValues;
  // The values may lie inside this very record, for instance when they come from attGet. Resizing
  // would move or overwrite them, so they are copied first. The function objects are used because
  // plain < has no defined result for pointers into different arrays.
  if (std::greater_equal<>()(values.data(), data.data()) &&
      std::less<>()(values.data(), data.data() + data.size())) {
    ownValues.assign(values.begin(), values.end());
    values = ownValues;
  }
  const size_t length = head.length + values.size();
  data.reserve(kFirstCapacity);
  // Only the difference in length is inserted or erased, and the whole item is then overwritten:
  // going from 6 to 10 bytes inserts 4 and writes 10. What can run out of memory comes before the
  // first byte is overwritten.
  if (length > oldLength) data.insert(data.begin() + offset, length - oldLength, 0);
  if (length < oldLength) data.erase(data.begin() + offset, data.begin() + (offset + oldLength - length));
  std::memcpy(&data[offset], head.bytes, head.length);
  std::memcpy(&data[offset + head.length], values.data(), values.size());
}

uint32_t codePageFor(const FileHandle& file, int16_t attId, int charsetId) {
  // A negative character set selects the one that the dictionary has for the attribute.
  return codePageOf(charsetId < 0 ? file.dictionary->getCharsetId(attId) : charsetId);
}

Status outOfMemory() { return zb_report_error(kOutOfMemory, WIDE("Out of memory")); }

}  // namespace

// One byte for each stored id, taken as an unsigned 16-bit index: the item size of its built-in
// type together with the flags for a count and for a string. It is 0 where the type has no
// built-in size, and for ids closer to zero than kFirstAttributeId.
constexpr std::array<uint8_t, 0x10000> kKindOfStoredId = [] {
  // Run by run, and through a plain pointer: a compiler allows a constant only so many steps.
  std::array<uint8_t, std::size(kTypeOfRange)> plain{}, counted{};
  for (size_t run = 0; run < plain.size(); ++run) {
    const auto size = static_cast<uint8_t>(builtInSize(kTypeOfRange[run]));
    const bool isString = kTypeOfRange[run] == ty_string;
    if (size == 0) continue;
    plain[run] = static_cast<uint8_t>(size | (isString ? StoredIdKind::kCounted | StoredIdKind::kString : 0));
    counted[run] = static_cast<uint8_t>(plain[run] | StoredIdKind::kCounted);
  }
  std::array<uint8_t, 0x10000> kinds{};
  uint8_t* const byStoredId = kinds.data();
  // The lowest id, which has no positive form, stays of no type.
  for (int attId = kFirstAttributeId; attId <= INT16_MAX; ++attId) {
    // The types repeat every kFirstAttributeId ids, so the remainder picks the run.
    const int run = attId % kFirstAttributeId / kIdsPerRange;
    byStoredId[attId] = plain.data()[run];
    // A negative id wraps round as an index: -5000 is found at 65536 - 5000 = 60536.
    byStoredId[0x10000 - attId] = counted.data()[run];
  }
  return kinds;
}();

// Reads the head field by field and checks the bytes left before each one. The item is filled in
// only at the end, so it stays empty after a failure.
bool attItemInfo(const Record& record, const FileHandle& file, int32_t offset, Item& item) {
  item = {};
  const int64_t available = bytesFrom(record, offset);
  if (available < kItemIdSize) return damaged(WIDE("Attribute overflow/1"));
  // Every record read walks its items, so this reads them by hand rather than through a ByteReader.
  const uint8_t* const start = record.data.data() + offset;
  const uint8_t* at = start + kItemIdSize;
  int64_t left = available - kItemIdSize;
  const auto storedId = loadUnaligned<int16_t>(start);
  bool known = true;
  const int16_t attId = absoluteId(storedId);
  const int16_t type = typeOfAttribute(attId, known);
  if (!known) CZbDdz::attIdToDatatypeId(attId);

  const bool sized = storesItemSize(file, type);
  int16_t size = 0;
  if (sized) {
    if (left < int64_t{sizeof size}) return damaged(WIDE("Attribute overflow/2"));
    size = loadUnaligned<int16_t>(at);
    at += sizeof size;
    left -= sizeof size;
  } else {
    size = builtInSize(type);
    // A type without a built-in size takes its size from the dictionary.
    if (size == 0) size = file.dictionary->datatypeSize(type);
  }
  // Without a size the end of the item cannot be found. A size stored in the item itself is
  // checked below, together with the count.
  if (!sized && size < 1) {
    reportFormatted(kBadRecordStructure, WIDE("Unknown user attribute size: attId=%hd"), attId);
    return false;
  }

  const bool isZb4 = file.header.isZb4();
  int32_t count = 1;
  // The sign of the id tells whether a count follows, except for a string, which has one in any
  // case.
  if (storedId < 0 || type == ty_string) {
    const int64_t countSize = isZb4 ? sizeof(int32_t) : sizeof(int16_t);
    if (left < countSize) return damaged(isZb4 ? WIDE("Attribute overflow/3") : WIDE("Attribute overflow/4"));
    count = isZb4 ? loadUnaligned<int32_t>(at) : loadUnaligned<int16_t>(at);
    at += countSize;
    left -= countSize;
  }

  const bool empty = size < 1 || count < 1;
  // Multiplied in 64 bits: a damaged count of 2000000000 with items of 4 bytes gives 8000000000,
  // which is then refused, where 32 bits would overflow.
  const int64_t valuesLength = int64_t{size} * count;
  if (empty || valuesLength < 0 || valuesLength > left) {
    reportFormatted(kBadRecordStructure,
                    empty ? WIDE("Attribute size data error: attId=%hd itemSize=%hd nItems=%ld")
                          : WIDE("Attribute overflow: attId=%hd itemSize=%hd nItems=%ld"),
                    attId, size, count);
    return false;
  }
  // For three items of 4 bytes in Zb3 the head is 2 + 2 bytes and the values are 12, so itemLength
  // is 16.
  const auto headLength = static_cast<int32_t>(at - start);
  item = {attId,
          type,
          size,
          count,
          headLength + static_cast<int32_t>(valuesLength),
          ByteView(at, static_cast<size_t>(valuesLength))};
  return true;
}

int32_t attNextItem(const Record& record, const FileHandle& file, int32_t offset) {
  if (bytesFrom(record, offset) < kItemIdSize) return 0;
  Item item;
  if (!attItemInfo(record, file, offset, item)) return -1;
  const int32_t next = offset + item.itemLength;
  const int64_t left = bytesFrom(record, next);
  // One byte left over is too short for an id and counts as damage: an item of 16 bytes at the
  // start of 17 bytes of data gives -2, of 16 bytes gives 0.
  return left == 0 ? 0 : left < kItemIdSize ? -2 : next;
}

Status attGet(const Record& record, const FileHandle& file, int16_t attId, Item& item) {
  int32_t offset = 0;
  return findItem(record, file, attId, offset, item);
}

Status attGetWsz(const Record& record, const FileHandle& file, int16_t attId, WideString& text,
                 int charsetId) {
  // Cleared first, so the text is empty whenever the attribute is absent or a step fails.
  text.clear();
  if (CZbDdz::attIdToDatatypeId(attId) != ty_string) return zb_report_error(kNotAString, WIDE("zbcopywsz()"));
  Item item;
  const Status found = attGet(record, file, attId, item);
  if (found != 1) return found;
  const auto narrow = viewOfField(reinterpret_cast<const char*>(item.values.data()), item.values.size());
  return guarded([&] { text = toWide(narrow, codePageFor(file, attId, charsetId)); }) ? found : outOfMemory();
}

Status attInsert(Record& record, const FileHandle& file, const void* values, int16_t attId, int itemSize,
                 int32_t count) {
  // attRemove returns 1 for an item that it removed; the minimum turns this into kOk and lets a
  // failure through.
  if (count < 1) return std::min(attRemove(record, file, attId), kOk);
  const bool isZb4 = file.header.isZb4();
  if (!isZb4 && count > kZb3MaxItems)
    return zb_report_error(kTooManyItems, WIDE("Saving too long attribute"));
  if (itemSize < 1 || itemSize > kMaxItemSize)
    return reportFormatted(kUnclassified, WIDE("InsertAtt/item size error attId=%hd itemSize=%hd"), attId,
                           itemSize);
  const int16_t type = CZbDdz::attIdToDatatypeId(attId);
  // The size is not stored for these types, so readers take it from the type. Any other size would
  // make them miss the start of the next item.
  if (!storesItemSize(file, type) && itemSize != file.dictionary->datatypeSize(type))
    return zb_report_error(kBadItemSize);
  // An id of 0 would end the items for findItem and hide everything behind it.
  if (attId == 0) return zb_report_error(kUnknownAttribute);
  if (values == nullptr) return zb_report_error(kNullAttribute);

  int32_t offset = 0;
  Item old;
  // Gives either the old item, which is replaced where it stands, or the end of the items with an
  // old length of 0.
  if (const Status found = findItem(record, file, attId, offset, old); found < 0) return found;
  const ItemHead head(file, absoluteId(attId), type, itemSize, count);
  const int64_t valueBytes = int64_t{itemSize} * count;
  const int64_t length =
      std::ssize(record.data) - old.itemLength + static_cast<int64_t>(head.length) + valueBytes;
  // The limit applies to the whole record after the change. In Zb3, adding three items of 4 bytes
  // to 31990 bytes gives 31990 + 4 + 12 = 32006 and is refused; adding one gives 31996 and fits.
  // In Zb4 the total must fit the int32 offsets.
  if (length > (isZb4 ? INT32_MAX : kZb3MaxDataLength))
    return zb_report_error(kBadRecordSize, WIDE("Invalid object length"));
  const auto replace = [&] {
    replaceItem(record.data, offset, old.itemLength, head, bytesAt(values, valueBytes));
  };
  return guarded(replace) ? kOk : outOfMemory();
}

Status attInsertTyped(Record& record, const FileHandle& file, const void* values, int16_t attId,
                      int32_t count) {
  const int itemSize = file.dictionary->attItemSize(attId);
  return itemSize < 1 ? kBadItemSize : attInsert(record, file, values, attId, itemSize, count);
}

Status attInsertWsz(Record& record, const FileHandle& file, int16_t attId, const WideChar* text,
                    int charsetId) {
  if (CZbDdz::attIdToDatatypeId(attId) != ty_string)
    return zb_report_error(kNotAString, WIDE("zbinsertwsz()"));
  const WideView wide = viewOf(text);
  std::string narrow;
  if (!guarded([&] { narrow = toNarrow(wide, codePageFor(file, attId, charsetId)); })) return outOfMemory();
  // Text that converts to nothing is a failure. Passed on, its count of 0 would remove the
  // attribute.
  if (narrow.empty() && !wide.empty()) return kIoError;
  return attInsertTyped(record, file, narrow.data(), attId, static_cast<int32_t>(narrow.size()));
}

Status attRemove(Record& record, const FileHandle& file, int16_t attId) {
  int32_t offset = 0;
  Item item;
  const Status found = findItem(record, file, attId, offset, item);
  // When nothing is found, a single byte behind the items is too short for an id and so counts as
  // damage.
  if (found < 0 || (found == 0 && bytesFrom(record, offset) == 1)) return -1;
  record.data.erase(record.data.begin() + offset, record.data.begin() + (offset + item.itemLength));
  return found;
}

}  // namespace tervane::db
