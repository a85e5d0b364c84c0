#pragma once

#include <string_view>

#include "platform/linux/raster/canvas.h"
#include "platform/linux/raster/typeface.h"

namespace tervane::platform {

/// The unhinted outline of a line of text, so that it looks alike at every size and angle and on every
/// machine. Lengths are in ems.
class TextOutline {
 public:
  TextOutline(const Typeface& typeface, std::u16string_view text);

  double advance() const { return advance_; }
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  double lineSpacing() const { return lineSpacing_; }

  /// Fills the text from the user point (x, y) on its baseline, with `em` user units to the em.
  bool fill(Canvas& canvas, double x, double y, double em) const;

 private:
  void addRule(cairo_t* context, double top) const;

  Cairo<cairo_path_t> path_;
  bool underline_;
  bool strikeOut_;
  double advance_ = 0;
  double ascent_ = 0;
  double descent_ = 0;
  double lineSpacing_ = 0;
};

}  // namespace tervane::platform
