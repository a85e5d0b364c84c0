#include <gtest/gtest.h>

#include "platform/user.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/product_dictionary.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using db::kVersionZb3;
using db::kVersionZb4;

std::string currentId(CZbase& db) {
  char classId[5] = {}, objId[251];
  return db.getId(classId, objId) ? classId + (":" + std::string(objId)) : "none";
}

std::string attachmentOf(CZbase& db) {
  CByteBuffer bytes;
  return db.getAttachment(bytes) ? std::string(bytes.data(), bytes.data() + bytes.dataLen()) : "none";
}

void savePriced(CZbase& db, const char* classId, uint32_t id) {
  ASSERT_TRUE(db.createRec(classId, id) && db.setLong(kPrice, 10 * id) && db.saveRec());
}

TEST(DatabaseClass, OpensLocksAndLends) {
  const TempFolder folder;
  const TestPath ddz = folder.file("a.ddz"), file = folder.file("a.zb"), stream = folder.file("a.str");
  CZbDdz dictionary;
  defineProducts(dictionary);
  dictionary.writeDdzFile(ddz.wide.c_str());

  CZbase db;
  CWsz text;
  EXPECT_FALSE(db.fetchFirstRec());
  EXPECT_EQ(db.getLastError(), -15);
  EXPECT_FALSE(db.openDatabase(ddz.narrow.c_str(), file.narrow.c_str(), false));
  EXPECT_EQ(db.getLastError(text), -7);
  EXPECT_EQ(utf8(text), "File not found");
  ASSERT_TRUE(db.openDatabase(ddz.narrow.c_str(), file.narrow.c_str(), true));
  EXPECT_FALSE(CZbase(db).isInitialized());

  ASSERT_TRUE(db.lockForUpdate() && db.isFileOpen());
  savePriced(db, "A0", 1);
  EXPECT_TRUE(db.setUpdateVersionId(42) && db.endLock() && !db.isFileOpen());
  ASSERT_TRUE(db.lockForRead());
  EXPECT_FALSE(db.saveRec());
  EXPECT_EQ(db.getLastError(), -17);
  EXPECT_TRUE(CZbase(db.hZb()).fetchFirstRec());
  EXPECT_TRUE(db.setExternZb(db.hZb()) && db.existRec("A0", 1u)) << "neither closed the file";

  CZbStreamBuffer buffer, fromFile;
  ASSERT_TRUE(db.writeStreamBuffer(buffer) && db.writeStreamFile(stream.narrow.c_str()) &&
              fromFile.readFile(stream.wide.c_str()));
  EXPECT_EQ(std::string(buffer.data(), buffer.data() + buffer.length()), stream.read());
  const CZbStreamBuffer& same = fromFile;
  fromFile = same;
  const std::function<bool()> ways[] = {[&] { return db.openDatabase(nullptr, file.wide.c_str(), false); },
                                        [&] { return db.readStreamBuffer(fromFile); },
                                        [&] { return db.readStreamFile(stream.narrow.c_str()); }};
  for (const auto& open : ways) {
    int32_t count, version, price;
    ASSERT_TRUE(open() && db.getNmbOfRecs(count) && db.getUpdateVersionId(version));
    EXPECT_TRUE(db.fetchEqualRec(0x3041u, 1u) && db.getLong(kPrice, price) && price == 10 && count == 1);
  }
  EXPECT_FALSE(db.readStreamBuffer(CZbStreamBuffer()) || db.isInitialized());
  EXPECT_EQ(db.getLastError(), -29);
}

TEST(DatabaseClass, WalksFiltersAndDeletes) {
  Products products;
  CZbase& db = products.db;
  for (const uint32_t id : {5, 1, 3}) savePriced(db, "A0", id);
  savePriced(db, "B", 2);
  const auto walk = [&](bool found, bool (CZbase::*step)()) {
    std::string ids;
    for (; found; found = (db.*step)()) ids += currentId(db) + " ";
    return ids;
  };
  EXPECT_EQ(walk(db.fetchFirstRec(), &CZbase::fetchNextRec), "A0:1 A0:3 A0:5 B:2 ");
  EXPECT_EQ(currentId(db), "B:2");
  EXPECT_TRUE(db.isRecMember("B") && !db.isRecMember(0x3041u));
  EXPECT_EQ(walk(db.fetchLastMember("A0"), &CZbase::fetchPrevMember), "A0:5 A0:3 A0:1 ");
  EXPECT_EQ(walk(db.fetchEqualOrNextRec("A0", 2u), &CZbase::fetchNextMember), "A0:3 A0:5 ");
  EXPECT_TRUE(db.setFilter(kPrice, "<", 40) && db.deleteRec("A0", 1u) && db.deleteRec("A0", 99u));
  EXPECT_EQ(walk(db.fetchLastRec(), &CZbase::fetchPrevRec), "B:2 A0:3 ");
  db.resetFilters();

  CZbRecArray members, all;
  ASSERT_TRUE(db.fetchMembers(0x3041u, members) && db.fetchRecs(all));
  EXPECT_TRUE(members.insertAt(0, all.recAt(2)) && members.append(members) && members.deleteAt(1) &&
              members.updateAt(4, all.recAt(0)));
  EXPECT_FALSE(members.append(nullptr) || members.deleteAt(5));
  all = members;
  std::string ids;
  for (int i = 0; db.copyRecFrom(all.recAt(i)); ++i) ids += currentId(db) + " ";
  EXPECT_EQ(ids, "B:2 A0:5 B:2 A0:3 A0:3 ");

  EXPECT_FALSE(db.existRec("A0", "3") || db.createRec("A0", "3"));
  EXPECT_EQ(db.getLastError(), -18);
}

TEST(DatabaseClass, EveryFilterFormComparesItsOwnType) {
  Products products;
  CZbase& db = products.db;
  for (const uint32_t id : {1, 2, 3}) {
    ASSERT_TRUE(db.createRec("A0", id) && db.setShort(kCount, static_cast<int16_t>(10 * id)) &&
                db.setFloat(kWidth, 1.5f * id) && db.setDouble(kMass, 0.25 * id) &&
                db.setSz(kName, id == 2 ? "Zw\xC3\xB6lf" : "Eins") && db.saveRec());
  }
  const auto passing = [&](auto addFilter) {
    db.resetFilters();
    EXPECT_TRUE(addFilter());
    std::string ids;
    for (bool found = db.fetchFirstMember("A0"); found; found = db.fetchNextMember())
      ids += currentId(db) + " ";
    return ids;
  };
  EXPECT_EQ(passing([&] { return db.setFilter(kCount, ">", int16_t{10}); }), "A0:2 A0:3 ");
  EXPECT_EQ(passing([&] { return db.setFilter(kWidth, "<=", 3.0f); }), "A0:1 A0:2 ");
  EXPECT_EQ(passing([&] { return db.setFilter(kMass, "<>", 0.5); }), "A0:1 A0:3 ");
  EXPECT_EQ(passing([&] { return db.setFilter(kName, "=", "Zw\xC3\xB6lf"); }), "A0:2 ");
  EXPECT_EQ(passing([&] { return db.setFilter(kName, "", WIDE("INS")); }), "A0:1 A0:3 ") << "contains";
  EXPECT_EQ(passing([&] { return db.setFilter(kMass, "!", int32_t{0}); }), "");
  db.resetFilters();
  EXPECT_FALSE(db.setFilter(kName, "=", ""));
  EXPECT_TRUE(db.fetchFirstMember(0x3041u) && db.fetchLastMember(0x3041u) && currentId(db) == "A0:3");
}

TEST(DatabaseClass, ChangedTextIdsCanBeFoundAgain) {
  for (const int16_t version : {kVersionZb3, kVersionZb4}) {
    Products products(version, 0);
    CZbase& db = products.db;
    ASSERT_TRUE(db.createRec("A0", WIDE("\u00E4")) && db.saveRec());
    EXPECT_EQ(currentId(db), version == kVersionZb3 ? "A0:\xE4" : "A0:\xC3\xA4");
    CWsz id;
    EXPECT_TRUE(db.getObjId(id) && id.cmp(WIDE("\u00E4")) == 0);
    EXPECT_FALSE(db.setId("B", 5u));
    ASSERT_TRUE(db.setId("B", "new ") && db.saveRec() && db.saveRec());
    int32_t count;
    EXPECT_TRUE(db.fetchEqualRec("B", "new") && db.isRecMember("B") && db.getNmbOfRecs(count) && count == 2);
  }
}

TEST(DatabaseClass, AttachmentsChangeWithTheSave) {
  Products products;
  CZbase& db = products.db;
  ASSERT_TRUE(db.createRec("A0", 1u) && db.setAttachment("first", 5));
  EXPECT_EQ(attachmentOf(db), "none");
  ASSERT_TRUE(db.saveRec());
  EXPECT_EQ(attachmentOf(db), "first");

  char small[4];
  int32_t length;
  EXPECT_FALSE(db.getAttachment(small, 4, length));
  EXPECT_EQ(db.getLastError(), -41);
  EXPECT_TRUE(db.removeAttachment() && !db.setAttachment("", 0) && db.saveRec());
  EXPECT_EQ(attachmentOf(db), "first");
  EXPECT_TRUE(db.removeAttachment() && db.saveRec());
  EXPECT_EQ(attachmentOf(db), "none");
}

TEST(DatabaseClass, ValuesKeepTheirTypes) {
  Products products;
  CZbase& db = products.db;
  int32_t price = 1;
  EXPECT_FALSE(db.getLong(kPrice, price));
  EXPECT_EQ(db.getLastError(), -24);
  db.createRec("A0", 1u);
  EXPECT_FALSE(db.getLong(kCount, price) || db.setWsz(kCount, WIDE("1")));
  EXPECT_EQ(db.getLastError(), -18);
  EXPECT_FALSE(db.getLong(kPrice, price));
  EXPECT_EQ(db.getLastError(), 0);

  const double masses[] = {1.5, 2.5, 3.5};
  double some[3] = {};
  int n;
  CDoubleArray array;
  ASSERT_TRUE(db.setByte(kGrade, 1) && db.setDoubleArray(kMass, masses, 3) &&
              db.getDoubleArray(kMass, array));
  EXPECT_TRUE(array.length() == 3 && array.valueAt(2) == 3.5);
  EXPECT_TRUE(db.getDouble(kMass, some[0]) && some[0] == 1.5 && some[1] == 0);
  EXPECT_TRUE(db.getBinaryArray(kMass, some, 5, 4, n) && n == 2 && some[1] == 2.5 && some[2] == 0);
  EXPECT_FALSE(db.setByteArray(kGrade, std::vector<uint8_t>(64001).data(), 64001));
  EXPECT_EQ(db.getLastError(), -36);
  EXPECT_TRUE(db.setByteArray(kGrade, nullptr, 0) && !db.getNmbOfAttItems(kGrade, price));

  CWszArray lines, back;
  lines.append(WIDE("\u03A9BCDEFGHIJ"));
  lines.append(WIDE("ab"));
  CByteBuffer bytes;
  char text[8];
  ASSERT_TRUE(db.setWszArray(kNote, lines, cs_utf8) && db.setWszArray(kCode, lines) && db.setSz(kName, "n"));
  EXPECT_TRUE(db.getWszArray(kNote, back, 100, cs_utf8) && back.isEqualTo(lines));
  EXPECT_TRUE(db.getSz(kNote, text, 4) && text == std::string("\xCE\xA9"
                                                              "B"));
  ASSERT_TRUE(db.getBinaryArray(kCode, bytes, n) && n == 2);
  EXPECT_EQ(std::string(bytes.data(), bytes.data() + 16), std::string("\xD9"
                                                                      "BCDEFGHab\0\0\0\0\0\0",
                                                                      16));
  EXPECT_TRUE(db.getWszArray(kCode, back, 0));
  EXPECT_EQ(utf8(joined(back).c_str()),
            "\xCE\xA9"
            "BCDEFGH\nab\n");

  CZbAttributeInfo info;
  ASSERT_TRUE(db.getAttributeInfo(info));
  info.sortByAttNames(db);
  int16_t attId, type, size;
  EXPECT_TRUE(CZbAttributeInfo(info).getAttInfoAt(0, attId, type, size, price));
  EXPECT_EQ(std::tuple(attId, type, size, price), std::tuple(kCode, ty_fixedtext, 8, 2));
  EXPECT_EQ(std::tuple(info.attIdAt(1), info.attIdAt(2), info.attIdAt(3), info.attIdAt(4)),
            std::tuple(kMass, kName, kNote, -1));

  CZbase::readStringF("ab  cdef", 4, text, sizeof text);
  EXPECT_STREQ(text, "ab");
}

TEST(DatabaseClass, EveryFixedTypeComesBackThroughItsOwnMembers) {
  Products products;
  CZbase& db = products.db;
  const uint8_t grades[] = {9, 8};
  const int16_t counts[] = {-3, 7};
  const float widths[] = {1.5f, -2.25f};
  const ZbDataType::date dates[] = {{28, 12, 2026}, {1, 1, 1999}};
  const ZbDataType::point corners[] = {{1, 2, 3}, {4, 5, 6}};
  ASSERT_TRUE(db.createRec("A0", 1u) && db.setByteArray(kGrade, grades, 2) &&
              db.setShortArray(kCount, counts, 2) && db.setFloatArray(kWidth, widths, 2) &&
              db.setDateArray(kMade, dates, 2) && db.setPointArray(kCorner, corners, 2) && db.saveRec());
  ASSERT_TRUE(db.fetchEqualRec(0x3041u, 1u));

  uint8_t grade = 0;
  int16_t count = 0;
  float width = 0;
  ZbDataType::date date{};
  ZbDataType::point corner{};
  ASSERT_TRUE(db.getByte(kGrade, grade) && db.getShort(kCount, count) && db.getFloat(kWidth, width) &&
              db.getDate(kMade, date) && db.getPoint(kCorner, corner));
  EXPECT_EQ(std::tuple(grade, count, width, date.day, date.month, date.year, corner.z),
            std::tuple(uint8_t{9}, int16_t{-3}, 1.5f, int8_t{28}, int8_t{12}, uint16_t{2026}, 3.0f));

  CByteBuffer gradeArray;
  CInt16Array countArray;
  CFloatArray widthArray;
  ASSERT_TRUE(db.getByteArray(kGrade, gradeArray) && db.getShortArray(kCount, countArray) &&
              db.getFloatArray(kWidth, widthArray));
  EXPECT_EQ(std::tuple(gradeArray.dataLen(), gradeArray.data()[1], countArray.length(), countArray.valueAt(1),
                       widthArray.length(), widthArray.valueAt(1)),
            std::tuple(2, uint8_t{8}, 2, int16_t{7}, 2, -2.25f));
  ZbDataType::date dateBuffer[3] = {};
  ZbDataType::point cornerBuffer[1] = {};
  int n = 0, m = 0;
  ASSERT_TRUE(db.getDateArray(kMade, dateBuffer, 3, n) && db.getPointArray(kCorner, cornerBuffer, 1, m));
  EXPECT_EQ(std::tuple(n, dateBuffer[1].year, dateBuffer[2].year, m, cornerBuffer[0].x),
            std::tuple(2, uint16_t{1999}, uint16_t{0}, 1, 1.0f));
  EXPECT_FALSE(db.getShort(kGrade, count)) << "a byte is no short";

  ASSERT_TRUE(db.removeAllAttributes() && db.saveRec() && db.fetchEqualRec(0x3041u, 1u));
  int32_t items = 0;
  EXPECT_FALSE(db.getNmbOfAttItems(kGrade, items) || db.getNmbOfAttItems(kCorner, items));
}

TEST(DatabaseClass, CopiesBetweenVersions) {
  Products old(kVersionZb3, 0);
  for (const char* id : {"one", "two"})
    ASSERT_TRUE(old.db.createRec("B", id) && old.db.setWsz(kCode, WIDE("code")) &&
                old.db.setAttachment(id, 3) && old.db.saveRec());
  for (const int16_t version : {kVersionZb3, kVersionZb4}) {
    auto target = std::make_unique<Products>(version, 0);
    failEachAllocation([&] { return target->db.copyAllDataFrom(old.db); },
                       [&](bool copied, bool failed) {
                         CWsz code;
                         ASSERT_TRUE(copied || (failed && target->db.getLastError() < 0));
                         for (const char* id : {"one", "two"}) {
                           if (!copied) break;
                           EXPECT_TRUE(target->db.fetchEqualRec("B", id) && target->db.getWsz(kCode, code) &&
                                       code.len() == 4);
                           EXPECT_EQ(attachmentOf(target->db), id);
                         }
                         target = std::make_unique<Products>(version, 0);
                       });
  }

  Products modern(kVersionZb4, 0), numeric;
  const auto failure = [](CZbase& db, bool done) { return done ? 0 : db.getLastError(); };
  EXPECT_EQ(failure(old.db, old.db.copyAllDataFrom(modern.db)), -37);
  EXPECT_EQ(failure(numeric.db, numeric.db.cloneCurrentRecFrom(old.db, false)), -30);
  modern.db.createRec("B", "more than twelve");
  EXPECT_EQ(failure(old.db, old.db.cloneCurrentRecFrom(modern.db, false)), -6);
  old.db.fetchFirstRec();
  modern.dictionary.registerDataType(kCode, 9, 0, true);
  EXPECT_EQ(failure(modern.db, modern.db.cloneCurrentRecFrom(old.db, false)), -35);
  EXPECT_FALSE(modern.db.hasCurrentRec());
}

TEST(DatabaseClass, RefusesCopiesThatWouldReadDifferently) {
  Products source(kVersionZb3, 0);
  ASSERT_TRUE(source.db.createRec("A0", "plain") && source.db.setLong(kPrice, 5) && source.db.saveRec());
  ASSERT_TRUE(source.db.createRec("A0", "with code") && source.db.setWsz(kCode, WIDE("code")) &&
              source.db.setLong(kPrice, 7) && source.db.saveRec());
  const TempFolder folder;
  const TestPath stream = folder.file("products.zbs");
  ASSERT_TRUE(source.db.writeStreamFile(stream.wide.c_str()));

  for (const int16_t codeSize : {int16_t{4}, int16_t{14}, int16_t{99}}) {
    Products copied(kVersionZb3, 0), streamed(kVersionZb3, 0);
    for (Products* target : {&copied, &streamed})
      target->dictionary.registerDataType(kCode, codeSize, 0, true);
    EXPECT_FALSE(copied.db.copyAllDataFrom(source.db));
    EXPECT_EQ(copied.db.getLastError(), -28);
    EXPECT_EQ(zbreadstreamtow(streamed.db.hZb(), stream.wide.c_str()), -28);
    for (Products* target : {&copied, &streamed})
      EXPECT_TRUE(target->db.existRec("A0", "plain") && !target->db.existRec("A0", "with code")) << codeSize;
  }

  const struct {
    int16_t classIdLength, objectIdLength, result;
  } targets[] = {{2, 9, 0}, {2, 8, -6}, {1, 12, -6}};
  for (const auto& [classIdLength, objectIdLength, result] : targets) {
    CZbDdz dictionary("Short", 1024, 0, db::kKeyClassAndObject, classIdLength, objectIdLength, kVersionZb3,
                      0);
    CZbase target;
    ASSERT_TRUE(target.openDatabaseDdz(dictionary.handle(), nullptr, true));
    EXPECT_EQ(target.copyAllDataFrom(source.db), result == 0) << objectIdLength;
    EXPECT_EQ(target.getLastError(), result) << objectIdLength;
  }
}

class LanguageTexts : public testing::Test {
 protected:
  void SetUp() override {
    Products products(kVersionZb4, db::kIdKindNumeric, folder_.file("t.zb").wide.c_str());
    products.dictionary.writeDdzFile(folder_.file("t.ddz").wide.c_str());
    const char* const texts[][2] = {{"Suomi", "English"}, {"Kanava", "Duct"}, {"", "Width|mm"}};
    for (uint32_t id = 0; id < 3; ++id) {
      CZbase& db = products.db;
      ASSERT_TRUE(db.createRec("A0", id) && db.setSz(1501, texts[id][0]) && db.setSz(1512, texts[id][1]) &&
                  db.saveRec());
    }
    EXPECT_FALSE(texts_.init(WIDE("t.ddz"), WIDE("t.zb")));
    Zlg_setBinFolder(folder_.file(".").wide.c_str());
    ASSERT_TRUE(texts_.init(WIDE("t.ddz"), WIDE("t.zb")) && texts_.setActiveLanguage("SUOMI"));
  }
  void TearDown() override { Zlg_setBinFolder(nullptr); }

  TempFolder folder_;
  CZlg texts_;
};

TEST_F(LanguageTexts, FallBackAndSplit) {
  CWsz text, unit;
  WideChar first[199], second[99];
  EXPECT_FALSE(texts_.setActiveLanguage(1600) || texts_.setActiveLanguage("Svenska"));
  EXPECT_TRUE(texts_.getText(1, first, 4) && utf8(first) == "Kan");
  EXPECT_TRUE(texts_.getPrompt(2, text, unit) && utf8(text) == "Width" && utf8(unit) == "mm");
  EXPECT_TRUE(!texts_.getText(0, text, text) && utf8(text) == "Width");
  EXPECT_TRUE(!texts_.getPrompt(9, first, second, (Wide(300, 'a') + WIDE("|b")).c_str()) &&
              utf8(second) == "b");
  EXPECT_EQ(utf8(first).size(), 197u);

  ASSERT_TRUE(texts_.openDiskfile() && texts_.openDiskfile());
  texts_.closeDiskfile();
  EXPECT_TRUE(texts_.zb().isFileOpen());
  texts_.closeDiskfile();
  EXPECT_FALSE(texts_.zb().isFileOpen());
}

TEST_F(LanguageTexts, GoIntoWindowsAndMenus) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = WIDE("LanguageTexts");
  RegisterClassW(&windowClass);
  const HWND dialog =
      CreateWindowExW(0, WIDE("LanguageTexts"), WIDE(""), 0, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  const HWND item = CreateWindowExW(0, WIDE("LanguageTexts"), WIDE(""), WS_CHILD, 0, 0, 9, 9, dialog,
                                    reinterpret_cast<HMENU>(7), nullptr, nullptr);
  WideChar shown[40];
  const CZlg::idPairType pairs[] = {{7, 1}, {7, 9}};
  texts_.setDlgItemTexts(dialog, pairs, 2);
  EXPECT_TRUE(GetWindowTextW(item, shown, 40) && utf8(shown) == "Kanava");
  EXPECT_TRUE(texts_.setWndHeader(dialog, WIDE("CAD"), 1) && GetWindowTextW(dialog, shown, 40) &&
              utf8(shown) == "CAD - Kanava");
  EXPECT_TRUE(!texts_.setWndHeader(dialog, WIDE("CAD"), 9) && GetWindowTextW(dialog, shown, 40) &&
              utf8(shown) == "CAD");
  DestroyWindow(dialog);

  const HMENU bar = CreateMenu(), outer = CreatePopupMenu(), inner = CreatePopupMenu();
  AppendMenuW(inner, MF_STRING, 50, WIDE("old"));
  AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), WIDE("old"));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), WIDE("old"));
  EXPECT_TRUE(texts_.setSubMenuText(bar, 0, 1) && texts_.setSubSubMenuText(bar, 0, 0, 1) &&
              texts_.setMenuItemText(bar, 50, 1));
  EXPECT_FALSE(texts_.setSubSubMenuText(bar, 1, 0, 1));
  for (HMENU menu : {bar, outer, inner})
    EXPECT_TRUE(GetMenuStringW(menu, 0, shown, 40, MF_BYPOSITION) && utf8(shown) == "Kanava");
  DestroyMenu(bar);
}

}  // namespace
}  // namespace tervane::test
