#pragma once

#include <cstddef>
#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

#pragma pack(push, 1)

/// An owned, zero-terminated UTF-16 text.
///
/// A null text counts as empty unless a member says otherwise, and any text argument may point into the
/// string itself. Code pages are Windows numbers: 0 is the system's, 65001 UTF-8. When memory runs out the
/// string becomes empty, and a member with a bool result returns false.
class TERVANE_API CWsz {
 public:
  CWsz();
  CWsz(const CWsz& other);
  CWsz(const WideChar* text);
  CWsz(const char* text, int codePage);
  /// Moving leaves the source without a buffer: it reads as empty, and its bufLen() is 0.
  CWsz(CWsz&& other) noexcept;
  CWsz& operator=(CWsz&& other) noexcept;
  ~CWsz();

  // Replacing the text.

  CWsz& reset();
  CWsz& cpy(const WideChar* text);
  CWsz& cpy(const CWsz& text);
  CWsz& cpy(const char* text, int codePage);
  /// The first `count` characters, or all if there are fewer.
  CWsz& ncpy(const WideChar* text, int count);
  CWsz& ncpy(const CWsz& text, int count);
  /// printf with the Windows rules (`%s` is wide, `%S` 8-bit). A result over 511 characters counts as empty.
  CWsz& cpyFmt(const WideChar* format, ...);

  CWsz& operator=(const CWsz& text);
  CWsz& operator=(const WideChar* text);
  /// From the system code page.
  CWsz& operator=(const char* text);
  CWsz& operator=(WideChar character);
  /// Numbers are rounded to whole ones. Here and below, a number's text is cut to 79 characters.
  CWsz& operator=(int value);
  CWsz& operator=(float value);
  CWsz& operator=(double value);

  // Appending, by the same rules.

  CWsz& cat(const WideChar* text);
  CWsz& cat(const CWsz& text);
  CWsz& cat(const char* text);
  CWsz& cat(WideChar character);
  /// Padded to `width` with spaces in front, or behind if the width is negative.
  CWsz& cat(int value, int width);
  CWsz& cat(float value, int width, int decimals);
  CWsz& cat(double value, int width, int decimals);
  CWsz& catFmt(const WideChar* format, ...);

  CWsz& operator+=(const CWsz& text);
  CWsz& operator+=(const WideChar* text);
  CWsz& operator+=(const char* text);
  CWsz& operator+=(WideChar character);
  CWsz& operator+=(int value);
  CWsz& operator+=(float value);
  CWsz& operator+=(double value);

  // The text and its buffer.

  /// Never null.
  const WideChar* wsz() const;
  operator const WideChar*() const;
  int len() const;
  bool isEmpty() const;
  /// The buffer's size in characters, the terminator included.
  int bufLen() const;
  /// The buffer, to write into; null if there is none.
  WideChar* pBuf();
  /// 0 outside the buffer.
  WideChar chrAt(int index) const;
  WideChar operator[](int index) const;
  /// False outside the buffer and at its last place, which always holds a terminator.
  bool setChrAt(int index, WideChar character);
  /// Discards the text for a buffer of `size` zeros, at least one.
  bool setBufLen(int size);
  /// Cuts the text to `length` characters, or pads it with spaces.
  bool setLen(int length);

  // Comparing: -1, 0 or 1 as this text comes before, equals or follows the other. A null text gives 1.

  /// By code unit.
  int cmp(const WideChar* text) const;
  int cmp(const CWsz& text) const;
  int ncmp(const WideChar* text, int count) const;
  int ncmp(const CWsz& text, int count) const;
  /// In the order of the system's language, ignoring case. A string without a buffer gives -1.
  int icmp(const WideChar* text) const;
  int icmp(const CWsz& text) const;
  int incmp(const WideChar* text, int count) const;
  int incmp(const CWsz& text, int count) const;

  // Searching. `position` is that of the first occurrence, or 0; an empty text occurs at 0.

  bool find(const WideChar* text, int& position) const;
  bool find(const CWsz& text, int& position) const;
  bool find(WideChar character, int& position) const;
  bool find(const WideChar* text) const;
  bool find(const CWsz& text) const;
  bool find(WideChar character) const;
  /// Ignoring case.
  bool ifind(const WideChar* text, int& position) const;
  bool ifind(const CWsz& text, int& position) const;
  bool ifind(WideChar character, int& position) const;
  bool ifind(const WideChar* text) const;
  bool ifind(const CWsz& text) const;
  bool ifind(WideChar character) const;
  /// Whether each of the texts that is not null occurs. False for a string without a buffer.
  bool containsAllSubStrings(bool matchCase, const WideChar* text1, const WideChar* text2 = nullptr,
                             const WideChar* text3 = nullptr, const WideChar* text4 = nullptr,
                             const WideChar* text5 = nullptr) const;

  // Editing.

  /// Removes spaces and control characters at the chosen ends.
  CWsz& trim(bool leading = true, bool trailing = true);
  /// Removes spaces only.
  CWsz& killSpaces(bool leading = true, bool trailing = true);
  CWsz& upr();
  CWsz& lwr();
  CWsz& replaceCharacters(WideChar from, WideChar to);
  /// Empty if `start` lies outside the text.
  CWsz subStr(int start) const;
  CWsz subStr(int start, int count) const;
  /// Field `index`, from 0, of the text split at `separator`. False, with `field` empty, if there is none;
  /// nothing after the last separator is no field.
  bool getColumn(CWsz& field, WideChar separator, int index) const;
  /// Replaces that field, first adding empty ones if there are too few. A negative index changes nothing.
  CWsz& updateColumn(const WideChar* value, WideChar separator, int index);

  // File paths, separated by backslashes.

  /// What stands before the last backslash.
  CWsz dirNameFromFullPath() const;
  /// The file's name without folder and extension. A leading dot starts no extension.
  CWsz fileFirstNameFromFullPath() const;
  /// For display: `C:\first\second\third\file` becomes `C:\first\...\file`.
  CWsz shortPathNameFromFullPath() const;
  /// Replaces or adds the extension, given without its dot. Dots in folder names are left alone.
  CWsz& setFileNameExtension(const WideChar* extension);
  CWsz& setFileNameExtension(const CWsz& extension);

  // Handing the text out.

  /// Fills a buffer of `size` bytes with as much as fits, always terminated, and returns the buffer.
  char* toMultiByte(char* buffer, int size, int codePage) const;
  char* toAnsi(char* buffer, int size) const;
  char* toUtf8(char* buffer, int size) const;
  /// An empty text empties the clipboard.
  bool toClipboard() const;

 private:
  bool allocBuf(int64_t size);
  bool reallocBuf(int64_t size, bool keepIfLarger);
  bool adopt(WideChar* buffer, size_t size);
  CWsz& assign(const WideChar* text, size_t length);
  CWsz& append(const WideChar* text, size_t length);
  CWsz& splice(size_t start, size_t end, size_t separatorCount, WideChar separator, const WideChar* text);

  int32_t bufLen_ = 0;
  WideChar* buffer_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CWsz) == 12);
