// A dictionary's life, its symbols and its character sets.

#include "tervane/database/dictionary.h"

#include <array>
#include <bit>
#include <cstring>

#include "database/dictionary/plain_text.h"
#include "database/dictionary/tables.h"
#include "database/dictionary/type_table.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"
#include "foundation/text/letter_case.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;
using namespace tervane::db;

namespace {

constexpr char kTag[] = {'Z', 'D', 'D', 'Z'};
constexpr std::string_view kUnknownSymbol = "?";

using ClassId = std::array<unsigned char, kMaxClassIdLength>;

int classIdLengthOf(const ddz_headerdatatype& header) {
  return std::clamp<int>(header.classIdLength, 0, kMaxClassIdLength);
}

ClassId classIdFromText(const char* text, int length) {
  ClassId id{};
  zb_copy_fixed_text(reinterpret_cast<char*>(id.data()), length, text, 0, false);
  return id;
}

template <class Definition>
std::string_view symbolOf(const Definition& definition) {
  return viewOfField(definition.symbol, kSymbolSize);
}

/// In the system code page. Empty when memory runs out, which finds nothing.
std::string narrowSymbol(const WideChar* symbol) {
  return guarded(std::string(), [&] { return toNarrow(viewOf(symbol), kCodePageSystem); });
}

}  // namespace

CZbDdz::CZbDdz() { hardReset(); }

CZbDdz::CZbDdz(const char* name, int16_t pageSize, int16_t idKind, int16_t keyKind, int16_t classIdLength,
               int16_t objectIdLength, int16_t version, int32_t userVersion)
    : CZbDdz() {
  init(name, pageSize, idKind, keyKind, classIdLength, objectIdLength, version, userVersion);
}

CZbDdz::CZbDdz(const CZbDdz&) : CZbDdz() {
  reportRefusedCopy("Application error: ZbDictionary copy construction not allowed");
}

CZbDdz& CZbDdz::operator=(const CZbDdz&) {
  reportRefusedCopy("Application error: ZbDictionary assignment not allowed");
  return *this;
}

CZbDdz::~CZbDdz() { reset(); }

void CZbDdz::hardReset() {
  std::memcpy(tag_, kTag, sizeof tag_);
  header_ = {};
  userTypes_ = nullptr;
  attributes_ = nullptr;
  classes_ = nullptr;
  charsets_ = nullptr;
  userTypeCount_ = attributeCount_ = classCount_ = charsetCount_ = 0;
  fileName_[0] = 0;
  initialized_ = 0;
}

void CZbDdz::reset() {
  release(userTypes_);
  release(attributes_);
  release(classes_);
  release(charsets_);
  hardReset();
}

bool CZbDdz::init(const char* name, int16_t pageSize, int16_t idKind, int16_t keyKind, int16_t classIdLength,
                  int16_t objectIdLength, int16_t version, int32_t userVersion) {
  ddz_headerdatatype header{};
  zb_copy_fixed_text(header.name, sizeof header.name, name, 0, true);
  header.keyKind = keyKind;
  header.classIdLength = classIdLength;
  header.pageSize = pageSize;
  header.fileVersion = version;
  header.userVersion = userVersion;
  if (idKind == kIdKindNumeric) {
    header.idKind = kIdKindNumeric;
    header.objectIdLength = sizeof(uint32_t);
  } else if (version < kVersionZb4) {
    header.idKind = header.objectIdLength = objectIdLength;
  }

  reset();
  header_ = header;
  initialized_ = 1;
  return true;
}

CZbDdz* CZbDdz::cast(zbase_ddz_handletype* handle) {
  if (handle != nullptr && std::strncmp(reinterpret_cast<const char*>(handle), kTag, sizeof kTag) == 0)
    return reinterpret_cast<CZbDdz*>(handle);
  zb_report_error(kBadDictionaryHandle, WIDE("(cast ddz)"));
  return nullptr;
}

void CZbDdz::setFileName(const WideChar* path) {
  copyTerminated(fileName_, kMaxPathLength + 1, viewOf(path));
}

// Attributes

int CZbDdz::attIdToIndex(int16_t attId) const {
  return findRow(attributes_, attributeCount_,
                 [id = absoluteId(attId)](const ddz_attdeftype& row) { return row.attId == id; });
}

bool CZbDdz::insertAtt(int index, int16_t attId, const char* symbol, int16_t len, int16_t decimals) {
  ddz_attdeftype row{attId, {}, static_cast<uint8_t>(len), static_cast<uint8_t>(decimals)};
  zb_copy_fixed_text(row.symbol, kSymbolSize, symbol, 0, true);
  return insertRow(attributes_, attributeCount_, index, row);
}

void CZbDdz::deleteAtt(int index) { removeRow(attributes_, attributeCount_, index); }

int16_t CZbDdz::attSymbolToId(const char* symbol) const {
  const std::string_view wanted = viewOf(symbol);
  if (wanted.empty()) return 0;
  const int index = findRow(attributes_, attributeCount_, [&](const ddz_attdeftype& row) {
    return row.attId >= kFirstAttributeId && equalIgnoringAsciiCase(symbolOf(row), wanted);
  });
  return index < 0 ? 0 : attributes_[index].attId;
}

int16_t CZbDdz::attSymbolToId(const WideChar* symbol) const {
  return attSymbolToId(narrowSymbol(symbol).c_str());
}

char* CZbDdz::attIdToSymbol(int16_t attId, char* buf, int bufSize) const {
  const int index = attIdToIndex(attId);
  copyTerminated(buf, bufSize, index < 0 ? kUnknownSymbol : symbolOf(attributes_[index]));
  return buf;
}

void CZbDdz::attIdToSymbol(int16_t attId, CWsz& out) const {
  char symbol[kSymbolSize];
  out.cpy(attIdToSymbol(attId, symbol, kSymbolSize), kCodePageSystem);
}

// Classes

bool CZbDdz::insertClass(int index, const unsigned char* classId, const char* symbol) {
  ddz_classdeftype row{};
  const ClassId id = classIdFromText(reinterpret_cast<const char*>(classId), classIdLengthOf(header_));
  std::memcpy(row.classId, id.data(), id.size());
  zb_copy_fixed_text(row.symbol, kSymbolSize, symbol, 0, true);
  return insertRow(classes_, classCount_, index, row);
}

void CZbDdz::deleteClass(int index) { removeRow(classes_, classCount_, index); }

int CZbDdz::classSymbolToIndex(const char* symbol) const {
  return findRow(classes_, classCount_, [wanted = viewOf(symbol)](const ddz_classdeftype& row) {
    return equalIgnoringAsciiCase(symbolOf(row), wanted);
  });
}

unsigned char* CZbDdz::classSymbolToId(const char* symbol, unsigned char* out) const {
  if (out == nullptr) return nullptr;
  const int index = classSymbolToIndex(symbol);
  out[0] = 0;
  if (index < 0) return nullptr;
  std::memcpy(out, classes_[index].classId, kMaxClassIdLength);
  return out;
}

unsigned char* CZbDdz::classSymbolToId(const WideChar* symbol, unsigned char* out) const {
  return classSymbolToId(narrowSymbol(symbol).c_str(), out);
}

char* CZbDdz::classIdToSymbol(const unsigned char* classId, char* buf, int bufSize) const {
  const int index = findRow(classes_, classCount_, [&](const ddz_classdeftype& row) {
    return classId != nullptr && std::equal(row.classId, row.classId + classIdLengthOf(header_), classId);
  });
  copyTerminated(buf, bufSize, index < 0 ? kUnknownSymbol : symbolOf(classes_[index]));
  return buf;
}

void CZbDdz::classIdToSymbol(const char* classId, CWsz& out) const {
  classIdToSymbol(std::bit_cast<uint32_t>(classIdFromText(classId, classIdLengthOf(header_))), out);
}

void CZbDdz::classIdToSymbol(uint32_t classId, CWsz& out) const {
  char symbol[kSymbolSize];
  out.cpy(classIdToSymbol(std::bit_cast<ClassId>(classId).data(), symbol, kSymbolSize), kCodePageSystem);
}

// Character sets

int CZbDdz::charsetIndex(int16_t attId) const {
  return findRow(charsets_, charsetCount_, [=](const CharsetEntry& row) { return row.attId == attId; });
}

int16_t CZbDdz::getCharsetId(int16_t attId) const {
  if (attId == 0) return header_.fileVersion >= kVersionZb4 ? cs_utf8 : cs_current;
  const int index = charsetIndex(attId);
  return index < 0 ? int16_t{cs_ansi} : int16_t{charsets_[index].charset};
}

int CZbDdz::registerCharsetId(int16_t attId, unsigned char charset) {
  if (const int index = charsetIndex(attId); index >= 0) {
    charsets_[index].charset = charset;
    return 1;
  }
  if (insertRow(charsets_, charsetCount_, kAppend, CharsetEntry{attId, charset, {}})) return 0;
  return zb_report_error(kOutOfMemory, WIDE("(Register character set)"));
}

void CZbDdz::removeCharsetId(int16_t attId) { removeRow(charsets_, charsetCount_, charsetIndex(attId)); }

bool CZbDdz::getAttExCharsetIdAt(int index, int16_t& attId, unsigned char& charset) const {
  const bool exists = isIndexInto(index, charsetCount_);
  const CharsetEntry entry = exists ? charsets_[index] : CharsetEntry{};
  attId = entry.attId;
  charset = entry.charset;
  return exists;
}
