#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"

#pragma pack(push, 1)

/// An owned list of byte blocks, each at least one byte long and tagged with an id that need not be unique.
///
/// When a block cannot be copied for lack of memory, nothing changes; when the list itself cannot grow, it
/// is left empty. Either way the member returns false.
class TERVANE_API CByteBufferArray {
 public:
  CByteBufferArray() = default;
  CByteBufferArray(const CByteBufferArray& other);
  CByteBufferArray& operator=(const CByteBufferArray& other);
  ~CByteBufferArray();

  void reset();
  int length() const { return count_; }

  /// These copy `size` bytes, and return false when there are none.
  bool append(const void* bytes, int32_t id, int32_t size);
  /// An index outside the list appends.
  bool insertAt(int index, const void* bytes, int32_t id, int32_t size);
  bool updateAt(int index, const void* bytes, int32_t id, int32_t size);

  /// Appends each item of `other`, which may be this list, once. False if any of them failed.
  bool append(const CByteBufferArray& other);
  bool deleteAt(int index);

  /// An item's bytes stay in place until it is updated or deleted. Null and zeros when there is no such item.
  const unsigned char* dataAt(int index) const;
  const unsigned char* dataAt(int index, int32_t& id, int32_t& size) const;
  /// The first item with this id.
  const unsigned char* findId(int32_t id, int32_t& size) const;
  /// -1 when no item has this id.
  int indexOf(int32_t id) const;

  /// Ascending; items with equal ids keep their order.
  void sortById();

 private:
  struct Item;

  int32_t count_ = 0;
  Item* items_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CByteBufferArray) == 12);
