#pragma once

// Keys in their stored form. The sorted part of an id, which is all that an index entry holds, leaves out
// the class id where the file sorts by object id alone.

#include "database/engine/records/object_id.h"

namespace tervane::db {

/// The bytes at the start of a stored id that take no part in the order.
inline int unsortedLength(const FileHeader& header) {
  return header.sortsByClass() ? 0 : header.classIdLength;
}

/// Negative, 0 or positive, for two sorted parts that are known to be whole. Bytes and numbers compare
/// unsigned, and a text comes before those that it starts.
inline int idCompare(const FileHeader& header, const uint8_t* a, const uint8_t* b) {
  for (int left = header.sortsByClass() ? header.classIdLength : 0; left > 0; --left, ++a, ++b)
    if (*a != *b) return *a - *b;
  if (header.hasNumericIds()) {
    const auto first = loadUnaligned<uint32_t>(a);
    const auto second = loadUnaligned<uint32_t>(b);
    return (first > second) - (first < second);
  }
  if (!header.isZb4()) return std::memcmp(a, b, header.objectIdLength);
  const int order = std::memcmp(a + 1, b + 1, *a < *b ? *a : *b);
  return order != 0 ? order : *a - *b;
}

/// The first of `count` ascending keys that is not below `key`; `keyAt(i)` gives a sorted part.
template <class KeyAt>
int firstNotBelow(const FileHeader& header, int count, const uint8_t* key, KeyAt keyAt) {
  int low = 0;
  for (int high = count; low < high;) {
    const int middle = (low + high) / 2;
    if (idCompare(header, keyAt(middle), key) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

/// The byte that the end record's key is made of.
inline constexpr uint8_t kEndDummyByte = 0xFF;
/// isEndDummy() where the file sorts by object id alone.
bool isEndDummyObject(const FileHeader& header, ByteView key);

/// Whether a sorted part is taken for that of the end record. Older files are not strict about its object
/// id, so this holds for more keys than the highest, and none of them can be saved. Every step and fetch
/// asks it of the key reached, mostly in a file that sorts by class, so that case is inline.
inline bool isEndDummy(const FileHeader& header, ByteView key) {
  return header.sortsByClass() ? key[0] == kEndDummyByte : isEndDummyObject(header, key);
}

/// An id to search for or to store.
class Key {
 public:
  /// An empty id sorts before every other of its class.
  Key(const FileHeader& header, const zbase_objidtype& id) : unsorted_(unsortedLength(header)) {
    if (!header.hasNumericIds() || id.textLength != 0) {
      setFrom(header, id);
      return;
    }
    // Every fetch by id makes the key of a number, here. It is written as idWrite() writes it, without the
    // checks of its kind and room, which a number in a file of numbers passes: all the room for a class in
    // one copy, of which the number overwrites what lies beyond the file's class.
    static_assert(sizeof bytes_ >= sizeof id.classId + sizeof id.number);
    length_ = header.classIdLength + header.objectIdLength;
    std::memcpy(bytes_, id.classId, sizeof id.classId);
    storeUnaligned<uint32_t>(bytes_ + header.classIdLength, id.number);
  }
  static Key highest(const FileHeader& header);

  ByteView stored() const { return {bytes_, length_}; }
  ByteView sorted() const { return stored().subspan(unsorted_); }

 private:
  void setFrom(const FileHeader& header, const zbase_objidtype& id);

  uint8_t bytes_[kMaxStoredIdLength];
  size_t length_;
  size_t unsorted_;
};

}  // namespace tervane::db
