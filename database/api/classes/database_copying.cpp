// The members of CZbase for attachments, and for copying records between databases.

#include "database/api/classes/attribute_access.h"
#include "database/dictionary/plain_text.h"
#include "database/engine/records/navigation.h"
#include "tervane/database/flat_files.h"
#include "tervane/database/flat_records.h"

using namespace tervane;
using namespace tervane::db;

namespace {

bool haveSameKeys(const FileHeader& a, const FileHeader& b) {
  return a.keyKind == b.keyKind && a.idKind == b.idKind && a.classIdLength == b.classIdLength;
}

Status checkFits(const Record& record, const FileHeader& target) {
  if (target.isZb4()) return kOk;
  if (std::ssize(record.data) > kZb3MaxDataLength) return kBadRecordSize;
  return !target.hasNumericIds() && record.id.textLength > target.objectIdLength ? kIdTooLong : kOk;
}

/// The two versions pad class ids and text ids differently.
zbase_objidtype convertedId(const zbase_objidtype& source, const FileHeader& from, const FileHeader& to) {
  zbase_objidtype id = source;
  if (from.isZb4() != to.isZb4()) idSetClass(id, to, source.classId);
  if (to.hasNumericIds()) return id;
  if (to.isZb4()) {
    idTrimBlanks(id);
  } else {
    idSetFixedText(id, to.objectIdLength, source.text);
  }
  return id;
}

Status copyValues(const Record& source, const FileHandle& from, Record& target, const FileHandle& to) {
  return forEachValue(source, from, [&](const Value& value) {
    const int16_t itemSize = to.dictionary->attItemSize(value.attId);
    if (itemSize != value.itemSize) return itemSize < 1 ? kUnknownAttribute : kBadItemSize;
    return attInsert(target, to, value.values.data(), value.attId, itemSize, value.itemCount) < 0
               ? kUnclassified
               : kOk;
  });
}

/// An id that is cut to fit could replace another record.
bool keepsWholeId(const zbase_objidtype& id, const FileHeader& to) {
  const auto classId = withoutTrailingBlanks(viewOf(reinterpret_cast<const char*>(id.classId)));
  return std::ssize(classId) <= to.classIdLength &&
         (to.isZb4() || std::ssize(withoutTrailingBlanks(idTextPtr(id))) <= to.objectIdLength);
}

/// Zb3 items do not carry their sizes, so one of another size would garble the rest of its record too.
bool keepsItemSizes(const Record& record, const FileHandle& from, const FileHandle& to) {
  if (to.header.isZb4()) return true;
  int16_t typeId = 0, itemSize = 0;
  Value value;
  for (int i = 0; from.dictionary->getUserTypeAt(i, typeId, itemSize); ++i)
    if (to.dictionary->datatypeSize(typeId) != itemSize && attGet(record, from, typeId, value) != 0)
      return false;
  return true;
}

/// Whether a record means the same, byte for byte, in another file of its version.
Status checkPlainCopy(const Record& record, const FileHandle& from, const FileHandle& to) {
  if (!keepsWholeId(record.id, to.header)) return kIdTooLong;
  return keepsItemSizes(record, from, to) ? kOk : kUserSizeConflict;
}

}  // namespace

// Attachments

void CZbase::releaseAttachment() {
  pendingAttachment_.reset();
  attachmentToRemove_ = false;
}

bool CZbase::setAttachment(const void* data, int32_t length) {
  if (!requireRecord()) return false;
  releaseAttachment();
  if (bytesAt(data, length).empty()) return false;
  return conclude(pendingAttachment_.set(data, length) != nullptr ? kOk : kOutOfMemory);
}

bool CZbase::removeAttachment() {
  if (!requireRecord()) return false;
  releaseAttachment();
  attachmentToRemove_ = true;
  return true;
}

bool CZbase::getAttachmentLength(uint32_t& length) const {
  length = zbgetahmlen(file_, curRecPtr());
  return currentRecord_.dataOk();
}

bool CZbase::getAttachment(CByteBuffer& data) {
  data.reset();
  if (!requireRecord() || !curRecPtr()->attachment.exists()) return false;
  Block<uint8_t> bytes;
  if (const Status status = readAttachment(*file_, curRecPtr()->attachment, bytes); status != kOk)
    return fail(status);
  return data.set(bytes.get(), curRecPtr()->attachment.length) != nullptr || fail(kOutOfMemory);
}

bool CZbase::getAttachment(void* buf, int32_t bufSize, int32_t& length) {
  length = 0;
  if (!requireRecord() || !curRecPtr()->attachment.exists()) return false;
  if (buf == nullptr || curRecPtr()->attachment.length > bufSize) return fail(kBufferTooShort);
  CByteBuffer data;
  if (!getAttachment(data)) return false;
  length = data.dataLen();
  std::memcpy(buf, data.data(), length);
  return true;
}

/// Makes the stored attachment of the other's current record, if it has one, pending here.
bool CZbase::takeAttachmentOf(CZbase& src) {
  return !src.curRecPtr()->attachment.exists() || src.getAttachment(pendingAttachment_) ||
         fail(src.lastError_);
}

// Copying

bool CZbase::copyRecTo(CZbRec& rec) {
  rec.reset();
  if (!currentRecord_.dataOk()) return fail(kRecordNotInitialized);
  return rec.copyFrom(currentRecord_) || fail(kOutOfMemory);
}

bool CZbase::copyRecFrom(const CZbRec& rec) { return copyRecFrom(rec.recPtr()); }

bool CZbase::copyRecFrom(zbase_record_handletype* rec) {
  releaseAttachment();
  if (isRecord(rec)) {
    // Callers may hold curRecPtr(), so an existing record is overwritten in place.
    Record* current = curRecPtr();
    if (current == rec || (current != nullptr ? recCopy(*current, *rec) : adoptRecord(zbcopyrec(rec))))
      return true;
    fail(kOutOfMemory);
  }
  releaseCurRec();
  return false;
}

bool CZbase::cloneCurrentRecFrom(CZbase& src, bool withAttachment) {
  releaseCurRec();
  if (!isFile(file_) || !isFile(src.file_)) return fail(kFileNotInitialized);
  if (!haveSameKeys(file_->header, src.file_->header)) return fail(kDifferentStructures);
  if (!src.currentRecord_.dataOk()) return fail(kRecordNotInitialized);
  const Record& source = *src.curRecPtr();
  if (!conclude(checkFits(source, file_->header))) return false;

  RecordPtr clone = recInit();
  if (clone == nullptr) return fail(kOutOfMemory);
  clone->id = convertedId(source.id, src.file_->header, file_->header);
  if (!conclude(copyValues(source, *src.file_, *clone, *file_))) return false;
  if (withAttachment && !takeAttachmentOf(src)) return false;
  currentRecord_.setRec(clone.release());
  return true;
}

bool CZbase::copyAllDataFrom(CZbase& src) {
  if (!isFile(file_) || !isFile(src.file_)) return fail(kFileNotOpen);
  if (src.ZbaseVersionNmb() > ZbaseVersionNmb()) return fail(kVersionConflict);
  const bool sameVersion = src.ZbaseVersionNmb() == ZbaseVersionNmb();
  if (sameVersion && !conclude(zbmergeuserdatainfo(file_, src.file_))) return false;

  for (bool found = src.fetchFirstRec(); found; found = src.fetchNextRec()) {
    if (sameVersion && !conclude(checkPlainCopy(*src.curRecPtr(), *src.file_, *file_))) return false;
    const bool copied =
        sameVersion ? copyRecFrom(src.curRecPtr()) && takeAttachmentOf(src) : cloneCurrentRecFrom(src, true);
    if (!copied || !saveRec()) return false;
  }
  // A walk ends alike at the last record and at a failure.
  return conclude(src.file_->lastError);
}
