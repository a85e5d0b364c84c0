#pragma once

#include <cstring>
#include <string_view>

#include "foundation/text/letter_case.h"
#include "tervane/database/variable_set.h"

#pragma pack(push, 1)

namespace tervane::db {

/// A variable's name in upper case, cut to ten characters and padded with zeros, so that it compares as
/// bytes.
struct VariableName {
  char text[kMaxSymbolLength + 1];

  static VariableName of(const char* name) {
    VariableName stored{};
    for (int i = 0; name != nullptr && i < kMaxSymbolLength && name[i] != 0; ++i)
      stored.text[i] = toAsciiUpper(name[i]);
    return stored;
  }

  bool operator==(const VariableName& other) const {
    return std::memcmp(text, other.text, kMaxSymbolLength) == 0;
  }
};

}  // namespace tervane::db

struct CZbVariableSet::Entry {
  tervane::db::VariableName name;
  char type;
  bool hasValue;
  valueType value;  ///< all zeros without a value
};

#pragma pack(pop)
