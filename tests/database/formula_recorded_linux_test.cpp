// Formulas give, bit for bit, the values, results and messages that they gave when the table below was
// recorded. Work on the evaluator's speed must leave every one as it was. Linux only, where the message
// boxes can be caught.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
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

TEST_F(RecordedFormulas, GiveTheRecordedResults) {
  std::mt19937 random(7);
  std::string table;
  for (int row = 0; row < kDigests; ++row) {
    Digest digest;
    for (int i = 0; i < kFormulasPerDigest; ++i) {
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
    }
    char line[32];
    std::snprintf(line, sizeof line, "0x%016llx,\n", static_cast<unsigned long long>(digest.value()));
    table += line;
    const uint64_t recorded = row < std::ssize(kRecordedFormulas) ? kRecordedFormulas[row] : 0;
    EXPECT_EQ(digest.value(), recorded)
        << "formulas " << row * kFormulasPerDigest << " to " << (row + 1) * kFormulasPerDigest - 1;
  }
  EXPECT_EQ(std::size(kRecordedFormulas), size_t{kDigests});
  if (HasFailure()) std::printf("The digests as they are now:\n%s", table.c_str());
}

}  // namespace
}  // namespace tervane::test
