#pragma once

// The forms in which the members of CZbase take class ids and object ids.

#include <cstdint>

#include "tervane/database/database.h"

namespace tervane::db {

struct ClassArgument {
  ClassArgument(const char* classId = nullptr) : text(classId) {}
  ClassArgument(uint32_t classId) : isPacked(true) { CZbase::dwClassIdToSz(classId, packed); }

  /// Null for a null text.
  const char* bytes() const { return isPacked ? packed : text; }

  bool isPacked = false;
  char packed[5] = {};
  const char* text = nullptr;
};

struct ObjectArgument {
  ObjectArgument(const char* objId = nullptr) : text(objId) {}
  ObjectArgument(const WideChar* objId) : wide(objId != nullptr ? objId : WIDE("")) {}
  ObjectArgument(uint32_t objId) : isNumber(true), number(objId) {}

  /// False for a null 8-bit text.
  bool isGiven() const { return isNumber || text != nullptr || wide != nullptr; }

  bool isNumber = false;
  uint32_t number = 0;
  const char* text = nullptr;
  const WideChar* wide = nullptr;
};

}  // namespace tervane::db
