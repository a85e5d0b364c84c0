#pragma once

#include <cstddef>
#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

class CChBuffer;

#pragma pack(push, 1)

/// An owned block of less than 2 GiB, of which the first dataLen() bytes are in use.
///
/// A member that runs out of memory leaves the buffer empty and returns null or false. Bytes that are
/// copied in may come from the buffer itself.
class TERVANE_API CByteBuffer {
 public:
  CByteBuffer() = default;
  /// Copies the used bytes but, unlike assignment, not the item size.
  CByteBuffer(const CByteBuffer& other);
  CByteBuffer& operator=(const CByteBuffer& other);
  ~CByteBuffer();

  /// Takes over the used bytes and the item size of `other`.
  bool copyFrom(const CByteBuffer& other);
  /// Releases the block; the item size stays.
  void reset();

  /// Replaces the block by one of `size` bytes, none of them in use. Returns it; null for a size below 1.
  unsigned char* alloc(int32_t size, bool zero = false);
  /// Resizes the block and keeps its contents; `zero` clears the added bytes. A size below 1 releases it.
  unsigned char* reAlloc(int32_t size, bool zero = false);
  /// Replaces the content by a copy of `size` bytes, or by nothing when there are none. Returns data().
  unsigned char* set(const void* bytes, int32_t size);
  /// Adds bytes behind the used ones, after which allocLen() equals dataLen(). Returns data().
  unsigned char* append(const void* bytes, int32_t size);
  /// `size` is clamped to 0..allocLen().
  void setDataLen(int32_t size);

  /// Null when there is no block.
  unsigned char* data() { return data_; }
  const unsigned char* data() const { return data_; }
  operator unsigned char*() { return data_; }
  operator const unsigned char*() const { return data_; }
  /// Null outside the used bytes.
  unsigned char* dataAt(int index);
  const unsigned char* dataAt(int index) const;

  int32_t allocLen() const { return allocLen_; }
  int32_t dataLen() const { return dataLen_; }

  int16_t itemSize() const { return itemSize_; }
  void setItemSize(int16_t size) { itemSize_ = size; }
  /// The number of whole items in the used bytes; an item size below 1 counts as 1.
  int32_t nItems() const;

  /// Compares the used bytes only.
  bool isEqualTo(const CByteBuffer& other) const;

  /// Replaces the content by the whole file. False, with the buffer empty, also for an empty file.
  bool readFile(const WideChar* path);
  /// Replaces the file by the used bytes. Without any, it deletes the file and returns false.
  bool writeFile(const WideChar* path) const;

  /// Two upper-case digits per byte.
  bool writeHex(CChBuffer& out) const;
  /// Replaces the content by the bytes that pairs of digits of either case stand for; a last single digit
  /// makes a byte of its own. False, with the buffer empty, when `hex` holds any other character.
  bool readHex(const char* hex);
  /// The standard alphabet, padded, without line breaks.
  bool writeBase64(CChBuffer& out) const;

 private:
  /// Replaces the block by `block`; null leaves the buffer empty.
  unsigned char* adopt(void* block, size_t allocLen, size_t dataLen);
  /// The same for a block that a reallocation has made of the old one.
  unsigned char* track(void* block, size_t allocLen, size_t dataLen);

  unsigned char* data_ = nullptr;
  int32_t allocLen_ = 0;
  int32_t dataLen_ = 0;
  int16_t itemSize_ = 1;
};

#pragma pack(pop)

static_assert(sizeof(CByteBuffer) == 18);
