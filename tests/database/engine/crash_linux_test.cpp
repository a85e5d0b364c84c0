// Every change of every road through the engine, lost from there on as by a killed process, lost in part as
// by a power cut, or failing as on a full disk, and every flush failing as on a bad disk: the next open finds
// the database exactly as it was before the call or the lock span, or exactly as it is after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/linux/kernel/test_hooks.h"
#include "tervane/database/engine.h"
#include "tervane/database/failure_codes.h"
#include "tests/support/database/file_checker.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/database/sound_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {
namespace {

using namespace db;
using platform::DiskFaults;
using Fault = DiskFaults::Fault;
using Codes = std::vector<int16_t>;

// Each seed makes a power cut lose another part of the same writes.
constexpr int kPowerSeeds = 3;
constexpr int16_t kNewUserType = 1600;
constexpr int kNextRootPageOffset = 3;
constexpr int32_t kNoPage = -1;

// The text follows from id, length and salt alone, so it can be made again for comparison. Id 40
// starts at 40 % 23 = 17, which is 'r' with salt 'a'. An update to the same size needs another
// salt, or it would change nothing.
std::string textFor(uint32_t id, size_t length, char salt = 'a') {
  std::string text(length, '\0');
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(salt + (id + i) % 23);
  return text;
}

int16_t saveWith(zbase_file_handletype* file, uint32_t id, const std::string& text, int32_t attachmentLength,
                 char salt = 'A') {
  const Rec rec = textRecord(file, "A0", &id, text);
  // A length of -1 goes to the save as it is, which removes the attachment, but must not reach
  // textFor, where it would turn into a huge size.
  const std::string attachment = textFor(id, attachmentLength > 0 ? attachmentLength : 0, salt);
  return zbsaverecwithahm(file, rec.get(), attachment.data(), attachmentLength);
}

/// Sizes that fill pages of this size to a purpose.
struct Sizes {
  // For pages of 64 bytes, small is 4, half is (64 - 3) / 2 - 20 = 10 and chain is 133; for 512
  // bytes they are 32, 234 and 1029.
  explicit Sizes(int pageSize) : page(pageSize) {}
  int page;
  size_t small() const { return page / 16; }
  /// Two objects of this size fill a page.
  size_t half() const { return (page - 3) / 2 - 20; }
  /// Too long for a data page: an extension chain of some pages.
  size_t chain() const { return 2 * page + 5; }
};

/// A road: what the file holds before, and the calls that change it, with their results.
struct Road {
  // prepare runs inside one quick update span, change without one unless it begins its own. change
  // returns its codes in the order of the calls, because sweep takes the last one for the end of
  // the span.
  const char* name;
  std::function<void(zbase_file_handletype*, Sizes)> prepare;
  std::function<Codes(FlatDatabase&, Sizes)> change;
  bool zb3Only = false;
};

void saveAll(zbase_file_handletype* file, int count, size_t length, int32_t attachment = 0) {
  // Ids go up in tens, so that a road can update or delete 40 and still insert 45 between two
  // neighbours.
  for (int i = 0; i < count; ++i) saveWith(file, 10 * i, textFor(10 * i, length), attachment);
}

/// The records saved one by one from id 0 on, up to the one whose save first makes the root chain longer.
int savesBeforeTheRootGrows(const Structure& structure, const TestPath& path, Sizes sizes) {
  FlatDatabase db(structure, path.narrow);
  zbbeginquickupdate(db);
  for (int count = 0; count < 2000; ++count) {
    // The span is still open, so the pages have to be flushed before the file can show them. Page
    // 1, counted from 0, is the first root page.
    zbflush(db);
    int32_t nextRootPage = 0;
    std::memcpy(&nextRootPage, path.read().data() + sizes.page + kNextRootPageOffset, sizeof nextRootPage);
    // The growth shows one round after the save that caused it. If the save of id 120 does it,
    // count is 13 here and the result is 12: ids 0 to 110 fit, and 120 is the one that makes the
    // chain longer.
    if (nextRootPage != kNoPage) return count - 1;
    saveWith(db, 10 * count, textFor(10 * count, sizes.small()), 0);
  }
  throw std::runtime_error("the root chain never grows");
}

const Road kRoads[] = {
    {"insert", [](auto file, Sizes s) { saveAll(file, 10, s.small()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 5, textFor(5, s.small()), 0)}; }},
    {"update to the same size", [](auto file, Sizes s) { saveAll(file, 10, s.small()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 40, textFor(40, s.small(), 'k'), 0)}; }},
    {"update to another size", [](auto file, Sizes s) { saveAll(file, 10, s.small()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 40, textFor(40, 3 * s.small(), 'k'), 0)}; }},
    {"delete", [](auto file, Sizes s) { saveAll(file, 10, s.small()); },
     [](auto& db, Sizes) { return Codes{deleteNumber(db, 40)}; }},
    {"split", [](auto file, Sizes s) { saveAll(file, 10, s.half()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 45, textFor(45, s.half()), 0)}; }},
    {"merge", [](auto file, Sizes s) { saveAll(file, 10, s.half()); },
     [](auto& db, Sizes) { return Codes{deleteNumber(db, 40)}; }},
    {"new extension chain", [](auto file, Sizes s) { saveAll(file, 6, s.small()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 25, textFor(25, s.chain()), 0)}; }},
    {"longer extension chain", [](auto file, Sizes s) { saveAll(file, 6, s.chain()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 20, textFor(20, 3 * s.chain()), 0)}; }},
    {"extension chain given up", [](auto file, Sizes s) { saveAll(file, 6, s.chain()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 20, textFor(20, s.small()), 0)}; }},
    {"attachment added", [](auto file, Sizes s) { saveAll(file, 6, s.small()); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 20, textFor(20, s.small()), s.chain())}; }},
    {"attachment grown", [](auto file, Sizes s) { saveAll(file, 6, s.small(), s.page); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 20, textFor(20, s.small()), 3 * s.page)}; }},
    {"attachment shrunk", [](auto file, Sizes s) { saveAll(file, 6, s.small(), 3 * s.page); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 20, textFor(20, s.small()), s.page / 4)}; }},
    {"attachment removed", [](auto file, Sizes s) { saveAll(file, 6, s.small(), 3 * s.page); },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 20, textFor(20, s.small()), -1)}; }},
    {"free pages taken again",
     [](auto file, Sizes s) {
       // Deleting three of eight chains leaves free pages between used ones, which the longer
       // record and its attachment then draw on.
       saveAll(file, 8, s.chain());
       for (uint32_t id : {10, 30, 50}) deleteNumber(file, id);
     },
     [](auto& db, Sizes s) { return Codes{saveWith(db, 35, textFor(35, 2 * s.chain()), s.page)}; }},
    {"update version id", [](auto file, Sizes s) { saveAll(file, 3, s.small()); },
     [](auto& db, Sizes) { return Codes{zbsetupdatevernmb(db, 4711)}; }},
    {"user sizes", [](auto file, Sizes s) { saveAll(file, 3, s.small()); },
     [](auto& db, Sizes) {
       // Registering changes only the dictionary in memory; the call after it is the one that
       // brings the size into the file.
       db.dictionary.registerDataType(kNewUserType, 12, 0, false);
       return Codes{zbupdateuserrecsizes(db)};
     },
     true},
    {"create over a database", [](auto file, Sizes s) { saveAll(file, 12, s.small(), s.page); },
     [](auto& db, Sizes) { return Codes{zbcreatefile(db)}; }},
    {"lock span", [](auto file, Sizes s) { saveAll(file, 12, s.small(), s.page / 2); },
     [](auto& db, Sizes s) {
       // Within one span this mixes six inserts, an update that moves record 60 into a chain, a
       // delete, the removal of an attachment and a new version number, so all of them have to be
       // kept or undone together. zbendquick comes last and tells how the span ended.
       Codes codes{zbbeginquickupdate(db)};
       for (uint32_t id : {5, 15, 25, 35, 45, 55})
         codes.push_back(saveWith(db, id, textFor(id, s.half()), 0));
       codes.push_back(saveWith(db, 60, textFor(60, s.chain()), 2 * s.page));
       codes.push_back(deleteNumber(db, 30));
       codes.push_back(saveWith(db, 90, textFor(90, s.small(), 'q'), -1));
       codes.push_back(zbsetupdatevernmb(db, 99));
       codes.push_back(zbendquick(db));
       return codes;
     }},
};

// The name has to be one of kRoads, as the result of the search is dereferenced.
const Road& roadNamed(std::string_view name) {
  return *std::find_if(std::begin(kRoads), std::end(kRoads),
                       [&](const Road& road) { return road.name == name; });
}

struct Layout {
  const char* name;
  Structure structure;
};

const Layout kLayouts[] = {
    {"Zb4 of 64-byte pages", {kVersionZb4, 64}},
    {"Zb3 of 128-byte pages", {kVersionZb3, 128}},
    {"Zb4 of 512-byte pages", {kVersionZb4, 512}},
    {"Zb3 of 512-byte pages", {kVersionZb3, 512}},
};

bool allWell(const Codes& codes) {
  return std::all_of(codes.begin(), codes.end(), [](int16_t code) { return code == kOk; });
}

std::string describe(const Codes& codes) {
  std::string text;
  for (const int16_t code : codes) text += std::to_string(code) + " ";
  return text;
}

// prepare records both ends of a road, run repeats the road from the first end under a fault, and
// the checks hold the file against the two ends byte for byte. Each run therefore has to start
// from restore, and everything that goes into the file must be repeatable.
class Crash : public testing::Test {
 protected:
  /// The file before the road's change, and after it.
  struct Ends {
    std::string before, after;
    int64_t changes = 0, flushes = 0;
  };

  Ends prepare(const Layout& layout, const Road& road) {
    const Sizes sizes(layout.structure.pageSize);
    {
      // The block closes the database, and with it the span, before the file is read.
      const FlatDatabase db(layout.structure, path.narrow);
      zbbeginquickupdate(db);
      road.prepare(db, sizes);
    }
    Ends ends{path.read()};
    // A run without a fault counts the changes and flushes, which then become the upper limits for
    // the fault positions in sweep.
    const Codes codes = run(layout, road, Fault::kNone, 0, 0, &ends.changes, &ends.flushes);
    EXPECT_TRUE(allWell(codes)) << describe(codes);
    ends.after = path.read();
    // A road that left the file as it was would pass each later check without proving anything.
    EXPECT_NE(ends.before, ends.after);
    EXPECT_FALSE(journal.exists());
    checkDatabaseFile(ends.before);
    checkDatabaseFile(ends.after);
    return ends;
  }

  /// Runs the road's change on the file as it stands, under the fault.
  Codes run(const Layout& layout, const Road& road, Fault fault, int64_t at, uint64_t seed,
            int64_t* changes = nullptr, int64_t* flushes = nullptr) {
    // Set up before the database opens and gone only after it closes, so that writes made while
    // opening and closing are counted and can be hit as well. Positions start at 1.
    const DiskFaults faults(fault, at, seed);
    Codes codes;
    {
      // kAttach takes the file as it stands; without it the database would be created anew.
      FlatDatabase db(layout.structure, path.narrow, FlatDatabase::kAttach);
      codes = road.change(db, Sizes(layout.structure.pageSize));
    }
    if (changes != nullptr) *changes = faults.changes();
    if (flushes != nullptr) *flushes = faults.flushes();
    return codes;
  }

  void restore(const std::string& bytes) const {
    // A journal left by the previous fault would otherwise be applied to the restored file at the
    // next open.
    std::filesystem::remove(journal.narrow);
    path.write(bytes);
  }

  /// After the next open, the file is sound and either end of the road, and no journal is left.
  testing::AssertionResult reopensAtAnEnd(const Ends& ends) const {
    try {
      // This open is what undoes an unfinished change, so the journal and the bytes can be judged
      // only after it. It throws if the file is not sound.
      readSoundFile(path.narrow);
    } catch (const std::exception& fault) {
      return testing::AssertionFailure() << fault.what();
    }
    if (journal.exists()) return testing::AssertionFailure() << "the journal is left";
    const std::string bytes = path.read();
    if (bytes == ends.before || bytes == ends.after) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "sound, but neither before nor after (" << bytes.size() << " bytes, "
           << checkDatabaseFile(bytes).records.size() << " records)";
  }

  /// Stops at the first change or flush after which the file is wrong, and reports it.
  Ends sweep(const Layout& layout, const Road& road) {
    const Ends ends = prepare(layout, road);
    // Returns true on a failure, so that checks joined with || stop at the first one and the sweep
    // can end there.
    const auto wrong = [&](const std::string& what, const testing::AssertionResult& result) {
      if (result) return false;
      ADD_FAILURE() << what << ": " << result.message();
      return true;
    };
    // A call that fails leaves the file as before its span, and the span ends in -1; one that succeeds
    // leaves it as after. Every flush holds up a commit, so one that fails fails its call; a write may come
    // after the commit (the journal's removal) and fail harmlessly.
    const auto failsAlone = [&](Fault fault, int64_t at, const std::string& what) {
      restore(ends.before);
      const Codes codes = run(layout, road, fault, at, 0);
      const bool failed = !allWell(codes);
      const std::string fails = what + ", the calls give " + describe(codes);
      // The order matters: leftAs has to see the file as the failing calls left it, before
      // reopensAtAnEnd opens it and may undo something. A write fault is free to leave all codes
      // well, and then the file has to be as after the road.
      return wrong(fails, testing::AssertionResult(failed || fault != Fault::kFlushFails)
                              << "the flush failed, but the calls did not") ||
             wrong(fails, leftAs(failed ? ends.before : ends.after, failed ? "before" : "after")) ||
             wrong(fails, testing::AssertionResult(!failed || codes.back() == kIoError)
                              << "not -1 at the end") ||
             wrong(fails, reopensAtAnEnd(ends));
    };
    // Each change costs five runs: one with a dead process, three power cuts and one failing
    // write. With 10 changes and 4 flushes that makes 54 runs, each from a restored file.
    for (int64_t at = 1; at <= ends.changes; ++at) {
      const std::string change = " at change " + std::to_string(at) + " of " + std::to_string(ends.changes);
      restore(ends.before);
      // The codes are ignored, since a process that died has nobody to give them to; only the file
      // counts.
      run(layout, road, Fault::kProcessDies, at, 0);
      if (wrong("the process dies" + change, reopensAtAnEnd(ends))) return ends;

      for (uint64_t seed = 0; seed < kPowerSeeds; ++seed) {
        restore(ends.before);
        run(layout, road, Fault::kPowerFails, at, seed);
        if (wrong("the power fails (seed " + std::to_string(seed) + ")" + change, reopensAtAnEnd(ends)))
          return ends;
      }

      if (failsAlone(Fault::kWriteFails, at, "a write fails" + change)) return ends;
    }
    for (int64_t at = 1; at <= ends.flushes; ++at) {
      const std::string flush = "flush " + std::to_string(at) + " of " + std::to_string(ends.flushes);
      if (failsAlone(Fault::kFlushFails, at, flush + " fails")) return ends;
    }
    return ends;
  }

  testing::AssertionResult leftAs(const std::string& expected, const char* name) const {
    const std::string bytes = path.read();
    if (bytes == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the file is not as " << name << " (" << bytes.size()
                                       << " bytes for " << expected.size() << ")";
  }

  /// The file and its journal as a process that died at change `at` left them.
  struct Remains {
    // journal is empty if the dead process left none.
    std::string database, journal;
  };

  Remains diedAt(const Layout& layout, const Road& road, const Ends& ends, int64_t at) {
    restore(ends.before);
    run(layout, road, Fault::kProcessDies, at, 0);
    return {path.read(), journal.exists() ? journal.read() : std::string()};
  }

  // Writes a journal in any case, so the callers first sort out remains that have none to undo.
  void restore(const Remains& remains) const {
    path.write(remains.database);
    journal.write(remains.journal);
  }

  /// Opens the file, which undoes what a dead writer left, under the fault; the code of the open, and the
  /// number of changes made.
  std::pair<int16_t, int64_t> openUnder(Fault fault, int64_t at, uint64_t seed) const {
    const DiskFaults faults(fault, at, seed);
    int16_t code = 0;
    // The handle is a temporary that closes at the end of this statement, still under the fault,
    // so the count below takes in the closing too.
    DbFile(zbopendatabase(nullptr, path.narrow.c_str(), 0, &code));
    return {code, faults.changes()};
  }

  // Held for the whole test: two runs of a road must write the same bytes, or comparing with the
  // recorded ends would fail.
  const Hook clock = stopClock();
  const TempFolder folder;
  const TestPath path = folder.file("test.db");
  const TestPath journal = folder.file("test.db.journal");
};

// Points into kLayouts and kRoads, which live as long as the program.
struct Case {
  const Layout* layout;
  const Road* road;
};

// GoogleTest finds this by its name and uses it to show the parameter of a failed case.
void PrintTo(const Case& road, std::ostream* out) { *out << road.road->name << " in " << road.layout->name; }

std::vector<Case> everyRoadOnEveryLayout() {
  std::vector<Case> cases;
  for (const Layout& layout : kLayouts)
    for (const Road& road : kRoads)
      if (!road.zb3Only || layout.structure.version == kVersionZb3) cases.push_back({&layout, &road});
  return cases;
}

std::string nameOf(const testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.road->name) + " in " + info.param.layout->name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class EveryRoad : public Crash, public testing::WithParamInterface<Case> {};

TEST_P(EveryRoad, EndsBeforeOrAfterWhereverItStops) { sweep(*GetParam().layout, *GetParam().road); }

INSTANTIATE_TEST_SUITE_P(Crash, EveryRoad, testing::ValuesIn(everyRoadOnEveryLayout()), nameOf);

TEST_F(Crash, TheRootChainGrowsBeforeOrAfter) {
  for (const int16_t pageSize : {64, 128}) {
    const Layout layout{"Zb4", {kVersionZb4, pageSize}};
    // The road below has to repeat these saves exactly, with the same ids, sizes and text, or the
    // growth would fall on another save than the one under test.
    const int saves = savesBeforeTheRootGrows(layout.structure, path, Sizes(pageSize));
    const uint32_t id = 10 * saves;
    const Road road{"root chain", [=](auto file, Sizes s) { saveAll(file, saves, s.small()); },
                    [=](auto& db, Sizes s) { return Codes{saveWith(db, id, textFor(id, s.small()), 0)}; }};
    SCOPED_TRACE(pageSize);
    const Ends ends = sweep(layout, road);
    // Shows that the change really crossed from one root page to two, and did not just pass the
    // sweep as a plain insert.
    EXPECT_EQ(checkDatabaseFile(ends.before).rootPages, 1);
    EXPECT_EQ(checkDatabaseFile(ends.after).rootPages, 2);
  }
}

TEST_F(Crash, AnUndoCutShortOrFailingIsTakenUpAgain) {
  const Layout layout{"Zb4", {kVersionZb4, 64}};
  int undosCut = 0;
  for (const Road& road : kRoads) {
    const std::string name = road.name;
    if (name != "split" && name != "free pages taken again" && name != "lock span") continue;
    SCOPED_TRACE(name);
    const Ends ends = prepare(layout, road);
    for (int64_t died = 1; died <= ends.changes; ++died) {
      const Remains remains = diedAt(layout, road, ends, died);
      // Without a journal there is no undo that could be cut short.
      if (remains.journal.empty()) continue;
      restore(remains);
      // An undisturbed undo gives both the number of its changes and the bytes that each disturbed
      // one has to reach in the end.
      const int64_t changes = openUnder(Fault::kNone, 0, 0).second;
      const std::string undone = path.read();
      // A process that died after its commit leaves the state after the road, so either end is
      // right here; the loops below then insist on this very one.
      ASSERT_TRUE(undone == ends.before || undone == ends.after) << "died at " << died;
      for (int64_t at = 1; at <= changes; ++at) {
        for (const auto& [fault, seed] : {std::pair{Fault::kProcessDies, 0}, {Fault::kPowerFails, 1}}) {
          restore(remains);
          openUnder(fault, at, seed);
          ASSERT_TRUE(reopensAtAnEnd(ends)) << "died at " << died << ", the undo stopped at " << at;
          // Stricter than the line before: an undo that was cut may not end at the other side of
          // the road.
          ASSERT_EQ(path.read(), undone) << "died at " << died << ", the undo stopped at " << at;
          ++undosCut;
        }
        restore(remains);
        const int16_t code = openUnder(Fault::kWriteFails, at, 0).first;
        // The open may succeed only if the file is already undone, for instance when just a late
        // step failed. This has to be read before the next open, which would finish the undo
        // itself.
        ASSERT_TRUE(code == kIoError || (code == kOk && path.read() == undone))
            << "died at " << died << ", change " << at << " of the undo fails, the open gives " << code;
        ASSERT_TRUE(reopensAtAnEnd(ends)) << "died at " << died << ", change " << at << " of the undo fails";
        ASSERT_EQ(path.read(), undone) << "died at " << died << ", change " << at << " of the undo fails";
      }
    }
  }
  // Roads are picked by name and remains without a journal are skipped, so this keeps the test
  // from passing with next to nothing tried.
  EXPECT_GT(undosCut, 100);
}

TEST_F(Crash, ACreateIsNeverUndoneByTheJournalOfTheOldFile) {
  const Layout layout{"Zb4", {kVersionZb4, 64}};
  const Road& split = roadNamed("split");
  const Ends ends = prepare(layout, split);
  int created = 0;
  for (int64_t died = 1; died <= ends.changes; ++died) {
    const Remains remains = diedAt(layout, split, ends, died);
    // Only a journal that already bears its mark could be applied to a file, so only such remains
    // can put the new file at risk.
    if (!remains.journal.starts_with("TVJOURN1")) continue;
    restore(remains);
    // Without kAttach this creates a new database over the remains, and the temporary is closed
    // again before the checks.
    ASSERT_EQ(FlatDatabase(layout.structure, path.narrow).status, kOk) << "died at " << died;
    // Has to come before readSoundFile, whose open could itself clear away a journal that the
    // create had left.
    ASSERT_FALSE(journal.exists()) << "died at " << died;
    EXPECT_TRUE(readSoundFile(path.narrow).empty()) << "died at " << died;
    // A new, empty database has 4 pages, so none of the old ones may come back.
    EXPECT_EQ(checkDatabaseFile(path.read()).pages, 4) << "died at " << died;
    ++created;
  }
  EXPECT_GT(created, 0);
}

// A power cut may leave a sector half written. The journal holds the header as it was, so a header torn that
// way must be undone like any other page, whether the file is opened with its dictionary or by its header,
// or only asked for its kind.
TEST_F(Crash, ATornHeaderIsUndoneToo) {
  const Layout layout{"Zb4", {kVersionZb4, 64}};
  const Road& insert = roadNamed("insert");
  const Ends ends = prepare(layout, insert);
  const auto withNewHeader = [&] {
    // Goes back from the last change to find a death at which the journal is still valid but the
    // header on disk is already the new one. Pages have 64 bytes, so the first 64 are the header.
    // If there is no such point the test fails by the exception and doesn't pass idly.
    for (int64_t died = ends.changes; died >= 1; --died) {
      const Remains remains = diedAt(layout, insert, ends, died);
      const bool undoable = remains.journal.starts_with("TVJOURN1");
      if (undoable && remains.database.substr(0, 64) != ends.before.substr(0, 64)) return remains;
    }
    throw std::runtime_error("no crash leaves a new header to be undone");
  };
  Remains torn = withNewHeader();
  // Overwrites the start of the header, so that it matches neither the old nor the new one and the
  // engine can't go by it before the undo.
  torn.database.replace(0, 4, "\x5A\x5A\x5A\x5A");

  restore(torn);
  EXPECT_EQ(zbbeginquickread(FlatDatabase(layout.structure, path.narrow, FlatDatabase::kAttach)), kOk);
  EXPECT_TRUE(path.read() == ends.before) << "opened with its dictionary";
  // Each way of opening repairs the file, so the torn state has to be put back before the next one
  // is tried.
  restore(torn);
  EXPECT_TRUE(reopensAtAnEnd(ends)) << "opened by its header";
  EXPECT_TRUE(path.read() == ends.before) << "opened by its header";
  restore(torn);
  // Merely asking for the kind also has to undo first, since the kind is read from the header that
  // is torn.
  EXPECT_EQ(zbgetfiletype(path.narrow.c_str()), ZbEngine::ft_database4);
  EXPECT_FALSE(journal.exists());
  EXPECT_TRUE(path.read() == ends.before) << "asked for its kind";
}

}  // namespace
}  // namespace tervane::test
