#include "database/engine/file/journal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "database/busy_retry.h"
#include "database/engine/file/journal_format.h"
#include "foundation/io/crc32.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

using journal::Header;
using journal::RecordHead;

/// Records are written to the journal in pieces of about this size.
constexpr size_t kBufferBytes = 256 << 10;
constexpr int kBitsPerWord = 64;

/// Tells this journal's records from those that an older one at the same path may have left.
uint32_t newSalt() {
  static std::atomic<uint64_t> journalsMade = 0;
  uint64_t mixed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                   static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() << 20) ^
                   (++journalsMade * 0x9E3779B97F4A7C15u) ^ reinterpret_cast<uintptr_t>(&journalsMade);
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
  return static_cast<uint32_t>(mixed ^ (mixed >> 31));
}

uint32_t headerChecksum(const Header& header) { return crc32(bytesAt(&header, offsetof(Header, checksum))); }

uint32_t recordChecksum(uint32_t salt, const RecordHead& head, ByteView bytes) {
  uint32_t crc = crc32(bytesAt(&salt, sizeof salt));
  crc = crc32(bytesAt(&head, offsetof(RecordHead, checksum)), crc);
  return crc32(bytes, crc);
}

/// The bytes of the block at `offset` that lie below the original length.
int64_t blockLength(int64_t offset, int blockSize, int64_t originalLength) {
  return std::min<int64_t>(blockSize, originalLength - offset);
}

/// Makes the journal undo nothing, durably. Overwriting its header costs less than cutting it short, which
/// would change the file's length too.
bool clearHeader(File& journal) {
  const Header cleared = {};
  return journal.writeAt(0, &cleared, sizeof cleared) && journal.flush();
}

enum class Undo {
  kApplied,  ///< the span's blocks are back and the journal's header is cleared
  kNothing,  ///< no write in place came after the journal began
  kForeign,  ///< the journal was made for another file
  kFailed,
};

/// The end of the records that hold good, or -1 if the journal cannot be read; kForeign in `undo` if a
/// sound record does not fit the file.
int64_t endOfRecords(File& journal, const Header& header, std::vector<uint8_t>& block, Undo& undo) {
  int64_t position = sizeof(Header);
  for (;;) {
    RecordHead head = {};
    const int64_t headRead = journal.readSomeAt(position, &head, sizeof head);
    if (headRead < 0) return -1;
    if (headRead < static_cast<int64_t>(sizeof head) || head.length == 0 || head.length > header.blockSize)
      return position;
    const int64_t bytesRead = journal.readSomeAt(position + sizeof head, block.data(), head.length);
    if (bytesRead < 0) return -1;
    if (bytesRead < head.length ||
        recordChecksum(header.salt, head, {block.data(), head.length}) != head.checksum)
      return position;
    const auto original = static_cast<int64_t>(header.originalLength);
    const auto offset = static_cast<int64_t>(head.offset);
    if (head.offset % header.blockSize != 0 || head.offset >= header.originalLength ||
        head.length != blockLength(offset, static_cast<int>(header.blockSize), original)) {
      undo = Undo::kForeign;
      return position;
    }
    position += static_cast<int64_t>(sizeof head) + head.length;
  }
}

bool applyRecords(File& database, File& journal, int64_t end, std::vector<uint8_t>& block) {
  for (int64_t position = sizeof(Header); position < end;) {
    RecordHead head = {};
    if (!journal.readAt(position, &head, sizeof head) ||
        !journal.readAt(position + sizeof head, block.data(), head.length) ||
        !database.writeAt(static_cast<int64_t>(head.offset), block.data(), head.length))
      return false;
    position += static_cast<int64_t>(sizeof head) + head.length;
  }
  return true;
}

/// Writes every sound record back, cuts the file to its original length and flushes it, then clears the
/// journal's header, so that it can never be applied twice. `blockSize` is the span's, or 0 where it is not
/// known: the header page of the file may be one of the blocks that the span left half written.
Undo undo(File& database, File& journal, int blockSize, std::vector<uint8_t>& block) {
  Header header = {};
  if (journal.readSomeAt(0, &header, sizeof header) != static_cast<int64_t>(sizeof header) ||
      std::memcmp(header.magic, journal::kMagic, sizeof header.magic) != 0 ||
      headerChecksum(header) != header.checksum)
    return Undo::kNothing;
  const int64_t length = database.size();
  if (length < 0) return Undo::kFailed;
  if (header.blockSize < 1 || header.blockSize > journal::kMaxBlockSize ||
      (blockSize > 0 && header.blockSize != static_cast<uint32_t>(blockSize)) ||
      header.originalLength > static_cast<uint64_t>(length))
    return Undo::kForeign;

  if (!guarded([&] { block.resize(header.blockSize); })) return Undo::kFailed;
  Undo result = Undo::kApplied;
  const int64_t end = endOfRecords(journal, header, block, result);
  if (end < 0) return Undo::kFailed;
  if (result != Undo::kApplied) return result;
  const auto original = static_cast<int64_t>(header.originalLength);
  const bool undone = applyRecords(database, journal, end, block) && database.truncate(original) &&
                      database.flush() && clearHeader(journal);
  return undone ? Undo::kApplied : Undo::kFailed;
}

}  // namespace

SiblingPath::SiblingPath(const WideChar* path, const char* suffix) {
  const size_t length = path != nullptr ? std::char_traits<WideChar>::length(path) : 0;
  const size_t suffixLength = std::strlen(suffix);
  if (length == 0 || length > kMaxPathLength || length + suffixLength >= std::size(path_)) return;
  std::copy(path, path + length, path_);
  std::copy(suffix, suffix + suffixLength, path_ + length);
}

bool Journal::begin(File& database, const WideChar* databasePath, int blockSize) {
  reset();
  const int64_t length = database.size();
  if (length < 0 || blockSize < 1) return false;
  const int64_t blocks = (length + blockSize - 1) / blockSize;
  const bool ready = guarded([&] {
    kept_.assign(blocks / kBitsPerWord + 1, 0);
    buffer_.reserve(kBufferBytes + sizeof(RecordHead) + blockSize);
  });
  if (!ready) return false;
  path_ = SiblingPath(databasePath, journal::kSuffix);
  blockSize_ = blockSize;
  return true;
}

bool Journal::start(File& database) {
  originalLength_ = database.size();
  // Nothing has written the file in this span, so it is as long as when the span began.
  if (originalLength_ < 0 ||
      (originalLength_ + blockSize_ - 1) / blockSize_ / kBitsPerWord >= std::ssize(kept_))
    return false;
  file_ = File(path_, File::Mode::kCreate);
  if (!file_) return false;
  started_ = true;
  salt_ = newSalt();
  const Header header = spanHeader();
  const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
  buffer_.assign(bytes, bytes + sizeof header);
  unflushed_ = true;
  return true;
}

journal::Header Journal::spanHeader() const {
  Header header = {.blockSize = static_cast<uint32_t>(blockSize_),
                   .salt = salt_,
                   .originalLength = static_cast<uint64_t>(originalLength_),
                   .reserved = 0,
                   .checksum = 0};
  std::memcpy(header.magic, journal::kMagic, sizeof header.magic);
  header.checksum = headerChecksum(header);
  return header;
}

bool Journal::isKept(int64_t block) const {
  return (kept_[block / kBitsPerWord] >> (block % kBitsPerWord) & 1) != 0;
}

bool Journal::keepBlock(File& database, int64_t block) {
  const int64_t offset = block * blockSize_;
  const auto length = static_cast<uint32_t>(blockLength(offset, blockSize_, originalLength_));
  const size_t at = buffer_.size();
  buffer_.resize(at + sizeof(RecordHead) + length);
  uint8_t* bytes = buffer_.data() + at + sizeof(RecordHead);
  if (!database.readAt(offset, bytes, length)) return false;

  RecordHead head = {.offset = static_cast<uint64_t>(offset), .length = length, .checksum = 0};
  head.checksum = recordChecksum(salt_, head, {bytes, length});
  std::memcpy(buffer_.data() + at, &head, sizeof head);
  kept_[block / kBitsPerWord] |= uint64_t{1} << (block % kBitsPerWord);
  unflushed_ = true;
  return buffer_.size() < kBufferBytes || writeBuffer();
}

bool Journal::keep(File& database, int64_t offset, size_t length) {
  if (length == 0) return true;
  if (!started_ && !start(database)) return false;
  const int64_t last = (offset + static_cast<int64_t>(length) - 1) / blockSize_;
  for (int64_t block = offset / blockSize_; block <= last && block * blockSize_ < originalLength_; ++block)
    if (!isKept(block) && !keepBlock(database, block)) return false;
  return true;
}

bool Journal::beforeWrite(File& database, int64_t offset, size_t length) {
  if (!keep(database, offset, length)) return false;
  // A write beyond the original length is undone by cutting the file back; it needs only the header.
  const bool needsFlush = unflushed_ && (offset < originalLength_ || !headerDurable_);
  return !needsFlush || sync();
}

bool Journal::writeBuffer() {
  if (buffer_.empty()) return true;
  const bool written = file_.write(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

bool Journal::sync() {
  if (!writeBuffer() || !file_.flush()) return false;
  headerDurable_ = true;
  unflushed_ = false;
  return true;
}

bool Journal::removeAfterCommit() {
  // Once the cleared header is on the disk, the span can no longer be undone: the commit. If that flush
  // fails, the file may hold either state, and the span is reported as failed.
  if (!clearHeader(file_)) return false;
  file_.close();
  // A journal that stays undoes nothing; the next open removes it.
  deleteFile(path_);
  return true;
}

bool Journal::end(File& database, bool commit) {
  if (!started_) {
    reset();
    return commit;
  }
  if (commit && database.flush()) {
    if (removeAfterCommit()) {
      reset();
      return true;
    }
    // The cleared header may have been written though its flush failed. The undo below may start only once
    // the span's header is back on the disk; else both files are left alone, and whichever header the disk
    // holds leaves the file whole: cleared, the commit stands, and whole, the next open undoes the span.
    const Header header = spanHeader();
    if (!file_.writeAt(0, &header, sizeof header) || !file_.flush()) {
      reset();
      return false;
    }
  }
  // The buffer holds only records of blocks not yet overwritten, and has room for a block.
  buffer_.clear();
  const bool undone = file_.isOpen() && undo(database, file_, blockSize_, buffer_) != Undo::kFailed;
  file_.close();
  if (undone) deleteFile(path_);
  reset();
  return false;
}

void Journal::reset() {
  file_.close();
  blockSize_ = 0;
  originalLength_ = 0;
  started_ = headerDurable_ = unflushed_ = false;
  kept_.clear();
  buffer_.clear();
}

Status recoverJournalBeside(const WideChar* databasePath, int openTries) {
  if (!hasJournal(databasePath)) return kOk;
  if (!fileExists(databasePath))
    return deleteFile(SiblingPath(databasePath, journal::kSuffix)) ? kOk : kIoError;
  File database;
  const bool opened = openWithRetries(openTries, [&] {
    database = File(databasePath, File::Mode::kUpdate);
    return database.isOpen();
  });
  if (!opened) return kFileLocked;
  return recoverJournal(database, databasePath) ? kOk : kIoError;
}

bool hasJournal(const WideChar* databasePath) {
  return fileExists(SiblingPath(databasePath, journal::kSuffix));
}

bool recoverJournal(File& database, const WideChar* databasePath) {
  const SiblingPath path(databasePath, journal::kSuffix);
  File journal(path, File::Mode::kUpdate);
  if (!journal) return !fileExists(path);
  std::vector<uint8_t> block;
  const Undo undone = undo(database, journal, 0, block);
  journal.close();
  return undone != Undo::kFailed && deleteFile(path);
}

}  // namespace tervane::db
