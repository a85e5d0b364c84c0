#pragma once

// What the file functions ask of the DiskFaults that their thread may have; without one every change is made.

#include <cstddef>
#include <cstdint>

namespace tervane::platform::disk_faults {

enum class Verdict {
  kMake,  ///< make the change
  kLose,  ///< report success, but change nothing
  kFail,  ///< fail; the reason is set for GetLastError()
};

/// Each of these is asked just before its change, and counts it.
Verdict write(int descriptor, int64_t offset, const void* data, size_t size);
Verdict cut(int descriptor, int64_t size);
/// A CreateFileW that creates `path` or empties it; a lost one fails.
Verdict create(const char* path);
Verdict remove(const char* path);
Verdict move(const char* source, const char* target);

/// These tell of what was done: a file opened (and made, or emptied, as create() was asked), its changes on
/// the disk, and the removal or move last asked for made.
void opened(int descriptor, bool created, bool emptied);
/// Asked before a flush, and counts it: kLose when the hooks take the flush upon themselves, so that the disk
/// need not be waited for (it is reported as done), kFail when it is to fail.
Verdict flush(int descriptor);
void removed();
void moved();

}  // namespace tervane::platform::disk_faults
