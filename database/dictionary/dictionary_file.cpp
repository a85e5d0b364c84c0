// The dictionary file: a 32-bit version, the header, 16 reserved bytes, then the tables of attributes,
// classes and character sets, each a 16-bit count and its rows. The last table may be missing.

#include <span>

#include "database/busy_retry.h"
#include "database/failure.h"
#include "foundation/io/file.h"
#include "foundation/text/wide.h"
#include "tervane/database/dictionary.h"

using namespace tervane;
using namespace tervane::db;

namespace {

constexpr uint32_t kRetiredFormat = 11;
constexpr uint32_t kFormatForZb3 = 12;
constexpr uint32_t kFormatForZb4 = 14;

#pragma pack(push, 1)
struct Preamble {
  ddz_headerdatatype header;
  uint8_t reserved[16];
};
#pragma pack(pop)

Status checkFormat(File& file) {
  uint32_t format = 0;
  if (!file.read(&format, sizeof format)) format = 0;
  if (format == kFormatForZb3 || format == kFormatForZb4) return kOk;
  return zb_report_error(kIoError, format == kRetiredFormat
                                       ? WIDE("This dictionary version no more supported")
                                       : WIDE("Dictionary version not compatible"));
}

Status readParameters(File& file, ddz_headerdatatype& header) {
  Preamble preamble;
  if (!file.read(&preamble, sizeof preamble)) return kIoError;
  header = preamble.header;
  if (header.fileVersion == 0) header.fileVersion = kVersionZb3;
  if (header.fileVersion != kVersionZb3 && header.fileVersion != kVersionZb4)
    return zb_report_error(kIoError, WIDE("Unknown Zbase version specified in ddz"));
  return header.classIdLength < 0 || header.objectIdLength < 0 || header.pageSize < 0 ? kIoError : kOk;
}

/// `ifMissing` is the result for a file that ends before the count.
template <class Row>
Status readTable(File& file, Row*& rows, int16_t& count, Status ifMissing = kIoError) {
  int16_t stored = 0;
  const int64_t countBytes = file.readSome(&stored, sizeof stored);
  if (countBytes < 0) return kIoError;
  if (countBytes != sizeof stored) return ifMissing;
  if (stored < 1) return kOk;

  rows = allocateArray<Row>(stored);
  if (rows == nullptr) return kOutOfMemory;
  if (!file.read(rows, stored * sizeof(Row))) return kIoError;
  count = stored;
  return kOk;
}

template <class Row>
Status readDefinitions(File& file, Row*& rows, int16_t& count) {
  const Status status = readTable(file, rows, count);
  for (Row& row : std::span(rows, count)) row.symbol[kSymbolSize - 1] = 0;
  return status;
}

template <class Row>
bool writeTable(File& file, const Row* rows, int16_t count) {
  return file.write(&count, sizeof count) && (count == 0 || file.write(rows, count * sizeof(Row)));
}

}  // namespace

int CZbDdz::readDdzFile(const WideChar* path) {
  static_assert(sizeof(CharsetEntry) == 6);
  File file;
  const auto tryOpen = [&] { return (file = File(path, File::Mode::kRead)).isOpen(); };
  Status status = !fileExists(path)                          ? kFileNotFound
                  : openWithRetries(kReadOpenTries, tryOpen) ? kOk
                                                             : kIoError;
  if (status == kOk) status = checkFormat(file);

  // The path may be this dictionary's own file name.
  WideChar name[kMaxPathLength + 1];
  copyTerminated(name, kMaxPathLength + 1, viewOf(path));
  reset();
  if (status != kOk) return status;

  setFileName(name);
  status = readParameters(file, header_);
  if (status == kOk) status = readDefinitions(file, attributes_, attributeCount_);
  if (status == kOk) status = readDefinitions(file, classes_, classCount_);
  if (status == kOk) status = readTable(file, charsets_, charsetCount_, kOk);
  file.close();
  if (status == kOk && !rebuildUserRecSizes()) status = kOutOfMemory;
  initialized_ = status == kOk;
  return status;
}

int CZbDdz::writeDdzFile(const WideChar* path) const {
  deleteFile(path);
  File file(path, File::Mode::kCreate);
  const bool created = file.isOpen();
  const uint32_t format = header_.fileVersion == kVersionZb4 ? kFormatForZb4 : kFormatForZb3;
  const Preamble preamble{header_, {}};
  const bool written = file.write(&format, sizeof format) && file.write(&preamble, sizeof preamble) &&
                       writeTable(file, attributes_, attributeCount_) &&
                       writeTable(file, classes_, classCount_) && writeTable(file, charsets_, charsetCount_);
  if (file.close() && written) return kOk;

  // A file cut after its classes would later read as a whole one without character sets.
  if (created) deleteFile(path);
  return zb_report_error(kIoError, WIDE("Writing ddz file"));
}
