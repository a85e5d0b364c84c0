/*
 * Turns the leading nodes of a text line or of an image reference into the four corners of its
 * box, and leaves the reader behind them.
 */
#include "view/scene/pictures/picture_boxes.h"

#include "foundation/numeric.h"
#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::view {

std::optional<PictureBox> readTextLineBox(NodeReader& nodes) {
  const auto head = nodes.takeRun<kTextLineHeadNodeCount>();
  if (!head) return std::nullopt;
  const auto& [position, width, height, color, font] = *head;
  Vec3 along = normalized(vectorOf(width));
  // Only the length of the height vector is used; its direction follows from the line and its
  // default normal.
  Vec3 up = unitCross(defaultNormal(along), along);
  uint16_t align = font.parameter;
  // Text that would read upside down is turned by reversing both directions. The alignment refers
  // to these directions, so its sides have to be swapped with them.
  if (hasFlag(align, GM_ALIGN_KEEP_READABLE) && readsUpsideDown(along)) {
    along = -along;
    up = -up;
    align = withSidesSwapped(align);
  }
  return textBox(vectorOf(position), along * length(vectorOf(width)), up * length(vectorOf(height)), align);
}

std::optional<PictureBox> readReferenceBox(NodeReader& nodes) {
  const auto run = nodes.takeRun<4>();
  if (!run) return std::nullopt;
  const auto& [id, position, width, height] = *run;
  const Vec3 corner = vectorOf(position);
  return PictureBox{corner, corner + vectorOf(width), corner + vectorOf(width) + vectorOf(height),
                    corner + vectorOf(height)};
}

}  // namespace tervane::view
