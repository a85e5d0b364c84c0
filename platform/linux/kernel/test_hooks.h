#pragma once

// Lets a test own the time, so that retries and timers need no waiting, and lets it fail or lose changes to
// files, as a full disk, a killed process or a power cut would. Windows has no counterpart.

#include <memory>

#include "platform/linux/types.h"

namespace tervane::platform {

/// While one lives, its thread's GetTickCount() stands still, and Sleep() advances it and returns at once.
class TERVANE_API FakeClock {
 public:
  FakeClock();
  virtual ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  /// The time of its construction, plus all that has passed on it.
  DWORD now() const { return started_ + elapsed_; }
  DWORD elapsed() const { return elapsed_; }
  void advance(DWORD milliseconds) { elapsed_ += milliseconds; }

  /// Stands in for Sleep(). Override it to act during a pause: to release a lock, say.
  virtual void sleep(DWORD milliseconds) { advance(milliseconds); }

 private:
  FakeClock* replaced_;
  DWORD started_;
  DWORD elapsed_ = 0;
};

/// While one lives, its thread's changes to files are numbered from 1 and may be made to fail or to be lost.
/// A change is a WriteFile of at least one byte, a SetEndOfFile, a CreateFileW that creates or empties a
/// file, a DeleteFileW or a MoveFileExW. FlushFileBuffers is no change: it makes a file's changes durable.
/// Its calls are numbered from 1 apart from the changes, and one of them may be made to fail.
class TERVANE_API DiskFaults {
 public:
  enum class Fault {
    kNone,         ///< changes are only counted
    kProcessDies,  ///< change `at` and every later one are lost, and report success
    kPowerFails,   ///< at change `at`, each file loses an arbitrary subset (chosen by `seed`) of its
                   ///< changes since its last flush, and every later change is lost as in kProcessDies
    kWriteFails,   ///< change `at` alone fails, with ERROR_DISK_FULL
    kFlushFails,   ///< flush `at` alone fails, with ERROR_GEN_FAILURE as an I/O error; every change is
                   ///< made and read back. What a power cut after it would keep is not modelled: on a real
                   ///< disk, any change since the last flush that succeeded may then be lost.
  };

  /// A file's durable content is what it held when first seen under the hook (opened, or changed through a
  /// handle opened before), then what it held at each flush. At a power failure its content becomes the
  /// durable content with a random subset of the later writes and cuts applied in order; a file created
  /// under the hook and never flushed since may vanish. Deletions and renames are durable at once. After a
  /// fault that loses changes struck, a CreateFileW that would create or empty a file fails; reads always see
  /// what is really on the disk. FlushFileBuffers does not wait for the disk while one lives: durability is
  /// the model's.
  DiskFaults(Fault fault, int64_t at, uint64_t seed = 0);
  virtual ~DiskFaults();
  DiskFaults(const DiskFaults&) = delete;
  DiskFaults& operator=(const DiskFaults&) = delete;

  int64_t changes() const;  ///< numbered so far
  int64_t flushes() const;  ///< numbered so far
  bool struck() const;      ///< whether change `at` (or under kFlushFails, flush `at`) came

  class Model;

 private:
  std::unique_ptr<Model> model_;
};

}  // namespace tervane::platform
