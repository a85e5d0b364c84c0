// Formulas give, bit for bit, the values, results and messages that they gave when the table below was
// recorded. Work on the evaluator's speed must leave every one as it was. Linux only, where the message
// boxes can be caught.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <span>
#include <string>

#include "platform/linux/user/test_hooks.h"
#include "platform/user.h"
#include "tests/database/formula_recorded.h"
#include "tests/support/digest.h"
#include "tests/support/product_dictionary.h"

namespace tervane::test {
namespace {

constexpr int kFormulasPerDigest = 500;
constexpr int kDigests = 16;
constexpr int kOddDigests = 8;

std::string messages;

/// Mostly formulas that the quick way can take, with every operator, function and kind of operand; a divisor
/// may come near 0.
std::string wellFormed(std::mt19937& random, int nesting) {
  static const char* const kOperands[] = {"D", "L",     "2", "0.5",         "25",        "1,5",
                                          "L", "unset", "E", "0.000000001", "LONGNAME10"};
  static const char* const kOperators[] = {"+", "-", "*", "/", "+", "*", "\\", "^", "<", "=", " & "};
  static const char* const kFunctions[] = {"(", "(", "SIN(", "COS(", "SQR(", "INT(", "ATN(", "ASN("};
  std::string text = random() % 6 == 0 ? "-" : "";
  for (int operand = 0;; ++operand) {
    if (nesting > 0 && random() % 4 == 0) {
      text += kFunctions[random() % std::size(kFunctions)];
      text += wellFormed(random, nesting - 1) + ")";
    } else {
      text += kOperands[random() % std::size(kOperands)];
    }
    if (operand == 6 || random() % 3 == 0) return text;
    const size_t choices = random() % 4 == 0 ? std::size(kOperators) : 4;
    text += kOperators[random() % choices];
  }
}

/// Tokens in any order, so that most fail somewhere.
std::string scrambled(std::mt19937& random) {
  static const char* const kTokens[] = {
      "1", "D",  "L",  "kind", "$x", "\"ab\"", "+", "-",    "*",    "/",    "\\",
      "^", "<>", ">=", " or ", "(",  ")",      ")", "SIN(", "SQR(", "unset"};
  std::string text;
  for (int count = 1 + random() % 9; count > 0; --count) text += kTokens[random() % std::size(kTokens)];
  return text;
}

CZbVariableSet variablesFor(std::mt19937& random) {
  CZbVariableSet set;
  set.setNmb("D", true, 200.4);
  const int whole = int(random() % 40) - 10;
  set.setNmb("L", true, whole + (random() % 2) * 0.25);
  set.setNmb("unset", false, 7);
  set.setSmb("kind", true, "Round");
  if (random() % 2 == 0) set.setNmb("E", true, 1e-9 * int(random() % 3));
  // Names are cut to ten characters, so the second of these is a second LONGNAME10, which no formula sees.
  set.setNmb("LONGNAME10A", true, 3);
  set.setNmb("LONGNAME10A", true, 4);
  return set;
}

/// A value of every kind that arithmetic treats apart: NaNs of both signs with payloads, quiet and
/// signalling, infinities, zeros of both signs, the divisors on either side of the smallest, and plain ones.
double oddValue(std::mt19937& random) {
  const uint64_t sign = random() % 2 == 0 ? 0 : uint64_t{1} << 63;
  switch (random() % 12) {
    case 0: return std::bit_cast<double>(0x7ff8000000000000 | sign | (random() & 0xfffff));
    case 1: return std::bit_cast<double>(0x7ff0000000000001 | sign | (random() & 0xffff));
    case 2: return std::bit_cast<double>(0x7ff0000000000000 | sign);
    case 3: return std::bit_cast<double>(sign);
    case 4: return random() % 2 == 0 ? 1e-8 : std::nextafter(1e-8, 0.0);
    case 5: return 1e308;
    default: return double(int(random() % 2001) - 1000) / double(1 + random() % 8);
  }
}

/// Formulas over more variables than get a slot, with names cut to ten characters, and some of them long.
std::string overMany(std::mt19937& random, int nesting) {
  static const char* const kOperands[] = {"V0",          "V1",    "V2",  "V3",  "V4",         "V5",
                                          "V6",          "V7",    "V8",  "W",   "2",          "0.00000001",
                                          "0.000000009", "1e300", "V39", "V35", "LONGNAME10", "LONGNAME10XY"};
  static const char* const kOperators[] = {"+", "-", "*", "/", "\\", "^", "<"};
  static const char* const kFunctions[] = {"(", "SIN(", "SQR(", "INT(", "ACS("};
  std::string text = random() % 6 == 0 ? "-" : "";
  for (int operand = 0;; ++operand) {
    if (nesting > 0 && random() % 4 == 0) {
      text += kFunctions[random() % std::size(kFunctions)];
      text += overMany(random, nesting - 1) + ")";
    } else if (random() % 5 == 0) {
      text += "V" + std::to_string(random() % 40);
    } else {
      text += kOperands[random() % std::size(kOperands)];
    }
    if (operand == 10 || random() % 4 == 0) break;
    text += kOperators[random() % (random() % 5 == 0 ? std::size(kOperators) : 4)];
  }
  if (random() % 16 == 0)
    for (const std::string part = text; text.size() < 1500;) text += "+" + part;
  return text;
}

/// Sets the variables, a few of them to text or to no value.
void setOddly(CZbVariableSet& set, std::mt19937& random, const std::string& name) {
  switch (random() % 8) {
    case 0: set.setSmb(name.c_str(), true, "12"); break;
    case 1: set.setNmb(name.c_str(), false, 5); break;
    default: set.setNmb(name.c_str(), true, oddValue(random));
  }
}

class RecordedFormulas : public testing::Test {
  void SetUp() override {
    tervane_set_message_box_hook([](const WCHAR* text, const WCHAR* caption, UINT) {
      messages += utf8(caption) + ": " + utf8(text) + "\n";
      return IDOK;
    });
    CZbFnc::setWarningMode(true);
  }

  void TearDown() override {
    CZbFnc::setWarningMode(false);
    tervane_set_message_box_hook(nullptr);
  }
};

/// Digests each run of kFormulasPerDigest formulas that `addFormula(digest)` adds one at a time, compares
/// them with `recorded`, and prints them as they are now where one differs.
template <class AddFormula>
void expectRecorded(std::span<const uint64_t> recorded, AddFormula addFormula) {
  std::string table;
  bool differs = false;
  for (size_t row = 0; row < recorded.size(); ++row) {
    Digest digest;
    for (int i = 0; i < kFormulasPerDigest; ++i) addFormula(digest);
    char line[32];
    std::snprintf(line, sizeof line, "0x%016llx,\n", static_cast<unsigned long long>(digest.value()));
    table += line;
    differs |= digest.value() != recorded[row];
    EXPECT_EQ(digest.value(), recorded[row])
        << "formulas " << row * kFormulasPerDigest << " to " << (row + 1) * kFormulasPerDigest - 1;
  }
  if (differs) std::printf("The digests as they are now:\n%s", table.c_str());
}

TEST_F(RecordedFormulas, GiveTheRecordedResults) {
  std::mt19937 random(7);
  EXPECT_EQ(std::size(kRecordedFormulas), size_t{kDigests});
  expectRecorded(kRecordedFormulas, [&](Digest& digest) {
    const std::string text = random() % 5 == 0 ? scrambled(random) : wellFormed(random, 2);
    const CZbVariableSet variables = variablesFor(random);
    messages.clear();
    CZbFnc formula;
    double value = -1;
    float single = -1;
    digest.add(uint64_t(formula.calcSz(nullptr, text.c_str(), variables, value)));
    digest.add(value);
    digest.add(uint64_t(formula.calc(nullptr, variables, single)));
    digest.add(double{single});
    CZbVariableSet::valueType result;
    int isText = -1;
    digest.add(uint64_t(formula.evaluate(nullptr, variables, result, isText)));
    digest.add(uint64_t(isText));
    isText ? digest.add(std::string_view(result.text)) : digest.add(double{result.number});
    digest.add(messages);
  });
}

TEST_F(RecordedFormulas, GiveTheRecordedResultsOfOddValues) {
  // NaNs, infinities and the like through the quick way and the long one, also after the set has changed.
  std::mt19937 random(11);
  EXPECT_EQ(std::size(kRecordedOddFormulas), size_t{kOddDigests});
  expectRecorded(kRecordedOddFormulas, [&](Digest& digest) {
    const std::string text = overMany(random, 2);
    CZbVariableSet variables;
    for (int v = 0; v < 40; ++v) setOddly(variables, random, "V" + std::to_string(v));
    for (const char* name : {"W", "LONGNAME10"}) setOddly(variables, random, name);
    messages.clear();
    CZbFnc formula;
    double value = -1;
    digest.add(uint64_t(formula.calcSz(nullptr, text.c_str(), variables, value)));
    digest.add(value);
    CZbVariableSet::valueType result;
    int isText = -1;
    digest.add(uint64_t(formula.evaluate(nullptr, variables, result, isText)));
    digest.add(double{result.number});
    for (int change = 0; change < 4; ++change)
      setOddly(variables, random, "V" + std::to_string(random() % 10));
    value = -1;
    digest.add(uint64_t(formula.calc(nullptr, variables, value)));
    digest.add(value);
    digest.add(messages);
  });
}

}  // namespace
}  // namespace tervane::test
