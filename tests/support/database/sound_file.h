#pragma once

// A database file as its opener sees it, checked from every side.

#include <cstdint>
#include <map>
#include <string>

namespace tervane::test {

/// A record of class "A0" with a numeric id, as the flat interface reads it.
struct ReadRecord {
  std::string text;
  std::string attachment;

  bool operator==(const ReadRecord&) const = default;
};

using ReadRecords = std::map<uint32_t, ReadRecord>;

/// Opens the file by its own header, walks it forwards and backwards, fetches every record by its id and
/// compares the record count; then checks its bytes with checkDatabaseFile(). Returns the records, or throws
/// std::runtime_error with what was wrong.
ReadRecords readSoundFile(const std::string& path);

}  // namespace tervane::test
