// The life of a CZbase: opening and closing, locks, streams, and what the header tells.

#include "tervane/database/database.h"

#include "database/api/paths.h"
#include "database/engine/file/database_file.h"
#include "database/engine/streams/streams.h"
#include "database/failure.h"
#include "foundation/io/file.h"
#include "foundation/memory/guard.h"
#include "tervane/database/flat_files.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;
using namespace tervane::db;

namespace {

/// Selects the code page of wide object ids. A database read from a stream never has it.
constexpr uint32_t kFlagZb3 = 1;

}  // namespace

// Borrows the handle: closing this object later does not destroy the file.
CZbase::CZbase(zbase_file_handletype* file) { setExternZb(file); }

CZbase::CZbase(const CZbase&) { reportRefusedCopy("Database copy constructor not supported"); }

// Refuses and leaves this object as it is, with the file it already has.
CZbase& CZbase::operator=(const CZbase&) {
  reportRefusedCopy("Database assignment operator not supported");
  return *this;
}

CZbase::~CZbase() { closeDatabase(); }

int16_t CZbase::getLastError(CWsz& text) const {
  zb_error_text(lastError_, text);
  return lastError_;
}

// Returns false so that a check can end in `|| fail(code)`. With kOk it clears the last error and
// still reports false.
bool CZbase::fail(int16_t code) {
  lastError_ = code;
  return false;
}

// A positive status counts as success and is stored as kOk: 3 gives true and kOk, -14 gives false
// and -14.
bool CZbase::conclude(int16_t status) {
  lastError_ = status < 0 ? status : kOk;
  return status >= 0;
}

bool CZbase::requireFile() { return isFile(file_) || fail(kFileNotInitialized); }

// The file is checked first, so without a file the error is kFileNotInitialized, whatever the
// state of the record.
bool CZbase::requireRecord() {
  return requireFile() && (currentRecord_.dataOk() || fail(kRecordNotInitialized));
}

// Opening and closing

bool CZbase::closeDatabase() {
  // The current record goes before the file it was read from. A borrowed file is then merely
  // forgotten, an own one destroyed. The status of closing becomes the last error, so callers with
  // an error of their own to report must set it afterwards.
  releaseCurRec();
  const Status status = !handleNotOwned_ && isFile(file_) ? fileDestruct(file_) : kOk;
  file_ = nullptr;
  handleNotOwned_ = false;
  flags_ = 0;
  return conclude(status);
}

// Takes the handle over as it is and judges success by it, not by the status, which is stored
// unchanged.
bool CZbase::adoptFile(zbase_file_handletype* file, int16_t status) {
  file_ = file;
  lastError_ = status;
  return file != nullptr;
}

void CZbase::noteFileVersion() { flags_ = isFile(file_) && !file_->header.isZb4() ? kFlagZb3 : 0; }

// Files that are not in the Zb4 format use the current code page, all others UTF-8. An object
// without a file also gives UTF-8, as closing clears the flags.
int16_t CZbase::idCharset() const { return flags_ & kFlagZb3 ? cs_current : cs_utf8; }

bool CZbase::openDatabase(const WideChar* ddzPath, const WideChar* dbPath, bool create) {
  closeDatabase();
  Status status = kOk;
  FilePtr file = openDatabaseFile(ddzPath, dbPath, create, status);
  const bool opened = adoptFile(file.release(), status);
  noteFileVersion();
  return opened;
}

bool CZbase::openDatabase(const char* ddzPath, const char* dbPath, bool create) {
  closeDatabase();
  // Two empty paths just close the database: the result is false, but the last error is kOk.
  if (viewOf(ddzPath).empty() && viewOf(dbPath).empty()) return fail(kOk);
  // Converting the paths can run out of memory, which becomes an error code here. The wide version
  // closes once more, but by then there is nothing left to close.
  return guardedWith(
      [&] { return fail(kOutOfMemory); },
      [&] { return openDatabase(widePath(ddzPath).c_str(), widePath(dbPath).c_str(), create); });
}

bool CZbase::openDatabaseDdz(zbase_ddz_handletype* ddz, const WideChar* dbPath, bool) {
  closeDatabase();
  CZbDdz* dictionary = CZbDdz::cast(ddz);
  if (dictionary == nullptr) return fail(kBadDictionaryHandle);

  Status status = kOk;
  FilePtr file = fileConstruct(*dictionary, dbPath, false, status);
  // On failure `file` still owns the new handle and frees it on return, so the object stays
  // closed. adoptFile gets the handle only after the open has succeeded.
  if (file == nullptr || !openOrCreate(*file, fileExists(dbPath), status)) return fail(status);
  adoptFile(file.release(), kOk);
  noteFileVersion();
  return true;
}

bool CZbase::setExternZb(zbase_file_handletype* file) {
  // Closing would free a handle of the object's own.
  if (file != file_) {
    closeDatabase();
    // Has to follow closeDatabase, which resets the flag. If the same handle is passed again, this
    // block is skipped and ownership stays as it was, so a file of the object's own is still
    // destroyed on closing.
    handleNotOwned_ = isFile(file);
  }
  releaseCurRec();
  // An invalid handle leaves the object without a file; the result is false although the last
  // error is kOk.
  const bool borrowed = adoptFile(isFile(file) ? file : nullptr, kOk);
  noteFileVersion();
  return borrowed;
}

// Without `db::` the name would find this member instead of the free function.
bool CZbase::createFile() { return requireFile() && conclude(db::createFile(*file_)); }

bool CZbase::lockForRead() { return requireFile() && conclude(zbbeginquickread(file_)); }

bool CZbase::lockForUpdate() { return requireFile() && conclude(zbbeginquickupdate(file_)); }

bool CZbase::endLock() {
  if (!requireFile()) return false;
  const Status status = closeDisk(*file_);
  // Stricter than conclude: a positive status fails too. On success the last error keeps its
  // earlier value.
  return status == kOk || fail(status);
}

bool CZbase::isFileOpen() { return requireFile() && zbfileisopen(file_) != 0; }

// Streams

bool CZbase::readStreamBuffer(const CZbStreamBuffer& buffer) {
  return readStreamBuffer(buffer.data(), buffer.length());
}

bool CZbase::readStreamBuffer(const uint8_t* data, int32_t length) {
  closeDatabase();
  const ByteView bytes = bytesAt(data, length);
  // The previous database is already closed at this point, so empty input costs the caller the old
  // contents too.
  if (bytes.empty()) return fail(kIncompatibleFormat);
  Status status = kOk;
  FilePtr file = db::readStreamBuffer(bytes, status);
  return adoptFile(file.release(), status);
}

bool CZbase::readStreamFile(const WideChar* path) {
  closeDatabase();
  Status status = kOk;
  FilePtr file = db::readStreamFile(path, status);
  return adoptFile(file.release(), status);
}

bool CZbase::readStreamFile(const char* path) {
  closeDatabase();
  return guardedWith([&] { return fail(kOutOfMemory); },
                     [&] { return readStreamFile(widePath(path).c_str()); });
}

bool CZbase::writeStreamBuffer(CZbStreamBuffer& buffer) {
  // Emptied first, so that after a failure the caller does not find an earlier stream in it.
  buffer.reset();
  std::vector<uint8_t> bytes;
  if (!requireFile() || !conclude(db::writeStreamBuffer(*file_, bytes))) return false;
  // The size is compared before it is narrowed to 32 bits. A stream that is too large is reported
  // as out of memory, like a failed copy.
  return (bytes.size() <= kMaxBlockSize &&
          buffer.copyDataFrom(bytes.data(), static_cast<int32_t>(bytes.size()))) ||
         fail(kOutOfMemory);
}

bool CZbase::writeStreamFile(const WideChar* path) {
  return requireFile() && conclude(zbwritestreamw(file_, path));
}

bool CZbase::writeStreamFile(const char* path) {
  return requireFile() && conclude(zbwritestream(file_, path));
}

// The database as a whole

bool CZbase::mergeUserDataInfo(CZbase& other) { return zbmergeuserdatainfo(file_, other.file_) == kOk; }

bool CZbase::updateUserRecSizes() { return zbupdateuserrecsizes(file_) == kOk; }

bool CZbase::getUpdateVersionId(int32_t& id) {
  id = zbgetupdatevernmb(file_);
  return requireFile();
}

bool CZbase::setUpdateVersionId(int32_t id) {
  return requireFile() && conclude(zbsetupdatevernmb(file_, id));
}

bool CZbase::getDdzUpdateVersionId(int32_t& id) {
  id = isFile(file_) ? static_cast<int32_t>(file_->dictionary->updateVersionNmb()) : 0;
  return requireFile();
}

bool CZbase::getNmbOfRecs(int32_t& count) {
  count = isFile(file_) ? zbgetnrecs(file_) : 0;
  return requireFile();
}

bool CZbase::getFileName(CWsz& name) {
  name.reset();
  // An empty result can mean a failed copy or a file without a name. Only if the file does have a
  // name is it reported as out of memory.
  return requireFile() && (!name.cpy(file_->name).isEmpty() || file_->name[0] == 0 || fail(kOutOfMemory));
}

bool CZbase::getFileName(char* buf, int bufSize) {
  copyTerminated(buf, bufSize, "");
  return requireFile() && zbgetfilename(file_, buf, bufSize) == kOk;
}

bool CZbase::getFileName(WideChar* buf, int bufBytes) {
  // The size comes in bytes but copyTerminated counts characters of two bytes. The buffer is
  // emptied first, so a missing file leaves an empty string.
  copyTerminated(buf, bufBytes / 2, WIDE(""));
  return requireFile() && zbgetfilenamew(file_, buf, bufBytes) == kOk;
}

bool CZbase::hasDwordId() { return requireFile() && file_->header.hasNumericIds(); }

// Not the opposite of hasDwordId: without a file both are false.
bool CZbase::hasStringId() { return requireFile() && !file_->header.hasNumericIds(); }

int16_t CZbase::ZbaseVersionNmb() const {
  if (!isFile(file_)) return 0;
  return file_->header.isZb4() ? 4 : 3;
}

int CZbase::charsetId(int16_t attId) { return requireFile() ? file_->dictionary->getCharsetId(attId) : 0; }

bool CZbase::getZb(zbase_file_handletype*& file) const {
  file = file_;
  return file != nullptr;
}

bool CZbase::getDdz(zbase_ddz_handletype*& ddz) {
  ddz = zbgethddz(file_);
  // The output is set before any check. Without a file the result is false and the last error
  // stays as it was; kBadFileHandle is for a file that yields no dictionary.
  return file_ != nullptr && (ddz != nullptr || fail(kBadFileHandle));
}

zbase_ddz_handletype* CZbase::hDdz() {
  // Needs no initial value, because getDdz assigns it on success and failure alike.
  zbase_ddz_handletype* ddz;
  getDdz(ddz);
  return ddz;
}
