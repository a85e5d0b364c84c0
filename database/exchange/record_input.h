#pragma once

// What the readers of both exchange formats share.

#include <optional>

#include "foundation/memory/guard.h"
#include "foundation/text/wide.h"
#include "tervane/database/database.h"
#include "tervane/database/dictionary.h"
#include "tervane/foundation/wide_string.h"

namespace tervane::db {

/// Thrown inside a reader; it ends the reading with this message.
struct InputError {
  WideString message;
};

/// Runs `read` with the database's dictionary, and turns what it throws into false and a message.
template <class Read>
bool readRecordInput(CZbase& db, CWsz& err, Read read) {
  const auto refuse = [&](const WideChar* message) {
    err.cpy(message);
    return false;
  };
  err.reset();
  if (!db.isInitialized()) return refuse(WIDE("Database not initialized"));
  const CZbDdz* dictionary = CZbDdz::cast(db.hDdz());
  if (dictionary == nullptr) return refuse(WIDE("Data dictionary not available"));
  try {
    return guarded([&] { read(*dictionary); }) || refuse(WIDE("Out of memory"));
  } catch (const InputError& error) {
    return refuse(error.message.c_str());
  }
}

/// Empty for an unknown symbol.
std::optional<uint32_t> classIdOf(const CZbDdz& dictionary, WideView symbol);

/// Makes the record with this id current: the stored one if there is one and `merge` is set, else a new
/// one. `number` is empty for a text id.
bool beginRecord(CZbase& db, uint32_t classId, std::optional<int64_t> number, WideView text, bool merge);

}  // namespace tervane::db
