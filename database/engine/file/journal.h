#pragma once

// Makes each update span of a database file atomic and durable. Before a block that the file held when the
// span began is first overwritten, its original bytes go to the journal beside the file (journal_format.h),
// and the journal reaches the disk before the write. Cutting the journal to nothing, once the file itself
// is flushed, is the commit. A journal found beside a file that nobody holds was left by a writer that
// died, and undoing it gives back the file as it was before that writer's span. Nothing here throws.

#include <cstdint>
#include <vector>

#include "database/busy_retry.h"
#include "database/engine/file/journal_format.h"
#include "foundation/io/file.h"
#include "tervane/database/dictionary.h"
#include "tervane/database/failure_codes.h"

namespace tervane::db {

/// A database's path with a suffix appended, such as ".journal". Paths too long for a database give an
/// empty path, which names no file.
class SiblingPath {
 public:
  SiblingPath(const WideChar* path, const char* suffix);
  operator const WideChar*() const { return path_; }

 private:
  WideChar path_[kMaxPathLength + 16] = {};
};

/// The journal of one database file, open for update, during one span.
class Journal {
 public:
  /// Begins a span over `database`, at `databasePath`, whose blocks are `blockSize` bytes long. Nothing is
  /// written until the first change, and all the memory that the span needs is taken here: false if there
  /// is not enough.
  bool begin(File& database, const WideChar* databasePath, int blockSize);
  bool inSpan() const { return blockSize_ > 0; }

  /// Keeps the original bytes of the blocks under [offset, offset + length) that are not kept yet. They
  /// are buffered: the next beforeWrite() makes them durable, so that one flush serves a batch of writes.
  bool keep(File& database, int64_t offset, size_t length);
  /// Keeps what a write at [offset, offset + length) overwrites, and makes the journal durable as far as
  /// the write needs it. The write may go ahead only on true.
  bool beforeWrite(File& database, int64_t offset, size_t length);

  /// Ends the span. With `commit`, the file is flushed and the journal removed; without it, or if that
  /// fails, every change of the span is undone. True only if the span's changes are durable. If undoing
  /// fails too, the journal stays, and the next open undoes it.
  bool end(File& database, bool commit);

 private:
  bool start(File& database);
  bool isKept(int64_t block) const;
  bool keepBlock(File& database, int64_t block);
  bool writeBuffer();
  bool sync();
  bool removeAfterCommit();
  journal::Header spanHeader() const;
  void reset();

  SiblingPath path_{nullptr, ""};
  int blockSize_ = 0;
  File file_;
  int64_t originalLength_ = 0;
  uint32_t salt_ = 0;
  bool started_ = false;
  bool headerDurable_ = false;
  bool unflushed_ = false;
  std::vector<uint64_t> kept_;   ///< one bit for each block below the original length
  std::vector<uint8_t> buffer_;  ///< records not yet written to the journal; it never grows in a span
};

/// Whether a journal lies beside the database at `databasePath`.
bool hasJournal(const WideChar* databasePath);

/// Undoes the span of a writer that died and removes its journal. `database` is open for update. The
/// journal's own block size holds, since the span may have left the file's header half written. A journal
/// that does not fit the file (a longer original, blocks outside it) is removed without applying anything.
/// False if the journal cannot be applied or removed; the file must then not be read.
bool recoverJournal(File& database, const WideChar* databasePath);

/// The same for a file that no handle has open: only if a journal lies beside it, the file is opened for
/// update, tried `openTries` times. A journal beside no file is removed. 0, kFileLocked when the file
/// cannot be opened, or kIoError when the journal cannot be undone.
Status recoverJournalBeside(const WideChar* databasePath, int openTries = kDatabaseOpenTries);

}  // namespace tervane::db
