// A process that saves and is killed at random moments, again and again: no damaged file, and no save that
// it acknowledged lost. TERVANE_KILL_ROUNDS sets the kills per page size, for longer runs by hand.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/support/database/flat_database.h"
#include "tests/support/database/sound_file.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

// A child process saves and deletes in a database and writes the number of each finished change to
// a pipe, until the parent kills it at a random moment. The parent then replays the acknowledged
// changes on a model in memory, through the same code that the child ran on the file, so a step
// number alone fixes what a change does. The file must equal the model, or the model with exactly
// one more change. File, model and step carry over from round to round.
constexpr int kDefaultRounds = 25;
constexpr uint32_t kIds = 300;
constexpr uint32_t kFailed = 0x80000000;

int rounds() {
  const char* count = std::getenv("TERVANE_KILL_ROUNDS");
  return count != nullptr ? std::atoi(count) : kDefaultRounds;
}

/// The changes that the child makes, one after another: a save or a delete alone, or a lock span of a few.
class Changes {
 public:
  explicit Changes(int pageSize) : pageSize_(pageSize) {}

  /// Makes change `step` in the file, or with a null file in `records`; 0 when all went well.
  int16_t make(uint32_t step, zbase_file_handletype* file, ReadRecords* records) const {
    // Every tenth change is a span of five parts: step 9 makes parts 45 to 49, and a kill within
    // it must leave all five or none.
    if (step % 10 != 9) return single(step, file, records);
    if (file != nullptr && zbbeginquickupdate(file) != 0) return -1;
    int16_t result = 0;
    for (uint32_t part = 0; part < 5; ++part) result |= single(step * 5 + part, file, records);
    // The `|` evaluates both sides, so the span is ended even where a part failed.
    return file != nullptr ? static_cast<int16_t>(zbendquick(file) | result) : 0;
  }

 private:
  int16_t single(uint32_t step, zbase_file_handletype* file, ReadRecords* records) const {
    // 7919 and 300 share no factor, so while the product fits 32 bits, 300 steps in a row visit
    // every id once: 0, 119, 238, 57 and so on.
    const uint32_t id = step * 7919 % kIds;
    if (step % 7 == 3) {
      if (records != nullptr) records->erase(id);
      // Only a negative result is a failure, as the id may be absent: step 3 deletes 57 before any
      // step has saved it.
      return file != nullptr && deleteNumber(file, id) < 0 ? -1 : 0;
    }
    const size_t length = step % 50 == 0 ? 3 * pageSize_ : step % 120 * 3;
    const std::string text(length, static_cast<char>('a' + step % 26));
    const std::string attachment(step % 4 == 0 ? (step % 5 + 1) * 100 : 0,
                                 static_cast<char>('A' + step % 26));
    if (records != nullptr) (*records)[id] = {text, attachment};
    if (file == nullptr) return 0;
    const Rec rec = textRecord(file, "A0", &id, text);
    return zbsaverecwithahm(file, rec.get(), attachment.data(),
                            attachment.empty() ? -1 : static_cast<int32_t>(attachment.size()));
  }

  size_t pageSize_;
};

[[noreturn]] void saveUntilKilled(const std::string& path, const Changes& changes, uint32_t step, int ack) {
  int16_t code = 0;
  const DbFile file(zbopendatabase(nullptr, path.c_str(), 0, &code));
  for (;; ++step) {
    // Sent only once the change has returned, so a number in the pipe always stands for a finished
    // change. A failed open takes the same path as a failed change.
    const uint32_t done = file && changes.make(step, file.get(), nullptr) == 0 ? step : step | kFailed;
    if (write(ack, &done, sizeof done) != sizeof done || (done & kFailed) != 0) _exit(1);
  }
}

TEST(Kill, NeitherDamagesTheFileNorLosesAnAcknowledgedSave) {
  const TempFolder folder;
  const TestPath path = folder.file("test.db");
  const TestPath journal = folder.file("test.db.journal");
  std::mt19937 random(7);
  int spansCut = 0;

  for (const Structure structure :
       {Structure{db::kVersionZb4, 512}, Structure{db::kVersionZb4, 4096}, Structure{db::kVersionZb3, 512}}) {
    const int16_t pageSize = structure.pageSize;
    FlatDatabase(structure, path.narrow);
    const Changes changes(pageSize);
    ReadRecords model;
    uint32_t step = 0;

    for (int round = 0; round < rounds(); ++round) {
      int pipeEnds[2];
      ASSERT_EQ(pipe(pipeEnds), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(pipeEnds[0]);
        saveUntilKilled(path.narrow, changes, step, pipeEnds[1]);
      }
      // While the parent held this end open, the read loop below would never see the end of the
      // pipe and would hang.
      close(pipeEnds[1]);
      // Most kills land within a save; some within the open, which may be rolling a journal back.
      uint32_t done = 0;
      const bool waited = round % 4 != 0;
      const bool started = !waited || read(pipeEnds[0], &done, sizeof done) == sizeof done;
      usleep(std::uniform_int_distribution<useconds_t>(0, 8000)(random));
      kill(child, SIGKILL);
      // The child must be gone before its file is read, and before an assertion can leave the
      // test.
      waitpid(child, nullptr, 0);

      ASSERT_TRUE(started && (done & kFailed) == 0) << "the child failed to start";
      // The wait above has already taken the first acknowledgement out of the pipe.
      uint32_t acknowledged = waited ? 1 : 0;
      while (read(pipeEnds[0], &done, sizeof done) == sizeof done) {
        ASSERT_EQ(done & kFailed, 0u) << "change " << (done & ~kFailed) << " failed in the child";
        ++acknowledged;
      }
      close(pipeEnds[0]);
      for (uint32_t i = 0; i < acknowledged; ++i) changes.make(step++, nullptr, &model);

      spansCut += journal.exists();
      ReadRecords found;
      try {
        found = readSoundFile(path.narrow);
      } catch (const std::exception& fault) {
        FAIL() << "version " << structure.version << ", page size " << pageSize << ", round " << round
               << ", change " << step << ": " << fault.what();
      }
      // A kill may fall after a change was completed but before it was acknowledged. The file may
      // then be one change ahead, never more, and `step` moves past it so that the next child goes
      // on from there.
      if (found != model) {
        ReadRecords next = model;
        changes.make(step++, nullptr, &next);
        ASSERT_TRUE(found == next) << "version " << structure.version << ", page size " << pageSize
                                   << ", round " << round << ": change " << step - 1
                                   << " is neither undone nor done";
        model = next;
      }
    }
  }
  if (std::getenv("TERVANE_KILL_ROUNDS") != nullptr)
    std::fprintf(stderr, "%d kills, %d of them within a change\n", 3 * rounds(), spansCut);
}

}  // namespace
}  // namespace tervane::test
