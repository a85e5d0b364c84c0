/*
 * Wraps Windows file handles in a class and builds the whole-file functions on it. openHandle()
 * turns the system's invalid handle into null, so null is the one mark of a closed file that the
 * operations test. Reads and writes all end in readFrom() and writeTo(), which use the current
 * position or, for the variants with an offset, an OVERLAPPED.
 */
#include "foundation/io/file.h"

#include "platform/kernel.h"

namespace tervane {
namespace {

bool isNamed(const WideChar* path) { return path != nullptr && path[0] != 0; }

HANDLE openHandle(const WideChar* path, File::Mode mode) {
  if (!isNamed(path)) return nullptr;
  const bool onlyReads = mode == File::Mode::kRead;
  HANDLE handle = CreateFileW(
      path, onlyReads ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, onlyReads ? FILE_SHARE_READ : 0, nullptr,
      mode == File::Mode::kCreate ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle != INVALID_HANDLE_VALUE ? handle : nullptr;
}

// Splits the offset into two 32-bit halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
OVERLAPPED positionAt(int64_t offset) {
  OVERLAPPED position = {};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

int64_t readFrom(HANDLE file, void* buffer, size_t size, OVERLAPPED* at) {
  // The size limit also keeps the cast to DWORD below from losing bits.
  if (file == nullptr || size > kMaxBlockSize) return -1;
  DWORD done = 0;
  if (ReadFile(file, buffer, static_cast<DWORD>(size), &done, at)) return done;
  // Past the end, a read with an OVERLAPPED fails with this error, while one without it succeeds
  // with no bytes. Both come out as 0.
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

bool writeTo(HANDLE file, const void* data, size_t size, OVERLAPPED* at) {
  if (file == nullptr || size > kMaxBlockSize) return false;
  DWORD done = 0;
  return WriteFile(file, data, static_cast<DWORD>(size), &done, at) && done == size;
}

bool isAllOf(int64_t bytesRead, size_t size) {
  // The sign is tested first, as -1 would turn into a huge size.
  return bytesRead >= 0 && static_cast<size_t>(bytesRead) == size;
}

}  // namespace

File::File(const WideChar* path, Mode mode) : handle_(openHandle(path, mode)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

// The member is cleared as the handle is closed, so even after a failure the destructor does not
// close it again.
bool File::close() { return !isOpen() || CloseHandle(std::exchange(handle_, nullptr)); }

int64_t File::size() const {
  LARGE_INTEGER size = {};
  return isOpen() && GetFileSizeEx(handle_, &size) ? size.QuadPart : -1;
}

bool File::seek(int64_t offset) {
  LARGE_INTEGER distance = {};
  distance.QuadPart = offset;
  return isOpen() && SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN);
}

int64_t File::readSome(void* buffer, size_t size) { return readFrom(handle_, buffer, size, nullptr); }

int64_t File::readSomeAt(int64_t offset, void* buffer, size_t size) {
  OVERLAPPED position = positionAt(offset);
  return offset >= 0 ? readFrom(handle_, buffer, size, &position) : -1;
}

bool File::read(void* buffer, size_t size) { return isAllOf(readSome(buffer, size), size); }

bool File::readAt(int64_t offset, void* buffer, size_t size) {
  return isAllOf(readSomeAt(offset, buffer, size), size);
}

bool File::write(const void* data, size_t size) { return writeTo(handle_, data, size, nullptr); }

bool File::writeAt(int64_t offset, const void* data, size_t size) {
  // Windows would take an offset of -1 as a wish to append.
  OVERLAPPED position = positionAt(offset);
  return offset >= 0 && writeTo(handle_, data, size, &position);
}

// SetEndOfFile() cuts at the current position, so the seek has to come first.
bool File::truncate(int64_t size) { return size >= 0 && seek(size) && SetEndOfFile(handle_); }

bool File::flush() { return isOpen() && FlushFileBuffers(handle_); }

FileContent readWholeFile(const WideChar* path) {
  File file(path, File::Mode::kRead);
  if (!file) return {FileContent::kCannotOpen};
  const int64_t size = file.size();
  if (size < 0) return {FileContent::kCannotRead};
  // A file above kMaxBlockSize gets no block and is reported as kOutOfMemory, which also keeps the
  // size within int32_t below.
  Block<uint8_t> data(allocateArray<uint8_t>(size));
  if (!data) return {FileContent::kOutOfMemory};
  // Writers are shut out while the file is open, so the size found above still holds.
  if (!file.read(data.get(), size)) return {FileContent::kCannotRead};
  return {FileContent::kRead, std::move(data), static_cast<int32_t>(size)};
}

bool writeWholeFile(const WideChar* path, ByteView bytes) {
  File file(path, File::Mode::kCreate);
  if (!file) return false;
  // An empty view may have a null pointer and needs no write.
  const bool written = bytes.empty() || file.write(bytes.data(), bytes.size());
  // close() stands first so that it runs even after a failed write. While the handle is open, the
  // deletion below would fail.
  if (file.close() && written) return true;
  deleteFile(path);
  return false;
}

bool fileExists(const WideChar* path) {
  const DWORD attributes = isNamed(path) ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool deleteFile(const WideChar* path) { return isNamed(path) && DeleteFileW(path); }

bool replaceFile(const WideChar* source, const WideChar* target) {
  // Without the flag that allows copying, a move of a file to another volume fails rather than
  // becoming a copy that could stop midway.
  return isNamed(source) && isNamed(target) &&
         MoveFileExW(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace tervane
