/*
 * Holds CWsz, CChBuffer and CWszArray to the results their callers can count on: the text, the
 * size of the buffer and what is left after a failure. Most tests write their text as UTF-8, bring
 * it in through wide() or arrayOf() and take it out through utf8() or linesOf(), so that plain
 * strings are compared. Several hand an object its own text, which must be read before the buffer
 * holding it is replaced. Failures show as a false result, an empty text, or both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user.h"
#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/string_array.h"
#include "tervane/foundation/wide_string.h"
#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

using Wide = std::basic_string<WideChar>;
using Lines = std::vector<std::string>;

// Code page 65001 is UTF-8, so text that comes in here does not depend on the system's code page.
CWsz wide(const std::string& text) { return {text.c_str(), 65001}; }

std::string utf8(const CWsz& text) {
  // A UTF-16 unit takes at most 3 bytes in UTF-8, since a surrogate pair takes 4 for its two
  // units; one more byte holds the terminator.
  std::vector<char> bytes(3 * text.len() + 1);
  return text.toUtf8(bytes.data(), static_cast<int>(bytes.size()));
}

Lines linesOf(const CWszArray& array) {
  Lines lines;
  for (int i = 0; i < array.length(); ++i) lines.push_back(utf8(array.wszAt(i)));
  return lines;
}

CWszArray arrayOf(const Lines& lines) {
  CWszArray array;
  for (const std::string& line : lines) array.append(wide(line));
  return array;
}

TEST(WideString, RandomEditsWithItsOwnTextMatchAStandardString) {
  std::mt19937 random(1);
  CWsz text;
  Wide expected;
  for (int step = 0; step < 5'000; ++step) {
    // The position may equal the length, so the edits also meet an empty tail. The fixed seed lets
    // a failing step be repeated.
    const int at = static_cast<int>(random() % (expected.size() + 1));
    const int count = static_cast<int>(random() % 40);
    const auto letter = static_cast<WideChar>('a' + random() % 26);
    switch (random() % 7) {
      // The argument points into the buffer that may have to grow: "abc" with position 1 must
      // become "abcbc" even if the text moves.
      case 0: text += text.wsz() + at, expected += expected.substr(at); break;
      case 1: text = text.wsz() + at, expected.erase(0, at); break;
      case 2: text.ncpy(text.wsz() + at, count), expected = expected.substr(at, count); break;
      case 3: text += letter, expected += letter; break;
      // No code page is given here, and the byte 0x80 must come out as the euro sign, as it does
      // in code page 1252.
      case 4: text += "\x80z", expected += WIDE("\u20ACz"); break;
      case 5: text.setLen(count), expected.resize(count, ' '); break;
      // Writing a zero cuts the text at that place; at the very end it changes nothing.
      default: text.setChrAt(at, 0), expected.resize(at); break;
    }
    ASSERT_EQ(text.wsz(), expected) << step;
    ASSERT_GT(text.bufLen(), text.len());
    ASSERT_EQ(text[text.bufLen() - 1], 0);
  }
}

TEST(WideString, ShowsTheCapacityItPromises) {
  CWsz text;
  EXPECT_EQ(text.bufLen(), 1);
  EXPECT_EQ(text.cpy("abc", 0).bufLen(), 7);
  // Five characters fit into the 7 units already there; the ten of the next line need 11 with the
  // terminator.
  EXPECT_EQ(text.cat(WIDE("de")).bufLen(), 7);
  EXPECT_EQ(text.cat(text).bufLen(), 11);
  // The text has 10 characters, so index 10 is the terminator, which no letter may replace.
  // Reading past the buffer gives 0.
  EXPECT_FALSE(text.setChrAt(10, 'x') || text.setChrAt(-1, 'x') || text.chrAt(11) != 0);
  EXPECT_EQ((text = WIDE('c')).bufLen(), 2);
  // setBufLen drops the text, a negative length counts as 0, and INT_MAX characters would leave no
  // room for a terminator in an int.
  EXPECT_TRUE(text.setBufLen(9) && text.isEmpty() && text.bufLen() == 9);
  EXPECT_TRUE(text.setLen(-5) && text.bufLen() == 1);
  EXPECT_FALSE(text.setLen(INT_MAX));
  EXPECT_TRUE(CWsz("abc", 4711).isEmpty());
}

TEST(WideString, WithoutABufferReadsAsEmptyAndCanBeFilledAgain) {
  CWsz text(WIDE("abc"));
  const CWsz taker(std::move(text));
  // Moving takes the buffer away altogether, unlike an empty text, which has a buffer of 1. The
  // two compares differ here: cmp finds it equal to "", icmp ranks it lower.
  EXPECT_TRUE(text.pBuf() == nullptr && text.bufLen() == 0 && text.cmp(WIDE("")) == 0);
  EXPECT_EQ(text.icmp(WIDE("")), -1);
  EXPECT_FALSE(text.containsAllSubStrings(true, nullptr));
  EXPECT_EQ(utf8(text.trim().upr().replaceCharacters('a', 'b').cat(taker)), "abc");
}

TEST(WideString, FormatsWithinItsLimits) {
  CWsz text;
  // The pieces are "2", "1.250" set to the right in 8 places, "7" set to the left in 3, and "-5".
  EXPECT_EQ(utf8((text = 2.4).cat(1.25F, 8, 3).cat(7, -3) += -5), "2   1.2507  -5");
  // One number yields at most 79 characters. The padding comes first, so the digit itself is cut
  // off.
  EXPECT_EQ(utf8(text.reset().cat(1, INT_MAX)), std::string(79, ' '));
  EXPECT_EQ((text = 1e300).len(), 79);

  text = "ab";
  // Both calls format the text's own buffer into itself. The second wsz() is evaluated after
  // cpyFmt has returned, so it sees "ab-c".
  EXPECT_EQ(utf8(text.cpyFmt(WIDE("%s-%S"), text.wsz(), "c").catFmt(WIDE("+%s"), text.wsz())), "ab-c+ab-c");
  // A result of 512 characters, an unknown conversion and a null format each append nothing and
  // keep the 9 characters, whereas a failing cpyFmt leaves the text empty.
  EXPECT_EQ(text.catFmt(WIDE("%512d"), 1).catFmt(WIDE("x%y")).catFmt(nullptr).len(), 9);
  EXPECT_EQ(text.cpyFmt(WIDE("%511d"), 1).len(), 511);
  EXPECT_TRUE(text.cpyFmt(WIDE("%*d"), INT_MIN, 1).isEmpty());
}

TEST(WideString, ComparesAndSearches) {
  const CWsz text(WIDE("xxR\u00D6Rxcd"));
  EXPECT_EQ(text.cmp(WIDE("z")), -1);
  // Without folding, 'x' (0x78) comes after 'Z' (0x5A); icmp on the next line reverses that.
  EXPECT_EQ(text.cmp(WIDE("Z")), 1);
  EXPECT_EQ(text.icmp(WIDE("Z")), -1);
  EXPECT_EQ(text.ncmp(WIDE("xxy"), 2), 0);
  EXPECT_EQ(text.incmp(WIDE("XXr\u00F6ren"), 5), 0);
  EXPECT_EQ(CWsz().cmp(nullptr) + CWsz().icmp(nullptr), 2);

  int at = -1;
  EXPECT_TRUE(text.ifind(WIDE("\u00F6r"), at) && at == 3);
  // A failed search sets the position to 0, so only the return value tells it from a match at the
  // start.
  EXPECT_TRUE(!text.find(WIDE("\u00F6r"), at) && at == 0);
  EXPECT_TRUE(text.find(WIDE('d'), at) && at == 7);
  EXPECT_TRUE(CWsz().find(WIDE(""), at) && at == 0);
  EXPECT_TRUE(text.containsAllSubStrings(false, WIDE("XX"), nullptr, WIDE(""), nullptr, WIDE("CD")));
  // The nulls and the empty text do not end the list: "CD" behind them is still looked for, and
  // fails once case counts.
  EXPECT_FALSE(text.containsAllSubStrings(true, WIDE("xx"), nullptr, WIDE(""), nullptr, WIDE("CD")));
}

TEST(WideString, TrimsAndCuts) {
  EXPECT_EQ(utf8(wide(" \ta b\n ").trim(true, true)), "a b");
  // Only blanks at the front go, so the tab stops it, while trim above takes tabs and line ends
  // too.
  EXPECT_EQ(utf8(wide(" \ta b\n ").killSpaces(true, false)), "\ta b\n ");
  EXPECT_EQ(utf8(wide("\xC3\xA4.b").upr().replaceCharacters('.', ',')), "\xC3\x84,B");
  EXPECT_EQ(utf8(wide("ABCD").lwr().subStr(1, 2)), "bc");
  EXPECT_TRUE(wide("abc").subStr(-1).isEmpty() && wide("abc").subStr(3).isEmpty());
  char bytes[4];
  EXPECT_STREQ(wide("abcdef").toAnsi(bytes, 4), "abc");
}

TEST(WideString, ReadsAndUpdatesColumns) {
  const struct {
    const char* text;
    int index;
    const char* field;
    const char* updated;
  } cases[] = {{"a;;b", 0, "a", "x;;b"},      {"a;;b", 1, "", "a;x;b"},      {"a;;b", 2, "b", "a;;x"},
               {"a;b", 3, nullptr, "a;b;;x"}, {"a;b;", 2, nullptr, "a;b;x"}, {"", 3, nullptr, ";;;x"},
               {"", 0, nullptr, "x"},         {"a", -1, nullptr, "a"},       {"a", INT_MAX, nullptr, ""}};
  // An empty field between separators is a column, but nothing after a final separator is.
  // Updating past the end adds the separators needed: "a;b" at 3 becomes "a;b;;x". A negative
  // index changes nothing, and INT_MAX leaves an empty text.
  for (const auto& [text, index, field, updated] : cases) {
    // Starts with other text to show that a missing column empties it.
    CWsz found(WIDE("old"));
    EXPECT_EQ(wide(text).getColumn(found, ';', index), field != nullptr) << text << index;
    EXPECT_EQ(utf8(found), field != nullptr ? field : "");
    EXPECT_EQ(utf8(wide(text).updateColumn(WIDE("x"), ';', index)), updated);
  }
}

TEST(WideString, TakesPathsApart) {
  const struct {
    const char *path, *folder, *firstName, *shortened, *asDxf;
  } cases[] = {
      {R"(C:\a\b\c\f.tar.gz)", R"(C:\a\b\c)", "f.tar", R"(C:\a\...\f.tar.gz)", R"(C:\a\b\c\f.tar.dxf)"},
      {R"(C:\a.b\plan)", R"(C:\a.b)", "plan", R"(C:\a.b\plan)", R"(C:\a.b\plan.dxf)"},
      {R"(\a\b\.rc)", R"(\a\b)", ".rc", R"(\a\...\.rc)", R"(\a\b\.dxf)"},
      {R"(\f.)", "", "f", R"(\f.)", R"(\f.dxf)"},
      {"C:f.x", "", "f", "C:f.x", "C:f.dxf"},
      {"", "", "", "", ".dxf"}};
  // Only a dot behind the last separator starts an extension, so "C:\a.b\plan" gains one. The name
  // ".rc" counts as a first name, yet setFileNameExtension replaces it whole.
  for (const auto& [path, folder, firstName, shortened, asDxf] : cases) {
    EXPECT_EQ(utf8(wide(path).dirNameFromFullPath()), folder);
    EXPECT_EQ(utf8(wide(path).fileFirstNameFromFullPath()), firstName);
    EXPECT_EQ(utf8(wide(path).shortPathNameFromFullPath()), shortened);
    EXPECT_EQ(utf8(wide(path).setFileNameExtension(WIDE("dxf"))), asDxf);
  }
  EXPECT_EQ(utf8(wide("./plan").setFileNameExtension(WIDE("dxf"))), "./plan.dxf");
}

TEST(WideString, BecomesEmptyWhenMemoryRunsOut) {
  const std::function<void(CWsz&)> edits[] = {[](CWsz& text) { text = WIDE("new"); },
                                              [](CWsz& text) { text = "new"; },
                                              [](CWsz& text) { text += text; },
                                              [](CWsz& text) { text += "more"; },
                                              [](CWsz& text) { text.catFmt(WIDE("%99d"), 1); },
                                              [](CWsz& text) { text.updateColumn(text, ';', 2); }};
  for (const auto& edit : edits) {
    for (const auto extent : {AllocationFailure::kOnlyThatOne, AllocationFailure::kFromThenOn}) {
      CWsz text(WIDE("old"));
      // Declared after the text, so that the text still gets its memory. If one allocation fails,
      // a buffer of 1 can still be had for the empty text; if all fail, there is none.
      const AllocationFailure failure(0, extent);
      edit(text);
      EXPECT_TRUE(text.isEmpty() && text.bufLen() == (extent == AllocationFailure::kOnlyThatOne ? 1 : 0));
    }
  }
}

TEST(WideString, GoesToTheClipboard) {
  ASSERT_TRUE(CWsz(WIDE("r\u00F6r")).toClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL block = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Wide(static_cast<WideChar*>(GlobalLock(block))), WIDE("r\u00F6r"));
  // The block belongs to the clipboard: it is unlocked but not freed, and not used once the
  // clipboard is closed.
  GlobalUnlock(block);
  CloseClipboard();

  // Succeeds with an empty text too, but then leaves no text on the clipboard.
  EXPECT_TRUE(CWsz().toClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST(CharBuffer, CopiesAppendsAndCutsItsOwnText) {
  CChBuffer buffer;
  EXPECT_TRUE(buffer.appendText("xabc") && buffer.setText(buffer.text() + 1));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(buffer.appendText(buffer));
  EXPECT_EQ(buffer.length(), 3 << 10);
  // The second argument is where the kept part starts and the first its greatest length. Of 3072
  // characters, those from 10 on begin with "bcabc", and four from 1 on give "cabc".
  buffer.cutLength(3068, 10);
  buffer.cutLength(4, 1);
  EXPECT_STREQ(CChBuffer(buffer), "cabc");
  buffer.cutLength(2);
  char* clone = buffer.cloneText();
  EXPECT_STREQ(clone, "ca");
  // The clone belongs to the caller and comes from malloc's heap, so delete would be wrong here.
  std::free(clone);
  buffer.cutLength(-1);
  EXPECT_STREQ(buffer, "");

  EXPECT_EQ(buffer.alloc(0), nullptr);
  std::fill_n(buffer.alloc(3), 3, 'z');
  EXPECT_STREQ(buffer, "zzz");
  const AllocationFailure failure;
  EXPECT_TRUE(!buffer.appendText("!") && buffer.length() == 0);
}

TEST(CharBuffer, ConvertsWideText) {
  CChBuffer buffer;
  EXPECT_TRUE(buffer.setMultibyteOf(WIDE("\u20AC"), 65001));
  EXPECT_STREQ(buffer, "\xE2\x82\xAC");
  EXPECT_TRUE(buffer.setMultibyteOf(WIDE("\u20AC"), 1252));
  EXPECT_STREQ(buffer, "\x80");
  // An unknown code page fails and also drops the text from before.
  EXPECT_TRUE(!buffer.setMultibyteOf(WIDE("a"), 4711) && buffer.length() == 0);
  EXPECT_TRUE(buffer.setMultibyteOf(nullptr, 0));
}

TEST(StringArray, EditsFindsAndSorts) {
  CWszArray array = arrayOf({"b", "old"});
  EXPECT_TRUE(array.insertAt(1, WIDE("A")) && array.insertAt(-1, WIDE("C")) && array.updateAt(2, WIDE("a")));
  EXPECT_FALSE(array.append(nullptr) || array.updateAt(4, WIDE("x")) || array.deleteAt(4));
  // The array doubles to 8 entries while reading itself, loses the second "b", and then copies
  // entry 0 over the last one.
  EXPECT_TRUE(array.append(array) && array.deleteAt(4) && array.updateAt(6, array.wszAt(0)));
  EXPECT_EQ(linesOf(array), (Lines{"b", "A", "a", "C", "A", "a", "b"}));
  EXPECT_TRUE(array.find(WIDE("a")) == 2 && array.ifind(WIDE("a")) == 1 && array.find(WIDE("c")) == -1);

  CWszArray sorted(array);
  EXPECT_TRUE(sorted.isEqualTo(array));
  sorted.sort();
  EXPECT_FALSE(sorted.isEqualTo(array));
  // Case is ignored and equal entries keep their order, so "A" and "a" alternate as they did
  // before.
  EXPECT_EQ(linesOf(sorted), (Lines{"A", "a", "A", "a", "b", "b", "C"}));
}

TEST(StringArray, WrapsMemos) {
  const struct {
    const char* text;
    int maxLineLen;
    Lines lines;
  } cases[] = {{"", 9, {""}},
               {"abc\r\n", 9, {"abc"}},
               {"a\n\rb\n\n", 9, {"a", "", "b", ""}},
               {"hello world", 8, {"hello", "world"}},
               {"a,b;c,d,e", 5, {"a,b;", "c,d,", "e"}},
               {"abcdefghij", 5, {"abcd", "efgh", "ij"}},
               {"a cd\r\ne gh", 5, {"a cd", "e gh"}},
               {"\n\n", INT_MIN, {"", ""}},
               {"a", 1, {}}};
  // A line holds one character less than maxLineLen. It breaks at a blank, which is dropped, or
  // behind a comma or semicolon, which stays, or else in mid-word. "\r\n" is one line end but
  // "\n\r" is two, and a final line end adds no line.
  for (const auto& [text, maxLineLen, lines] : cases) {
    CWszArray array = arrayOf({text});
    // The memo is an entry of the very array that the call refills.
    EXPECT_EQ(array.parseMemo(array.wszAt(0), maxLineLen), !lines.empty()) << text;
    EXPECT_EQ(linesOf(array), lines);
  }
  CWszArray array;
  EXPECT_TRUE(array.parseMemo(Wide(10'000, '\n').c_str(), INT_MAX));
  // 10,000 lines are the most; one more fails and leaves nothing behind.
  EXPECT_TRUE(!array.parseMemo(Wide(10'001, '\n').c_str(), INT_MAX) && array.isEmpty());
}

TEST(StringArray, NeverWritesPastACallersBuffer) {
  const CWszArray array = arrayOf({"abc", "d"});
  for (int size = 1; size <= 8; ++size) {
    std::vector<WideChar> buffer(size, '?');
    // Sizes are in bytes, and the odd one is ignored. The whole memo takes 7 units with its
    // terminator. "abc" alone needs 6, because a line goes in only together with its line break.
    EXPECT_EQ(array.writeMemo(buffer.data(), 2 * size + 1), size >= 7);
    EXPECT_EQ(utf8(buffer.data()), size >= 7 ? "abc\r\nd" : size == 6 ? "abc" : "");
    EXPECT_TRUE(array.getAt(0, buffer.data(), 2 * size + 1));
    EXPECT_EQ(utf8(buffer.data()), std::string("abc").substr(0, size - 1));
  }
  WideChar untouched = '?';
  // One byte cannot hold even a terminator, so nothing is written; with two bytes, a bad index
  // still writes an empty text.
  EXPECT_FALSE(array.getAt(0, &untouched, 1) || array.writeMemo(&untouched, 1) || untouched != '?');
  EXPECT_FALSE(array.getAt(2, &untouched, 2) || untouched != 0);
}

TEST(StringArray, AppendingAnArrayNeverSucceedsInPart) {
  const CWszArray added = arrayOf({"b", "c"});
  CWszArray array = arrayOf({"a"});
  failEachAllocation([&] { return array.append(added); },
                     [&](bool appended, bool failed) {
                       EXPECT_EQ(appended, !failed);
                       // After a failure the old entry may be kept or lost, but no part of the
                       // added ones may stay.
                       EXPECT_TRUE(failed ? array.length() <= 1 : array.length() == 3);
                       array = arrayOf({"a"});
                     });
}

}  // namespace
}  // namespace tervane::test
