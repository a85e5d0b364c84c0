#pragma once

#include "tervane/foundation/wide_char.h"
#include "tervane/geometry/color.h"
#include "tervane/geometry/primitives.h"

#pragma pack(push, 1)

/// A free-standing text: by default empty, black and of height 1, at the origin of the XY plane. Copies are
/// deep. A string that is null or cannot be stored reads as empty; it may point into the object itself.
class TERVANE_API CGmText {
 public:
  CGmText();
  CGmText(const CGmText& other);
  CGmText& operator=(const CGmText& other);
  ~CGmText();

  void reset();

  CGmPoint basePt() const;
  CGmVector textDirection() const;
  CGmVector heightDirection() const;
  /// The unit normal of the two directions.
  CGmVector normal() const;
  CGmColor textColor() const;
  double textHeight() const;
  /// `gm_text_align` bits.
  short alignFlags() const;
  /// Never null.
  const WideChar* text() const;
  const WideChar* fontFamily() const;

  void setBasePt(const CGmPoint& point);
  void setTextDirection(const CGmVector& direction);
  void setHeightDirection(const CGmVector& direction);
  void setTextColor(const CGmColor& color);
  void setTextHeight(double height);
  void setAlignFlags(short flags);
  void setText(const WideChar* text);
  void setFontFamily(const WideChar* family);

 private:
  struct Layout {
    int16_t kind = 1;
    tervane::PackedXyz basePt{}, textDirection{1, 0, 0}, heightDirection{0, 1, 0};
    CGmColor color;
    double height = 1;
    int16_t align = 0;
  };

  Layout layout_;
  WideChar* fontFamily_ = nullptr;
  WideChar* text_ = nullptr;
};

#pragma pack(pop)
static_assert(sizeof(CGmText) == 103);

/// A text with a tag and a prompt. It is not packed, since tag() must give an aligned string.
class TERVANE_API CGmAttribute : public CGmText {
 public:
  CGmAttribute();
  CGmAttribute(const CGmAttribute& other);
  CGmAttribute& operator=(const CGmAttribute& other);
  ~CGmAttribute();

  void reset();

  /// Never null.
  const WideChar* tag() const;
  const WideChar* prompt() const;

  /// Keeps the first eight characters.
  void setTag(const WideChar* tag);
  void setPrompt(const WideChar* prompt);

 private:
  WideChar tag_[9] = {};
  WideChar* prompt_ = nullptr;
};
