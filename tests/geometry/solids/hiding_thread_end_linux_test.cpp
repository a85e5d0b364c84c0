#include <thread>

#include "tervane/geometry.h"
#include "tests/support/hiding.h"

namespace tervane::test {
namespace {

gm_edgepic_hide_state* startRunOfALine() {
  CGmModel edges;
  gm_line(edges, 1, Vec3{0, 0, 0}.data(), Vec3{10, 0, 0}.data());
  return gm_edgepic_hide_init(edges, eyeAlong(-kAxisZ), nullptr);
}

// Ends the run given, or one that it makes, as the thread ends.
struct RunsAtTheEnd {
  gm_edgepic_hide_state* open = nullptr;
  ~RunsAtTheEnd() {
    if (open == nullptr) open = startRunOfALine();
    EXPECT_EQ(gm_edgepic_hide_get_result(open, nullptr), GM_HIDE_NOTHING_HIDDEN);
  }
};

// An object that a thread made before its first run is destroyed after the memory that the thread keeps. A
// run that it makes or ends then neither takes that memory, whose lists are freed, nor gives its own to it,
// where nothing would free them: the address sanitizer and the leak checker find either. On the Windows build
// a program's own object of a thread already reads as overwritten when the thread ends, with or without a
// kept memory, so this runs on Linux only.
TEST(Hiding, ARunAsItsThreadEndsLeavesTheKeptMemoryAlone) {
  for (const bool isLeftOpen : {false, true}) {
    std::thread([isLeftOpen] {
      thread_local RunsAtTheEnd atTheEnd;
      gm_edgepic_hide_state* const run = startRunOfALine();
      ASSERT_NE(run, nullptr);
      if (isLeftOpen) {
        atTheEnd.open = run;
      } else {
        gm_edgepic_hide_get_result(run, nullptr);
      }
    }).join();
  }
}

}  // namespace
}  // namespace tervane::test
