#pragma once

// Files by wide path. Nothing here throws, and a null or empty path names no file.

#include <cstdint>
#include <utility>

#include "foundation/io/bytes.h"
#include "foundation/memory/allocator.h"
#include "tervane/foundation/wide_char.h"

namespace tervane {

/// An open file, closed on destruction. Its share mode is the lock between processes, and between two
/// handles of one process: while it is open, the file cannot be deleted, replaced or created anew.
/// Nothing is buffered, so write in large pieces. Every operation on a closed file fails.
class File {
 public:
  enum class Mode {
    kRead,    ///< An existing file; other readers are let in, writers are not.
    kUpdate,  ///< An existing file, to read and write; nobody else is let in.
    kCreate,  ///< Like kUpdate, but the file is created, or emptied if it exists.
  };

  File() = default;
  /// Stays closed if the file is missing, is locked or is a folder.
  File(const WideChar* path, Mode mode);
  File(File&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  File& operator=(File&& other) noexcept;
  ~File() { close(); }

  bool isOpen() const { return handle_ != nullptr; }
  explicit operator bool() const { return isOpen(); }

  /// False if the system reports that written bytes were lost. Closing a closed file succeeds.
  bool close();

  /// In bytes; -1 on failure.
  int64_t size() const;

  /// Moves the position, which starts at 0 and may lie beyond the end.
  bool seek(int64_t offset);

  /// Each of these leaves the position behind the bytes it moved. readSome() and readSomeAt() return the
  /// bytes read, fewer than `size` only at the end of the file, or -1; the others succeed only in full.
  int64_t readSome(void* buffer, size_t size);
  int64_t readSomeAt(int64_t offset, void* buffer, size_t size);
  bool read(void* buffer, size_t size);
  bool readAt(int64_t offset, void* buffer, size_t size);
  bool write(const void* data, size_t size);
  bool writeAt(int64_t offset, const void* data, size_t size);

  /// Cuts the file to `size` bytes, or lengthens it with zeros; the position moves to the new end.
  bool truncate(int64_t size);
  /// Returns once what was written, and the file's length, are on the disk, so that they survive a power
  /// failure; a file that this handle created keeps its name too.
  bool flush();

 private:
  void* handle_ = nullptr;
};

/// All the bytes of a file, in a block of the library's heap.
struct FileContent {
  enum Status { kRead, kCannotOpen, kCannotRead, kOutOfMemory };

  Status status = kCannotOpen;
  Block<uint8_t> data;  ///< Null unless read; an empty file gives a block too.
  int32_t size = 0;

  explicit operator bool() const { return status == kRead; }
  ByteView bytes() const { return bytesAt(data.get(), size); }
};

FileContent readWholeFile(const WideChar* path);

/// Creates or overwrites the file. If writing fails midway, no partial file is left.
bool writeWholeFile(const WideChar* path, ByteView bytes);

/// False for a folder.
bool fileExists(const WideChar* path);

/// False if the file is missing or open.
bool deleteFile(const WideChar* path);

/// Renames `source` to `target` in one step, so that a failure leaves an existing target as it was. It
/// returns once the new name is on the disk.
bool replaceFile(const WideChar* source, const WideChar* target);

}  // namespace tervane
