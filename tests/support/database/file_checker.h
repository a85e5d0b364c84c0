#pragma once

// A reader of database files that shares no code with the engine.

#include <map>
#include <string>

namespace tervane::test {

struct StoredRecord {
  std::string classId;
  std::string data;
  std::string attachment;

  bool operator==(const StoredRecord&) const = default;
};

/// By a key that sorts as the file does: the class id if that counts, then a number with its high byte
/// first, or the text.
using StoredRecords = std::map<std::string, StoredRecord>;

struct CheckedFile {
  StoredRecords records;
  int pages = 0;
  int rootPages = 0;
  int indexPages = 0;
  int dataPages = 0;
  int freePages = 0;
};

/// Reads a whole file and throws std::runtime_error unless every page has one owner, every index key is the
/// last key of its child, the keys ascend to one end record, the counts are right and unused bytes are zero.
CheckedFile checkDatabaseFile(const std::string& bytes);

}  // namespace tervane::test
