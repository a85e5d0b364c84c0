/*
 * Serves the file calls with Linux descriptors, flock() locks and a position kept per handle.
 * CreateFileW opens and locks the file through LockedFile, then hands the descriptor to an
 * OpenFile on the heap, whose address is the handle until CloseHandle frees it. Reads, writes,
 * seeks, cuts and flushes work on that record. DeleteFileW and MoveFileExW take no handle: they
 * lock the files themselves while they change the names. The test hooks are asked before a change
 * is made, and told afterwards of opened files, removals and moves.
 */
#include "platform/linux/kernel/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "platform/linux/kernel/disk_faults.h"
#include "platform/linux/kernel/errors.h"
#include "platform/linux/kernel/native_path.h"

using tervane::platform::failWith;
using tervane::platform::failWithErrno;
using tervane::platform::NativePath;
using Verdict = tervane::platform::disk_faults::Verdict;
namespace disk_faults = tervane::platform::disk_faults;

namespace {

constexpr mode_t kNewFilePermissions = 0666;

/// What a handle points to. Keeping the position here makes every read or write a single system call.
struct OpenFile {
  int descriptor;
  DWORD access;
  int64_t position;
  int newNameFolder;  ///< the folder of a file that this handle created, until the first flush; else -1
};

// Gives null for a null handle as well as for INVALID_HANDLE_VALUE, so callers need a single check
// for both.
OpenFile* fileOf(HANDLE handle) {
  return handle != INVALID_HANDLE_VALUE ? static_cast<OpenFile*>(handle) : nullptr;
}

/// A regular file, opened and locked. The lock belongs to the descriptor, not to the process, so it also
/// separates two handles of one process, and it ends with a process that is killed.
class LockedFile {
 public:
  /// On failure the reason is left for GetLastError().
  LockedFile(const NativePath& path, int openFlags, int lock)
      // Without O_NONBLOCK, opening a named pipe would wait for its other end.
      : descriptor_(open(path.get(), openFlags | O_CLOEXEC | O_NONBLOCK, kNewFilePermissions)),
        held_(acquire(lock)) {}
  ~LockedFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  bool isHeld() const { return held_; }
  bool isReadOnly() const { return (status_.st_mode & S_IWUSR) == 0; }
  // Relies on the size that acquire() read under the lock: a file that was already empty needs no
  // system call.
  bool truncate() const { return status_.st_size == 0 || ftruncate(descriptor_, 0) == 0 || failWithErrno(); }
  // Passes on the lock together with the descriptor; the destructor then finds -1 and closes
  // nothing.
  int releaseDescriptor() { return std::exchange(descriptor_, -1); }

 private:
  // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK, which becomes
  // ERROR_SHARING_VIOLATION. After a failure here the descriptor may still be open; the destructor
  // closes it, and that ends the lock.
  bool acquire(int lock) {
    if (descriptor_ < 0 || flock(descriptor_, lock | LOCK_NB) != 0 || fstat(descriptor_, &status_) != 0)
      return failWithErrno();
    // A folder can be opened with O_RDONLY, so it gets this far and is refused here.
    if (!S_ISREG(status_.st_mode)) return failWith(ERROR_ACCESS_DENIED);
    // Somebody deleted or replaced it between our opening and our locking.
    if (status_.st_nlink == 0) return failWith(ERROR_SHARING_VIOLATION);
    return true;
  }

  // The order of these members matters: they are initialised as declared, and acquire(), which
  // gives held_ its value, uses both others.
  struct stat status_ = {};
  int descriptor_;
  bool held_;
};

// An exclusive flock() needs no write access, so O_RDONLY will do. It conflicts with the shared
// locks of readers too, so one open handle is enough to make this fail.
LockedFile lockAlone(const NativePath& path) { return {path, O_RDONLY, LOCK_EX}; }

/// The folder that holds `path`, opened to be flushed; -1 on failure, with the reason for GetLastError().
int openFolderOf(const char* path) {
  char folder[PATH_MAX];
  const char* slash = std::strrchr(path, '/');
  // "a/b.txt" gives "a", "/b.txt" keeps its slash and gives "/", and "b.txt" has length 0 and
  // gives ".".
  const size_t length = slash == nullptr ? 0 : slash == path ? 1 : static_cast<size_t>(slash - path);
  if (length == 0) {
    std::strcpy(folder, ".");
  } else {
    std::memcpy(folder, path, length);
    folder[length] = 0;
  }
  const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) failWithErrno();
  return descriptor;
}

/// Makes the names in the folder of `path` durable.
bool flushFolderOf(const char* path) {
  const int folder = openFolderOf(path);
  if (folder < 0) return false;
  // The reason is taken from errno before close() can overwrite it.
  const bool flushed = fsync(folder) == 0 || failWithErrno();
  close(folder);
  return flushed;
}

bool createsFile(DWORD disposition) { return disposition != OPEN_EXISTING; }

/// What a change that the test hooks lose or fail returns; nothing for one to be made.
std::optional<BOOL> settled(Verdict verdict) {
  // Callers test whether there is a value, not what it is: a FALSE inside still ends the call.
  if (verdict == Verdict::kMake) return std::nullopt;
  return verdict == Verdict::kLose ? TRUE : FALSE;
}

/// Whether the test hooks would count it as a change.
bool changesFile(DWORD disposition, bool isNew) {
  // OPEN_ALWAYS on a file that exists changes nothing, while CREATE_ALWAYS counts whether it
  // creates the file or empties it.
  return disposition == CREATE_ALWAYS || (createsFile(disposition) && isNew);
}

// Linux lets a read-only file be unlinked or replaced if its folder is writable, so the file's own
// write bit is checked here. When the lock is not held, the error from taking it stays.
bool mayBeRemoved(const LockedFile& file) {
  return file.isHeld() && (!file.isReadOnly() || failWith(ERROR_ACCESS_DENIED));
}

// Never O_TRUNC: a file may only be emptied once its lock is held.
int openFlagsFor(DWORD access, DWORD disposition) {
  // CREATE_ALWAYS needs a writable descriptor for ftruncate() even if the caller asked only to
  // read: GENERIC_READ then gives O_RDWR.
  const bool writes = (access & GENERIC_WRITE) != 0 || disposition == CREATE_ALWAYS;
  const int direction = !writes ? O_RDONLY : (access & GENERIC_READ) != 0 ? O_RDWR : O_WRONLY;
  if (disposition == OPEN_EXISTING) return direction;
  return direction | O_CREAT | (disposition == CREATE_NEW ? O_EXCL : 0);
}

int lockFor(DWORD access, DWORD shareMode, DWORD disposition) {
  const bool onlyReads = (access & GENERIC_WRITE) == 0 && disposition != CREATE_ALWAYS;
  return onlyReads && (shareMode & FILE_SHARE_READ) != 0 ? LOCK_SH : LOCK_EX;
}

/// Repeats `call`, which is pread or pwrite, until `size` bytes are moved or the file ends.
template <class Call, class Byte>
BOOL transfer(Call call, DWORD access, HANDLE handle, Byte* bytes, DWORD size, DWORD& done,
              const OVERLAPPED* at) {
  // Set first, so that a refused call reports no bytes.
  done = 0;
  OpenFile* file = fileOf(handle);
  if (file == nullptr) return failWith(ERROR_INVALID_HANDLE);
  if ((file->access & access) == 0) return failWith(ERROR_ACCESS_DENIED);
  // A given offset also moves the handle's own position, and the next call without one goes on
  // from there. OffsetHigh 1 with Offset 16 is position 4294967312.
  if (at != nullptr) file->position = static_cast<int64_t>(uint64_t{at->OffsetHigh} << 32 | at->Offset);
  while (done < size) {
    const ssize_t moved = call(file->descriptor, bytes + done, size - done, file->position);
    if (moved == 0) break;
    if (moved < 0 && errno == EINTR) continue;
    // What was moved before the error stays counted in both `done` and the position.
    if (moved < 0) return failWithErrno();
    done += static_cast<DWORD>(moved);
    file->position += moved;
  }
  return TRUE;
}

}  // namespace

HANDLE CreateFileW(const WCHAR* path, DWORD access, DWORD shareMode, std::nullptr_t, DWORD disposition, DWORD,
                   std::nullptr_t) {
  const NativePath name(path);
  struct stat existing = {};
  // Must come before the open, which would create the file and hide that it was missing.
  const bool isNew = createsFile(disposition) && stat(name.get(), &existing) != 0;
  const bool changes = changesFile(disposition, isNew);
  if (changes && disk_faults::create(name.get()) == Verdict::kFail) return INVALID_HANDLE_VALUE;
  LockedFile file(name, openFlagsFor(access, disposition), lockFor(access, shareMode, disposition));
  if (!file.isHeld() || (disposition == CREATE_ALWAYS && !file.truncate())) return INVALID_HANDLE_VALUE;
  // Kept open in the handle, so that the first flush can make the new name durable without the
  // path.
  const int folder = isNew ? openFolderOf(name.get()) : -1;
  if (isNew && folder < 0) return INVALID_HANDLE_VALUE;
  void* memory = std::malloc(sizeof(OpenFile));
  if (memory != nullptr) {
    // Released only now that there is a record to own it; if memory runs out, LockedFile closes
    // the descriptor instead.
    const int descriptor = file.releaseDescriptor();
    disk_faults::opened(descriptor, isNew, changes && !isNew);
    return new (memory) OpenFile{descriptor, access, 0, folder};
  }
  if (folder >= 0) close(folder);
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return INVALID_HANDLE_VALUE;
}

// The record is freed before the result of close() is known, so the handle is gone even when this
// reports a failure. Closing does not flush.
BOOL CloseHandle(HANDLE handle) {
  OpenFile* file = fileOf(handle);
  if (file == nullptr) return failWith(ERROR_INVALID_HANDLE);
  const int descriptor = file->descriptor;
  if (file->newNameFolder >= 0) close(file->newNameFolder);
  std::free(file);
  return close(descriptor) == 0 || failWithErrno();
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* done, OVERLAPPED* at) {
  if (!transfer(pread, GENERIC_READ, file, static_cast<char*>(buffer), size, *done, at)) return FALSE;
  // With `at` given and 4 bytes left, a read of 10 succeeds with 4, and one from the end fails. A
  // read of size 0 succeeds anywhere.
  return at == nullptr || size == 0 || *done > 0 || failWith(ERROR_HANDLE_EOF);
}

BOOL WriteFile(HANDLE handle, const void* data, DWORD size, DWORD* done, OVERLAPPED* at) {
  OpenFile* file = fileOf(handle);
  // A write that transfer() will refuse is not shown to the hooks, and so is not counted.
  if (file != nullptr && (file->access & GENERIC_WRITE) != 0) {
    const int64_t offset =
        at != nullptr ? static_cast<int64_t>(uint64_t{at->OffsetHigh} << 32 | at->Offset) : file->position;
    if (const auto fate = settled(disk_faults::write(file->descriptor, offset, data, size))) {
      *done = *fate ? size : 0;
      // A lost write moves the position as a real one would: 20 bytes at 100 leave it at 120.
      if (*fate) file->position = offset + size;
      return *fate;
    }
  }
  return transfer(pwrite, GENERIC_WRITE, handle, static_cast<const char*>(data), size, *done, at);
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, LARGE_INTEGER* position, DWORD origin) {
  OpenFile* file = fileOf(handle);
  if (file == nullptr) return failWith(ERROR_INVALID_HANDLE);
  LARGE_INTEGER base{origin == FILE_CURRENT ? file->position : 0};
  if (origin == FILE_END && !GetFileSizeEx(handle, &base)) return FALSE;
  int64_t target = 0;
  // From position 100 a distance of -120 gives -20 and fails, with the position unchanged. A
  // target past the end is allowed; the file does not grow until something is written or
  // SetEndOfFile is called.
  if (__builtin_add_overflow(base.QuadPart, distance.QuadPart, &target) || target < 0)
    return failWith(ERROR_NEGATIVE_SEEK);
  file->position = target;
  if (position != nullptr) position->QuadPart = target;
  return TRUE;
}

BOOL SetEndOfFile(HANDLE handle) {
  const OpenFile* file = fileOf(handle);
  if (file == nullptr) return failWith(ERROR_INVALID_HANDLE);
  if ((file->access & GENERIC_WRITE) == 0) return failWith(ERROR_ACCESS_DENIED);
  if (const auto fate = settled(disk_faults::cut(file->descriptor, file->position))) return *fate;
  return ftruncate(file->descriptor, file->position) == 0 || failWithErrno();
}

BOOL FlushFileBuffers(HANDLE handle) {
  OpenFile* file = fileOf(handle);
  if (file == nullptr) return failWith(ERROR_INVALID_HANDLE);
  if ((file->access & GENERIC_WRITE) == 0) return failWith(ERROR_ACCESS_DENIED);
  // Under the test hooks durability is theirs to model, so the disk need not be waited for.
  if (const auto fate = settled(disk_faults::flush(file->descriptor))) return *fate;
  if (fdatasync(file->descriptor) != 0) return failWithErrno();
  if (file->newNameFolder < 0) return TRUE;
  const bool flushed = fsync(file->newNameFolder) == 0 || failWithErrno();
  // The exchange leaves -1, so later flushes wait for the file alone and CloseHandle does not
  // close the folder again.
  close(std::exchange(file->newNameFolder, -1));
  return flushed;
}

BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* size) {
  const OpenFile* file = fileOf(handle);
  if (file == nullptr) return failWith(ERROR_INVALID_HANDLE);
  struct stat status = {};
  if (fstat(file->descriptor, &status) != 0) return failWithErrno();
  size->QuadPart = status.st_size;
  return TRUE;
}

DWORD GetFileAttributesW(const WCHAR* path) {
  struct stat status = {};
  if (stat(NativePath(path).get(), &status) != 0) {
    failWithErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  // Values are not combined: a folder without the write bit is reported as a directory only.
  if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (status.st_mode & S_IWUSR) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL DeleteFileW(const WCHAR* path) {
  const NativePath name(path);
  const LockedFile file = lockAlone(name);
  if (!mayBeRemoved(file)) return FALSE;
  // The lock is held until the function returns. Someone who opened the file before the unlink and
  // locks it afterwards finds a link count of 0 and gets ERROR_SHARING_VIOLATION.
  if (const auto fate = settled(disk_faults::remove(name.get()))) return *fate;
  if (unlink(name.get()) != 0) return failWithErrno();
  disk_faults::removed();
  return TRUE;
}

BOOL MoveFileExW(const WCHAR* source, const WCHAR* target, DWORD flags) {
  const NativePath from(source);
  const NativePath to(target);
  const LockedFile moved = lockAlone(from);
  if (!moved.isHeld()) return FALSE;
  const LockedFile replaced = lockAlone(to);
  // Only a missing target leaves the way free. One that exists but cannot be locked counts as
  // present: without the replace flag the move fails with ERROR_ALREADY_EXISTS, with it the error
  // from locking stays.
  if (replaced.isHeld() || GetLastError() != ERROR_FILE_NOT_FOUND) {
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return failWith(ERROR_ALREADY_EXISTS);
    if (!mayBeRemoved(replaced)) return FALSE;
  }
  if (const auto fate = settled(disk_faults::move(from.get(), to.get()))) return *fate;
  if (std::rename(from.get(), to.get()) != 0) return failWithErrno();
  disk_faults::moved();
  // By now the move is made, so a FALSE from this flush does not mean that the old name is back.
  return (flags & MOVEFILE_WRITE_THROUGH) == 0 || flushFolderOf(to.get());
}
