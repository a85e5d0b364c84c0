/*
 * Holds the settings that drawing calls read: colours, widths, dashes, fonts and text layout. The
 * tools do no drawing themselves. Graphics is a friend of most of them and reads their fields
 * during a call, so a changed pen or brush affects only what is drawn afterwards. A Font is made
 * from a FontFamily.
 */
#pragma once

// What a Graphics draws with.

#include <string>
#include <vector>

#include "platform/linux/gdiplus/api/basics.h"

namespace Gdiplus {

enum DashStyle {
  DashStyleSolid,
  DashStyleDash,
  DashStyleDot,
  DashStyleDashDot,
  DashStyleDashDotDot,
  DashStyleCustom
};
// Bits that can be combined: bold is 1 and italic 2, so both are 3, and bold with underline is 5.
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8,
};
enum Unit { UnitWorld = 0, UnitPixel = 2, UnitPoint = 3 };
enum StringAlignment { StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar };
// Bits to be joined with |, so that both together are 0x5000.
enum StringFormatFlags { StringFormatFlagsNoWrap = 0x1000, StringFormatFlagsNoClip = 0x4000 };

class TERVANE_API Pen : public GdiplusBase {
 public:
  explicit Pen(const Color& colour, REAL width = 1) : colour_(colour), width_(width) {}

  Status SetColor(const Color& colour);
  /// No line comes out thinner than a pixel.
  Status SetWidth(REAL width);
  REAL GetWidth() const { return width_; }
  Status SetDashStyle(DashStyle style);
  /// The lengths of marks and gaps in turn, in pen widths.
  Status SetDashPattern(const REAL* lengths, INT count);

 private:
  Color colour_;
  // In world units and unchecked here. DrawLine() scales it, limits it and refuses NaN.
  REAL width_;
  // Empty for a solid line. DrawLine() multiplies the lengths by the width in pixels, so a pattern
  // grows with its pen.
  std::vector<REAL> dashes_;

  friend class Graphics;
};

class TERVANE_API Brush : public GdiplusBase {
 public:
  virtual ~Brush() = default;

 protected:
  explicit Brush(const Color& colour) : colour_(colour) {}

  // Kept in the base class so that the fill methods can take any Brush without asking for its
  // kind.
  Color colour_;

  friend class Graphics;
};

class TERVANE_API SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& colour) : Brush(colour) {}

  Status SetColor(const Color& colour);
};

/// Any name but the empty one is found: a family that is not installed is replaced by the nearest.
class TERVANE_API FontFamily : public GdiplusBase {
 public:
  explicit FontFamily(const WCHAR* name, std::nullptr_t collection = nullptr);

  BOOL IsAvailable() const { return !name_.empty(); }

 private:
  std::string name_;

  friend class Font;
};

class TERVANE_API Font : public GdiplusBase {
 public:
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);

  BOOL IsAvailable() const { return !family_.empty(); }

 private:
  // A string of its own rather than a pointer to the FontFamily. Empty means that the font is not
  // available.
  std::string family_;
  double em_;
  INT style_;

  friend class Graphics;
};

class TERVANE_API StringFormat : public GdiplusBase {
 public:
  explicit StringFormat(INT flags = 0, WORD /*language*/ = 0) : flags_(flags) {}

  Status SetFormatFlags(INT flags);
  Status SetAlignment(StringAlignment alignment);
  Status SetLineAlignment(StringAlignment alignment);

 private:
  INT flags_;
  // Alignment along the line of text; the next field is that across the lines, within the height
  // of the layout.
  StringAlignment alignment_ = StringAlignmentNear;
  StringAlignment lineAlignment_ = StringAlignmentNear;

  friend class Graphics;
};

}  // namespace Gdiplus
