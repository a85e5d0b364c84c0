#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace tervane::bench {

/// Times the part of a run that counts. A run that never calls start() is timed from its beginning.
class Stopwatch {
 public:
  void start() { started_ = Clock::now(); }
  double seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point started_ = Clock::now();
};

/// One run of a workload; returns the seconds that count.
using Run = std::function<double(Stopwatch&)>;

/// Registers a workload; meant for objects at namespace scope.
struct Workload {
  Workload(std::string name, Run run);
};

/// Ends the workload as failed unless `condition` holds: a wrong result has no time.
void require(bool condition, const char* what);

}  // namespace tervane::bench
