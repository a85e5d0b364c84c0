#include <gtest/gtest.h>

#include "tests/support/allocation_failure.h"
#include "tests/support/product_dictionary.h"

namespace tervane::test {
namespace {

using db::kVersionZb3;
using db::kVersionZb4;

const std::string kStp = R"(#1 = Duct(
 ID(7),
 Name('it''s <a> \\ "b" & \t\n012345678901234567890123456789012345678901234567'\
      '89 end'),
 Grade(3),
 Price(
  1,
  -2,
  3),
 Made(29.02.2024),
 Mass(0.125),
 Corner(1.00,2.00,-3.50),
 Code('a''<\\n, )'),
 Guid(03020100-0504-0706-0809-0a0b0c0d0e0f),
 Key(000102),
 Port(
  (5,'i&n',1.50),
  (6,'',0.00)),
 Attachment(
  787878787878787878787878787878787878787878787878787878787878787878787878787878
  78)
);
)";

const std::string kXml = R"(<Duct id="7">
<Name>it&apos;s &lt;a&gt; \ &quot;b&quot; &amp; )"
                         "\t"
                         R"(&#xD;&#xA;01234567890123456789012345678901234567890123456789 end</Name>
<Grade>3</Grade>
<Price>1</Price>
<Price>-2</Price>
<Price>3</Price>
<Made>29.02.2024</Made>
<Mass>0.125</Mass>
<Corner x="1.00" y="2.00" z="-3.50"/>
<Code>a&apos;&lt;\n, )</Code>
<Guid>03020100-0504-0706-0809-0a0b0c0d0e0f</Guid>
<Key>000102</Key>
<Port size="5" label="i&amp;n" flow="1.50"/>
<Port size="6" label="" flow="0.00"/>
<Attachment>78787878787878787878787878787878787878787878787878787878787878787878787878787878</Attachment>
</Duct>)"
                         "\r\n\n";

void fillSample(CZbase& db) {
  const int32_t prices[] = {1, -2, 3};
  const uint8_t counting[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const uint8_t ports[28] = {5, 0, 'i', '&', 'n', 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 6};
  db.setSz(kName, "it's <a> \\ \"b\" & \t\r\n01234567890123456789012345678901234567890123456789 end");
  db.setByte(kGrade, 3);
  db.setLongArray(kPrice, prices, 3);
  db.setDate(kMade, {29, 2, 2024});
  db.setDouble(kMass, 0.125);
  db.setPoint(kCorner, {1, 2, -3.5});
  db.setWsz(kCode, WIDE("a'<\\n, )"));
  db.setBinary(kGuid, counting, 0);
  db.setBinary(kKey, counting, 3);
  db.setBinaryArray(kPort, ports, 2, 14);
  db.setAttachment(std::string(40, 'x').data(), 40);
  ASSERT_TRUE(db.saveRec());
}

enum Format { kAsStp, kAsXml };

std::string written(CZbase& db, Format format) {
  CWszArray lines;
  EXPECT_TRUE(format == kAsStp ? db.writeStp(lines) : db.writeXml(lines));
  return utf8(joined(lines).c_str());
}

/// The reason for a failure; empty after a success.
std::string read(CZbase& db, const std::string& text, bool merge = false) {
  const CWsz wide(text.c_str() + (text.starts_with("#1 = ") ? 5 : 0), 65001);
  CWsz reason(WIDE("stale"));
  const bool done = text.starts_with('<')
                        ? db.readXml(text.data(), static_cast<int32_t>(text.size()), reason, merge)
                        : db.readStp(wide, wide.len(), reason, merge);
  EXPECT_EQ(done, reason.isEmpty());
  return utf8(reason);
}

TEST(Exchange, WritesAndReadsEveryType) {
  Products source;
  source.db.createRec("A0", 7u);
  fillSample(source.db);
  CZbRec original;
  source.db.copyRecTo(original);
  for (const auto& [format, text] : {std::pair{kAsStp, kStp}, {kAsXml, kXml}}) {
    EXPECT_EQ(written(source.db, format), text);
    Products target;
    ASSERT_EQ(read(target.db, text), "");
    EXPECT_TRUE(target.db.isRecEqualTo(original));
    EXPECT_FALSE(target.db.existRec("A0", 7u));
    ASSERT_TRUE(target.db.saveRec());
    EXPECT_EQ(written(target.db, format), text);
  }
}

TEST(Exchange, AwkwardIdsAndTextsComeBack) {
  for (const int16_t version : {kVersionZb3, kVersionZb4}) {
    for (const Format format : {kAsStp, kAsXml}) {
      Products source(version, 0), target(version, 0);
      Wide faces = WIDE("x");
      for (int i = 0; i < 100; ++i) faces += WIDE("\U0001F600");
      ASSERT_TRUE(source.db.createRec("B", WIDE("\u00E4'\\n<&\"")));
      source.db.setWsz(kName, faces.c_str());
      source.db.setWsz(kCode, WIDE("\u03A9"));
      ASSERT_EQ(read(target.db, written(source.db, format)), "");
      CZbRec original;
      EXPECT_TRUE(source.db.copyRecTo(original) && target.db.isRecEqualTo(original))
          << version << " " << format;
    }
  }
}

TEST(Exchange, NumericIdsComeBackOverTheirWholeRange) {
  for (const uint32_t id : {0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    for (const Format format : {kAsStp, kAsXml}) {
      Products source, target;
      ASSERT_TRUE(source.db.createRec("A0", id));
      ASSERT_EQ(read(target.db, written(source.db, format)), "") << id << " " << format;
      ASSERT_TRUE(target.db.saveRec());
      EXPECT_TRUE(target.db.existRec("A0", id)) << id << " " << format;
    }
  }
}

TEST(Exchange, MergesIntoTheStoredRecord) {
  Products products;
  CZbase& db = products.db;
  ASSERT_EQ(read(db, "duct(id(1), NAME('a'), price(1,2), grade(3))"), "");
  db.saveRec();
  ASSERT_EQ(read(db, "Duct(ID(1), Name(''), Corner((1,2,3),(4,5,6)));", true), "");
  EXPECT_EQ(written(db, kAsStp),
            "#1 = Duct(\n ID(1),\n Price(\n  1,\n  2),\n Grade(3),\n Corner(\n  (1.00,2.00,3.00),\n  "
            "(4.00,5.00,6.00))\n);\n");
  ASSERT_EQ(read(db, "<duct ID=\" 1 \"><Price>7</Price><Count>1</Count><Price>8</Price></duct>", true), "");
  EXPECT_EQ(written(db, kAsStp),
            "#1 = Duct(\n ID(1),\n Name('a'),\n Price(\n  7,\n  8),\n Grade(3),\n Count(1)\n);\n");
  for (const char* bare : {"Duct(ID(1))", "Duct(ID(1));", "<Duct id=\"1\"></Duct>"}) {
    ASSERT_EQ(read(db, bare), "");
    EXPECT_EQ(written(db, kAsStp), "#1 = Duct(\n ID(1)\n);\n");
  }
}

TEST(Exchange, SaysWhatIsWrong) {
  const std::pair<std::string, std::string> cases[] = {
      {" ", "Class name expected"},
      {"Pipe(ID(1));", "Unknown class: Pipe"},
      {"Duct(Grade(1));", "First attribute must be ID"},
      {"Duct(ID(x));", "Syntax error in object identifier"},
      {"Duct(ID(1),", "Error in attribute symbol"},
      {"Duct(ID(1),size(1));", "Unknown attribute: size"},
      {"Duct(ID(1),Grade(", "Attribute value excepted for Grade"},
      {"Duct(ID(1),Grade 12);", "Attribute value excepted for Grade"},
      {"Duct(ID(1),Grade(256));", "Syntax error int attribute Grade"},
      {"Duct(ID(1),Grade(1 2));", "Syntax error int attribute Grade"},
      {"Duct(ID(1),Grade(1)", "Unexpected end of object"},
      {"Duct(ID(1),Corner((1,2,3),", "Unexpected end of object"},
      {"Duct(ID(1),Name(a));", "String separator ' expected"},
      {"Duct(ID(1),Name('a));", "String end separator ' not found"},
      {"Duct(ID(1),Name('" + std::string(32001, 'x') + "'));", "Cannot save attribute data: Name"},
      {"Duct(ID(1),Attachment(0A0));", "Erroneous attachment data"},
      {"Duct(ID(1),Attachment(0G));", "Erroneous attachment data value"},
      {"<Duct id=", "Syntax error in XML object\r\n<Duct id="},
      {"<Pipe id=\"1\"/>", "Unknown class: \r\n<Pipe"},
      {"<Duct id=\" \"/>", "Object has not id\r\n"},
      {"<Duct id=\"-2147483649\"/>", "Invalid object identifier number: \r\n"},
      {"<Duct id=\"4294967296\"/>", "Invalid object identifier number: \r\n"},
      {"<Duct id=\"1\"><Grade>1</Grade><Count a></Count></Duct>", "Syntax error in attribute\r\n"},
      {"<Duct id=\"1\"><Attachment>xy</Attachment></Duct>", "Syntax error in attachment data\r\n"},
      {"<Duct id=\"1\"><Attachment></Attachment></Duct>", "Cannot save attachment\r\n"},
      {"<Duct id=\"1\"><Foo/></Duct>", "Unknown attribute: Foo\r\n<Duct \"1\">"},
      {"<Duct id=\"1\"><Corner x=\"1\" y=\"2\"/></Duct>", "Syntax error in point attribute: Corner\r\n"},
      {"<Duct id=\"1\"><Port size=\"1\"/></Duct>", "Record member not found: Port.label\r\n"},
      {"<Duct id=\"1\"><Port size=\"x\"/></Duct>", "Syntax error in record member value: Port.size\r\n"},
      {"<Duct id=\"1\"><Made>today</Made></Duct>", "Syntax error in attribute value: Made\r\n"},
  };
  Products products(kVersionZb3);
  for (const auto& [text, reason] : cases) {
    const std::string given = read(products.db, text);
    EXPECT_EQ(text.starts_with('<') ? given.substr(0, reason.size()) : given, reason) << text;
  }
  CZbase closed;
  EXPECT_EQ(read(closed, "Duct(ID(1));"), "Database not initialized");
}

TEST(Exchange, ExhaustedMemoryNeverPassesForSuccess) {
  Products source, target;
  source.db.createRec("A0", 7u);
  fillSample(source.db);
  const CWsz stp(kStp.c_str() + 5, 65001);
  CWsz reason;
  CWszArray lines;
  for (const Format format : {kAsStp, kAsXml}) {
    failEachAllocation(
        [&] { return format == kAsStp ? source.db.writeStp(lines) : source.db.writeXml(lines); },
        [&](bool done, bool) {
          EXPECT_EQ(utf8(joined(lines).c_str()), !done ? "" : format == kAsStp ? kStp : kXml);
          lines.reset();
        });
    failEachAllocation(
        [&] {
          return format == kAsStp
                     ? target.db.readStp(stp, stp.len(), reason, false)
                     : target.db.readXml(kXml.data(), static_cast<int32_t>(kXml.size()), reason, false);
        },
        [&](bool done, bool failed) {
          EXPECT_TRUE(done ? target.db.saveRec() && written(target.db, kAsXml) == kXml : failed);
        });
  }
}

}  // namespace
}  // namespace tervane::test
