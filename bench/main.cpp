// Prints "name seconds peak-megabytes" for every workload whose name starts with the first argument.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/workload.h"

namespace tervane::bench {
namespace {

constexpr size_t kRuns = 5;

// A static inside the function is built on first use, so Workload objects in other source files
// can register before main, whatever order they are initialized in.
std::vector<std::pair<std::string, Run>>& workloads() {
  static std::vector<std::pair<std::string, Run>> all;
  return all;
}

void measure(const std::string& name, const Run& run) {
  std::array<double, kRuns> seconds{};
  for (double& taken : seconds) {
    Stopwatch stopwatch;
    taken = run(stopwatch);
  }
  std::sort(seconds.begin(), seconds.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Prints the median, element 2 of the five sorted times, so a single slow run does not shift it.
  // The peak covers all five runs; Linux gives it in kilobytes.
  std::printf("%s %.6f %.1f\n", name.c_str(), seconds[kRuns / 2], usage.ru_maxrss / 1024.0);
}

// Each workload gets a process of its own, so that its peak memory is its own.
bool measureApart(const std::string& name, const Run& run) {
  const pid_t child = fork();
  if (child == 0) {
    measure(name, run);
    std::exit(EXIT_SUCCESS);
  }
  int status = 0;
  // A status of 0 means a normal exit with success. A failed require, a crash and a fork that
  // returned -1 all give false.
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

Workload::Workload(std::string name, Run run) { workloads().emplace_back(std::move(name), std::move(run)); }

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(EXIT_FAILURE);
}

}  // namespace tervane::bench

int main(int argc, char** argv) {
  const std::string prefix = argc > 1 ? argv[1] : "";
  bool allRan = true;
  for (const auto& [name, run] : tervane::bench::workloads()) {
    // An empty prefix matches all names. Both a skipped and a successful workload move on here.
    if (!name.starts_with(prefix) || tervane::bench::measureApart(name, run)) continue;
    std::fprintf(stderr, "%s did not finish\n", name.c_str());
    allRan = false;
  }
  return allRan ? EXIT_SUCCESS : EXIT_FAILURE;
}
