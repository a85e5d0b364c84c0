// Calls every exported flat function with each of its pointers null in turn. The name of each call is
// written before it is made, so that a crash names its function. `--from N` starts at the Nth call.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/package/null_arguments/live_arguments.h"

int main(int argc, char** argv) {
  using namespace tervane::test;
  size_t first = 0;
  if (argc == 3 && std::strcmp(argv[1], "--from") == 0) first = std::strtoul(argv[2], nullptr, 10);
  const std::vector<NullCase>& cases = nullCases();
  int wrong = 0;
  for (size_t i = first; i < cases.size(); ++i) {
    const NullCase& call = cases[i];
    std::printf("%zu %s(%s = null)\n", i, call.function, call.parameter);
    std::fflush(stdout);
    std::string result;
    {
      Live live;
      result = call.call(live);
    }
    if (!result.empty()) {
      std::printf("  FAILED: gave %s, not the refusal of a bad argument\n", result.c_str());
      ++wrong;
    }
  }
  std::printf("%zu calls, %d not refused\n", cases.size() - first, wrong);
  return wrong == 0 ? 0 : 1;
}
