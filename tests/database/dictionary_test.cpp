/*
 * Checks a product dictionary from several sides: how ids and names resolve to types, sizes and
 * classes, how its file is laid out byte for byte, what damage or a wrong password does to
 * opening, and how values pass from text to binary and back. The tests mix CZbDdz methods with
 * ddz_ calls on the handle of the same object, so both must agree on one state. handWrittenFile
 * gives the bytes that the reader accepts, the writer reproduces and the damage test cuts and
 * alters. Several tests change their dictionary as they go, so each builds its own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/allocation_failure.h"
#include "tests/support/product_dictionary.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace std::string_literals;

std::string padded(std::string text, size_t size) {
  // resize fills up with zero bytes, so padded("Code", 22) is 4 letters and 18 zeros; a text
  // longer than the size would be cut.
  text.resize(size);
  return text;
}

/// Zb3, text ids of 12 bytes, one fixed text of 8 bytes in Greek, and one class.
std::string handWrittenFile() {
  // The s suffix keeps the zero bytes inside each literal, where a plain C string would end. The
  // parts add up to 4 + 14 + 16 + 10 + 4 + 16 + 4 + 22 + 8 + 22 + 8 = 128 bytes.
  // DamagedFilesAreRefused counts its offsets in them, so a part that changes its length moves
  // those offsets too.
  return "\x0C\0\0\0"s + padded("Ducts", 14) + "\x0C\0\x02\0\x0C\0\x67\0\0\x04\x07\0\0\0\x01\0"s +
         padded("", 10) + "\x09\0\0\0"s + padded("", 16) + "\x01\0\x40\x06"s + padded("Code", 22) +
         "\x08\x01\x01\0A0\0\0"s + padded("Duct", 22) + "\x01\0\x40\x06\x02\0\0\0"s;
}

TEST(Dictionary, AttributeIdsFixTheirTypes) {
  // The sign of an id does not reach the type: -1899 gives 1899. The pairs sit at the edges of the
  // ranges, as 1049 still gives 210 while its neighbour 1050 stands for itself, and so does the
  // type id 215.
  const std::pair<int16_t, int16_t> cases[] = {
      {1000, 210}, {1049, 210},  {1050, 1050},  {1100, 211},  {1199, 211}, {-1200, 212},
      {1250, 214}, {1300, 215},  {2399, 215},   {31400, 216}, {1450, 217}, {1500, 200},
      {1599, 200}, {1600, 1600}, {-1899, 1899}, {1900, 1900}, {215, 215}};
  for (const auto& [attId, type] : cases) EXPECT_EQ(ddz_getdatatype(attId), type) << attId;
}

TEST(Dictionary, DescribesAttributesAndMembers) {
  CZbDdz dictionary;
  defineProducts(dictionary);
  using Five = std::array<int16_t, 5>;
  char symbol[22];
  Five v;
  const std::pair<int16_t, Five> attributes[] = {// type, item size, items, length, decimals
                                                 {kCorner, {217, 12, 3, 8, 2}}, {-kCode, {201, 8, 1, 8, 0}},
                                                 {kGuid, {202, 16, 1, 0, 0}},   {kKey, {203, 3, 1, 0, 0}},
                                                 {kPort, {220, 14, 3, 0, 0}},   {1999, {0, 0, 1, 0, 0}}};
  // 1999 is not in the dictionary: the call gives -1 but still writes its results. v carries over
  // from the id before, so the expected {0, 0, 1, 0, 0} shows that this call replaced the 14 and
  // the 3 of kPort.
  for (const auto& [attId, expected] : attributes) {
    EXPECT_EQ(ddz_getattinfo(dictionary.handle(), attId, symbol, &v[0], &v[1], &v[2], &v[3], &v[4]),
              attId == 1999 ? -1 : 0);
    EXPECT_EQ(v, expected) << attId;
  }

  EXPECT_EQ(ddz_getrecmemberinfo(dictionary.handle(), kPort, 2, symbol, &v[0], &v[1], &v[2], &v[3], &v[4]),
            0);
  EXPECT_EQ(v, (Five{216, 8, 6, 8, 2}));
  EXPECT_STREQ(symbol, "flow");
  // kPort has 3 members, numbered from 0, so 3 is the first number past them and gives 1. kCode is
  // no record at all and gives -1.
  EXPECT_EQ(dictionary.getRecMemberName(kPort, 3, symbol), 1);
  EXPECT_EQ(dictionary.getRecMemberName(kCode, 0, symbol), -1);

  // Names are found whatever their case, in wide or narrow text. "flow" names a member of kPort,
  // not an attribute, so it gives 0.
  EXPECT_EQ(dictionary.attSymbolToId(WIDE("pORT")), kPort);
  EXPECT_EQ(dictionary.attSymbolToId("flow"), 0);
  uint8_t classId[4];
  EXPECT_STREQ(ddz_classIDtosymbol(dictionary.handle(),
                                   ddz_classsymboltoID(dictionary.handle(), "BEND", classId), symbol),
               "Bend");
  EXPECT_EQ(dictionary.getCharsetId(0), cs_utf8);
  // kCode already has 8 bytes, so another size is refused with -28 and the old one stays.
  EXPECT_EQ(dictionary.registerDataType(kCode, 9, 0, false), -28);
  EXPECT_EQ(dictionary.attItemSize(kCode), 8);

  // The two inserts at 0 and 1 push the former first entry, kGrade, to position 2, where deleteAtt
  // takes it; its name is "?" from then on. The ty_long entry becomes the one member of record
  // 1700, whose size of 4 is there only after the rebuild. The name is cut to 21 characters, which
  // with the closing zero fill symbol.
  dictionary.insertAtt(0, 1700, "A symbol of more than 21 characters", 9, 5);
  dictionary.insertAtt(1, ty_long, "only", 0, 0);
  dictionary.deleteAtt(2);
  dictionary.rebuildUserRecSizes();
  EXPECT_STREQ(ddz_attIDtosymbol(dictionary.handle(), 1700, symbol), "A symbol of more than");
  EXPECT_EQ(dictionary.attItemSize(1700), 4) << "an unknown kind is a record";
  EXPECT_STREQ(ddz_attIDtosymbol(dictionary.handle(), kGrade, symbol), "?");
}

TEST(Dictionary, NamesClassesAttributesAndTypesBothWays) {
  CZbDdz dictionary;
  defineProducts(dictionary);
  zbase_ddz_handletype* handle = dictionary.handle();
  uint8_t bend[4];
  ASSERT_NE(dictionary.classSymbolToId(WIDE("bend"), bend), nullptr);
  CWsz name;
  // The same four bytes serve as a number here and as text in the "A0" call below; both forms must
  // find their class.
  dictionary.classIdToSymbol(std::bit_cast<uint32_t>(bend), name);
  EXPECT_EQ(utf8(name.wsz()), "Bend");
  dictionary.classIdToSymbol("A0", name);
  EXPECT_EQ(utf8(name.wsz()), "Duct");
  dictionary.attIdToSymbol(kMass, name);
  EXPECT_EQ(utf8(name.wsz()), "Mass");
  EXPECT_EQ(ddz_attsymboltoID(handle, "MASS"), kMass);
  EXPECT_EQ(ddz_attsymboltoID(handle, "none"), 0);

  // Takes out Bend and leaves Duct. The failed lookup that follows returns null and also clears
  // the id it was given, so the Bend id from above does not linger in bend.
  dictionary.deleteClass(1);
  EXPECT_EQ(dictionary.classSymbolToId("Bend", bend), nullptr);
  EXPECT_EQ(bend[0], 0);
  dictionary.classIdToSymbol("A0", name);
  EXPECT_EQ(utf8(name.wsz()), "Duct");
  EXPECT_EQ(dictionary.getCharsetId(kCode), cs_greek);
  dictionary.removeCharsetId(kCode);
  EXPECT_EQ(dictionary.getCharsetId(kCode), cs_ansi);
  EXPECT_EQ(dictionary.getCharsetId(kName), cs_utf8);

  EXPECT_EQ(ddz_datatypesize(handle, ty_point), 12);
  EXPECT_EQ(ddz_datatypesize(handle, kPort), 14);
  // Braces evaluate their calls from left to right, so this is a first registration (0), the same
  // one again (1) and one with another size (-28), which leaves the size at 6.
  const std::array<int16_t, 3> registered = {ddz_registerdatatype(handle, 1950, 6),
                                             ddz_registerdatatype(handle, 1950, 6),
                                             ddz_registerdatatype(handle, 1950, 7)};
  EXPECT_EQ(registered, (std::array<int16_t, 3>{0, 1, -28}));
  EXPECT_EQ(ddz_datatypesize(handle, 1950), 6);
  int16_t idKind = 0, keyKind = 0, classLength = 0, objectLength = 0;
  ASSERT_EQ(ddz_getIDinfo(handle, &idKind, &keyKind, &classLength, &objectLength), 0);
  EXPECT_EQ((std::array{idKind, keyKind, classLength}),
            (std::array{db::kIdKindNumeric, db::kKeyClassAndObject, int16_t{2}}));
  // With no handle even the built-in ty_long has size 0 and a name gives 0; only the call that
  // returns a status can say -21.
  const std::array<int16_t, 3> withoutDictionary = {
      ddz_datatypesize(nullptr, ty_long), ddz_attsymboltoID(nullptr, "Mass"),
      ddz_getIDinfo(nullptr, &idKind, nullptr, nullptr, nullptr)};
  EXPECT_EQ(withoutDictionary, (std::array<int16_t, 3>{0, 0, -21}));
}

TEST(Dictionary, FileHasItsLayout) {
  const TempFolder folder;
  const TestPath in = folder.file("in.ddz"), out = folder.file("out.ddz");
  in.write(handWrittenFile());
  zbase_ddz_handletype* read = ddz_opendatabase(in.narrow.c_str(), nullptr, nullptr);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ddz_attitemsize(read, 1600), 8);
  EXPECT_EQ(ddz_getcharset(read, 1600), cs_greek);
  EXPECT_EQ(ddz_getupdatevernmb(read), 9);
  char mask[20];
  ddz_makemask(read, mask, sizeof mask);
  EXPECT_STREQ(mask, "Ducts|Ducts|");
  ddz_releasedatabase(read);

  CZbDdz built("Ducts", 1024, 0, 1, 2, 12, 103, 7);
  built.hdr().updateVersionNmb = 9;
  built.insertAtt(5, 1600, "Code", 8, 1);
  // The id length given to the constructor is 2, so the X does not get into the file, which holds
  // "A0" and zeros.
  built.insertClass(-1, reinterpret_cast<const unsigned char*>("A0X"), "Duct");
  built.registerCharsetId(1600, cs_greek);
  // The old content is longer than the 128 bytes to be saved, so the comparison also shows that
  // saving leaves no tail of it.
  out.write(std::string(1000, 'x'));
  ASSERT_EQ(ddz_savedatabase(built.handle(), out.narrow.c_str()), 0);
  EXPECT_EQ(out.read(), handWrittenFile());
  EXPECT_EQ(built.writeDdzFile(folder.file("no/folder.ddz").wide.c_str()), -1);
}

TEST(Dictionary, DamagedFilesAreRefused) {
  const TempFolder folder;
  const TestPath path = folder.file("a.ddz");
  const std::string whole = handWrittenFile();
  CZbDdz dictionary;
  EXPECT_EQ(dictionary.readDdzFile(path.wide.c_str()), -7);
  // One dictionary serves all the reads. Sizes 120 and 121 load, and 122 is refused again, so
  // isInitialized also shows that a failed read does not leave the previous content in force.
  for (size_t size = 0; size < whole.size(); ++size) {
    path.write(whole.substr(0, size));
    // The last 8 bytes are the charset table. A file that ends right before it (120) or after one
    // byte of it (121) reads as one without charsets; from 122 on a table has begun and must be
    // complete.
    const bool onlyLacksCharsets = size == whole.size() - 8 || size == whole.size() - 7;
    EXPECT_EQ(dictionary.readDdzFile(path.wide.c_str()), onlyLacksCharsets ? 0 : -1) << size;
    EXPECT_EQ(dictionary.isInitialized(), onlyLacksCharsets);
  }
  // Each pair alters one byte of an otherwise whole file, so no refusal can hide behind another.
  // At offset 0 the right value is 12, and both 11 and 13 are refused.
  for (const auto& [offset, byte] :
       {std::pair{0, 11}, {0, 13}, {24, 105}, {21, 0xFF}, {23, 0xFF}, {65, 0x7F}}) {
    std::string damaged = whole;
    damaged[offset] = static_cast<char>(byte);
    path.write(damaged);
    EXPECT_EQ(dictionary.readDdzFile(path.wide.c_str()), -1) << offset;
  }

  path.write(whole);
  // A read that reports success must have loaded the one user type, and one that reports an error
  // must have met a failed allocation, so a lost allocation can't pass for success.
  failEachAllocation(
      [&] { return dictionary.readDdzFile(path.wide.c_str()); },
      [&](int status, bool failed) { EXPECT_TRUE(status == 0 ? dictionary.nUserType() == 1 : failed); });
}

TEST(Dictionary, PasswordGuardsOpeningAndIsNotStored) {
  const TempFolder folder;
  const TestPath path = folder.file("a.ddz");
  zbase_ddz_handletype* made = ddz_createdatabase("x", 1024, -4, 1, 2, 4, 0, 104);
  ddz_setpassword(made, "opensesame");
  ddz_savedatabasew(made, path.wide.c_str());
  ddz_releasedatabase(made);

  EXPECT_EQ(path.read().find("sesame"), std::string::npos);
  // The password has to match in case and down to its last letter; empty and null texts are
  // refused too.
  for (const char* wrong : {"", "opensesam", "Opensesame", static_cast<const char*>(nullptr)})
    EXPECT_EQ(ddz_opendatabasew(path.wide.c_str(), wrong, nullptr), nullptr);
  // Characters after the password do not count. Releasing null gives -21, so the 0 also proves
  // that the open gave a handle.
  EXPECT_EQ(ddz_releasedatabase(ddz_opendatabasew(path.wide.c_str(), "opensesame, please", nullptr)), 0);
  EXPECT_EQ(ddz_releasedatabase(nullptr), -21);
}

TEST(ValueText, ReadsAndPrintsEveryType) {
  struct Case {
    int16_t attId, member;
    const WideChar* text;
    const WideChar* printed;  // null when the text is refused
  };
  // A case with no fourth value has printed as null, which means refusal. Numbers are tried at the
  // edges of their types: 255 and 256 for one byte, 32768 for two, 1e39 beyond a float. Fixed text
  // keeps 8 characters and loses trailing blanks, a key of 3 bytes is filled up with zeros ("0aFF"
  // prints as "0AFF00"), and a date in year 0 prints as empty.
  const Case cases[] = {
      {kGrade, 0, WIDE("255"), WIDE("255")},
      {kGrade, 0, WIDE("256")},
      {kGrade, 0, WIDE("-1")},
      {kCount, 0, WIDE(" -32768"), WIDE("-32768")},
      {kCount, 0, WIDE("32768")},
      {kPrice, 0, WIDE("-2147483648"), WIDE("-2147483648")},
      {kPrice, 0, WIDE("99999999999")},
      {kPrice, 0, WIDE("x")},
      {kMade, 0, WIDE("29.02.2024"), WIDE("29.02.2024")},
      {kMade, 0, WIDE("1.1.5"), WIDE("01.01.0005")},
      {kMade, 0, WIDE("1.1.0"), WIDE("")},
      {kMade, 0, WIDE("32.01.2000")},
      {kMade, 0, WIDE("01.13.2000")},
      {kMade, 0, WIDE("1.1")},
      {kWidth, 0, WIDE("1,5"), WIDE("1.5")},
      {kWidth, 0, WIDE("1e39")},
      {kMass, 0, WIDE("-2.5e2"), WIDE("-250.000")},
      {kCorner, 1, WIDE("7"), WIDE("7.00")},
      {kName, 0, WIDE(" \u4E2D "), WIDE(" \u4E2D ")},
      {kCode, 0, WIDE("\u03A9BCDEFGHIJ"), WIDE("\u03A9BCDEFGH")},
      {kCode, 0, WIDE("AB  "), WIDE("AB")},
      {kGuid, 0, WIDE("6B29FC40-ca47-1067-b31d-00dd010662da"), WIDE("6b29fc40-ca47-1067-b31d-00dd010662da")},
      {kGuid, 0, WIDE("6b29fc40")},
      {kKey, 0, WIDE("0aFF"), WIDE("0AFF00")},
      {kKey, 0, WIDE("0G")},
      {kPort, 2, WIDE("3.25"), WIDE("3.25")},
      {kPort, 3, WIDE("1")},
  };
  CZbDdz dictionary;
  defineProducts(dictionary);
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.text));
    CByteBuffer data;
    CWsz printed;
    int16_t err;
    EXPECT_EQ(dictionary.sscanAtt(c.text, c.attId, c.member, data, err), c.printed != nullptr);
    // A text that can't be read is reported by the return value alone, with err at 0; only the
    // member number 3, which kPort does not have, gives -40.
    EXPECT_EQ(err, c.member == 3 ? -40 : 0);
    if (c.printed == nullptr) continue;
    EXPECT_TRUE(dictionary.printAtt(data, c.attId, c.member, printed));
    EXPECT_EQ(utf8(printed), utf8(c.printed));
  }

  CWsz reason;
  // On failure the output text carries the reason in place of a value.
  EXPECT_FALSE(dictionary.printAtt(CByteBuffer(), kMass, 0, reason));
  EXPECT_EQ(utf8(reason), "Attribute databuffer length does not match to dictionary");
  unsigned char field[4] = {};
  EXPECT_TRUE(CZbDdz::sscanBin(WIDE("ABCDEFG"), field, 4, ty_string, cs_ansi));
  EXPECT_TRUE(CZbDdz::sscanBin(WIDE("1"), field, 4, ty_binary, cs_ansi));
  EXPECT_FALSE(CZbDdz::sscanBin(WIDE("1"), field, 4, ty_double, cs_ansi));
  // Compares all 4 bytes: three letters and the closing zero that the string reading leaves room
  // for. As it runs after the binary and the double call, it also shows that neither changed the
  // field.
  EXPECT_EQ(std::memcmp(field, "ABC", 4), 0);
}

}  // namespace
}  // namespace tervane::test
