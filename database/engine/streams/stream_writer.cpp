#include "database/engine/file/operation.h"
#include "database/engine/records/navigation.h"
#include "database/engine/streams/stream_format.h"
#include "database/engine/streams/streams.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

/// Collects a stream; with a disk file, only until there is enough to write.
class StreamWriter {
 public:
  StreamWriter(FileHandle& file, std::vector<uint8_t>& bytes, zbase_diskfiletype* disk)
      : file_(file), bytes_(bytes), disk_(disk) {}

  /// Within an operation of the caller's. Returns kOk; the failure of the walk or of reading an attachment,
  /// such as kOutOfMemory; or kIoError for a failed write, an id that cannot be written or a stream that
  /// would pass 2 GiB.
  Status streamWrite() {
    const auto outOfMemory = [] { return zb_report_error(kOutOfMemory, WIDE("(Stream buffer)")); };
    return guardedWith(outOfMemory, [&] {
      const bool isZb4 = file_.header.isZb4();
      putHeader();
      isZb4 ? streamWriteCharsets() : putUserTypes();
      if (const Status status = putRecords(); status != kOk) return status;
      if (!isZb4) {
        put(BlockHead{kEndOfRecordsBlock, 0});
        streamWriteCharsets();
      }
      put(BlockHead{kEndBlock, 0});
      return drain(0) ? kOk : kIoError;
    });
  }

 private:
  static constexpr size_t kPieceSize = 64 * 1024;

  void putBytes(ByteView bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

  template <class T>
  void put(const T& value) {
    bytes_.resize(bytes_.size() + sizeof value);
    storeUnaligned<T>(&bytes_[bytes_.size() - sizeof value], value);
  }

  template <class Entry>
  void putTable(BlockKind kind, const std::vector<Entry>& entries) {
    if (entries.empty()) return;
    put(BlockHead{kind, static_cast<int32_t>(entries.size() * sizeof(Entry))});
    for (const Entry& entry : entries) put(entry);
  }

  bool drain(size_t atLeast) {
    if (disk_ == nullptr || bytes_.size() < atLeast) return bytes_.size() < kMaxBlockSize;
    const bool written = diskWrite(*disk_, bytes_.data(), bytes_.size());
    bytes_.clear();
    return written;
  }

  void putHeader() {
    const FileHeader& source = file_.header;
    StreamHeader header{
        .version = source.isZb4() ? kStreamVersionZb4 : kStreamVersionZb3,
        .updateVersionId = source.updateVersionId,
        .pageSize = source.pageSize,
        .idKind = source.isZb4() ? source.idKind : keyIdLength(source),
        .keyKind = source.keyKind,
        .classIdLength = source.classIdLength,
        .objectIdLength = source.objectIdLength,
        .revision = source.isZb4() ? int16_t{0} : kRevisionWithTrailer,
    };
    kStreamMagic.copy(header.magic, sizeof header.magic);
    put(header);
  }

  void putUserTypes() {
    std::vector<UserTypeEntry> entries;
    int16_t typeId = 0;
    int16_t itemSize = 0;
    for (int i = 0; file_.dictionary->getUserTypeAt(i, typeId, itemSize); ++i)
      entries.push_back({typeId, itemSize});
    putTable(kUserTypesBlock, entries);
  }

  void streamWriteCharsets() {
    std::vector<CharsetEntry> entries;
    int16_t attId = 0;
    uint8_t charset = 0;
    for (int i = 0; file_.dictionary->getAttExCharsetIdAt(i, attId, charset); ++i)
      if (charset != cs_ansi) entries.push_back({attId, charset});
    putTable(kCharsetsBlock, entries);
  }

  Status putRecord(const Record& record) {
    uint8_t id[kMaxStoredIdLength];
    const int idSize = idWrite(record.id, file_.header, id);
    if (idSize < 1) return kIoError;
    const bool isZb4 = file_.header.isZb4();
    const int64_t length = (isZb4 ? 0 : 2) + idSize + std::ssize(record.data);
    if (length > INT32_MAX) return kIoError;
    put(BlockHead{kRecordBlock, static_cast<int32_t>(length)});
    if (!isZb4) put(static_cast<int16_t>(length));
    putBytes(bytesAt(id, idSize));
    putBytes(record.data);
    if (!record.attachment.exists()) return kOk;

    Block<uint8_t> attachment;
    if (const Status status = readAttachment(file_, record.attachment, attachment); status != kOk)
      return status;
    put(BlockHead{kAttachmentBlock, record.attachment.length});
    putBytes(bytesAt(attachment.get(), record.attachment.length));
    return kOk;
  }

  /// A walk that a failure cut short must not pass for the whole database.
  Status putRecords() {
    RecordPtr record = firstRec(file_);
    for (; record && file_.lastError == kOk; record = stepRec(file_, record->id, FetchMode::kNext)) {
      if (const Status status = putRecord(*record); status != kOk) return status;
      if (!drain(kPieceSize)) return kIoError;
    }
    return file_.lastError;
  }

  FileHandle& file_;
  std::vector<uint8_t>& bytes_;
  zbase_diskfiletype* disk_;
};

/// Exhausted memory is told apart; any other failure is reported as one of input or output.
Status failureOf(Status status) { return status == kOutOfMemory ? kOutOfMemory : kIoError; }

}  // namespace

Status writeStreamBuffer(FileHandle& file, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return failureOf(operation.status());
  const Status status = StreamWriter(file, bytes, nullptr).streamWrite();
  if (status == kOk) return kOk;
  bytes.clear();
  return failureOf(status);
}

Status writeStreamFile(FileHandle& file, const WideChar* path) {
  // The database is held first, so that a path which names it cannot delete it.
  const Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return failureOf(operation.status());
  zbase_diskfiletype disk;
  if (!createDisk(disk, path)) return zb_report_error(kIoError, path);

  std::vector<uint8_t> bytes;
  const Status status = StreamWriter(file, bytes, &disk).streamWrite();
  const bool closed = diskClose(disk);
  if (status == kOk && closed) return kOk;
  diskDelete(path);
  if (status == kOutOfMemory) return kOutOfMemory;
  return disk.failed || !closed ? zb_report_error(kIoError, path) : kIoError;
}

}  // namespace tervane::db
