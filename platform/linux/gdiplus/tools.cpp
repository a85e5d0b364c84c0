/*
 * Implements the drawing tools that callers set up before they draw: pens, brushes, font families,
 * fonts and string formats. Plain setters store their value and report Ok. Work that may allocate
 * runs inside withoutThrowing, with OutOfMemory as the status for that failure, and its outcome
 * goes through record. A Font takes its family's name from a FontFamily, so the family has to be
 * built first.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/linux/gdiplus/gdiplus.h"
#include "platform/linux/user/text.h"
#include "platform/linux/without_throwing.h"

using namespace tervane::platform;

namespace Gdiplus {

// Being noexcept, it may return null, in which case the new expression yields null and skips the
// constructor.
void* GdiplusBase::operator new(size_t size) noexcept { return std::malloc(size); }

void GdiplusBase::operator delete(void* object) { std::free(object); }

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, std::nullptr_t) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  *token = 1;
  return Ok;
}

// GdiplusStartup acquires nothing, so there is nothing to release.
void GdiplusShutdown(ULONG_PTR) {}

Status Pen::SetColor(const Color& colour) {
  colour_ = colour;
  return Ok;
}

Status Pen::SetWidth(REAL width) {
  width_ = width;
  return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
  // The styles share this table: dash is {3, 1}, dot is {1, 1} taken from the third entry on, and
  // dash-dot is {3, 1, 1, 1}.
  static constexpr REAL kDashDotDot[] = {3, 1, 1, 1, 1, 1};
  switch (style) {
    case DashStyleSolid: dashes_.clear(); return Ok;
    case DashStyleDash: return SetDashPattern(kDashDotDot, 2);
    case DashStyleDot: return SetDashPattern(kDashDotDot + 2, 2);
    case DashStyleDashDot: return SetDashPattern(kDashDotDot, 4);
    case DashStyleDashDotDot: return SetDashPattern(kDashDotDot, 6);
    // Any other style leaves the present dashes in place.
    default: return Ok;
  }
}

Status Pen::SetDashPattern(const REAL* lengths, INT count) {
  const auto isLength = [](REAL length) { return length > 0 && std::isfinite(length); };
  // Everything is checked before dashes_ is touched, so a refused pattern leaves the old one. NaN
  // fails the comparison with 0.
  if (lengths == nullptr || count < 1 || !std::all_of(lengths, lengths + count, isLength))
    return record(InvalidParameter);
  return record(withoutThrowing(OutOfMemory, [&] {
    dashes_.assign(lengths, lengths + count);
    return Ok;
  }));
}

Status SolidBrush::SetColor(const Color& colour) {
  colour_ = colour;
  return Ok;
}

FontFamily::FontFamily(const WCHAR* name, std::nullptr_t) {
  record(withoutThrowing(OutOfMemory, [&] {
    if (name == nullptr) return InvalidParameter;
    name_ = printableUtf8(name);
    return IsAvailable() ? Ok : FontFamilyNotFound;
  }));
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) : em_(emSize), style_(style) {
  constexpr double kPixelsPerPoint = 96.0 / 72;
  // 12 points become 16 pixels; sizes in any other unit are taken as they are.
  if (unit == UnitPoint) em_ *= kPixelsPerPoint;
  record(withoutThrowing(OutOfMemory, [&] {
    if (family != nullptr && em_ > 0 && std::isfinite(em_)) family_ = family->name_;
    return IsAvailable() ? Ok : InvalidParameter;
  }));
}

Status StringFormat::SetFormatFlags(INT flags) {
  flags_ = flags;
  return Ok;
}

// Applies to each line by itself across the layout's width, whereas the line alignment places the
// whole block in its height.
Status StringFormat::SetAlignment(StringAlignment alignment) {
  alignment_ = alignment;
  return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment alignment) {
  lineAlignment_ = alignment;
  return Ok;
}

}  // namespace Gdiplus
