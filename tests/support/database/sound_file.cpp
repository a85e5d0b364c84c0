/*
 * Puts one database file through the engine and then through a reader of its raw bytes, and throws
 * as soon as two views of it disagree. The forward walk collects the records; the backward walk,
 * the header's count and the lookups by id are then held against them. The walks and lookups run
 * in one lock span, which ends before the raw bytes are read.
 */
#include "tests/support/database/sound_file.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "tests/support/database/file_checker.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

void require(bool condition, const std::string& rule) {
  if (!condition) throw std::runtime_error(rule);
}

uint32_t idOf(zbase_file_handletype* file, const Rec& rec) {
  uint8_t classId[5] = {};
  char id[251] = {};
  require(zbgetID(file, rec.get(), classId, id) == 0, "a walked record has an id");
  require(std::memcmp(classId, "A0", 2) == 0, "a walked record is of class A0");
  uint32_t number = 0;
  std::memcpy(&number, id, sizeof number);
  return number;
}

/// The ids in the order of a walk, forwards or backwards.
template <class First, class Next>
std::vector<uint32_t> walk(zbase_file_handletype* file, First first, Next next, ReadRecords* records) {
  std::vector<uint32_t> ids;
  // next() runs before reset() lets the old record go, so it is handed a live one.
  for (Rec rec(first(file)); rec; rec.reset(next(file, rec.get()))) {
    ids.push_back(idOf(file, rec));
    if (records != nullptr) (*records)[ids.back()] = {textOf(file, rec), attachmentOf(file, rec)};
    // Links that run in a circle would otherwise keep the loop going.
    require(ids.size() <= 1'000'000, "a walk ends");
  }
  // A null record ends the loop after a failure as well as at the end, so the error code has to
  // tell them apart.
  require(zbgetlasterror(file) == 0,
          "a walk ends without a failure, with " + std::to_string(zbgetlasterror(file)));
  return ids;
}

}  // namespace

ReadRecords readSoundFile(const std::string& path) {
  int16_t code = 0;
  const DbFile file(zbopendatabase(nullptr, path.c_str(), 0, &code));
  require(file && code == 0, "the file opens, not with " + std::to_string(code));
  require(zbbeginquickread(file.get()) == 0, "the file can be locked");

  ReadRecords records;
  const std::vector<uint32_t> forwards = walk(file.get(), zbfirstrec, zbnextrec, &records);
  std::vector<uint32_t> backwards = walk(file.get(), zblastrec, zbprevrec, nullptr);
  require(std::vector<uint32_t>(backwards.rbegin(), backwards.rend()) == forwards,
          "the walks both ways meet the same records");
  // The map folds repeated ids: a walk of 5, 5, 7 leaves two records against three ids.
  require(records.size() == forwards.size(), "each id is walked once");
  require(zbgetnrecs(file.get()) == std::ssize(forwards),
          "the header counts the " + std::to_string(forwards.size()) + " records, not " +
              std::to_string(zbgetnrecs(file.get())));
  for (const auto& [id, record] : records) {
    const Rec found = findNumber(file.get(), id);
    require(found != nullptr, "record " + std::to_string(id) + " is found by its id");
    require(ReadRecord{textOf(file.get(), found), attachmentOf(file.get(), found)} == record,
            "record " + std::to_string(id) + " is the same found as walked");
  }
  require(zbendquick(file.get()) == 0, "the lock span ends well");

  const TestPath stored{path, {}};
  // Only a throw matters here; the returned records are dropped.
  checkDatabaseFile(stored.read());
  return records;
}

}  // namespace tervane::test
