/*
 * Turns an arc into the first four nodes of a face's run and back, maps those nodes to another
 * coordinate system, and picks the parts of an arc to draw when its plane is seen from the side.
 * The flat writers call sectorArcThrough and then addSectorArc, and sectorArcOf relies on the same
 * node order when a run is read. EdgeOnArc measures the angles of both ends once, when it is
 * built, and its methods work from these.
 */
#include "geometry/solids/faces/sector_arc.h"

#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/nodes/writers/lines.h"

namespace tervane {

std::optional<CircularArc> sectorArcThrough(const double* center, const double* start, const double* mid,
                                            const double* end) {
  // Only the two ends are required. The centre and the middle point may be null, and arcPlaneOf
  // decides whether what is given describes an arc.
  if (start == nullptr || end == nullptr) return std::nullopt;
  const ArcPlane plane =
      arcPlaneOf(optionalVectorAt(center), vectorAt(start), optionalVectorAt(mid), vectorAt(end));
  if (!plane.found) return std::nullopt;
  return CircularArc{plane.center, plane.normal, vectorAt(start), vectorAt(end)};
}

void addSectorArc(NodeWriter& out, uint16_t firstKind, const CircularArc& arc,
                  const SectorLinetypes& linetypes) {
  const Vec3 payloads[kSectorArcNodeCount] = {arc.center, arc.normal, arc.start, arc.end};
  out.reserve(kSectorArcNodeCount);
  for (uint16_t i = 0; i < kSectorArcNodeCount; ++i) out.add(firstKind + i, linetypes[i], payloads[i]);
}

CircularArc sectorArcOf(Nodes run) {
  return {vectorOf(run[0]), vectorOf(run[1]), vectorOf(run[2]), vectorOf(run[3])};
}

double scaleSectorArc(std::span<gm_node> run, const SystemChange& change) {
  const CircularArc arc = sectorArcOf(run);
  const Heading radius = heading(arc.center, arc.start);
  const Vec3 toStart = change.vector(radius.unit);
  const Vec3 toEnd = change.vector(direction(arc.center, arc.end));
  const Vec3 side = change.vector(unitCross(arc.normal, radius.unit));
  // An uneven stretch would turn the circle into an ellipse, so the smallest stretch of the three
  // directions sets the radius. If they are stretched by 2, 3 and 3, the factor is 2 and a radius
  // of 5 becomes 10.
  const double factor = std::min({length(toStart), length(toEnd), length(side)});

  // The mapped normal would lean under an uneven stretch, and reverse the arc under a reflection.
  const Vec3 spanned = cross(normalized(toStart), normalized(side));
  const Vec3 center = change.point(arc.center);
  setVector(run[0], center);
  // If the mapped start and side directions fall on one line, they span no normal, and the mapped
  // one has to do.
  setVector(run[1], normalized(isNull(spanned) ? change.vector(arc.normal) : spanned));
  setVector(run[2], movedAlong(center, toStart, radius.distance * factor));
  setVector(run[3], movedAlong(center, toEnd, radius.distance * factor));
  return factor;
}

Linetype gridLinetypeOf(std::initializer_list<Linetype> linetypes) {
  // For an undrawn type, 0 and 5 in this order the result is 5; without the 5 it is 0.
  for (const Linetype linetype : linetypes) {
    if (isDrawn(linetype) && linetype != 0) return linetype;
  }
  return 0;
}

// The angles are computed from across_, so across_ has to stay declared ahead of them in the
// class.
EdgeOnArc::EdgeOnArc(const CircularArc& arc, Vec3 view)
    : arc_(arc),
      view_(view),
      across_(unitCross(view, arc.normal)),
      startAngle_(angleFromAxis(across_, view, arc.start - arc.center)),
      endAngle_(angleFromAxis(across_, view, arc.end - arc.center)) {}

bool EdgeOnArc::showsChord() const {
  return startAngle_ < kPi ? endAngle_ < kTwoPi - startAngle_ : endAngle_ > kTwoPi - startAngle_;
}

void EdgeOnArc::addAsOuterRim(NodeWriter& out, Linetype linetype) const {
  if (!isDrawn(linetype)) return;
  addArcSecondHalf(out, linetype, arc_, startAngle_, endAngle_, across_ * distance(arc_.center, arc_.start));
}

// The rim is seen through the gap between the ends, so an end in front limits it at its image behind.
void EdgeOnArc::addAsInnerRim(NodeWriter& out, Linetype linetype) const {
  if (!isDrawn(linetype)) return;
  const auto addPiece = [&](Vec3 from, Vec3 to) {
    addArc(out, linetype, {arc_.center, arc_.normal, from, to});
  };
  const Vec3 behindStart = mirroredPoint(arc_.start, arc_.center, view_);
  const Vec3 behindEnd = mirroredPoint(arc_.end, arc_.center, view_);
  // Mirroring swaps front and back, so an end at 240 degrees covers the rim at 120.
  const double mirroredEndAngle = kTwoPi - endAngle_;
  if (endAngle_ > kPi) {
    if (startAngle_ > endAngle_) {
      // Both ends are in front with the gap between them: from a start at 300 and an end at 240
      // degrees, the rim shows from 60 to 120.
      addPiece(behindStart, behindEnd);
    } else if (startAngle_ < mirroredEndAngle - tolerances().angle) {
      // Only the end is in front: from 30 to 240 degrees, the part past 120 is covered. The
      // tolerance keeps out pieces of almost no length.
      addPiece(arc_.start, behindEnd);
    }
  } else if (endAngle_ > startAngle_) {
    addPiece(arc_.start, arc_.end);
  } else if (startAngle_ >= mirroredEndAngle + tolerances().angle) {
    // Only the start is in front: from 300 round to 120 degrees, the rim shows from 60 to 120.
    addPiece(behindStart, arc_.end);
  }
}

}  // namespace tervane
