#pragma once

#include <cstddef>
#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/http_result.h"
#include "tervane/foundation/wide_char.h"

#pragma pack(push, 1)

/// The bytes of an HTTP request or reply. Every append leaves a zero behind them, so they read as text too.
///
/// A member that runs out of memory leaves the buffer empty and returns kOutOfMemory. Bytes that are copied
/// in may come from the buffer itself.
class TERVANE_API CZiBuf {
 public:
  CZiBuf() = default;
  /// Copies the data but, unlike assignment, not the read position.
  CZiBuf(const CZiBuf& other);
  CZiBuf& operator=(const CZiBuf& other);
  ~CZiBuf();

  void reset();

  /// Null when there is no block.
  unsigned char* buf() { return data_; }
  const unsigned char* buf() const { return data_; }
  /// Never null.
  const char* sz() const;
  int32_t dataLen() const { return dataLen_; }

  /// Makes room for `size` more bytes behind the data; new room is zero.
  Zinet::retValue preAlloc(int32_t size);
  /// Changes no byte. kOutOfRange unless `size` leaves at least one byte of the room unused.
  Zinet::retValue setDataLen(int32_t size);

  /// Appending no bytes succeeds.
  Zinet::retValue append(const unsigned char* bytes, int32_t size);
  Zinet::retValue appendSz(const char* text);
  Zinet::retValue appendCh(char character);

  /// Where getNextItem() goes on.
  int32_t& pos() { return pos_; }
  /// kOutOfRange outside the data.
  Zinet::retValue setPos(int32_t position);
  /// Sets `item` to the bytes up to the next `separator` or zero byte, possibly none, and steps past them.
  /// False, with `item` empty, when the position is outside the data or memory runs out.
  bool getNextItem(char separator, CZiBuf& item);

  /// The standard alphabet, padded, without line breaks.
  Zinet::retValue toBase64(CZiBuf& out) const;

  /// Replaces the content by the whole file, which may be empty. Fails with kNoFileName, kFileNotFound or
  /// kFileError.
  Zinet::retValue readFromFile(const WideChar* path);
  /// Writes `path` + "_tmp" and renames it, so that a failure (kNoFileName, kFileError) leaves an existing
  /// file as it was. A buffer without data succeeds and touches no file.
  Zinet::retValue writeToFile(const WideChar* path) const;

 private:
  /// Raises the capacity and appends `count` bytes in one step, since these may move with the block.
  Zinet::retValue grow(size_t capacity, const unsigned char* bytes, size_t count);
  /// Takes the block of `other`, which is left empty.
  void takeOver(CZiBuf& other);

  unsigned char* data_ = nullptr;
  int32_t allocLen_ = 0;
  int32_t dataLen_ = 0;
  int32_t pos_ = 0;
};

#pragma pack(pop)

static_assert(sizeof(CZiBuf) == 20);
