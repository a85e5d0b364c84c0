/*
 * Records the message boxes that database and formula failures raise on Linux, by way of a hook
 * that stores caption and text and returns the button to simulate. The hook is a lambda without
 * captures, so it shares `boxes` and `answer` with the tests as globals. The fixture resets both
 * before each test, and afterwards removes the hook and turns both kinds of warnings off.
 */
#include <gtest/gtest.h>

#include "platform/linux/user/test_hooks.h"
#include "platform/user.h"
#include "tests/support/product_dictionary.h"

namespace tervane::test {
namespace {

std::vector<std::string> boxes;
int answer = IDOK;

class WarningBox : public testing::Test {
  void SetUp() override {
    boxes.clear();
    answer = IDOK;
    tervane_set_message_box_hook([](const WCHAR* text, const WCHAR* caption, UINT) {
      boxes.push_back(utf8(caption) + ": " + utf8(text));
      return answer;
    });
  }

  void TearDown() override {
    tervane_set_message_box_hook(nullptr);
    ZbEngine::disableWarningMessages();
    CZbFnc::setWarningMode(false);
  }
};

TEST_F(WarningBox, ShowsFailuresUntilItIsCancelled) {
  const CZbDdz dictionary;
  dictionary.datatypeSize(1600);
  zbsetwarningmode(2);
  const CZbDdz copy(dictionary);
  dictionary.datatypeSize(1601);
  // The next box is answered with Cancel, so the second cast(nullptr) adds none. The first
  // datatypeSize() call adds none either, as it precedes the warning mode.
  answer = IDCANCEL;
  CZbDdz::cast(nullptr);
  CZbDdz::cast(nullptr);
  const std::string trailer = "\r\n\r\n(Press Cancel for disable error messages";
  EXPECT_EQ(boxes,
            (std::vector<std::string>{
                "Zbase: Application error: ZbDictionary copy construction not allowed",
                "Zbase: Attribute item size is not correct\r\nUnknown attributesize (id=1601)" + trailer,
                "Zbase: Erroneous databasehandle\r\n(cast ddz)" + trailer}));
}

TEST_F(WarningBox, FormulasHaveTheirOwn) {
  double value;
  ZbEngine::enableWarningMessages();
  // Only the engine's warnings are on here, and no box appears. All three expected boxes come from
  // the second formula.
  CZbFnc().calcSz(nullptr, "1/0", CZbVariableSet(), value);
  CZbFnc::setWarningMode(true);
  CZbFnc().calcSz(nullptr, "2*-3", CZbVariableSet(), value);
  const std::string caption = "Zmodel Function Evaluator: ";
  EXPECT_EQ(boxes, (std::vector{caption + "Syntax error\r\n2*-3",
                                caption + "Calculation fnc - syntax error 3", caption + "2*-3"}));
}

}  // namespace
}  // namespace tervane::test
