#pragma once

// The texts in a model, decoded for measuring and drawing.

#include "geometry/core/nodes/node_reader.h"
#include "view/scene/handle/drawing_tools.h"
#include "view/scene/handle/units.h"

namespace tervane::view {

/// How much of its height a text reaches below its baseline.
inline constexpr double kShareBelowBaseline = 0.2;

struct TextLine {
  /// Moves past the run that starts here. If the end of the model cuts it short, it is empty and steps over
  /// the first node only.
  static std::optional<TextLine> read(NodeReader& nodes);

  /// Its picture holds its strokes, so the painters pass it over.
  bool hasStrokeFont() const { return font.starts_with('*'); }

  /// The box that highlights and picks it, as long as `measured` or else as its width vector.
  std::array<Vec3, 4> corners(std::optional<double> measured = std::nullopt) const;

  Vec3 position, width, height;
  FontStyle style;
  Rgb color;
  uint16_t align;
  WideString font, text;
};

/// The text of a dimension with the given flags. `nodes` stands behind its two points, and moves past the
/// stored texts.
WideString readDimensionText(NodeReader& nodes, uint16_t flags, double length, const Units& units);

/// What a text is taken to need where no font is at hand.
inline double estimatedTextWidth(WideView text, double height) {
  constexpr double kWidthPerHeight = 0.6;
  return static_cast<double>(text.size()) * kWidthPerHeight * height;
}

}  // namespace tervane::view
