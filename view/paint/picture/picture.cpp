/*
 * Paints an object's edge picture by walking its nodes and handing each run to the function that
 * draws it. Mode and selection are fixed once in a PicturePass that those functions share. XOR
 * drawing is switched on before the walk and off after it.
 */
#include "view/paint/picture/picture.h"

#include "view/paint/picture/annotations.h"
#include "view/paint/picture/marks.h"
#include "view/paint/picture/polylines.h"

namespace tervane::view {

void drawObject(Painter& painter, const Object& object, zd_draw_mode mode) {
  if (mode != ZD_DRAW_DESELECT) return drawPicture(painter, object.picture, mode, object.selected);
  // The selected look has to be erased first, or its remains could show beside the normal lines.
  drawPicture(painter, object.picture, ZD_DRAW_ERASE, true);
  drawPicture(painter, object.picture, ZD_DRAW_NORMAL, false);
}

void drawPicture(Painter& painter, const gm_model& picture, zd_draw_mode mode, bool selected) {
  if (picture.count == 0) return;
  PicturePass pass{.painter = painter, .mode = mode, .selected = selected, .isXor = false};
  pass.isXor = pass.highlights() && painter.setXor(true);
  if (pass.isXor) painter.usePen(pass.tools.rubberBandPen);
  const bool showsSurfaceColors = pass.view.pictures.picMode == ZD_PICTURE_WIRE_FRAME && !pass.highlights();

  std::optional<Rgb> surfaceColor;
  // Every case has to move the reader on, or the loop would never end. A surface colour holds
  // until the next colour node replaces it.
  for (NodeReader nodes(picture); !nodes.atEnd();) {
    switch (const gm_node node = nodes.peek(); node.kind) {
      case GMNODE_PLINE_STARTPOINT: drawPolyline(pass, takePolyline(nodes), surfaceColor); break;
      case GMNODE_DIMTXT_NORMAL: drawDimension(pass, nodes); break;
      case GMNODE_TXT_POS: drawLabel(pass, nodes); break;
      case GMNODE_TXTLINE_POS: drawTextLine(pass, nodes); break;
      case GMNODE_XREF_ID: drawImageReference(pass, nodes); break;
      case GMNODE_SURFACE_COLOR:
        if (showsSurfaceColors) surfaceColor = Rgb::from(vectorOf(node));
        nodes.skip();
        break;
      default:
        if (selected) drawMarker(pass, node);
        nodes.skip();
    }
  }

  if (pass.isXor) painter.setXor(false);
  // Lines without a pen of their own take the one in effect, and must not look selected or erased by that.
  if (selected || mode != ZD_DRAW_NORMAL) painter.resetPen();
}

}  // namespace tervane::view
