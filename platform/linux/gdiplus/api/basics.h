/*
 * Supplies the base class and the small value types that the rest of the drawing interface builds
 * on. Classes derived from GdiplusBase pass outcomes through record(), which holds a failure until
 * GetLastStatus() takes it out. As a constructor returns nothing, that is also how a failed
 * construction is noticed. Colours, points and rectangles are plain values without a status.
 */
#pragma once

#include <new>
#include <utility>

#include "platform/linux/drawing_types.h"

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
};

/// Objects are not copied, `new` gives null when memory is short, and each remembers its last failure.
class TERVANE_API GdiplusBase {
 public:
  GdiplusBase() = default;
  GdiplusBase(const GdiplusBase&) = delete;
  GdiplusBase& operator=(const GdiplusBase&) = delete;

  // Being noexcept, it makes a new-expression that gets null skip the constructor and yield null,
  // so callers of the From... factories have to check for that.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* object);

  /// Reading the status clears it.
  Status GetLastStatus() const { return std::exchange(lastStatus_, Ok); }

 protected:
  // Success leaves an older failure in place: after InvalidParameter and then Ok, GetLastStatus()
  // still gives InvalidParameter.
  Status record(Status status) const {
    if (status != Ok) lastStatus_ = status;
    return status;
  }

 private:
  mutable Status lastStatus_ = Ok;
};

class Color {
 public:
  enum : ARGB { Black = 0xFF000000, White = 0xFFFFFFFF, Transparent = 0x00FFFFFF };

  Color(ARGB value = Black) : value_(value) {}
  Color(BYTE red, BYTE green, BYTE blue) : Color(0xFF, red, green, blue) {}
  Color(BYTE alpha, BYTE red, BYTE green, BYTE blue) : value_(MakeARGB(alpha, red, green, blue)) {}

  static ARGB MakeARGB(BYTE alpha, BYTE red, BYTE green, BYTE blue) {
    // The bytes are widened before the shift, since they would otherwise be promoted to int, which
    // cannot hold 0xFF << 24. Alpha 0x80 with 1, 2 and 3 gives 0x80010203.
    return ARGB{alpha} << 24 | ARGB{red} << 16 | ARGB{green} << 8 | blue;
  }

  ARGB GetValue() const { return value_; }
  BYTE GetA() const { return static_cast<BYTE>(value_ >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(value_ >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(value_ >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(value_); }

 private:
  ARGB value_;
};

template <class Number>
struct BasicPoint {
  BasicPoint() = default;
  BasicPoint(Number x, Number y) : X(x), Y(y) {}

  Number X = 0, Y = 0;
};

template <class Number>
struct BasicRect {
  BasicRect() = default;
  BasicRect(Number x, Number y, Number width, Number height) : X(x), Y(y), Width(width), Height(height) {}

  // Extents rather than far edges: X = 10 with Width = 5 covers the pixels 10 to 14.
  Number X = 0, Y = 0, Width = 0, Height = 0;
};

using Point = BasicPoint<INT>;
using PointF = BasicPoint<REAL>;
using Rect = BasicRect<INT>;
using RectF = BasicRect<REAL>;

struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
};

/// Nothing needs starting here, but on Windows all else fails without it.
TERVANE_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, std::nullptr_t output);
TERVANE_API void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus
