#pragma once

#include <cstdint>
#include <string_view>

namespace tervane {

/// A character of the stroke font. Strokes are written as whole numbers in font units, each stroke after a
/// letter that tells its kind:
///
///     L x,y x,y ...   a line or polyline
///     O x,y radius    a circle
///     D x,y halfSize  a dot, drawn as a diamond
struct Glyph {
  uint16_t code;
  uint16_t advance;
  std::string_view strokes;
  std::string_view marks = {};  ///< further strokes, where `strokes` are shared with another character
};

/// A character that the font lacks gives a glyph without strokes.
Glyph glyphOf(uint16_t code);

}  // namespace tervane
