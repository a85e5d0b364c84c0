// Every change runs in two phases. The first reads, checks and allocates, and leaves the file as it was. The
// second does the work and needs no more memory.

#include "database/engine/records/saving.h"

#include <algorithm>

#include "database/engine/file/database_file.h"
#include "database/engine/file/operation.h"
#include "database/engine/pages/extension.h"
#include "database/engine/pages/page_io.h"
#include "database/engine/records/attributes.h"
#include "database/engine/tree/balancing.h"
#include "database/engine/tree/data_page.h"
#include "database/engine/tree/index_page.h"
#include "database/engine/tree/search.h"
#include "database/engine/tree/slots.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

constexpr int64_t kZb3PageLimit = 32700;
constexpr int64_t kZb3SizeMargin = 500'000;
constexpr int64_t kZb4SizeLimit = 2'000'000'000;

/// The stored object with a key, or the place for it.
struct Target {
  Position at;
  bool exists = false;
  int length = 0;
  ChainRef attachment;
  PageList extensionPages;
  PageList attachmentPages;  ///< only if the attachment is to go
};

Status findTarget(FileHandle& file, const Key& key, bool dropsAttachment, Target& target) {
  if (const Status status = trimCache(file)) return status;
  const Status found = locateKey(file, key.sorted(), target.at);
  if (found != kFound) return found == kNotFound ? kOk : found;

  const RecordObject stored = objRead(*target.at.data, file.header, target.at.object);
  target.exists = true;
  target.length = static_cast<int>(target.at.data->items[target.at.object].size());
  target.attachment = stored.attachment;
  if (const Status status = listPageChain(file, stored.extension, target.extensionPages)) return status;
  return dropsAttachment ? listPageChain(file, stored.attachment, target.attachmentPages) : kOk;
}

template <class Phase>
Status runFirstPhase(FileHandle& file, Phase phase) {
  return setError(file, guardedWith([] { return zb_report_error(kOutOfMemory); }, phase));
}

/// A change that stops halfway must never be flushed, nor built upon in this span.
template <class Phase>
Status runSecondPhase(FileHandle& file, Phase phase) {
  file.headerDirty = true;
  const Status status = guarded(kOutOfMemory, phase);
  if (status == kOk) return kOk;
  file.disk.failed = true;
  if (file.lastError == kOk) file.lastError = status;
  return file.lastError;
}

bool isRootFull(const FileHandle& file) {
  constexpr int kZb3FewestCheckedEntries = 3;
  constexpr int kRootPagesInHand = 3;
  const FileHeader& header = file.header;
  const IndexSlot& root = file.cache.root;
  if (root.items.count() == 0) return false;
  if (!header.isZb4()) {
    const int longEntry = header.classIdLength + header.objectIdLength + pageNumberSize(header);
    const int wanted = root.items.count() >= kZb3FewestCheckedEntries ? longEntry : root.items.offset(1);
    return bytesNeeded(root) + wanted > header.pageSize;
  }
  // A chain that grew too long would fail only in the flush. Any two root pages hold more than one could.
  const int mostPages = kMaxRootPages - kRootPagesInHand;
  if (file.memoryOnly || root.items.size() < mostPages / 2 * (header.pageSize - kRootHeadSize)) return false;
  int pages = 0;
  for (int first = 0; first < root.items.count(); first += entriesInRootPage(root, header, first))
    if (++pages > mostPages) return true;
  return false;
}

class Save {
 public:
  Save(FileHandle& file, const Record& record, const void* attachment, int32_t attachmentLength)
      : file_(file),
        header_(file.header),
        record_(record),
        key_(header_, record.id),
        attachment_(bytesAt(attachment, attachmentLength)),
        dropsAttachment_(attachmentLength < 0 || !attachment_.empty()) {}

  Status run() {
    if (const Status refusal = checkRecord()) return refusal;
    if (const Status status =
            runFirstPhase(file_, [&] { return findTarget(file_, key_, dropsAttachment_, target_); }))
      return status;
    layOutObject();
    if (const Status refusal = checkRoom()) return refusal;
    if (const Status status = runFirstPhase(file_, [&] { return prepare(); })) return status;
    return runSecondPhase(file_, [&] { return store(); });
  }

  ChainRef storedAttachment() const { return object_.attachment; }

 private:
  Status checkRecord() const {
    if (isRootFull(file_)) return zb_report_error(kFileFull, WIDE("(Save)"));
    const int64_t sizeLimit =
        header_.isZb4() ? kZb4SizeLimit : header_.pageSize * kZb3PageLimit - kZb3SizeMargin;
    if (int64_t{header_.pageCount} * header_.pageSize > sizeLimit)
      return zb_report_error(kMaximumFileSize, WIDE("(Save)"));
    if (!header_.isZb4() && record_.data.size() > kZb3MaxDataLength)
      return zb_report_error(kBadRecordSize, file_.name);
    if (idCheckKind(record_.id, header_) != kOk) return kBadDataBuffer;

    const ByteView key = key_.sorted();
    const bool reserved = isEndDummy(header_, key) ||
                          idCompare(header_, key.data(), Key::highest(header_).sorted().data()) >= 0;
    return reserved ? zb_report_error(kBadId) : kOk;
  }

  /// The references get their lengths here and their pages in store().
  void layOutObject() {
    object_ = {.id = key_.stored(), .data = record_.data};
    object_.attachment.length = static_cast<int32_t>(attachment_.size());
    if (!dropsAttachment_ && target_.attachment.length > 0) object_.attachment = target_.attachment;
    if (objLength(header_, object_) > maxItemLength(header_)) {
      extension_ = std::exchange(object_.data, {});
      object_.extension.length = static_cast<int32_t>(extension_.size());
    }
  }

  int64_t addedChainPages() const {
    const auto added = [&](ByteView data, const PageList& old) {
      return data.empty()
                 ? 0
                 : std::max<int64_t>(extensionPagesFor(header_, std::ssize(data)) - std::ssize(old), 0);
    };
    return added(extension_, target_.extensionPages) + added(attachment_, target_.attachmentPages);
  }

  Status checkRoom() const {
    const int limit = maxItemLength(header_);
    if (objLength(header_, object_) > limit || entryLength(header_, key_.sorted()) > limit)
      return zb_report_error(kBadDataBuffer, WIDE("(object length error / updateObjAt)"));
    // The chains must leave page numbers and offsets for balancing and for the root.
    const int64_t added = addedChainPages();
    const int64_t mostPages = header_.isZb4() ? INT32_MAX / header_.pageSize - kMaxRootPages : INT16_MAX;
    if (added > 0 && header_.pageCount + added + kMaxPagesFromBalancing > mostPages)
      return zb_report_error(kMaximumFileSize, WIDE("(Save)"));
    return kOk;
  }

  Status prepare() {
    DataSlot& page = *target_.at.data;
    const int growth = static_cast<int>(objLength(header_, object_)) - target_.length;
    page.items.reserve(page.items.size() + growth, page.items.count() + 1);
    merges_ = growth < 0 && bytesNeeded(page) + growth < header_.pageSize / 2;
    splits_ = bytesNeeded(page) + growth > header_.pageSize;
    if (const Status status = merges_ || splits_ ? prepareBalancing(file_, target_.at) : kOk) return status;
    const auto pages =
        static_cast<int32_t>(addedChainPages() + (merges_ || splits_ ? kMaxPagesFromBalancing : 0));
    return file_.memoryOnly ? vbufReserve(file_.vbuf, pages) : kOk;
  }

  Status store() {
    if (!extension_.empty() || !target_.extensionPages.empty()) {
      if (const Status status = writeExtension(file_, target_.extensionPages, extension_, object_.extension))
        return status;
    }
    if (dropsAttachment_) {
      if (const Status status =
              writeExtension(file_, target_.attachmentPages, attachment_, object_.attachment))
        return status;
    }
    const Position& at = target_.at;
    if (target_.exists) {
      updateObjAt(*at.data, header_, at.object, object_);
    } else {
      insertObjAt(*at.data, header_, at.object, object_);
      ++header_.recordCount;
    }
    return merges_ ? mergeDataPage(file_, at) : splits_ ? splitDataPage(file_, at) : kOk;
  }

  FileHandle& file_;
  FileHeader& header_;
  const Record& record_;
  const Key key_;
  const ByteView attachment_;
  const bool dropsAttachment_;
  Target target_;
  RecordObject object_;
  ByteView extension_;
  bool merges_ = false;
  bool splits_ = false;
};

class Deletion {
 public:
  explicit Deletion(FileHandle& file) : file_(file), header_(file.header) {}

  Status run(const Key& key) {
    if (const Status status = runFirstPhase(file_, [&] { return findTarget(file_, key, true, target_); }))
      return status;
    if (!target_.exists) return kNotFound;
    if (const Status status = runFirstPhase(file_, [&] { return prepare(); })) return status;
    return runSecondPhase(file_, [&] { return remove(); });
  }

 private:
  Status prepare() {
    const DataSlot& page = *target_.at.data;
    losesLastKey_ = target_.at.object > 0 && target_.at.object == page.items.count() - 1;
    merges_ = bytesNeeded(page) - target_.length <= header_.pageSize / 2;
    if (!losesLastKey_ && !merges_) return kOk;
    if (const Status status = prepareBalancing(file_, target_.at)) return status;
    return file_.memoryOnly ? vbufReserve(file_.vbuf, kMaxPagesFromBalancing) : kOk;
  }

  Status remove() {
    ChainRef none;
    if (const Status status = writeExtension(file_, target_.extensionPages, {}, none)) return status;
    if (const Status status = writeExtension(file_, target_.attachmentPages, {}, none)) return status;
    Position& at = target_.at;
    deleteObjAt(*at.data, at.object);
    if (header_.recordCount > 0) --header_.recordCount;

    if (losesLastKey_) {
      if (const Status status = updateIndexKey(file_, at)) return status;
      // That may have moved the page's entry to another index page.
      if (const Status found = merges_ ? locateKey(file_, lastObjKey(*at.data, header_), at) : kOk; found < 0)
        return found;
    }
    return merges_ ? mergeDataPage(file_, at) : kOk;
  }

  FileHandle& file_;
  FileHeader& header_;
  Target target_;
  bool losesLastKey_ = false;
  bool merges_ = false;
};

}  // namespace

Status saveRecord(FileHandle& file, const Record& record, const void* attachment, int32_t attachmentLength,
                  ChainRef* storedAttachment) {
  file.position = {};
  Operation operation(file, Access::kUpdate);
  if (operation.status() != kOk) return operation.status();
  Save save(file, record, attachment, attachmentLength);
  const Status status = operation.endOperation(save.run());
  if (status == kOk && storedAttachment != nullptr) *storedAttachment = save.storedAttachment();
  return status;
}

Status deleteRecord(FileHandle& file, const void* classId, const void* rawId) {
  zbase_objidtype id;
  if (makeKey(file, id, classId, rawId) != kOk) return kOutOfMemory;
  file.position = {};
  Operation operation(file, Access::kUpdate);
  if (operation.status() != kOk) return operation.status();
  return operation.endOperation(Deletion(file).run(Key(file.header, id)));
}

}  // namespace tervane::db
