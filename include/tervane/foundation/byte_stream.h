#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

#pragma pack(push, 1)

/// A stream of less than 2 GiB with one cursor for reading and writing. It is a chain of blocks, so growing
/// never moves what was written.
///
/// A write overwrites the bytes under the cursor and extends the stream past its end. One that runs out of
/// memory returns false and keeps what fitted.
class TERVANE_API CByteStream {
 public:
  CByteStream() = default;
  CByteStream(const CByteStream& other);
  CByteStream& operator=(const CByteStream& other);
  ~CByteStream();

  void reset();
  int32_t dataLen() const { return dataLen_; }
  int32_t curPos() const { return pos_; }
  /// A position that is negative or past the end means the end. An empty stream refuses a positive one.
  bool setCurPos(int32_t position);

  /// Writing no bytes succeeds.
  bool write(const void* bytes, int32_t size);
  /// Leaves out the terminator. False for a null or empty text.
  bool writeTxt(const char* text);
  /// Formats like printf on Windows, in every locale alike. False, with nothing written, when the result is
  /// empty or longer than 800 characters.
  bool writeFmt(const char* format, ...);
  /// Writes the whole of `source`, which may be this stream, at the cursor.
  bool appendFrom(const CByteStream& source);

  /// Returns the number of bytes copied, 0 at the end; -1 for a null buffer or a size below 1.
  int32_t read(void* buffer, int32_t size);

  /// Takes over the content and the cursor position of `source`. A failure leaves the stream empty.
  bool copyFrom(const CByteStream& source);

  /// Replaces the content by the whole file and rewinds. False for an empty file too; after a failure
  /// midway the stream holds what was read.
  bool readFromFile(const WideChar* path);
  /// Replaces the file by the whole stream and rewinds. An empty stream deletes the file and returns false.
  bool writeToFile(const WideChar* path);

 private:
  struct byteStreamBlk;

  /// Moves the cursor to the start of the following block, adding one if needed.
  bool gotoNextBlk();
  static void resetBlk(byteStreamBlk* block);
  /// The bytes between the cursor and the end of its block; 0 before the first block.
  int32_t roomInBlk() const;

  byteStreamBlk* first_ = nullptr;
  byteStreamBlk* cur_ = nullptr;  ///< Null while the cursor stands before the first block.
  int32_t pos_ = 0;
  int32_t posInBlock_ = 0;
  int32_t dataLen_ = 0;
};

#pragma pack(pop)

static_assert(sizeof(CByteStream) == 28);
