#include <algorithm>

#include "database/busy_retry.h"
#include "database/engine/file/operation.h"
#include "database/engine/records/attributes.h"
#include "database/engine/records/saving.h"
#include "database/engine/streams/stream_format.h"
#include "database/engine/streams/streams.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

/// The bytes of a stream, in memory or in a file.
class StreamSource {
 public:
  explicit StreamSource(ByteView bytes) : ready_(bytes) {}
  explicit StreamSource(const WideChar* path) : path_(path), isFile_(true) {}

  bool open() {
    if (isFile_ && diskOpen(disk_, path_, Access::kRead, kReadOpenTries)) unread_ = disk_.handle.size();
    if (disk_.failed) report(kIoError);
    return !disk_.failed;
  }

  Status report(Status code) const { return zb_report_error(code, path_); }

  /// The next bytes, good until the next call. No length is trusted before it is held against what is left.
  Status streamRead(int64_t length, ByteView& bytes) {
    if (length < 0 || length > std::ssize(ready_) + unread_)
      return report(isFile_ ? kIoError : kStreamOverflow);
    if (const Status status = length > std::ssize(ready_) ? refill(length) : kOk) return status;
    bytes = ready_.first(length);
    ready_ = ready_.subspan(length);
    return kOk;
  }

  template <class T>
  Status read(T& value) {
    ByteView bytes;
    const Status status = streamRead(sizeof value, bytes);
    if (status == kOk) value = loadUnaligned<T>(bytes.data());
    return status;
  }

 private:
  static constexpr int64_t kReadAhead = 64 * 1024;

  Status refill(int64_t length) {
    const int64_t added = std::min(unread_, length - std::ssize(ready_) + kReadAhead);
    Block<uint8_t> buffer(allocateArray<uint8_t>(ready_.size() + added));
    if (!buffer) return zb_report_error(kOutOfMemory, WIDE("(Read stream)"));
    if (!diskRead(disk_, std::copy(ready_.begin(), ready_.end(), buffer.get()), added))
      return report(kIoError);
    unread_ -= added;
    ready_ = bytesAt(buffer.get(), std::ssize(ready_) + added);
    buffer_ = std::move(buffer);
    return kOk;
  }

  const WideChar* path_ = nullptr;
  bool isFile_ = false;
  zbase_diskfiletype disk_;
  int64_t unread_ = 0;
  Block<uint8_t> buffer_;
  ByteView ready_;
};

/// Any fault of the header counts as -1 for the callers; the reports tell them apart.
Status streamReadHeader(StreamSource& source, StreamHeader& header) {
  if (const Status status = source.read(header)) return status == kOutOfMemory ? status : kIoError;
  const bool isStream = std::string_view(header.magic, sizeof header.magic) == kStreamMagic;
  if (isStream && (header.version == kStreamVersionZb3 || header.version == kStreamVersionZb4)) return kOk;
  source.report(isStream ? kIncompatibleFormat : kNotZbaseFile);
  return kIoError;
}

class BlockReader {
 public:
  BlockReader(FileHandle& file, StreamSource& source, const StreamHeader& header)
      : file_(file), source_(source), header_(header) {}

  Status streamReadBlocks() {
    Status status = source_.read(head_);
    while (status == kOk && !atEnd()) status = readBlock();
    return status;
  }

 private:
  bool atEnd() const {
    return head_.kind == kEndBlock ||
           (head_.kind == kEndOfRecordsBlock && header_.revision < kRevisionWithTrailer);
  }

  /// Reads the block whose head is at hand, and the head after it.
  Status readBlock() {
    ByteView content;
    if (const Status status =
            source_.streamRead(head_.kind == kEndOfRecordsBlock ? 0 : head_.length, content))
      return status;
    if (head_.kind == kRecordBlock && !content.empty()) return readAndSaveRecord(content);
    if (head_.kind == kUserTypesBlock && !readUserTypes(ByteReader(content))) return kOutOfMemory;
    if (head_.kind == kCharsetsBlock && !streamReadCharsets(ByteReader(content))) return kOutOfMemory;
    return source_.read(head_);
  }

  bool readUserTypes(ByteReader table) {
    while (table.remaining() >= sizeof(UserTypeEntry)) {
      const auto entry = table.read<UserTypeEntry>();
      const int result = file_.dictionary->registerDataType(entry.typeId, entry.itemSize, 0, false);
      if (result == kOutOfMemory) return false;
      if (result == kUserSizeConflict &&
          !guarded([&] { conflictingTypes_.push_back(int16_t{entry.typeId}); }))
        return false;
      // Without the size in its own table the file could not read these records when next opened.
      if (result == 0) file_.userSizesDirty = true;
    }
    return true;
  }

  bool streamReadCharsets(ByteReader table) {
    while (table.remaining() >= sizeof(CharsetEntry)) {
      const auto entry = table.read<CharsetEntry>();
      if (file_.dictionary->registerCharsetId(entry.attId, entry.charset) == kOutOfMemory) return false;
    }
    return true;
  }

  Status streamReadRecord(ByteView content) {
    if (header_.version == kStreamVersionZb3)
      content = content.subspan(std::min(content.size(), sizeof(int16_t)));
    const int idSize = idRead(record_.id, file_.header, content);
    const Status status =
        idSize < 0 ? static_cast<Status>(idSize) : recSetData(record_, content.subspan(idSize));
    return status == kOk ? kOk : zb_report_error(status, WIDE("(streamObject)"));
  }

  /// Zb3 items do not carry their sizes, so the database would misread such a record.
  bool usesConflictingType() const {
    zbase_attiteminfotype item;
    return !file_.header.isZb4() && std::ranges::any_of(conflictingTypes_, [&](int16_t typeId) {
      return attGet(record_, file_, typeId, item) != 0;
    });
  }

  Status readAndSaveRecord(ByteView content) {
    if (const Status status = streamReadRecord(content)) return status;
    if (usesConflictingType()) return source_.report(kUserSizeConflict);
    if (const Status status = source_.read(head_)) return status;
    if (head_.kind != kAttachmentBlock) return saveRecord(file_, record_);

    ByteView attachment;
    if (const Status status = source_.streamRead(head_.length, attachment)) return status;
    if (const Status status = saveRecord(file_, record_, attachment.data(), head_.length)) return status;
    return source_.read(head_);
  }

  FileHandle& file_;
  StreamSource& source_;
  const StreamHeader& header_;
  BlockHead head_{};
  Record record_;
  std::vector<int16_t> conflictingTypes_;  ///< those to which the database gives another size
};

FilePtr newDatabaseFor(const StreamHeader& header, Status& code) {
  const int16_t version = header.version == kStreamVersionZb3 ? kVersionZb3 : kVersionZb4;
  std::unique_ptr<CZbDdz> dictionary(guarded(nullptr, [&] {
    return new CZbDdz("*.*", header.pageSize, header.idKind, header.keyKind, header.classIdLength,
                      header.objectIdLength, version, 0);
  }));
  code = kOutOfMemory;
  FilePtr file = dictionary ? fileConstruct(*dictionary, nullptr, true, code) : nullptr;
  if (!file) return nullptr;
  static_cast<void>(dictionary.release());
  code = createFile(*file);
  return file;
}

FilePtr readStreamNew(StreamSource source, Status& code) {
  StreamHeader header{};
  code = source.open() ? streamReadHeader(source, header) : kIoError;
  FilePtr file = code == kOk ? newDatabaseFor(header, code) : nullptr;
  if (code == kOk) code = BlockReader(*file, source, header).streamReadBlocks();
  if (code != kOk) file.reset();
  return file;
}

bool hasStructureOf(const StreamHeader& stream, const FileHeader& file) {
  if (stream.keyKind != file.keyKind || stream.classIdLength != file.classIdLength) return false;
  if (file.isZb4()) return stream.idKind == file.idKind;
  return stream.idKind == keyIdLength(file) && stream.objectIdLength == file.objectIdLength;
}

Status readInto(FileHandle& file, StreamSource& source) {
  StreamHeader header{};
  if (const Status status = streamReadHeader(source, header)) return status;
  if ((header.version == kStreamVersionZb4) != file.header.isZb4()) return source.report(kVersionConflict);
  if (!hasStructureOf(header, file.header)) return source.report(kDifferentStructures);
  return BlockReader(file, source, header).streamReadBlocks();
}

}  // namespace

FilePtr readStreamBuffer(ByteView bytes, Status& code) { return readStreamNew(StreamSource(bytes), code); }

FilePtr readStreamFile(const WideChar* path, Status& code) { return readStreamNew(StreamSource(path), code); }

Status readStreamInto(FileHandle& file, const WideChar* path) {
  StreamSource source(path);
  if (!source.open()) return kIoError;
  Operation operation(file, Access::kUpdate);
  if (operation.status() != kOk) return kIoError;
  return operation.endOperation(readInto(file, source));
}

}  // namespace tervane::db
