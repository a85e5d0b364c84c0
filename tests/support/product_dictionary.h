#pragma once

// A dictionary with an attribute of every type.

#include <string>

#include "tervane/database.h"

namespace tervane::test {

using Wide = std::basic_string<WideChar>;

enum ProductAttribute : int16_t {
  kGrade = 1000,
  kCount = 1100,
  kPrice = 1200,
  kMade = 1250,
  kWidth = 1300,
  kMass = 1400,
  kCorner = 1450,
  kName = 1500,  // UTF-8
  kNote = 1501,  // code page 1252
  kCode = 1600,  // a text of 8 bytes, Greek
  kGuid = 1601,
  kKey = 1602,   // a block of 3 bytes
  kPort = 1603,  // a record: size (short), label (text of 4 bytes), flow (double)
};

inline constexpr int16_t kZb3TextIds = 12;

/// Classes "A0" (Duct) and "B" (Bend).
inline void defineProducts(CZbDdz& dictionary, int16_t version = tervane::db::kVersionZb4,
                           int16_t idKind = tervane::db::kIdKindNumeric) {
  dictionary.init("Products", 1024, idKind, tervane::db::kKeyClassAndObject, 2, kZb3TextIds, version, 0);
  const ddz_attdeftype attributes[] = {
      {kGrade, "Grade"},       {kCount, "Count"},     {kPrice, "Price"},          {kMade, "Made"},
      {kWidth, "Width", 8, 1}, {kMass, "Mass", 8, 3}, {kCorner, "Corner", 8, 2},  {kName, "Name"},
      {kNote, "note"},         {kCode, "Code", 8, 1}, {kGuid, "Guid", 0, 2},      {kKey, "Key", 3, 3},
      {kPort, "Port"},         {ty_short, "size"},    {ty_fixedtext, "label", 4}, {ty_double, "flow", 8, 2}};
  for (const auto& row : attributes) dictionary.insertAtt(-1, row.attId, row.symbol, row.len, row.decimals);
  dictionary.insertClass(-1, reinterpret_cast<const unsigned char*>("A0"), "Duct");
  dictionary.insertClass(-1, reinterpret_cast<const unsigned char*>("B"), "Bend");
  dictionary.registerCharsetId(kName, cs_utf8);
  dictionary.registerCharsetId(kCode, cs_greek);
  dictionary.rebuildUserRecSizes();
}

/// A database of that dictionary; in memory unless it is given a path.
struct Products {
  explicit Products(int16_t version = tervane::db::kVersionZb4, int16_t idKind = tervane::db::kIdKindNumeric,
                    const WideChar* path = nullptr) {
    defineProducts(dictionary, version, idKind);
    db.openDatabaseDdz(dictionary.handle(), path, true);
  }

  CZbDdz dictionary;
  CZbase db;
};

inline Wide joined(const CWszArray& lines) {
  Wide text;
  for (int i = 0; i < lines.length(); ++i) text.append(lines.wszAt(i)).append(WIDE("\n"));
  return text;
}

inline std::string utf8(const WideChar* text) {
  CChBuffer bytes;
  bytes.setMultibyteOf(text, 65001);
  return bytes.text();
}

}  // namespace tervane::test
