/*
 * Makes the GDI pens and fonts of a view and finds them by number. The host's pens and fonts count
 * from 1 in fixed arrays, the extra pens from 1000 in a vector that grows on demand. A pen's
 * colour, style and width must be set before make() turns them into a GDI pen, and rescale()
 * repeats that for widths in drawing units.
 */
#include "view/scene/handle/drawing_tools.h"

#include "foundation/memory/guard.h"
#include "foundation/numeric.h"
#include "platform/user.h"
#include "tervane/geometry/text_nodes.h"
#include "view/scene/module.h"
#include "view/scene/pixels.h"

namespace tervane::view {
namespace {

constexpr Rgb kGreen{0, 255, 0}, kCyan{0, 255, 255}, kPurple{128, 0, 128}, kDarkBlue{0, 0, 64};
constexpr Rgb kGrey{192, 192, 192};
// A COLORREF has red in its lowest byte, so flipping these bits leaves blue as it is: a white
// background gives a blue pen.
constexpr COLORREF kRedAndGreenBits = 0x00FFFF;
constexpr float kSameWidth = 0.001f;

/// In tenths of a degree, from -1800 to 1800.
int32_t escapementOf(Vec3 along) {
  // Directions this close to an axis get its exact angle, so that rounding noise does not tilt a
  // text. Others are computed: (1, 1) gives 450.
  constexpr double kOnAxis = 1e-5;
  constexpr int32_t kHalfTurn = 1800;
  if (std::abs(along.y) < kOnAxis) return along.x > 0 ? 0 : kHalfTurn;
  if (std::abs(along.x) < kOnAxis) return along.y > 0 ? kHalfTurn / 2 : -kHalfTurn / 2;
  return roundTo(std::atan2(along.y, along.x) / kTenthDegree);
}

}  // namespace

Rgb Rgb::from(Vec3 channels) {
  const auto byteOf = [](double channel) { return static_cast<uint8_t>(truncateTo(channel)); };
  return {byteOf(channels.x), byteOf(channels.y), byteOf(channels.z)};
}

void Pen::make(double scale) {
  // Negative styles are no GDI styles: those below -8 are dotted, -8 to -1 solid. GDI dots only
  // pens one pixel wide.
  const int gdiStyle = style >= 0 ? style : style < kLastSolidSymbolStyle ? PS_DOT : PS_SOLID;
  // A width of -3 is 3 pixels at every scale; 0.5 at 10 pixels per unit is 5.
  const int32_t pixels = width < 0 ? truncateTo(-width) : roundTo(width * scale);
  // This deletes the previous GDI pen, which must not be selected into a device context at that
  // moment.
  gdi.reset(CreatePen(gdiStyle, std::max(pixels, 1), color.colorRef()));
}

DrawingTools::DrawingTools() : backgroundColor(Rgb::from(GetSysColor(COLOR_WINDOW))) {
  const auto define = [](Pen& pen, Rgb color, int32_t style = PS_SOLID) {
    pen.color = color;
    pen.style = style;
    // The width is still the default of one pixel, so the scale does not matter here.
    pen.make(1);
  };
  define(pen1001, {});
  define(pen1002, {});
  define(fillPen, kGreen);
  define(pen1004, {}, PS_DASHDOT);
  define(originPen, kPurple);
  define(backgroundPen, backgroundColor);
  define(rubberBandPen, kCyan, PS_DOT);
  define(rubberBandPen2, kCyan, PS_DOT);
  define(osnapPen, Rgb::from(backgroundColor.colorRef() ^ kRedAndGreenBits));
  define(darkPen, kDarkBlue);
  define(greyPen, kGrey);
  define(greyDashPen, kGrey, PS_DOT);
}

const Pen* DrawingTools::userPen(int number) const {
  return number >= 1 && number <= kPenCount ? &pens[number - 1] : nullptr;
}

const Pen* DrawingTools::extraPen(int number) const {
  const bool exists = number >= kFirstExtraPen && number - kFirstExtraPen < std::ssize(extraPens);
  return exists ? &extraPens[number - kFirstExtraPen] : nullptr;
}

const Font* DrawingTools::font(int number) const {
  return number >= 1 && number <= kFontCount ? &fonts[number - 1] : nullptr;
}

uint16_t DrawingTools::extraPenFor(float width, Rgb color, double scale) {
  const auto same = std::ranges::find_if(extraPens, [&](const Pen& pen) {
    return pen.color == color && std::abs(pen.width - width) < kSameWidth;
  });
  // Without a match this is the number that the new pen will get, 1002 if there are two already.
  const auto number = kFirstExtraPen + (same - extraPens.begin());
  if (same != extraPens.end()) return static_cast<uint16_t>(number);

  // Growing the vector can move its pens, so pointers from extraPen() do not outlast this call,
  // whereas numbers stay valid.
  if (number > UINT16_MAX || !guarded([&] { extraPens.push_back({.color = color, .width = width}); })) {
    reportWarning(kNoMemoryForPen);
    return 0;
  }
  extraPens.back().make(scale);
  return static_cast<uint16_t>(number);
}

void DrawingTools::rescale(double scale) {
  const auto remake = [&](Pen& pen) {
    // Pens with the default width are skipped too, so undefined ones keep their null handle.
    if (pen.width > 0) pen.make(scale);
  };
  for (Pen& pen : pens) remake(pen);
  for (Pen& pen : extraPens) remake(pen);
  for (Pen* pen : {&pen1001, &pen1002, &fillPen, &pen1004}) remake(*pen);
}

GdiObject<HFONT> createRotatedFont(Vec3 along, double heightInPixels, WideView face, FontStyle style) {
  LOGFONTW font{};
  // A negative height asks GDI for the character height without internal leading. Rounding up
  // turns 11.2 into 12 and keeps tiny texts from reaching 0, which would mean GDI's default
  // height.
  font.lfHeight = -truncateTo(std::ceil(std::abs(heightInPixels)));
  font.lfEscapement = font.lfOrientation = escapementOf(along);
  font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = style.italic;
  font.lfUnderline = style.underline;
  copyTerminated(font.lfFaceName, LF_FACESIZE, face);
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

uint16_t textAlignFlags(uint16_t gdiAlignment) {
  // All bits must match, and the larger value is tested first, because TA_CENTER contains the bit
  // of TA_RIGHT and TA_BASELINE that of TA_BOTTOM.
  const auto has = [&](UINT bits) { return (gdiAlignment & bits) == bits; };
  const int across = has(TA_CENTER) ? GM_ALIGN_CENTER : has(TA_RIGHT) ? GM_ALIGN_RIGHT : 0;
  const int upwards = has(TA_BASELINE) ? 0 : has(TA_BOTTOM) ? GM_ALIGN_BOTTOM : GM_ALIGN_TOP;
  return static_cast<uint16_t>(across | upwards);
}

}  // namespace tervane::view
