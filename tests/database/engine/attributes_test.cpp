// Seeded changes and reads of the attributes of new, fetched and copied records, also through a file of the
// other format: every value, count and code that they give, held to digests recorded from an earlier version.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/flat_database.h"

namespace tervane::test {
namespace {

using namespace db;

constexpr int16_t kUser = 1600, kUnregistered = 1650;
constexpr int kHandles = 3;
constexpr int kBufferSize = 64;

/// Built-in types, a user type with and without a size, and ids of the types themselves, which the reader
/// takes another way; more of them than a record's first reading keeps.
const int16_t kIds[] = {1000,  1100,          1150, 1200, 1250,    1300,    1400,          1450,
                        kUser, kUnregistered, 1550, 2200, ty_long, ty_byte, kTextAttribute};

// The log depends on the exact sequence of random draws, so one draw more, fewer or in another
// order changes all that follows and with it the digest. records_ is declared after both
// databases, so the records are destroyed before the databases are.
class AttributeRun {
 public:
  AttributeRun(Structure structure, Structure other) : db_(structure), other_(other) {
    db_.dictionary.registerDataType(kUser, 3, 0, false);
    other_.dictionary.registerDataType(kUser, 3, 0, false);
    for (Rec& rec : records_) rec = fresh();
  }

  /// Everything that the calls gave, in one text.
  std::string run(int operations) {
    for (int i = 0; i < operations; ++i) {
      Rec& rec = records_[below(kHandles)];
      // Of 16 draws, 3 insert and 5 (11 to 15) read from the record's own file; the rest go one
      // each to the other steps. A handle is made new only in 1 of 128 steps, so records live long
      // enough to gather attributes.
      switch (below(16)) {
        case 0:
        case 1:
        case 2: insert(rec.get()); break;
        case 3: log("remove", zb4removeatt(db_, rec.get(), randomId())); break;
        case 4: walk(rec.get(), db_); break;
        case 5: walk(rec.get(), other_); break;
        case 6: read(rec.get(), other_); break;
        // The copy is made before reset lets go of the record it is made from.
        case 7: rec.reset(zbcopyrec(rec.get())); break;
        case 8: saveAndFetch(rec); break;
        case 9:
          if (below(8) == 0) rec = fresh();
          break;
        case 10: log("equal", zbequalrecs(rec.get(), records_[below(kHandles)].get())); break;
        default: read(rec.get(), db_); break;
      }
    }
    return log_;
  }

 private:
  // mt19937 gives the same numbers with every standard library, but the standard distributions do
  // not, so the remainder is what keeps the digests portable.
  uint32_t below(uint32_t limit) { return random_() % limit; }
  int16_t randomId() { return kIds[below(std::size(kIds))]; }

  void log(const char* what, int64_t value) {
    log_ += std::string(what) + " " + std::to_string(value) + "\n";
  }

  // The values are logged by length, zero bytes included. A negative length has to become 0, as
  // the string constructor would take it for a huge size.
  void logValues(const void* found, int32_t count, const char* values, int length) {
    log_ += found == nullptr ? "none " : "found ";
    log_ += std::to_string(count) + " " + std::string(values, std::max(length, 0)) + "\n";
  }

  Rec fresh() {
    // Only 20 ids, so that saves often meet a record that is already stored.
    const uint32_t id = 1 + below(20);
    return Rec(zbcreaterec(db_, asBytes("A0"), &id));
  }

  void insert(zbase_record_handletype* rec) {
    const int16_t attId = randomId();
    // A higher limit must keep what the insert reads within the kBufferSize bytes of values.
    const auto count = static_cast<int32_t>(below(attId == kTextAttribute ? 40 : 6));
    std::string values(kBufferSize, '\0');
    for (char& byte : values) byte = static_cast<char>('a' + below(26));
    log("insert", below(4) == 0 ? zb4insertbin(db_, rec, attId, values.data(), count, 3)
                                : zb4insertatt(db_, rec, attId, values.data(), count));
  }

  void read(zbase_record_handletype* rec, zbase_file_handletype* file) {
    static const int32_t sizes[] = {0, 1, 3, 8, kBufferSize};
    const int16_t attId = randomId();
    int32_t count = -1;
    if (below(6) == 0) {
      // Without a buffer the call hands out a block of its own, which has to be logged before
      // zbreleaseatt gives it back.
      void* block = zb4copyatt(file, rec, attId, &count, nullptr, 0);
      logValues(block, count, static_cast<const char*>(block), block != nullptr ? count : 0);
      zbreleaseatt(block);
      return;
    }
    // Zeroed because the log takes the full requested size: what the call leaves unwritten must be
    // the same in each run. Sizes such as 1 and 3 also try buffers shorter than a value.
    char buffer[kBufferSize + 1] = {};
    const int32_t size = sizes[below(std::size(sizes))];
    if (below(4) == 0) {
      int16_t shortCount = -1;
      const void* found = zbcopyatt(file, rec, attId, &shortCount, buffer, static_cast<int16_t>(size));
      logValues(found, shortCount, buffer, size);
    } else {
      const void* found = zb4copyatt(file, rec, attId, &count, buffer, size);
      logValues(found, count, buffer, size);
    }
  }

  void walk(zbase_record_handletype* rec, zbase_file_handletype* file) {
    char buffer[kBufferSize] = {};
    int16_t attId = 0;
    int32_t count = -1;
    // attId and count go back into each next call as the last one left them. The whole buffer is
    // logged each time, so whatever stays behind a short value belongs to the recorded result too.
    for (void* found = zb4copyfirstatt(file, rec, &attId, &count, buffer, kBufferSize); found != nullptr;
         found = zb4copynextatt(file, rec, &attId, &count, buffer, kBufferSize)) {
      log("item", attId);
      logValues(found, count, buffer, kBufferSize);
    }
    log("walked", count);
  }

  /// Saves the record and takes its stored copy in its place, or with a saving that fails, a copy.
  void saveAndFetch(Rec& rec) {
    const int16_t saved = zbsaverec(db_, rec.get());
    log("save", saved);
    uint8_t classId[5] = {};
    uint32_t id = 0;
    zbgetID(db_, rec.get(), classId, reinterpret_cast<char*>(&id));
    // zbgetID has filled classId and id from the record just saved. rec is replaced only if the
    // fetch or copy gave something, so a handle keeps its old record otherwise.
    Rec fetched(saved == kOk ? zbfindrec(db_, classId, &id, 0) : zbcopyrec(rec.get()));
    log("fetched", fetched != nullptr);
    if (fetched) rec = std::move(fetched);
  }

  FlatDatabase db_;
  FlatDatabase other_;
  std::mt19937 random_{11};
  Rec records_[kHandles];
  std::string log_;
};

TEST(FlatAttributes, GiveTheRecordedValuesWhateverChangesTheRecord) {
  const Structure zb4;
  const Structure zb3{kVersionZb3, 128};
  // The two structures swap roles, so each format is once the record's own and once the foreign
  // one. A digest holds for exactly 4000 operations and the seed of random_.
  const struct {
    Structure structure;
    Structure other;
    uint64_t digest;
  } cases[] = {
      {zb4, zb3, 0xCBC663AF39102E41},
      {zb3, zb4, 0x98BD56CB12A60F6E},
  };
  for (const auto& [structure, other, digest] : cases) {
    const std::string log = AttributeRun(structure, other).run(4000);
    EXPECT_EQ(digestOf(log), digest) << structure.version;
  }
}

}  // namespace
}  // namespace tervane::test
