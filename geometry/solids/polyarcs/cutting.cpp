/*
 * Cuts a polyarc at a length along it and keeps either the start or the end. A cut by point is
 * first turned into a length. Cut then walks the pieces in order and either divides the node list
 * between two elements or splits the piece that the length falls in, copying the nodes on the kept
 * side.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/solids/polyarcs/path.h"

namespace tervane {
namespace {

// Writes what is kept of `nodes`.
struct Cut {
  Nodes nodes;
  bool keepsEnd;
  NodeWriter& out;

  bool atLength(double length) const {
    const double tolerance = tolerances().point;
    for (const PathPiece& piece : pathOf(nodes)) {
      // Near an element's start or end the cut goes between nodes, which avoids leaving slivers
      // shorter than the tolerance. A length beyond the path matches no piece and fails.
      if (piece.startsElement() && length < piece.offset + tolerance) return beforeNode(piece.node);
      if (!(piece.endOffset() + tolerance > length)) continue;
      if (piece.endsElement && length > piece.endOffset() - tolerance) return beforeNode(piece.endNode);
      const double along = length - piece.offset;
      piece.arc ? withinArc(piece, along) : withinSegment(piece, piece.pointAt(along));
      return true;
    }
    return false;
  }

  // gm_polyarc_keep_from.
  bool beforeNode(size_t index) const {
    // A cut at either end of the model would remove nothing or everything.
    if (index == 0 || index == nodes.size()) return false;
    out.add(keepsEnd ? nodes.subspan(index) : nodes.first(index));
    return true;
  }

  void withinArc(const PathPiece& piece, double along) const {
    // Read from the arc's second node, so that the shortened arc keeps its flags.
    const uint16_t flags = nodes[piece.node + 1].parameter;
    if (keepsEnd) {
      piece.addArcPart(out, piece.linetype, along, piece.length, flags);
      out.add(nodes.subspan(piece.endNode));
    } else {
      out.add(nodes.first(piece.node));
      piece.addArcPart(out, piece.linetype, 0, along, flags);
    }
  }

  // What is left of a bevel stands alone, so that the other bevels keep their even places.
  void withinSegment(const PathPiece& piece, Vec3 point) const {
    const gm_node first = nodes[piece.node], second = nodes[piece.node + 1];
    if (keepsEnd) {
      out.add(GMNODE_PLINE_STARTPOINT, piece.linetype, point);
      addPolylineNode(second, piece.isBevel() && !piece.endsElement);
      out.add(nodes.subspan(piece.endNode));
    } else {
      out.add(nodes.first(piece.node));
      addPolylineNode(first, piece.isBevel());
      out.add(GMNODE_PLINE_ENDPOINT, 0, point);
    }
  }

  void addPolylineNode(gm_node node, bool splitsPolyline) const {
    // Ends one polyline at the node and starts another at the same place, which separates the rest
    // of a bevel from its neighbours.
    if (splitsPolyline) {
      out.add(GMNODE_PLINE_ENDPOINT, 0, vectorOf(node));
      node.kind = GMNODE_PLINE_STARTPOINT;
    }
    out.add(node);
  }
};

}  // namespace
}  // namespace tervane

using namespace tervane;

int gm_polyarc_cut_at_dist(gm_model* model, double length, int keepEnd) {
  return rewriteModel(model, [&](NodeWriter& out) {
    return successIf(Cut{nodesOf(*model), keepEnd != 0, out}.atLength(length));
  });
}

int gm_polyarc_cut_at_point(gm_model* model, const double p[3], int keepEnd) {
  // A point off the path yields a negative length.
  const double length = gm_polyarc_length_to_point(model, p);
  return length >= 0 ? gm_polyarc_cut_at_dist(model, length, keepEnd) : kBadArgument;
}
