// The members of CZbase that create, find, name, save and delete records, and its filters.

#include <algorithm>
#include <bit>

#include "database/api/classes/id_arguments.h"
#include "database/dictionary/plain_text.h"
#include "database/dictionary/type_table.h"
#include "database/dictionary/value_text.h"
#include "database/engine/file/database_file.h"
#include "database/engine/records/navigation.h"
#include "database/engine/records/saving.h"
#include "foundation/memory/guard.h"
#include "tervane/database/flat_records.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;
using namespace tervane::db;

namespace {

/// An object id in the form that the engine takes.
class RawId {
 public:
  RawId(const ObjectArgument& id, int charsetId)
      : raw_(id.isNumber          ? static_cast<const void*>(&id.number)
             : id.text != nullptr ? id.text
                                  : converted_) {
    if (id.wide == nullptr) return;
    if (!guarded(
            [&] { copyTerminated(converted_, sizeof converted_, toNarrow(id.wide, codePageOf(charsetId))); }))
      raw_ = nullptr;
  }
  RawId(const RawId&) = delete;

  /// Null when memory ran out.
  const void* get() const { return raw_; }

 private:
  char converted_[kMaxIdTextLength + 1] = {};
  const void* raw_;
};

bool fitsFile(const ObjectArgument& id, const FileHandle& file) {
  return id.isNumber == file.header.hasNumericIds();
}

/// In the form that keys are sought in; a record saved with any other could not be found again.
void setIdText(zbase_objidtype& id, const FileHeader& header, const char* text) {
  if (header.isZb4() || *text == 0) {
    idSetTrimmedText(id, text);
  } else {
    idSetFixedText(id, header.objectIdLength, text);
  }
}

}  // namespace

void CZbase::releaseCurRec() {
  currentRecord_.reset();
  releaseAttachment();
}

bool CZbase::adoptRecord(zbase_record_handletype* record) {
  if (record == nullptr) return false;
  currentRecord_.setRec(record);
  releaseAttachment();
  return true;
}

bool CZbase::requireIdKind(const Object& objId) { return fitsFile(objId, *file_) || fail(kTypeConflict); }

// Creating, saving and deleting

bool CZbase::create(const Class& classId, const Object& objId) {
  releaseCurRec();
  if (!requireFile() || !requireIdKind(objId)) return false;
  const RawId raw(objId, idCharset());
  RecordPtr record = recInit();
  if (record == nullptr || raw.get() == nullptr) return fail(kOutOfMemory);
  return makeKey(*file_, record->id, classId.bytes(), raw.get()) == kOk && adoptRecord(record.release());
}

bool CZbase::saveRec() {
  if (!requireRecord()) return false;
  int32_t length = pendingAttachment_.dataLen();
  if (length < 1) length = attachmentToRemove_ ? kRemoveAttachment : kKeepAttachment;
  ChainRef stored;
  if (!conclude(saveRecord(*file_, *curRecPtr(), pendingAttachment_.data(), length, &stored))) return false;
  curRecPtr()->attachment = stored;
  releaseAttachment();
  return true;
}

bool CZbase::remove(const Class& classId, const Object& objId) {
  if (!requireFile() || !requireIdKind(objId)) return false;
  const RawId raw(objId, idCharset());
  const Status status =
      raw.get() != nullptr ? deleteRecord(*file_, classId.bytes(), raw.get()) : kOutOfMemory;
  return status >= 0 || fail(status);
}

// Finding and stepping

bool CZbase::exists(const Class& classId, const Object& objId) {
  if (!requireFile() || !fitsFile(objId, *file_)) return false;
  const RawId raw(objId, idCharset());
  if (raw.get() == nullptr) return fail(kOutOfMemory);
  return db::existRec(*file_, classId.bytes(), raw.get()) > 0;
}

bool CZbase::find(const Class& classId, const Object& objId, bool orNext) {
  releaseCurRec();
  if (!requireFile() || !fitsFile(objId, *file_)) return false;
  const RawId raw(objId, idCharset());
  if (raw.get() == nullptr) return fail(kOutOfMemory);
  const FetchMode mode = orNext ? FetchMode::kEqualOrNext : FetchMode::kExact;
  return adoptRecord(findRec(*file_, classId.bytes(), raw.get(), mode).release());
}

bool CZbase::fetchFirstRec() {
  releaseCurRec();
  return requireFile() && adoptRecord(firstRec(*file_).release());
}

bool CZbase::fetchLastRec() {
  releaseCurRec();
  return requireFile() && adoptRecord(lastRec(*file_).release());
}

bool CZbase::fetchFirstMember(const char* classId) {
  releaseCurRec();
  return requireFile() && adoptRecord(firstMember(*file_, classId).release());
}

bool CZbase::fetchLastMember(const char* classId) {
  releaseCurRec();
  return requireFile() && adoptRecord(lastMember(*file_, classId).release());
}

bool CZbase::fetchFirstMember(uint32_t classId) { return fetchFirstMember(Class(classId).bytes()); }

bool CZbase::fetchLastMember(uint32_t classId) { return fetchLastMember(Class(classId).bytes()); }

bool CZbase::step(bool forward, bool withinClass) {
  if (!requireRecord()) return false;
  const FetchMode mode = forward ? FetchMode::kNext : FetchMode::kPrevious;
  const zbase_objidtype& id = curRecPtr()->id;
  return adoptRecord((withinClass ? stepMember(*file_, id, mode) : stepRec(*file_, id, mode)).release());
}

bool CZbase::fetchNextRec() { return step(true, false); }
bool CZbase::fetchPrevRec() { return step(false, false); }
bool CZbase::fetchNextMember() { return step(true, true); }
bool CZbase::fetchPrevMember() { return step(false, true); }

bool CZbase::fetchMany(const Class* classId, CZbRecArray& records) {
  releaseCurRec();
  records.reset();
  if (!requireFile()) return false;
  std::vector<RecordPtr> found;
  if (!(classId != nullptr ? fetchMembersOf(*file_, classId->bytes(), found) : fetchAllRecs(*file_, found)))
    return fail(file_->lastError);
  if (!records.preAlloc(static_cast<int>(found.size()))) return fail(kOutOfMemory);
  for (RecordPtr& record : found) records.appendOriginalPtr(record.release());
  return true;
}

bool CZbase::fetchRecs(CZbRecArray& records) { return fetchMany(nullptr, records); }

bool CZbase::fetchMembers(const char* classId, CZbRecArray& records) {
  const Class argument(classId);
  return fetchMany(&argument, records);
}

bool CZbase::fetchMembers(uint32_t classId, CZbRecArray& records) {
  return fetchMembers(Class(classId).bytes(), records);
}

bool CZbase::isRecMember(const char* classId) {
  if (!requireRecord() || classId == nullptr) return false;
  zbase_objidtype padded;
  idSetClass(padded, file_->header, classId);
  return idHasClass(curRecPtr()->id, file_->header, padded.classId);
}

bool CZbase::isRecMember(uint32_t classId) { return isRecMember(Class(classId).bytes()); }

bool CZbase::isRecEqualTo(const CZbRec& other) const {
  return hasCurrentRec() && currentRecord_.isEqualTo(other);
}

// Ids

uint32_t CZbase::classIdAsDw(const char* classId, int len) {
  uint32_t packed = 0;
  for (int i = 0; classId != nullptr && i < std::clamp(len, 1, kMaxClassIdLength) && classId[i] != 0; ++i)
    packed |= uint32_t{static_cast<uint8_t>(classId[i])} << (8 * i);
  return packed;
}

void CZbase::dwClassIdToSz(uint32_t classId, char* out) {
  if (out == nullptr) return;
  storeUnaligned<uint32_t>(out, classId);
  out[kMaxClassIdLength] = 0;
}

bool CZbase::sClassIdToDw(const char* classId, uint32_t& out) {
  out = isFile(file_) ? classIdAsDw(classId, file_->header.classIdLength) : 0;
  return requireFile();
}

bool CZbase::getClassId(char* classId) {
  if (classId != nullptr) classId[0] = 0;
  if (!requireRecord()) return false;
  if (classId != nullptr) std::memcpy(classId, curRecPtr()->id.classId, file_->header.classIdLength);
  return conclude(kOk);
}

bool CZbase::getClassId(uint32_t& classId) {
  char bytes[kMaxClassIdLength] = {};
  const bool found = getClassId(bytes);
  classId = std::bit_cast<uint32_t>(bytes);
  return found;
}

bool CZbase::getObjId(uint32_t& objId) {
  objId = 0;
  if (!requireRecord() || !requireIdKind(objId)) return false;
  idGetNumber(curRecPtr()->id, objId);
  return conclude(kOk);
}

bool CZbase::getObjId(CWsz& objId) {
  objId.reset();
  if (!requireRecord()) return false;
  const bool copied =
      guarded(false, [&] { return assignText(objId, idToWsz(curRecPtr()->id, idCharset())); });
  return conclude(copied ? kOk : kOutOfMemory);
}

bool CZbase::getObjId(char* objId, int size) {
  char text[kMaxIdTextLength + 1] = {};
  const bool found = requireRecord() && conclude(kOk);
  if (found) idToText(curRecPtr()->id, text, sizeof text);
  // Trimmed before the copy too, so that the caller's buffer needs no room for the padding.
  zb_trim_trailing(text);
  zb_trim_trailing_n(objId, copyTerminated(objId, size, text));
  return found;
}

bool CZbase::getObjId(char* objId) { return getObjId(objId, kMaxIdTextLength + 1); }

bool CZbase::getId(uint32_t& classId, uint32_t& objId) {
  classId = 0;
  return getObjId(objId) && getClassId(classId);
}

bool CZbase::getId(char* classId, uint32_t& objId) {
  if (classId != nullptr) classId[0] = 0;
  return getObjId(objId) && getClassId(classId);
}

bool CZbase::getId(uint32_t& classId, CWsz& objId) {
  getClassId(classId);
  return getObjId(objId);
}

bool CZbase::getId(char* classId, CWsz& objId) {
  getClassId(classId);
  return getObjId(objId);
}

bool CZbase::getId(uint32_t& classId, char* objId, int size) {
  getClassId(classId);
  return getObjId(objId, size);
}

bool CZbase::getId(char* classId, char* objId, int size) {
  getClassId(classId);
  return getObjId(objId, size);
}

bool CZbase::getId(char* classId, char* objId) { return getId(classId, objId, kMaxIdTextLength + 1); }

bool CZbase::changeId(const Class& classId, const Object& objId) {
  if (!requireRecord() || (objId.isGiven() && !requireIdKind(objId))) return false;
  const RawId raw(objId, idCharset());
  if (raw.get() == nullptr) return fail(kOutOfMemory);

  zbase_objidtype& id = curRecPtr()->id;
  if (classId.bytes() != nullptr) idSetClass(id, file_->header, classId.bytes());
  if (objId.isNumber) {
    idSetNumber(id, objId.number);
  } else if (objId.isGiven()) {
    setIdText(id, file_->header, static_cast<const char*>(raw.get()));
  }
  return conclude(kOk);
}

// Filters

bool CZbase::setFilter(int16_t attId, const char* op, const WideChar* text) {
  return requireFile() && zbsetfilterw(file_, attId, op, text) == kOk;
}

bool CZbase::setFilter(int16_t attId, const char* op, const char* text) {
  if (!requireFile()) return false;
  const CWsz wide(text, static_cast<int>(codePageOf(charsetId(attId))));
  return !wide.isEmpty() && setFilter(attId, op, wide.wsz());
}

bool CZbase::setFilter(int16_t attId, const char* op, int16_t value) {
  return requireFile() && zbsetfilter(file_, attId, op, &value, sizeof value) == kOk;
}

bool CZbase::setFilter(int16_t attId, const char* op, int32_t value) {
  return requireFile() && zbsetfilter(file_, attId, op, &value, sizeof value) == kOk;
}

bool CZbase::setFilter(int16_t attId, const char* op, float value) {
  return requireFile() && zbsetfilter(file_, attId, op, &value, sizeof value) == kOk;
}

bool CZbase::setFilter(int16_t attId, const char* op, double value) {
  return requireFile() && zbsetfilter(file_, attId, op, &value, sizeof value) == kOk;
}

void CZbase::resetFilters() {
  if (requireFile()) zbresetfilter(file_);
}
