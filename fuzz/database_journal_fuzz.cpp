// A journal of any bytes beside a database that was closed normally, found by the next open. Whatever it
// holds, the open neither crashes nor hangs and leaves no journal behind; unless the bytes begin with a
// journal header that belongs to the file, the database is not changed at all.
//
// Each input is tried as it stands and with its checksums made right.
//
// The seeds are journals that saves left when their process died. With TERVANE_WRITE_JOURNAL_SEEDS naming a
// folder, the program writes them there anew and ends.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/linux/kernel/test_hooks.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

using namespace tervane::test;
using tervane::platform::DiskFaults;

namespace {

constexpr Structure kStructure{tervane::db::kVersionZb4, 128};
constexpr char kJournalMagic[] = "TVJOURN1";
constexpr size_t kJournalHeaderSize = 32;
constexpr size_t kHeaderChecksumOffset = 28;
constexpr size_t kSaltOffset = 12;
constexpr size_t kOriginalLengthOffset = 16;
constexpr size_t kRecordHeadSize = 16;
constexpr size_t kRecordLengthOffset = 8;
constexpr size_t kRecordChecksumOffset = 12;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

uint32_t crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

template <class Number>
Number load(const uint8_t* bytes) {
  Number value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

/// Whether the bytes begin with a journal header for a database file of `fileLength` bytes: one that the
/// open may act on.
bool hasHeaderFor(const uint8_t* data, size_t size, size_t fileLength) {
  return size >= kJournalHeaderSize && std::memcmp(data, kJournalMagic, 8) == 0 &&
         crc32(data, kHeaderChecksumOffset) == load<uint32_t>(data + kHeaderChecksumOffset) &&
         load<uint64_t>(data + kOriginalLengthOffset) <= fileLength;
}

/// Saves in a lock span, so that the span writes early as its cache fills.
void change(zbase_file_handletype* file) {
  zbbeginquickupdate(file);
  for (uint32_t id = 3; id < 60; id += 9) saveText(file, id, std::string(id % 40, 'n'), id % 2 ? "new" : "");
  deleteNumber(file, 20);
  zbendquick(file);
}

struct Files {
  Files() {
    {
      const FlatDatabase db(kStructure, database.narrow);
      for (uint32_t id = 0; id < 60; id += 5)
        saveText(db, id, std::string(id * 3 % 50, 'a' + id % 26), id % 3 ? "" : std::string(200, 'x'));
    }
    closed = database.read();
  }

  TempFolder folder;
  TestPath database = folder.file("fuzzed.db");
  TestPath journal = folder.file("fuzzed.db.journal");
  std::string closed;  ///< the database as it was closed normally
};

const Files& files() {
  static const Files files;
  return files;
}

void writeSeeds(const char* folder) {
  const Files& made = files();
  for (int64_t at = 1;; ++at) {
    made.database.write(made.closed);
    std::remove(made.journal.narrow.c_str());
    {
      const DiskFaults faults(DiskFaults::Fault::kProcessDies, at);
      change(FlatDatabase(kStructure, made.database.narrow, FlatDatabase::kAttach));
      if (!faults.struck()) return;
    }
    if (made.journal.exists())
      TestPath{std::string(folder) + "/died_at_" + std::to_string(at), {}}.write(made.journal.read());
  }
}

/// The bytes with every checksum made right, so that the open acts on what they say.
std::string sealed(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size < kJournalHeaderSize) return bytes;
  auto* journal = reinterpret_cast<uint8_t*>(bytes.data());
  const uint32_t header = crc32(journal, kHeaderChecksumOffset);
  std::memcpy(journal + kHeaderChecksumOffset, &header, sizeof header);
  for (size_t at = kJournalHeaderSize; at + kRecordHeadSize <= size;) {
    const uint32_t length = load<uint32_t>(journal + at + kRecordLengthOffset);
    const size_t present = std::min<size_t>(length, size - at - kRecordHeadSize);
    std::string covered(bytes.substr(kSaltOffset, 4) + bytes.substr(at, kRecordLengthOffset + 4) +
                        bytes.substr(at + kRecordHeadSize, present));
    const uint32_t record = crc32(reinterpret_cast<const uint8_t*>(covered.data()), covered.size());
    std::memcpy(journal + at + kRecordChecksumOffset, &record, sizeof record);
    at += kRecordHeadSize + present;
  }
  return bytes;
}

void openBeside(const Files& made, const std::string& journal) {
  made.database.write(made.closed);
  made.journal.write(journal);
  {
    int16_t code = 0;
    const DbFile file(zbopendatabase(nullptr, made.database.narrow.c_str(), 0, &code));
    if (file && zbbeginquickread(file.get()) == 0) {
      for (Rec rec(zbfirstrec(file.get())); rec; rec.reset(zbnextrec(file.get(), rec.get())))
        textOf(file.get(), rec);
    }
  }
  require(!made.journal.exists());
  const auto* bytes = reinterpret_cast<const uint8_t*>(journal.data());
  if (!hasHeaderFor(bytes, journal.size(), made.closed.size())) require(made.database.read() == made.closed);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* folder = std::getenv("TERVANE_WRITE_JOURNAL_SEEDS")) {
    writeSeeds(folder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Files& made = files();
  openBeside(made, std::string(reinterpret_cast<const char*>(data), size));
  openBeside(made, sealed(data, size));
  return 0;
}
