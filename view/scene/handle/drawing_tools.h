#pragma once

#include <array>
#include <memory>
#include <vector>

#include "foundation/text/wide.h"
#include "geometry/core/math/vec3.h"
#include "platform/gdi.h"
#include "tervane/view/pens.h"

namespace tervane::view {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;

  static constexpr Rgb from(COLORREF color) {
    return {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16)};
  }
  /// The payload of a colour node, truncated.
  static Rgb from(Vec3 channels);
  constexpr COLORREF colorRef() const { return static_cast<COLORREF>(r | g << 8 | b << 16); }
  bool operator==(const Rgb&) const = default;
};

struct GdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

/// Owns an HPEN, HBRUSH, HFONT or HBITMAP.
template <class Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDeleter>;

struct Pen {
  static constexpr int32_t kLastSolidSymbolStyle = -8;

  /// Makes the GDI pen anew for `scale` pixels per unit.
  void make(double scale);

  Rgb color = {};
  int32_t style = PS_SOLID;  ///< GDI's, or negative for end symbols
  float width = -1;          ///< negative: pixels; positive: drawing units
  float extra = 0;           ///< the size of the end symbols
  GdiObject<HPEN> gdi = {};  ///< null until the pen is defined
};

struct Font {
  Rgb color = {};
  bool defined = false;
  float height = 0;  ///< negative: pixels
};

/// The pens and fonts of a view.
struct DrawingTools {
  static constexpr int kPenCount = 90;
  static constexpr int kFontCount = 100;
  static constexpr int kFirstExtraPen = 1000;

  DrawingTools();

  /// Null unless the number is that of one of the host's pens or fonts, defined or not, or of an extra pen.
  const Pen* userPen(int number) const;
  const Pen* extraPen(int number) const;
  const Font* font(int number) const;

  /// The line type of a pen for stroke texts, which is made on demand; 0, and reported, if that fails.
  uint16_t extraPenFor(float width, Rgb color, double scale);

  /// Makes the pens anew whose widths are in drawing units.
  void rescale(double scale);

  double arrowPixels(double scale) const {
    return dimArrowLength >= 0 ? dimArrowLength * scale : -dimArrowLength;
  }
  double arrowUnits(double scale) const {
    return dimArrowLength > 0 ? dimArrowLength : -dimArrowLength / scale;
  }

  Rgb backgroundColor;
  std::array<Pen, kPenCount> pens;
  std::vector<Pen> extraPens;
  Pen pen1001, pen1002, fillPen, pen1004;  ///< for dimensions, hidden edges, the selection and centre lines
  Pen originPen, backgroundPen;
  Pen rubberBandPen;   ///< highlights objects
  Pen rubberBandPen2;  ///< draws the feedback of the mouse
  Pen osnapPen, darkPen, greyPen, greyDashPen;
  std::array<Font, kFontCount> fonts;
  Font font1001{.defined = true, .height = 100};  ///< for dimensions
  double dimArrowLength = -8;                     ///< negative: pixels
};

struct FontStyle {
  bool bold = false, italic = false, underline = false;
};

/// A GDI font that writes along `along`, in view coordinates. Null if GDI fails.
GdiObject<HFONT> createRotatedFont(Vec3 along, double heightInPixels, WideView face, FontStyle style = {});

/// The geometry's text alignment flags for a GDI text alignment.
uint16_t textAlignFlags(uint16_t gdiAlignment);

}  // namespace tervane::view
