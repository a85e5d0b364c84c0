// A formula, compiled, evaluated, written and evaluated again; the same text also as a list of variables.

#include <bit>
#include <cstdint>
#include <string>

#include "tervane/database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(data, data + size);
  CZbVariableSet variables;
  variables.parseFrom(CWsz(text.c_str(), 0), ';');
  variables.setNmb("D", true, 1e300);
  variables.setNmb("N", false, 0);
  variables.setSmb("S", true, "text");

  CZbFnc formula;
  float number;
  CZbVariableSet::valueType value;
  int isText;
  CChBuffer written;
  formula.calcSz(nullptr, text.c_str(), variables, number);
  formula.evaluate(nullptr, variables, value, isText);
  if (!formula.toSz(written) || !variables.writeTo(written, ';')) __builtin_trap();

  // Evaluated again, once it knows where its variables are, the formula gives what a new one gives.
  double again = 0, anew = 0;
  if (!formula.isEmpty() &&
      (formula.calc(nullptr, variables, again) != CZbFnc().calcSz(nullptr, text.c_str(), variables, anew) ||
       std::bit_cast<uint64_t>(again) != std::bit_cast<uint64_t>(anew)))
    __builtin_trap();
  return 0;
}
