#pragma once

// What the sector, the segment and the ring sector share: the first four nodes of their runs hold an arc.

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/solids/faces/polygon_face.h"

namespace tervane {

extern const SolidKind kSectorFaceKind;
extern const SolidKind kSegmentFaceKind;
extern const SolidKind kRingSectorFaceKind;

inline constexpr int kSectorArcNodeCount = 4;
using SectorLinetypes = std::array<Linetype, kSectorArcNodeCount>;

/// The arc that a flat writer's arguments describe, if they describe one.
std::optional<CircularArc> sectorArcThrough(const double* center, const double* start, const double* mid,
                                            const double* end);

/// Appends the arc's nodes, whose kinds count up from `firstKind`.
void addSectorArc(NodeWriter& out, uint16_t firstKind, const CircularArc& arc,
                  const SectorLinetypes& linetypes);
CircularArc sectorArcOf(Nodes run);

/// Maps the arc's nodes, and returns by how much the radius has grown.
double scaleSectorArc(std::span<gm_node> run, const SystemChange& change);

inline bool hasRadius(const CircularArc& arc) {
  return distance(arc.center, arc.start) >= tolerances().point;
}
inline bool isSeenEdgeOn(const CircularArc& arc, const EdgeScene& scene) {
  return arePerpendicular(scene.eye.direction, arc.normal, tolerances().angle);
}

/// The first that is drawn and names a pen, else 0.
Linetype gridLinetypeOf(std::initializer_list<Linetype> linetypes);

/// An arc in a plane that holds the view direction. Its angles start across the view, and those up to pi lie
/// behind the centre.
class EdgeOnArc {
 public:
  EdgeOnArc(const CircularArc& arc, Vec3 view);

  bool showsStartRadius() const { return startAngle_ > 3 * kHalfPi || startAngle_ < kHalfPi; }
  bool showsEndRadius() const { return endAngle_ > kHalfPi && endAngle_ < 3 * kHalfPi; }
  bool showsChord() const;

  /// What shows of the arc if the face lies inside it, and if the face lies outside it.
  void addAsOuterRim(NodeWriter& out, Linetype linetype) const;
  void addAsInnerRim(NodeWriter& out, Linetype linetype) const;

 private:
  CircularArc arc_;
  Vec3 view_, across_;
  double startAngle_, endAngle_;
};

}  // namespace tervane
