#pragma once

#include <bit>
#include <cstdint>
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

  /// Whether `name` is this name byte for byte, so that of() would give it without a change of case.
  bool isSpelled(const char* name) const {
    // The first two bytes in a row, which for the usual short name takes no jump back. By
    // text[kMaxSymbolLength] at the latest, which is 0, a byte differs or both end.
    if (name[0] != text[0]) return false;
    if (name[0] == 0) return true;
    if (name[1] != text[1]) return false;
    if (name[1] == 0) return true;
    for (int i = 2; name[i] == text[i]; ++i)
      if (name[i] == 0) return true;
    return false;
  }
};

/// A name's first ten bytes as two words, so that two names compare in two steps. (The eleventh is always 0.)
struct NameWords {
  static constexpr int kHeadSize = 8;

  uint64_t head;
  uint16_t tail;

  static NameWords of(const VariableName& name) {
    NameWords words;
    std::memcpy(&words.head, name.text, sizeof words.head);
    std::memcpy(&words.tail, name.text + kHeadSize, sizeof words.tail);
    return words;
  }

  /// The words of VariableName::of(name), built in registers, since a word read back over the bytes just
  /// stored would wait for them; nothing for a name longer than kMaxSymbolLength, which is never found.
  static bool ofText(const char* name, NameWords& words) {
    static_assert(std::endian::native == std::endian::little && kMaxSymbolLength == kHeadSize + 2);
    uint64_t head = 0;
    unsigned tail = 0;
    for (int i = 0; name[i] != 0; ++i) {
      if (i == kMaxSymbolLength) return false;
      const auto byte = static_cast<unsigned char>(toAsciiUpper(name[i]));
      if (i < kHeadSize) {
        head |= uint64_t{byte} << (8 * i);
      } else {
        tail |= unsigned{byte} << (8 * (i - kHeadSize));
      }
    }
    words = {head, static_cast<uint16_t>(tail)};
    return true;
  }

  bool operator==(const NameWords& other) const { return head == other.head && tail == other.tail; }
};

}  // namespace tervane::db

struct CZbVariableSet::Entry {
  tervane::db::VariableName name;
  char type;
  bool hasValue;
  valueType value;  ///< all zeros without a value
};

namespace tervane::db {

/// Stamps have this many bits, so that one fits above a 16-bit index in a word.
inline constexpr int kStampBits = 48;
inline constexpr int kIndexBitsBelowStamp = 64 - kStampBits;
/// The stamp of every block once the count reaches it; nothing found under it is kept.
inline constexpr uint64_t kUnkeptStamp = (uint64_t{1} << kStampBits) - 1;
inline constexpr uint64_t kEmptySetStamp = ~uint64_t{0};

/// What a set's block holds in front of its entries.
///
/// The stamp changes whenever the names, their order, or an entry's type or whether it has a value change
/// (an entry added or removed, the set copied or emptied, a number set to none or a symbol to a number), and
/// is drawn from one count for the whole process, from 1 up, so that two states of any sets never share one
/// below kUnkeptStamp. What a formula found under such a stamp, where a variable is and that it is a number
/// with a value, therefore stays true for as long as the set shows that stamp. Only a value may change
/// without a new stamp. A set without a block (no entries) shows kEmptySetStamp, which no block has.
///
/// `stampAbove` is the stamp shifted up by kIndexBitsBelowStamp, as a word that holds it above an index
/// keeps it, so that such a word differs from it in the index alone.
///
/// `foundIndex` is where setNmb() last found a name, the first entry of that name under the current stamp;
/// kNothingFound after every new stamp.
struct EntryBlockHead {
  static constexpr int16_t kNothingFound = -1;

  uint64_t stampAbove;
  int16_t foundIndex;
  char padding[6];

  uint64_t stamp() const { return stampAbove >> kIndexBitsBelowStamp; }
};

static_assert(sizeof(EntryBlockHead) == 16);

// Templates, since only the set and its friends may name its entries' type.

template <class Entry>
EntryBlockHead* headOf(Entry* entries) {
  return reinterpret_cast<EntryBlockHead*>(entries) - 1;
}

template <class Entry>
const EntryBlockHead* headOf(const Entry* entries) {
  return reinterpret_cast<const EntryBlockHead*>(entries) - 1;
}

/// The stamp of the set whose entries these are; null entries are those of a set without a block.
template <class Entry>
uint64_t stampOf(const Entry* entries) {
  return entries != nullptr ? headOf(entries)->stamp() : kEmptySetStamp;
}

}  // namespace tervane::db

#pragma pack(pop)
