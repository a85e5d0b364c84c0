#pragma once

#include "tervane/foundation/wide_string.h"
#include "tervane/geometry/model.h"

/// A text line of a model, decoded. Its fields keep their natural alignment, so that they can be passed by
/// reference.
class TERVANE_API CGmTextLine {
 public:
  CGmPoint position;
  CGmVector xDirection;  ///< unit
  CGmVector yDirection;  ///< as long as the text is high
  int16_t alignFlags;    ///< `gm_text_align` bits
  double width, height;
  uint8_t flags[3];  ///< the first tells whether the text is bold; the others are 0
  int16_t red, green, blue;
  CWsz font, text;

  CGmTextLine();

  /// An empty, black text in Arial, without size, at the origin of the XY plane.
  void reset();

  /// Reads the text line at `index` of the `count` nodes, whatever their kinds, and moves past it. A font
  /// name that starts with '*' sets the alignment: "*R" right, "*C" centred, any other left. False, moving on
  /// by one node, if fewer than six are left.
  bool readFromNodes(const gm_node* nodes, int& index, int count);

  /// Replaces `out` by the text, drawn in the stroke font. False if memory ran out.
  bool buildStrokeModel(CGmModel& out, short gmLinetype) const;
};
