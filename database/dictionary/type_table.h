#pragma once

// What follows from an attribute id, a data type or a character set alone.

#include <array>
#include <cstdint>
#include <iterator>

#include "foundation/text/wide.h"
#include "tervane/database/dictionary.h"

namespace tervane::db {

/// The attribute id without the sign that marks its array form. The lowest id has no positive form and stays.
constexpr int16_t absoluteId(int16_t attId) { return static_cast<int16_t>(attId < 0 ? -attId : attId); }

inline constexpr int16_t kInvalidRange = 0;
inline constexpr int16_t kUserRange = 1;
/// The type of each run of fifty ids within a thousand.
inline constexpr int kIdsPerRange = 50;
inline constexpr int16_t kTypeOfRange[] = {
    ty_byte,    kInvalidRange, ty_short,   ty_short,   ty_long,       ty_date,      ty_float,
    ty_float,   ty_double,     ty_point,   ty_string,  ty_string,     kUserRange,   kUserRange,
    kUserRange, kUserRange,    kUserRange, kUserRange, kInvalidRange, kInvalidRange};
static_assert(std::size(kTypeOfRange) * kIdsPerRange == kFirstAttributeId);

/// The type of an attribute id, as CZbDdz::attIdToDatatypeId() gives it, which also reports an id of no
/// type: for that one `known` turns false and the id is given.
constexpr int16_t typeOfAttribute(int16_t attId, bool& known) {
  const int16_t id = absoluteId(attId);
  if (id < kFirstAttributeId) return id;
  const int16_t type = kTypeOfRange[id % kFirstAttributeId / kIdsPerRange];
  known = type != kInvalidRange;
  return type == kInvalidRange || type == kUserRange ? id : type;
}

/// The item size of a type that has the same in every dictionary, else 0.
constexpr int16_t builtInSize(int16_t type) {
  switch (type) {
    case ty_string:
    case ty_byte: return 1;
    case ty_short: return 2;
    case ty_long:
    case ty_date:
    case ty_float: return 4;
    case ty_double: return 8;
    case ty_point: return 12;
    case ty_uuid: return 16;
    default: return 0;
  }
}

/// For an id of a run of fifty whose type has the same size in every dictionary, that size; else 0.
inline constexpr auto kBuiltInSizeOfRange = [] {
  std::array<int16_t, std::size(kTypeOfRange)> sizes{};
  for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = builtInSize(kTypeOfRange[i]);
  return sizes;
}();

constexpr uint32_t codePageOf(int charsetId) {
  constexpr uint32_t kPages[] = {kCodePageWestern, kCodePageUtf8, 1253, 1254, 1255, 1256, 1257, 1250, 1251};
  return charsetId >= cs_ansi && charsetId <= cs_russian ? kPages[charsetId] : kCodePageSystem;
}

}  // namespace tervane::db
