// Spans that read in more pages than the memory that a cache keeps between spans holds, so that their slots
// take chunks in the middle of the span, with each of those chunks refused in turn: the call that needed it
// fails for want of memory, the one after it goes on, and nothing is lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/engine/file/file_handle.h"
#include "tervane/database/failure_codes.h"
#include "tervane/foundation/allocation_hook.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

constexpr uint32_t kRecords = 3000;

// Per thread, as the graphics driver's threads allocate too.
thread_local int chunksGranted = -1;
thread_local bool chunkRefused = false;

bool refusesOneChunk(size_t size) {
  if (size < db::SlotArena::kChunk || chunksGranted < 0) return true;
  if (chunksGranted-- > 0) return true;
  chunkRefused = true;
  return false;
}

/// While it lives, grants `granted` requests of a slot chunk's size or more and refuses the next one.
class ChunkRefusal {
 public:
  explicit ChunkRefusal(int granted) {
    chunksGranted = granted;
    chunkRefused = false;
    tervane_set_allocation_hook(refusesOneChunk);
  }
  ~ChunkRefusal() {
    tervane_set_allocation_hook(nullptr);
    chunksGranted = -1;
  }
  ChunkRefusal(const ChunkRefusal&) = delete;
  ChunkRefusal& operator=(const ChunkRefusal&) = delete;

  bool happened() const { return chunkRefused; }
};

std::string textFor(uint32_t id, int round) {
  return std::string(12 + (id * 7 + round * 5) % 23, static_cast<char>('a' + id % 26));
}

/// What the update span's `round` saves.
std::string grownText(uint32_t id, int round) { return textFor(id, round) + std::string(round, '+'); }

uint32_t scattered(uint32_t i) { return 1 + i * 7919 % kRecords; }

/// Calls `call(i)` for i from 0 to `calls` - 1 with the `granted`-th chunk after those granted refused,
/// calling it once more where it failed for want of memory. Gives whether a chunk was refused; each
/// refusal fails exactly one call.
template <class Call>
bool runRefusingOneChunk(zbase_file_handletype* db, int granted, uint32_t calls, Call call) {
  int failures = 0;
  bool refused = false;
  {
    const ChunkRefusal refusal(granted);
    for (uint32_t i = 0; i < calls; ++i) {
      if (call(i)) continue;
      EXPECT_EQ(zbgetlasterror(db), db::kOutOfMemory) << granted << " " << i;
      ++failures;
      EXPECT_TRUE(call(i)) << granted << " " << i;
    }
    refused = refusal.happened();
  }
  EXPECT_EQ(failures, refused ? 1 : 0) << granted;
  return refused;
}

class SpanMemory : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(zbbeginquickupdate(db), db::kOk);
    for (uint32_t id = 1; id <= kRecords; ++id) ASSERT_EQ(saveText(db, id, textFor(id, 0)), db::kOk);
    ASSERT_EQ(zbendquick(db), db::kOk);
  }

  const TempFolder folder;
  const TestPath path = folder.file("span.db");
  // Pages of 512 bytes: some 200 data pages, several chunks of slots beyond the one kept.
  FlatDatabase db{{db::kVersionZb4, 512}, path.narrow};
};

TEST_F(SpanMemory, AChunkRefusedInAReadSpanFailsOneStepOrFetch) {
  for (int granted = 0;; ++granted) {
    std::vector<uint32_t> walked;
    ASSERT_EQ(zbbeginquickread(db), db::kOk);
    const bool refused = runRefusingOneChunk(db, granted, kRecords, [&](uint32_t i) {
      const Rec rec(i == 0 && walked.empty() ? zbfirstrec(db) : zbnextrec(db, nullptr));
      if (rec) {
        uint32_t id = 0;
        zbgetobjIDdw(db, rec.get(), &id);
        walked.push_back(id);
      }
      return static_cast<bool>(rec);
    });
    ASSERT_EQ(zbendquick(db), db::kOk);
    ASSERT_EQ(walked.size(), kRecords) << granted;
    for (uint32_t i = 0; i < kRecords; ++i) ASSERT_EQ(walked[i], i + 1) << granted;

    ASSERT_EQ(zbbeginquickread(db), db::kOk);
    const bool refusedInFetches = runRefusingOneChunk(db, granted, kRecords, [&](uint32_t i) {
      const Rec rec = findNumber(db, scattered(i));
      if (rec) {
        EXPECT_EQ(textOf(db, rec), textFor(scattered(i), 0)) << granted << " " << i;
      }
      return static_cast<bool>(rec);
    });
    ASSERT_EQ(zbendquick(db), db::kOk);
    if (!refused && !refusedInFetches) {
      // Beyond the chunk kept, the span took several.
      EXPECT_GE(granted, 2);
      break;
    }
  }
}

// Every third record, spread over all pages, grows, so that pages read in outgrow the block that they came
// into and split.
TEST_F(SpanMemory, AChunkRefusedInAnUpdateSpanFailsOneSaveAndLosesNothing) {
  for (int granted = 0, round = 1;; ++granted, ++round) {
    ASSERT_EQ(zbbeginquickupdate(db), db::kOk);
    const bool refused = runRefusingOneChunk(db, granted, kRecords / 3, [&](uint32_t i) {
      const uint32_t id = scattered(i);
      return saveText(db, id, grownText(id, round)) == db::kOk;
    });
    ASSERT_EQ(zbendquick(db), db::kOk) << granted;
    ASSERT_EQ(zbbeginquickread(db), db::kOk);
    for (uint32_t i = 0; i < kRecords; ++i) {
      const uint32_t id = scattered(i);
      const Rec rec = findNumber(db, id);
      ASSERT_TRUE(rec) << granted << " " << id;
      ASSERT_EQ(textOf(db, rec), i < kRecords / 3 ? grownText(id, round) : textFor(id, 0))
          << granted << " " << id;
    }
    ASSERT_EQ(zbendquick(db), db::kOk);
    if (!refused) {
      EXPECT_GE(granted, 2);
      break;
    }
  }
}

}  // namespace
}  // namespace tervane::test
