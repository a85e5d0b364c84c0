#pragma once

#include "platform/gdiplus.h"
#include "tests/support/drawing.h"
#include "tests/view/scene/surface.h"

namespace tervane::test {

/// Looks down on the plan at one pixel per unit, with the origin `height` pixels below the top left corner.
inline void showUnitPlan(zd_handle_type* view, int width, int height) {
  const zd_viewinfo plan{width / 2.0, height / 2.0, 1, 1, {0, 0, 1}, {0, 1, 0}};
  zd_viewinfo_set(view, &plan);
}

/// A surface of 200 by 200 pixels on which the point (x, y) has the pixel (x, 200 - y).
class Sheet : public Surface {
 public:
  static constexpr int kSide = 200;

  explicit Sheet(zd_picture_mode mode = ZD_PICTURE_HIDDEN_LINES) : Surface(kSide, kSide) {
    startGdiplus();
    zd_picmode_set(*this, mode);
    showUnitPlan(*this, kSide, kSide);
  }

  const Sheet& holding(const gm_model& model) const {
    zd_obj_delete_all(*this);
    add(model);
    return *this;
  }

  Picture byGdi() const {
    const MemoryCanvas canvas(kSide, kSide);
    EXPECT_EQ(zd_draw_to_hdc(*this, canvas.dc()), 0);
    return canvas.picture();
  }

  Picture byGdiplus() const {
    Gdiplus::Bitmap bitmap(kSide, kSide, PixelFormat32bppARGB);
    {
      Gdiplus::Graphics graphics(&bitmap);
      graphics.Clear(Gdiplus::Color(255, 255, 255));
      EXPECT_EQ(zd_draw_to_gdiplus(*this, &graphics), 0);
    }
    return pictureOf(bitmap);
  }
};

/// Red, green, blue and black quarters, in reading order.
inline Picture quarters(int width, int height) {
  Picture image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.set(x, y, std::array{kRed, kGreen, kBlue, kBlack}[2 * (2 * y / height) + 2 * x / width]);
  }
  return image;
}

inline const uint8_t* dataOf(const std::string& file) {
  return reinterpret_cast<const uint8_t*>(file.data());
}
inline int sizeOf(const std::string& file) { return static_cast<int>(file.size()); }

inline void addNodes(gm_model& model, std::initializer_list<gm_node> nodes) {
  for (const gm_node& node : nodes) gm_model_append_node(&model, &node);
}

#define EXPECT_BOX(box, tolerance, ...) \
  EXPECT_TRUE((box).isNear(PixelBox{__VA_ARGS__}, tolerance)) << "the box is " << (box) << ' '

}  // namespace tervane::test
