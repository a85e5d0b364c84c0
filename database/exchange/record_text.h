#pragma once

// A record with its values printed: what both exchange formats write. Everything here can throw
// std::bad_alloc.

#include <vector>

#include "foundation/text/wide.h"
#include "tervane/database/database.h"

namespace tervane::db {

struct FieldText {
  WideString symbol;  ///< of a coordinate or a member
  WideString text;
  bool isFreeText = false;  ///< may hold any character, so it needs escapes
};

using ItemText = std::vector<FieldText>;

struct AttributeText {
  std::string symbol;
  bool isString = false;
  bool isComposite = false;     ///< a point or a record
  std::vector<ItemText> items;  ///< none when they do not have the dictionary's size
};

struct RecordText {
  std::string classSymbol;
  FieldText id;
  std::vector<AttributeText> attributes;
  WideString attachment;  ///< in hexadecimal
};

using Lines = std::vector<WideString>;

/// Appends the lines that `format` makes of the current record, which must exist, or after a failure none.
/// Does not throw.
Status appendRecordLines(CZbase& db, Lines (*format)(const RecordText&), CWszArray& lines);

}  // namespace tervane::db
