/*
 * Times a million evaluations of one formula, compiled beforehand, with D fixed and L set anew
 * before each evaluation. Setting L is therefore part of the time.
 */
#include <cmath>

#include "bench/workload.h"
#include "tervane/database/formula.h"

namespace tervane::bench {
namespace {

const Workload formula("formula/1000000", [](Stopwatch& watch) {
  constexpr int kEvaluations = 1000000;
  constexpr double kDiameter = 200;
  CZbVariableSet variables;
  variables.setNmb("D", true, kDiameter);
  CZbFnc formula;
  require(formula.fromSz(nullptr, "(D/2+25)*1.5+L*0.25-D*D/(L+10)"), "the formula compiles");

  double result = 0;
  int failures = 0;
  watch.start();
  for (int length = 1; length <= kEvaluations; ++length) {
    variables.setNmb("L", true, length);
    failures += formula.calc(nullptr, variables, result) != CZbFnc::stsOk;
  }
  const double seconds = watch.seconds();

  const double expected =
      (kDiameter / 2 + 25) * 1.5 + kEvaluations * 0.25 - kDiameter * kDiameter / (kEvaluations + 10);
  // `result` holds the last evaluation, L = 1000000: 187.5 + 250000 - 40000 / 1000010, about
  // 250187.46. Earlier evaluations are checked by their status alone.
  require(failures == 0 && std::abs(result - expected) < 1e-9, "the formula has its value");
  return seconds;
});

}  // namespace
}  // namespace tervane::bench
