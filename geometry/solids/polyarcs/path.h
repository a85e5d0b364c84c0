#pragma once

// A polyarc model as a list of straight and round pieces, each with its place along the path.

#include <vector>

#include "geometry/core/nodes/writers/lines.h"
#include "tervane/geometry/solids/polyarcs.h"

namespace tervane {

/// A segment of a polyline, or an arc.
struct PathPiece {
  size_t node;     ///< the index of the segment's first point, or of the arc's first node
  size_t endNode;  ///< the index after its last node
  Linetype linetype;
  double offset;  ///< the length of the path before it
  double length;
  Vec3 start, end;

  std::optional<EllipticArc> arc = std::nullopt;
  int ordinal = 0;          ///< of a segment within its polyline
  bool endsElement = true;  ///< false for a segment that another of its polyline follows

  bool startsElement() const { return ordinal == 0; }
  bool isBevel() const { return ordinal % 2 == 1; }
  double endOffset() const { return offset + length; }

  /// The point `along` from the piece's start.
  Vec3 pointAt(double along) const;

  /// Appends the part of an arc between two lengths from its start.
  void addArcPart(NodeWriter& out, Linetype partLinetype, double from, double to, uint16_t flags = 0) const;
};

std::vector<PathPiece> pathOf(Nodes nodes);

/// The frame of a flat function that replaces `model` by what `write(writer)` makes, and may still read the
/// old nodes meanwhile. A failure leaves the model as it is, unless memory ran out.
template <class Write>
int rewriteModel(gm_model* model, Write&& write) {
  if (model == nullptr) return kBadArgument;
  OwnedModel fresh;
  const int status = writeTo(&fresh, std::forward<Write>(write));
  if (status != kBadArgument) fresh.moveTo(*model);
  return status;
}

/// The same where a failure leaves the model empty.
template <class Write>
int refillModel(gm_model* model, Write&& write) {
  const int status = rewriteModel(model, std::forward<Write>(write));
  if (status != kSuccess && model != nullptr) gm_model_reset(model);
  return status;
}

}  // namespace tervane
