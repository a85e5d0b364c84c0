/*
 * Checks CZXmlTag, which reads one element with its attributes and data, hands out the child
 * elements one after another and writes an element back as text. read() supplies the input, and
 * textOf() shows what a tag holds, being empty when nothing can be written. getFirstTag and
 * getNextTag move a position kept in the parent, while findTag leaves it alone. Errors are
 * negative results, which the tests compare as plain numbers.
 */
#include "tervane/foundation/xml_tag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

using Wide = std::basic_string<WideChar>;

const unsigned char* bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

/// From a block without a terminator, so that the sanitizer sees any read past the end.
CZXmlTag::retValue read(CZXmlTag& tag, const std::string& text) {
  const std::vector<unsigned char> exact(text.begin(), text.end());
  return tag.readFrom(exact.data(), static_cast<int32_t>(exact.size()));
}

std::string textOf(const CZXmlTag& tag) {
  CChBuffer text;
  // The result is ignored on purpose: a tag that cannot be written leaves the buffer empty, and
  // the tests look for that.
  tag.getObjectSz(text);
  return text.text();
}

std::string repeated(const std::string& text, int count) {
  std::string all;
  while (count-- > 0) all += text;
  return all;
}

constexpr char kRecord[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<R id = \"7&amp;\xE4\"> <a> x &amp; \xF6 </A> <b/><r><R>x</R></r></R>";

TEST(XmlTag, WalksChildrenInTheDeclaredCharacterSet) {
  CZXmlTag record;
  ASSERT_EQ(read(record, kRecord), CZXmlTag::ok);
  // Names match in any case, and attValue leaves the escapes as they stand, though it does convert
  // the character set.
  EXPECT_EQ(Wide(record.attValue(WIDE("ID"))), WIDE("7&amp;\u00E4"));

  CZXmlTag child;
  CWsz text;
  ASSERT_EQ(record.getFirstTag(child), CZXmlTag::ok);
  // With true the blanks around the data go; the escape is resolved as well.
  child.getDataWsz(text, true);
  EXPECT_EQ(Wide(text), WIDE("x & \u00F6"));
  // The copy takes over the position, so it goes on with the second child while the original stays
  // at the first.
  CZXmlTag copy(record);
  for (const char* expected : {"<b/>", "<r><R>x</R></r>"}) {
    EXPECT_EQ(copy.getNextTag(child), CZXmlTag::ok);
    EXPECT_EQ(textOf(child), expected);
  }
  EXPECT_EQ(copy.getNextTag(child), CZXmlTag::noMoreTags);

  EXPECT_EQ(record.findTag(WIDE("B"), child), CZXmlTag::ok);
  EXPECT_EQ(record.curPos(), 0);
  EXPECT_EQ(record.findTag(WIDE("absent"), child), CZXmlTag::noTag);
  // A failed search empties the target, which held an element until then.
  EXPECT_EQ(textOf(child), "");
}

TEST(XmlTag, CanDescendIntoItself) {
  CZXmlTag tag;
  read(tag, "<a><b><c><d>x</d></c></b></a>");
  // Each step reads from the buffer that its own result replaces: the tag becomes b, then c, then
  // d.
  EXPECT_EQ(tag.readFrom(bytes(tag.dataSz()), tag.dataLen()), CZXmlTag::ok);
  EXPECT_EQ(tag.getFirstTag(tag), CZXmlTag::ok);
  EXPECT_EQ(tag.findTag(WIDE("d"), tag), CZXmlTag::ok);
  EXPECT_EQ(textOf(tag), "<d>x</d>");
}

TEST(XmlTag, TellsWhatIsMalformedAndKeepsItsLimits) {
  const auto letters = [](int count) { return std::string(count, 'a'); };
  const std::pair<std::string, int> cases[] = {
      {"", -1},
      {"no tags", -1},
      {"<?pi?>", -1},
      {"<!-- c --><R/>", -3},
      {"<R/ x>", -3},
      {"<R><a>", -3},
      {"<R>1 < 2</R>", -3},
      {"<R><R/></R>", -3},
      {"<?xml a=1?><R/>", -4},
      {"<?pi ><R/>", -4},
      {"<R a='1'/>", -5},
      {"<R 1/>", -5},
      {"<R> ", -6},
      {"<R></R>", 0},
      {"<" + letters(199) + "/>", 0},
      {"<" + letters(200) + "/>", -3},
      {"<R " + letters(299) + "=\"" + letters(99) + "\"/>", 0},
      {"<R " + letters(300) + "=\"\"/>", -5},
      {"<R a=\"" + letters(100) + "\"/>", -5},
      {"<R>" + letters(999'999) + "</R>", 0},
      {"<R>" + letters(1'000'000) + "</R>", -3},
      {repeated("<?p?>", 9998) + "<R" + repeated(" a=\"\"", 9998) + "/>", 0},
      {repeated("<?p?>", 9999) + "<R/>", -3},
      {"<R" + repeated(" a=\"\"", 9999) + "/>", -5}};
  CZXmlTag tag;
  // The longest that pass are 199 letters for a tag name, 299 for an attribute name, 99 for its
  // value and 999,999 for the data. Instructions and attributes are counted apart, up to 9998 of
  // each.
  for (const auto& [text, result] : cases) EXPECT_EQ(read(tag, text), result) << text.substr(0, 40);
  // Every shorter beginning of the record must fail; the terminator of the literal is not counted.
  for (size_t length = 0; length < sizeof kRecord - 1; ++length)
    EXPECT_LT(read(tag, {kRecord, length}), 0) << length;

  read(tag, "<R " + letters(150) + "=\"v\" broken>");
  // The attribute before the broken one is kept, and writing cuts its name from 150 letters to
  // 100.
  EXPECT_EQ(textOf(tag), "<R " + letters(100) + "=\"v\"/>");
}

TEST(XmlTag, ReadsOnlyPlainNumbers) {
  const struct {
    std::string text;
    std::optional<double> number;
    int whole;
  } cases[] = {{"1,5", 1.5, 1},
               {"-2", -2, -2},
               {"2.9999", 2.9999, 3},
               {"-.5", -0.5, -1},
               {"5-", 5, 5},
               {"1e3", {}, 0},
               {"-", {}, 0},
               {"1.2,3", {}, 0},
               {"-1-", {}, 0},
               {"", {}, 0},
               {std::string(30, '0') + "1", 1, 1},
               {std::string(31, '0') + "1", {}, 0}};
  // Comma and point both serve as decimal sign, but only one may occur, and a final minus is
  // ignored. Halves go downwards for whole numbers: 1.5 gives 1 and -0.5 gives -1. 31 characters
  // are accepted, 32 are not.
  for (const auto& [text, number, whole] : cases) {
    CZXmlTag tag;
    read(tag, "<n v=\"" + text + "\">" + text + "</n>");
    // Starts at 9 to show that a refused number sets the target to 0.
    double real = 9;
    int integer = 9;
    EXPECT_EQ(tag.getAttValue(WIDE("v"), real), number.has_value()) << text;
    EXPECT_EQ(real, number.value_or(0));
    EXPECT_EQ(tag.getDataValue(integer), number.has_value()) << text;
    EXPECT_EQ(integer, whole);
  }
}

TEST(XmlTag, EscapesAndUnescapes) {
  CWsz text(WIDE("<a b='\"'>&lt;\r\n"));
  CZXmlTag::buildEscapes(text);
  // The ampersand is escaped too, so "&lt;" becomes "&amp;lt;" and the way back restores it
  // instead of making it "<".
  EXPECT_EQ(Wide(text), WIDE("&lt;a b=&apos;&quot;&apos;&gt;&amp;lt;&#xD;&#xA;"));
  CZXmlTag::undoEscapes(text);
  EXPECT_EQ(Wide(text), WIDE("<a b='\"'>&lt;\r\n"));

  text = WIDE("&#Xd;&#x9;&#x20;&LT;&lt");
  CZXmlTag::undoEscapes(text);
  // Hexadecimal escapes match in either case, but named ones only in small letters. Those not
  // known, or without their semicolon, stay as they are.
  EXPECT_EQ(Wide(text), WIDE("\r &#x20;&LT;&lt"));
}

TEST(XmlTag, WritesAnElement) {
  CZXmlTag tag;
  CChBuffer text;
  // There is no tag name yet, so nothing can be written.
  EXPECT_FALSE(tag.getObjectSz(text) || tag.setData(nullptr, 1));
  tag.setTagName(bytes("P"));
  tag.addAttribute(bytes("k"), bytes("\xC3\xA4"));
  tag.addAttribute(nullptr, bytes("nameless"));
  tag.addAttribute(bytes("e"), nullptr);
  tag.setCharSet_ISO_8859_1();
  // The character set applies on writing, even to attributes added before it was chosen. The
  // nameless attribute is left out, and a null value is written as an empty one.
  EXPECT_EQ(textOf(tag), "<P k=\"\xE4\" e=\"\"/>");
  tag.resetAttributes();
  tag.setData(bytes("abc"), 2);
  EXPECT_EQ(textOf(tag), "<P>ab</P>");
}

TEST(XmlTag, NeverPassesOffAPartialElementWhenMemoryRunsOut) {
  CZXmlTag tag;
  failEachAllocation(
      [&] { return tag.readFrom(bytes(kRecord), sizeof kRecord - 1); },
      [](auto result, bool failed) { EXPECT_EQ(result, failed ? CZXmlTag::outOfMemory : CZXmlTag::ok); });
  CZXmlTag copy;
  // Returns a pointer, because returning the tag by value would make another copy with allocations
  // of its own.
  failEachAllocation([&] { return &(copy = tag); },
                     [&](auto*, bool failed) { EXPECT_EQ(textOf(copy), failed ? "" : textOf(tag)); });
  CChBuffer text;
  failEachAllocation([&] { return tag.getObjectSz(text); },
                     [](bool written, bool failed) { EXPECT_NE(written, failed); });
}

}  // namespace
}  // namespace tervane::test
