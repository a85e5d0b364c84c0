// From a database file to a dictionary, and from a dictionary to a file handle.

#include "database/busy_retry.h"
#include "database/engine/file/database_file.h"
#include "database/engine/file/journal.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

using namespace tervane;
using namespace tervane::db;

namespace {

Status readStructure(const WideChar* dbPath, FileHeader& header) {
  // A dead writer may have left the header torn; its span is undone before the header is read.
  if (const Status status = recoverJournalBeside(dbPath)) return zb_report_error(status, dbPath);
  zbase_diskfiletype disk;
  if (!diskOpen(disk, dbPath, Access::kRead, kReadOpenTries)) return zb_report_error(kIoError, dbPath);
  const Status status = readHeader(disk, header);
  if (status != kOk) return status;
  return header.classIdLength < 1 ? zb_report_error(kDictionaryRequired, dbPath) : kOk;
}

}  // namespace

CZbDdz* CZbDdz::createForZb(const WideChar* dbPath, int16_t& err) {
  FileHeader header;
  err = readStructure(dbPath, header);
  if (err != kOk) return nullptr;
  CZbDdz* dictionary = guarded(nullptr, [&] {
    return new CZbDdz("*.*", header.pageSize, header.idKind, header.keyKind, header.classIdLength,
                      header.objectIdLength, header.version, 0);
  });
  if (dictionary == nullptr) err = kOutOfMemory;
  return dictionary;
}

zbase_file_handletype* CZbDdz::createZb(const WideChar* dbPath, bool ownsDictionary, int16_t& err) {
  return fileConstruct(*this, dbPath, ownsDictionary, err).release();
}
