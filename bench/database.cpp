/*
 * Times saving, fetching and walking records of a database file. Each run makes a fresh Table, and
 * fetch and walk have it filled by save before the watch starts. Ids are handed out in scattered
 * order, and text, number and value of a record all derive from the same loop number, which lets
 * the readers check what they get.
 */
#include <filesystem>

#include "bench/workload.h"
#include "tervane/database.h"

namespace tervane::bench {
namespace {

constexpr int32_t kRecords = 100000;
constexpr int32_t kSeparateSaves = 1000;
constexpr int32_t kTextLength = 40;
constexpr int16_t kText = 1500, kNumber = 1200, kValue = 1400;
constexpr uint8_t kClass[] = "A0";

// Scatters 0..records-1 over the ids 1..records without a repeat, because 7919 shares no factor
// with 100000 or 1000. With 100000 records, 0 gives 1, 1 gives 7920 and 13 gives 102947 % 100000 +
// 1 = 2948. The largest product, 99999 * 7919, still fits in 32 bits.
uint32_t idOf(int32_t i, int32_t records = kRecords) {
  return 1 + static_cast<uint32_t>(i) * 7919 % static_cast<uint32_t>(records);
}

/// A new file that is gone again afterwards.
class Table {
 public:
  Table() { require(zbcreatefile(file_) == db::kOk, "the file is created"); }

  ~Table() {
    zbreleasefile(file_);
    std::filesystem::remove(kPath);
  }

  void save() {
    zbbeginquickupdate(file_);
    for (int32_t i = 0; i < kRecords; ++i) saveRecord(i, idOf(i));
    require(zbendquick(file_) == db::kOk, "the file is flushed");
  }

  /// Each save is a span of its own, which ends on the disk.
  void saveEach() {
    for (int32_t i = 0; i < kSeparateSaves; ++i) saveRecord(i, idOf(i, kSeparateSaves));
  }

  void fetch() {
    zbbeginquickread(file_);
    for (int32_t i = 0; i < kRecords; ++i) {
      const uint32_t id = idOf(i);
      require(readAndRelease(zbfindrec(file_, kClass, &id, 0)) == i, "the record asked for is fetched");
    }
    zbendquick(file_);
  }

  void walk() {
    zbbeginquickread(file_);
    uint32_t id = 0;
    // The body has released rec by the time the step runs, so the step must not hand that pointer
    // on.
    for (auto* rec = zbfirstrec(file_); rec != nullptr; rec = zbnextrec(file_, nullptr))
      require(idOf(readAndRelease(rec)) == ++id, "the records come in order");
    // Catches a walk that stops early, which the comparison inside the loop cannot notice.
    require(id == kRecords, "all records are walked");
    zbendquick(file_);
  }

 private:
  static constexpr const char* kPath = "workload.db";

  void saveRecord(int32_t i, uint32_t id) {
    const double value = i * 0.5;
    zbase_record_handletype* rec = zbcreaterec(file_, kClass, &id);
    zb4insertatt(file_, rec, kText, std::string(kTextLength, 'a' + i % 26).data(), kTextLength);
    zb4insertatt(file_, rec, kNumber, &i, 1);
    zb4insertatt(file_, rec, kValue, &value, 1);
    require(zbsaverec(file_, rec) == db::kOk, "a record is saved");
    zbreleaserec(rec);
  }

  int32_t readAndRelease(zbase_record_handletype* rec) {
    char text[kTextLength + 1];
    int32_t number = 0;
    double value = 0;
    zb4copyatt(file_, rec, kText, nullptr, text, sizeof text);
    zb4copyatt(file_, rec, kNumber, nullptr, &number, sizeof number);
    zb4copyatt(file_, rec, kValue, nullptr, &value, sizeof value);
    zbreleaserec(rec);
    // Record 27 must have text ending in 'b' and the value 13.5. Halves of whole numbers are exact
    // in a double, so == is enough.
    require(text[kTextLength - 1] == 'a' + number % 26 && value == number * 0.5,
            "the values belong together");
    return number;
  }

  CZbDdz dictionary_{"Workload", 4096, db::kIdKindNumeric, db::kKeyClassAndObject, 2, 4, db::kVersionZb4, 0};
  // Must stay declared after dictionary_: members are initialized in that order, and this one
  // needs the dictionary's handle.
  zbase_file_handletype* file_ = ddz_initfile(dictionary_.handle(), kPath, nullptr);
};

Run timed(void (Table::*work)()) {
  return [work](Stopwatch& watch) {
    Table table;
    if (work == &Table::fetch || work == &Table::walk) table.save();
    watch.start();
    (table.*work)();
    return watch.seconds();
  };
}

const Workload save("save", timed(&Table::save));
const Workload saveEach("save/each", timed(&Table::saveEach));
const Workload fetch("fetch", timed(&Table::fetch));
const Workload walk("walk", timed(&Table::walk));

}  // namespace
}  // namespace tervane::bench
