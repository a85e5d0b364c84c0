/*
 * Fills the tables of pens, fonts and bitmaps in a view, and sets up its origin mark. Numbers seen
 * by the caller start at 1 while the pen and font arrays start at 0, and a few special numbers
 * lead to fixed slots outside those arrays. A create or add call given 0 picks a number itself and
 * returns it. Pens are made for the view's current scale, so their fields must be filled in before
 * make is called.
 */
#include "tervane/view/pens.h"

#include "view/api/frames.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr int kAnyFree = 0;
constexpr float kLeastArrowLength = 0.01f;
constexpr float kLeastFontHeight = 0.001f;
constexpr int kLastBitmapType = 1;
/// The caller reads a negative result as a failure, so no bitmap may have a larger id.
constexpr uint32_t kHighestBitmapId = INT32_MAX;
constexpr int16_t kLeastOriginMark = 2;

Pen* penNumbered(DrawingTools& tools, int number) {
  switch (number) {
    case ZD_PEN_DIMENSION: return &tools.pen1001;
    case ZD_PEN_HIDDEN: return &tools.pen1002;
    case ZD_PEN_SELECTED: return &tools.fillPen;
    case ZD_PEN_CENTER: return &tools.pen1004;
    // userPen acts as the range check for the index: number 1 gives pens[0], and a number it does
    // not know gives null.
    default: return tools.userPen(number) != nullptr ? &tools.pens[number - 1] : nullptr;
  }
}

/// Counts from 1; 0 if all are in use.
template <class Tools, class IsUsed>
int firstFreeNumber(const Tools& tools, IsUsed isUsed) {
  const auto found = std::ranges::find_if_not(tools, isUsed);
  // With the first two slots in use, found is two past the beginning and the result is 3.
  return found != tools.end() ? static_cast<int>(found - tools.begin()) + 1 : 0;
}

}  // namespace

int zd_create_pen(zd_handle_type* handle, int number, int style, int width, int r, int g, int b) {
  // Each color is cut to its low 8 bits, so 256 becomes 0.
  return zd_create_pen_ex(handle, number, style, static_cast<float>(width), 0, static_cast<uint8_t>(r),
                          static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

int zd_create_pen_ex(zd_handle_type* handle, int number, int style, float width, float extra, uint8_t r,
                     uint8_t g, uint8_t b) {
  return withView(handle, [&](View& view) {
    DrawingTools& tools = view.tools;
    if (number == kAnyFree)
      number = firstFreeNumber(tools.pens, [](const Pen& pen) { return pen.gdi != nullptr; });
    // Still 0 after the search means that the table is full. The caller gets 0 then, not an error
    // code.
    if (number == kAnyFree) return 0;
    Pen* pen = penNumbered(tools, number);
    if (pen == nullptr) return kBadArgument;

    *pen = {{r, g, b}, style, width, tools.userPen(number) != nullptr ? extra : 0};
    pen->make(view.transform.scaleX);
    // For the dimension pen, extra is the arrow length. Values up to 0.01 in size keep the old
    // length, so zd_create_pen, which passes 0, does not alter it; -2.5 passes the test and is
    // stored with its sign.
    if (number == ZD_PEN_DIMENSION && std::abs(extra) > kLeastArrowLength) tools.dimArrowLength = extra;
    return number;
  });
}

int zd_pen_getcolor(zd_handle_type* handle, int number, uint32_t* r, uint32_t* g, uint32_t* b) {
  // Keeps its default if the number or an output is refused, and the stores below run in that case
  // too.
  Rgb color;
  const int status = withView(handle, [&](View& view) {
    const Pen* pen = penNumbered(view.tools, number);
    if (pen == nullptr || !given(r, g, b)) return kBadArgument;
    color = pen->color;
    return kSuccess;
  });
  store(r, color.r);
  store(g, color.g);
  store(b, color.b);
  return status;
}

int zd_create_font(zd_handle_type* handle, int number, int height, uint8_t r, uint8_t g, uint8_t b) {
  // The height is narrowed to 16 bits first: 70000 arrives as 4464.
  return zd_create_fontf(handle, number, static_cast<int16_t>(height), r, g, b);
}

int zd_create_fontf(zd_handle_type* handle, int number, float height, uint8_t r, uint8_t g, uint8_t b) {
  return withView(handle, [&](View& view) {
    DrawingTools& tools = view.tools;
    if (number == ZD_FONT_DIMENSION) {
      // A height near 0 is not refused here, unlike for numbered fonts; it marks the dimension
      // font as undefined.
      tools.font1001 = {{r, g, b}, std::abs(height) > kLeastFontHeight, height};
      return number;
    }
    // Written as a negated comparison so that NaN is refused as well.
    if (!(std::abs(height) >= kLeastFontHeight)) return kBadArgument;
    if (number == kAnyFree) number = firstFreeNumber(tools.fonts, &Font::defined);
    if (number == kAnyFree) return 0;
    if (tools.font(number) == nullptr) return kBadArgument;
    tools.fonts[number - 1] = {{r, g, b}, true, height};
    return number;
  });
}

int zd_add_bmp(zd_handle_type* handle, int id, int type, const uint8_t* data, int size) {
  if (data == nullptr || size < 1 || type < 0 || type > kLastBitmapType || id < kAnyFree) return kBadArgument;
  return withView(handle, [&](View& view) {
    auto& bitmaps = view.paint.bitmaps;
    // The map is sorted by key, so its last entry has the highest id. With ids 3 and 7 present the
    // next is 8; gaps are not filled.
    const uint32_t highest = bitmaps.empty() ? 0 : bitmaps.rbegin()->first;
    if (id == kAnyFree && highest >= kHighestBitmapId) return kBadArgument;
    const uint32_t key = id != kAnyFree ? static_cast<uint32_t>(id) : highest + 1;
    // Better no image than the one that the host meant to replace.
    bitmaps.erase(key);
    // The bytes are copied, so the caller may free its buffer after the call.
    bitmaps.emplace(key, std::vector<uint8_t>(data, data + size));
    return static_cast<int>(key);
  });
}

int zd_release_bitmaps(zd_handle_type* handle) {
  return withView(handle, [](View& view) { view.paint.bitmaps.clear(); });
}

int zd_init_origo(zd_handle_type* handle, uint16_t mode, int16_t size, uint8_t r, uint8_t g, uint8_t b) {
  return withView(handle, [&](View& view) {
    if (size < kLeastOriginMark) return kBadArgument;
    view.paint.originMarkMode = static_cast<int16_t>(mode);
    // Mode 0 leaves the pen and the mark size as they were, though the size passed in must still
    // be valid.
    if (mode == 0) return kSuccess;
    view.tools.originPen.color = {r, g, b};
    view.tools.originPen.make(view.transform.scaleX);
    view.paint.originMarkSize = size;
    return kSuccess;
  });
}
