#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

#pragma pack(push, 1)

/// An ordered list of owned wide strings.
///
/// A member that stores a string returns false for a null one and when memory runs out: if the string could
/// not be copied the array is unchanged, and if the list could not grow it is emptied.
class TERVANE_API CWszArray {
 public:
  CWszArray();
  CWszArray(const CWszArray& other);
  CWszArray(CWszArray&& other) noexcept;
  CWszArray& operator=(const CWszArray& other);
  CWszArray& operator=(CWszArray&& other) noexcept;
  ~CWszArray();

  void reset();
  int length() const;
  bool isEmpty() const;

  bool append(const WideChar* text);
  /// Appends all of `other`, which may be this array, or on failure none of it.
  bool append(const CWszArray& other);
  /// An index outside the array appends.
  bool insertAt(int index, const WideChar* text);
  /// Both are false for an index outside the array.
  bool updateAt(int index, const WideChar* text);
  bool deleteAt(int index);

  /// Never null: empty for an index outside the array.
  const WideChar* wszAt(int index) const;
  /// Copies as much as fits into a buffer of `sizeInBytes`, terminated. False for an index outside the
  /// array, which gives an empty text, and for a buffer without room for the terminator.
  bool getAt(int index, WideChar* buffer, int sizeInBytes) const;

  /// The index of the first equal string, or -1.
  int find(const WideChar* text) const;
  /// The same, with A to Z equal to a to z.
  int ifind(const WideChar* text) const;
  bool isEqualTo(const CWszArray& other) const;
  /// Ascending, with A to Z equal to a to z. Equal strings keep their order.
  void sort();

  /// Replaces the content by the lines of `text`, at least one. A line of more than `maxLineLen` - 1
  /// characters is wrapped at its last blank, comma or semicolon. False, and empty, for null or over 10000
  /// lines.
  bool parseMemo(const WideChar* text, int maxLineLen);
  /// Joins the strings with CR LF in a buffer of `sizeInBytes`. If a string, a further line end and the
  /// terminator do not fit, returns false and leaves the strings before it.
  bool writeMemo(WideChar* buffer, int sizeInBytes) const;

 private:
  bool adoptAt(int index, WideChar* copy);

  int32_t count_ = 0;
  WideChar** items_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CWszArray) == 12);
