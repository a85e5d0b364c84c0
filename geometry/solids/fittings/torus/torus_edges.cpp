/*
 * Draws the outline of a torus as one eye sees it, then adds the facets that hide what lies
 * behind. The view falls into one of three cases: two circles along the axis, four arcs edge on,
 * and sampled silhouettes drawn as polylines otherwise. Lines go to scene.edges, facets to
 * scene.shadow.
 */
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/torus/torus_view.h"

namespace tervane {
namespace {

void addAxisView(const TorusView& view, EdgeScene& scene) {
  const Torus& torus = view.torus;
  // A tube thicker than the ring radius leaves no hole: radii 50 and 80 would give -30, so the
  // inner circle gets radius 0.
  const double hole = std::max(torus.ringRadius - torus.tubeRadius, 0.0),
               reach = torus.ringRadius + torus.tubeRadius;
  addCircle(scene.edges, torus.linetype, torus.center, torus.normal, hole);
  addCircle(scene.edges, torus.linetype, torus.center, torus.normal, reach);
}

void addEdgeOnView(const TorusView& view, EdgeScene& scene) {
  const Torus& torus = view.torus;
  const Vec3 lift = torus.tubeRadius * view.upwards;
  const Vec3 right = torus.center + torus.ringRadius * view.across,
             left = torus.center - torus.ringRadius * view.across;
  // The turn from left to right about the upward axis passes the viewer's side. Seen edge on, the
  // far half would fall on the same line.
  const auto nearHalf = [&](Vec3 shift, Vec3 normal) {
    return CircularArc{torus.center + shift, normal, left + shift, right + shift};
  };
  // Top and bottom change places between the two caps, so that a turn about the line of sight
  // bulges away from the centre at both ends.
  const CircularArc caps[] = {{right, view.sight, right + lift, right - lift},
                              {left, view.sight, left - lift, left + lift}};

  for (const CircularArc& arc :
       {nearHalf(lift, view.upwards), nearHalf(-lift, view.upwards), caps[0], caps[1]})
    addArc(scene.edges, torus.linetype, arc);
}

// The two inner silhouettes cross at the height of the centre. Below it the far one runs behind the near
// tube.
std::vector<Vec3> partAboveCenter(const TorusView& view, std::span<const Vec3> points) {
  const auto height = [&](Vec3 p) { return heightAbovePlane(p, view.torus.center, view.upwards); };
  // Linear between the two heights: 3 and -1 put the point 3/4 of the way from a to b. The callers
  // pass one point that is above and one that is not, so the divisor is not 0.
  const auto crossing = [&](Vec3 a, Vec3 b) { return a + (b - a) * (height(a) / (height(a) - height(b))); };
  const auto isAbove = [&](Vec3 p) { return height(p) >= 0; };
  const auto first = std::find_if(points.begin(), points.end(), isAbove);
  const auto last = std::find_if_not(first, points.end(), isAbove);
  if (first == last) return {};

  std::vector<Vec3> part;
  if (first != points.begin()) part.push_back(crossing(first[-1], *first));
  // If the first point kept lies at height 0, the crossing falls on it, and skipping that point
  // avoids a double.
  const bool startsOnPoint = !part.empty() && coincide(part.front(), *first);
  part.insert(part.end(), startsOnPoint ? first + 1 : first, last);
  if (last != points.end()) part.push_back(crossing(last[-1], *last));
  return part;
}

void addObliqueView(const TorusView& view, EdgeScene& scene) {
  const TorusSilhouettes lines = view.silhouettes();
  const auto addSilhouette = [&](const std::vector<Vec3>& points) {
    if (points.size() > 1) addPolyline(scene.edges, view.torus.linetype, points);
  };
  addSilhouette(lines.nearInner);
  if (!lines.holeClosed)
    addSilhouette(lines.hasCusps ? partAboveCenter(view, lines.farInner) : lines.farInner);
  addSilhouette(lines.outer);
}

}  // namespace

// Faces between the silhouettes would lie within the tube, and leave all that lies within it in front of them
// to be seen.
void Torus::addEdges(EdgeScene& scene) const {
  const TorusView view = TorusView::of(*this, scene.eye);
  if (view.isAlongAxis) {
    addAxisView(view, scene);
  } else if (view.isEdgeOn) {
    addEdgeOnView(view, scene);
  } else {
    addObliqueView(view, scene);
  }
  addNearFacets(scene.shadow, scene.eye.direction, scene.fineness.segments);
}

}  // namespace tervane
