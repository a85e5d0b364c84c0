/*
 * Turns a type symbol into a class id and opens the record that input will fill, by number if one
 * is given, else by text. When merging, an existing record is taken up again, and a new one is
 * created only if the failed fetch left no error.
 */
#include "database/exchange/record_input.h"

#include <bit>

#include "database/dictionary/type_table.h"
#include "tervane/database/flat_files.h"

namespace tervane::db {
namespace {

template <class ObjectId>
bool fetchOrCreate(CZbase& db, uint32_t classId, ObjectId objId, bool merge) {
  if (merge && db.fetchEqualRec(classId, objId)) return true;
  // A stored record that merely could not be read must not be replaced by a new one.
  if (merge && zbgetlasterror(db.hZb()) != kOk) return false;
  return db.createRec(classId, objId);
}

}  // namespace

std::optional<uint32_t> classIdOf(const CZbDdz& dictionary, WideView symbol) {
  unsigned char bytes[kMaxClassIdLength];
  if (dictionary.classSymbolToId(toNarrow(symbol, kCodePageSystem).c_str(), bytes) == nullptr)
    return std::nullopt;
  // The id is the symbol's bytes in memory order, so the buffer must be exactly four bytes.
  return std::bit_cast<uint32_t>(bytes);
}

bool beginRecord(CZbase& db, uint32_t classId, std::optional<int64_t> number, WideView text, bool merge) {
  if (number) return fetchOrCreate(db, classId, static_cast<uint32_t>(*number), merge);
  return fetchOrCreate(db, classId, toNarrow(text, codePageOf(db.charsetId(0))).c_str(), merge);
}

}  // namespace tervane::db
