// A database stream read into open databases that already hold records. Whatever it holds, the records that
// were there stay (a stream replaces records of its keys only), and the database can be read, changed and
// written again.

#include <string>

#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

using namespace tervane::test;

namespace {

constexpr int kRecordsBefore = 6;
constexpr int16_t kPageSize = 256;

// Streams name their structure, and are read only into a database of the same one.
constexpr Structure kStructures[] = {
    {tervane::db::kVersionZb4, kPageSize, tervane::db::kIdKindNumeric},
    {tervane::db::kVersionZb4, kPageSize, kIdKindText},
    {tervane::db::kVersionZb3, kPageSize, kIdKindText},
};

std::string textIdOf(int i) { return "k" + std::to_string(i); }

Rec findRecord(zbase_file_handletype* file, const Structure& structure, int i) {
  if (structure.idKind == tervane::db::kIdKindNumeric) return findNumber(file, static_cast<uint32_t>(i));
  return Rec(zbfindrec(file, asBytes("A0"), textIdOf(i).c_str(), 0));
}

void fill(zbase_file_handletype* file, const Structure& structure) {
  for (int i = 1; i <= kRecordsBefore; ++i) {
    const std::string text(i * 7, 'a'), attachment(i % 3 * 50, 'b');
    if (structure.idKind == tervane::db::kIdKindNumeric) {
      saveText(file, static_cast<uint32_t>(i), text, attachment);
    } else {
      const Rec rec = textRecord(file, "A0", textIdOf(i).c_str(), text);
      zbsaverecwithahm(file, rec.get(), attachment.data(), static_cast<int32_t>(attachment.size()));
    }
  }
}

void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFolder folder;
  const TestPath path = folder.file("input.stream");
  path.write({reinterpret_cast<const char*>(data), size});
  for (const Structure& structure : kStructures) {
    const FlatDatabase db(structure);
    fill(db, structure);
    zbreadstreamtow(db, path.wide.c_str());
    for (int i = 1; i <= kRecordsBefore; ++i) require(findRecord(db, structure, i) != nullptr);
    require(zbgetnrecs(db) >= kRecordsBefore);

    const std::string written = streamOf(db);
    require(DbFile(zbreadstreambuf(asBytes(written.data()), static_cast<uint32_t>(written.size()),
                                   nullptr)) != nullptr);
    useDamagedFile(db);
  }
  return 0;
}
