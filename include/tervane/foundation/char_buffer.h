#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

#pragma pack(push, 1)

/// An owned, zero-terminated 8-bit text.
///
/// A null text counts as empty, and any text argument may point into the buffer itself. When memory runs
/// out the buffer becomes empty and the member returns false or null.
class TERVANE_API CChBuffer {
 public:
  CChBuffer();
  CChBuffer(const CChBuffer& other);
  CChBuffer& operator=(const CChBuffer& other);
  ~CChBuffer();

  /// Never null.
  const char* text() const;
  operator const char*() const;
  int length() const;

  void reset();
  bool setText(const char* text);
  bool appendText(const char* text);
  /// `text` in a Windows code page (0 is the system's, 65001 UTF-8). False for an unknown code page.
  bool setMultibyteOf(const WideChar* text, int codePage);

  /// Replaces the text by `size` zero bytes and a terminator, for the caller to fill. Null if `size` < 1.
  char* alloc(int32_t size);

  /// A copy that the caller releases with free(); null, with the text kept, when memory runs out.
  char* cloneText() const;

  /// Keeps at most the first `count` bytes.
  void cutLength(int count);
  /// Keeps at most `count` bytes from `start` on. A start outside the text changes nothing.
  void cutLength(int start, int count);

 private:
  bool adopt(char* text);

  char* text_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CChBuffer) == 8);
