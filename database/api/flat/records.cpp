/*
 * Gives callers flat functions to create, find, walk, save and delete records, and to convert ids,
 * handle attachments and set filters. A walk keeps its starting point in the file as currentId and
 * currentPlace: the first, last and step functions move it, and a step without a record goes on
 * from there. Functions that return a status test the handles they need before any other work,
 * while those that return a record or block give null on failure. Raw object ids take one of three
 * forms, chosen by the file header, and writeRawId writes the form that makeKey reads.
 */
#include "database/api/flat/arguments.h"
#include "database/dictionary/plain_text.h"
#include "database/engine/file/database_file.h"
#include "database/engine/file/operation.h"
#include "database/engine/records/navigation.h"
#include "database/engine/records/saving.h"
#include "foundation/text/parse.h"
#include "tervane/database/flat_records.h"

using namespace tervane;
using namespace tervane::db;

namespace {

// Room for the longest id text and its terminator.
constexpr int kIdTextSize = kMaxIdTextLength + 1;

// The file is tested first, so two bad handles give kBadFileHandle. Callers use the result as a
// condition, which relies on kOk being zero.
Status checkHandles(const FileHandle* file, const Record* rec) {
  return !isFile(file) ? kBadFileHandle : !isRecord(rec) ? kBadRecord : kOk;
}

/// Has the next step start from `id`.
void startFrom(FileHandle& file, const zbase_objidtype& id) {
  idAssign(file.currentId, id);
  // The place belongs to the former id, so it has to go whenever the id is replaced from outside.
  file.currentPlace = {};
}

/// Hands over a record from which the next step will start.
Record* makeCurrent(FileHandle& file, RecordPtr record) {
  // Without a record the starting point stays where it was. After a step past the last record, the
  // next call of step() without a record still starts from that last one.
  if (record) startFrom(file, record->id);
  return record.release();
}

using Stepper = RecordPtr (*)(FileHandle&, const zbase_objidtype&, FetchMode);

// A valid rec becomes the starting point even if the step then finds nothing. A null or invalid
// one is ignored and the step starts from currentId.
Record* step(FileHandle* file, const Record* rec, Stepper stepper, FetchMode mode) {
  if (!isFile(file)) return nullptr;
  if (isRecord(rec)) startFrom(*file, rec->id);
  return makeCurrent(*file, stepper(*file, file->currentId, mode));
}

/// A walk mostly steps on from the record handed out last, with no filters set.
Record* stepRecord(FileHandle* file, const Record* rec, FetchMode mode) {
  // This short way passes by makeCurrent, so moving the starting point is left to stepFromCurrent.
  // Filters or a given record need the way through step(), which also answers a bad file with
  // null.
  if (rec == nullptr && isFile(file) && file->filters.empty()) return stepFromCurrent(*file, mode).release();
  return step(file, rec, stepRec, mode);
}

/// Writes an object id in the form that makeKey() takes. A text is cut or padded as the file would.
void writeRawId(const FileHeader& header, const zbase_objidtype& id, void* raw) {
  // A null target is allowed; zbgetclassID relies on this to fetch the class id alone.
  if (raw == nullptr) return;
  if (header.hasNumericIds()) {
    storeUnaligned<uint32_t>(raw, id.number);
  } else if (header.isZb4()) {
    // The caller's buffer must hold kIdTextSize bytes here, against four for a number and
    // objectIdLength for a padded text.
    copyTerminated(static_cast<char*>(raw), kIdTextSize, idTextPtr(id));
  } else {
    // Blanks go in first and the text is laid over them. With an objectIdLength of 8, the id "AB"
    // becomes "AB" and six blanks, with no terminator.
    std::memset(raw, ' ', header.objectIdLength);
    idTextPtr(id).copy(static_cast<char*>(raw), header.objectIdLength);
  }
}

/// The text of an id as the flat functions give it; an empty text id stays empty.
void writeIdText(const FileHeader& header, const zbase_objidtype& id, bool trim, char* text, int size) {
  char whole[kIdTextSize] = "";
  if (header.hasNumericIds() || id.textLength > 0) idToText(id, whole, std::min(size, kIdTextSize));
  const std::string_view cut = whole;
  copyTerminated(text, size, trim ? withoutTrailingBlanks(cut) : cut);
}

}  // namespace

// The record exists only in memory until it is saved. If makeKey refuses the ids, the RecordPtr
// frees the record and the caller gets null.
Record* zbcreaterec(FileHandle* file, const uint8_t* classId, const void* objId) {
  RecordPtr record = isFile(file) ? recInit() : nullptr;
  return record && makeKey(*file, record->id, classId, objId) == kOk ? record.release() : nullptr;
}

Record* zbcopyrec(Record* rec) { return isRecord(rec) ? recCopyConstruct(*rec).release() : nullptr; }

int16_t zbreleaserec(Record* rec) {
  recRelease(rec);
  return kOk;
}

int16_t zbresetrec(FileHandle*, Record* rec) {
  if (!isRecord(rec)) return kBadRecord;
  recResetData(*rec);
  return kOk;
}

int16_t zbsaverec(FileHandle* file, Record* rec) {
  if (const Status status = checkHandles(file, rec)) return status;
  return saveRecord(*file, *rec);
}

int16_t zbsaverecwithahm(FileHandle* file, Record* rec, const void* data, int32_t length) {
  if (const Status status = checkHandles(file, rec)) return status;
  // A length of 0 or less removes the attachment instead of storing an empty one.
  return saveRecord(*file, *rec, data, length < 1 ? kRemoveAttachment : length);
}

int16_t zbdeleterec(FileHandle* file, const uint8_t* classId, const void* objId) {
  return isFile(file) ? deleteRecord(*file, classId, objId) : kBadFileHandle;
}

// Only a result of 1 counts as found, so a failed lookup looks the same as a missing record.
int zbexistrec(FileHandle* file, const uint8_t* classId, const void* objId) {
  return isFile(file) && existRec(*file, classId, objId) == 1;
}

Record* zbfindrec(FileHandle* file, const uint8_t* classId, const void* objId, int16_t mode) {
  const auto fetchMode = static_cast<FetchMode>(mode);
  // The mode is a plain number from the caller, so values outside kExact to kPrevious are turned
  // away before they reach findRec.
  if (!isFile(file) || fetchMode < FetchMode::kExact || fetchMode > FetchMode::kPrevious) return nullptr;
  // The record is handed over without makeCurrent, so this function does not itself set the
  // starting point of a walk.
  return findRec(*file, classId, objId, fetchMode).release();
}

Record* zbfirstrec(FileHandle* file) { return isFile(file) ? makeCurrent(*file, firstRec(*file)) : nullptr; }

Record* zblastrec(FileHandle* file) { return isFile(file) ? makeCurrent(*file, lastRec(*file)) : nullptr; }

Record* zbfirstmember(FileHandle* file, const uint8_t* classId) {
  return isFile(file) ? makeCurrent(*file, firstMember(*file, classId)) : nullptr;
}

Record* zblastmember(FileHandle* file, const uint8_t* classId) {
  return isFile(file) ? makeCurrent(*file, lastMember(*file, classId)) : nullptr;
}

Record* zbnextrec(FileHandle* file, Record* rec) { return stepRecord(file, rec, FetchMode::kNext); }

Record* zbprevrec(FileHandle* file, Record* rec) { return stepRecord(file, rec, FetchMode::kPrevious); }

Record* zbnextmember(FileHandle* file, Record* rec) { return step(file, rec, stepMember, FetchMode::kNext); }

Record* zbprevmember(FileHandle* file, Record* rec) {
  return step(file, rec, stepMember, FetchMode::kPrevious);
}

// Data and ids must both match; attachments are not compared.
int zbequalrecs(Record* a, Record* b) {
  return isRecord(a) && isRecord(b) && a->data == b->data && idEqual(a->id, b->id);
}

int zbismember(FileHandle* file, Record* rec, const uint8_t* classId) {
  return checkHandles(file, rec) == kOk && idHasClass(rec->id, file->header, classId);
}

// Either output may be null and is then left out. The class id takes classIdLength bytes and gets
// no terminator, and the object id comes in the raw form of the file.
int16_t zbgetID(FileHandle* file, Record* rec, uint8_t* classId, char* objId) {
  if (const Status status = checkHandles(file, rec)) return status;
  if (classId != nullptr) std::memcpy(classId, rec->id.classId, file->header.classIdLength);
  writeRawId(file->header, rec->id, objId);
  return kOk;
}

int16_t zbsetID(FileHandle* file, Record* rec, const uint8_t* classId, const void* objId) {
  if (const Status status = checkHandles(file, rec)) return status;
  return makeKey(*file, rec->id, classId, objId);
}

int16_t zbgetclassID(FileHandle* file, Record* rec, uint8_t* classId) {
  // Only the first byte is cleared, which marks the result as empty if the handles turn out bad.
  setOutput(classId, 0);
  return zbgetID(file, rec, classId, nullptr);
}

int16_t zbgetobjIDdw(FileHandle* file, Record* rec, uint32_t* objId) {
  setOutput(objId, 0);
  if (const Status status = checkHandles(file, rec)) return status;
  // A text id has no number to give, so the call fails and objId stays 0.
  if (!file->header.hasNumericIds()) return kIoError;
  setOutput(objId, rec->id.number);
  return kOk;
}

int16_t zbgetobjIDsz(FileHandle* file, Record* rec, char* text, int size) {
  copyTerminated(text, size, "");
  if (const Status status = checkHandles(file, rec)) return status;
  writeIdText(file->header, rec->id, true, text, size);
  return kOk;
}

int16_t zbobjIDfromsz(FileHandle* file, void* raw, const char* text) {
  if (!isFile(file)) return kBadFileHandle;
  zbase_objidtype id;
  if (file->header.hasNumericIds()) {
    // Ids print signed, so the upper half of their range has two spellings.
    const Parsed<int64_t> number = parseInt64(viewOf(text));
    // Both "-1" and "4294967295" become the id 0xFFFFFFFF, while 4294967296 and -2147483649 lie
    // outside the range and give kTypeConflict, as does a text without a number.
    if (number.length == 0 || number.value < INT32_MIN || number.value > UINT32_MAX) return kTypeConflict;
    idSetNumber(id, static_cast<uint32_t>(number.value));
  } else {
    idSetText(id, viewOf(text));
  }
  writeRawId(file->header, id, raw);
  return kOk;
}

int16_t zbobjIDtosz(FileHandle* file, const void* raw, char* text) {
  zbase_objidtype id;
  const bool usable = isFile(file) && raw != nullptr;
  // In a Zb4 file a raw text id ends with a terminator and is taken as a string. Numbers and
  // padded texts are read by makeKey.
  if (usable && file->header.isZb4() && !file->header.hasNumericIds()) {
    idSetText(id, static_cast<const char*>(raw));
  } else if (usable) {
    makeKey(*file, id, nullptr, raw);
  }
  // Cleared only after raw has been read: a caller may pass one buffer for both, and clearing it
  // earlier would destroy the id.
  setOutput(text, '\0');
  if (!usable) return isFile(file) ? kBadId : kBadFileHandle;
  // Padding blanks are cut off except in Zb4 files, where trailing blanks are part of the id. The
  // buffer must hold kIdTextSize bytes.
  writeIdText(file->header, id, !file->header.isZb4(), text, kIdTextSize);
  return kOk;
}

uint8_t* zbgetahm(FileHandle* file, Record* rec, uint32_t* length) {
  Block<uint8_t> bytes;
  if (checkHandles(file, rec) == kOk && rec->attachment.exists())
    readAttachment(*file, rec->attachment, bytes);
  // A record without an attachment and a failed read both give null and a length of 0. A block
  // that is handed over belongs to the caller, who returns it through zbreleaseahm.
  setOutput(length, bytes ? rec->attachment.length : 0);
  return bytes.release();
}

int16_t zbreleaseahm(void* block) { return freeBlock(block); }

uint32_t zbgetahmlen(FileHandle*, Record* rec) {
  return isRecord(rec) ? std::max(rec->attachment.length, 0) : 0;
}

int16_t zbdeleteahm(FileHandle* file, Record* rec) {
  if (const Status status = checkHandles(file, rec)) return status;
  Operation operation(*file, Access::kUpdate);
  if (operation.status() != kOk) return operation.status();
  // The stored record is fetched and saved without its attachment, so unsaved changes in rec are
  // not written along. The operation spans both steps, and rec itself keeps its attachment
  // details.
  const RecordPtr stored = findRec(*file, rec->id);
  return operation.endOperation(stored ? saveRecord(*file, *stored, nullptr, kRemoveAttachment)
                                       : file->lastError);
}

int16_t zbsetfilter(FileHandle* file, int16_t attId, const char* op, const void* value, int valueSize) {
  return isFile(file) ? zb_add_filter(*file, attId, op, value, valueSize, nullptr) : kBadFileHandle;
}

// The text goes in the last argument in place of a value with a size. While the file has filters,
// stepRecord does not take its short way.
int16_t zbsetfilterw(FileHandle* file, int16_t attId, const char* op, const WideChar* text) {
  return isFile(file) ? zb_add_filter(*file, attId, op, nullptr, 0, text) : kBadFileHandle;
}

int16_t zbresetfilter(FileHandle* file) {
  if (!isFile(file)) return kBadFileHandle;
  zb_reset_filters(*file);
  return kOk;
}
