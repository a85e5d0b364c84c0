#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/torus/torus_view.h"

namespace tervane {
namespace {

void addAxisView(const TorusView& view, EdgeScene& scene) {
  const Torus& torus = view.torus;
  const double hole = std::max(torus.ringRadius - torus.tubeRadius, 0.0),
               reach = torus.ringRadius + torus.tubeRadius;
  addCircle(scene.edges, torus.linetype, torus.center, torus.normal, hole);
  addCircle(scene.edges, torus.linetype, torus.center, torus.normal, reach);
  if (!scene.shadow) return;
  const auto closedRing = [&](double radius) {
    std::vector<Vec3> ring =
        circlePoints(torus.center, radius, torus.normal, view.across, scene.fineness.segments);
    ring.push_back(ring.front());
    return ring;
  };
  scene.shadow.band(closedRing(hole), closedRing(reach), torus.normal);
}

void addEdgeOnView(const TorusView& view, EdgeScene& scene) {
  const Torus& torus = view.torus;
  const Vec3 lift = torus.tubeRadius * view.upwards;
  const Vec3 right = torus.center + torus.ringRadius * view.across,
             left = torus.center - torus.ringRadius * view.across;
  const auto nearHalf = [&](Vec3 shift, Vec3 normal) {
    return CircularArc{torus.center + shift, normal, left + shift, right + shift};
  };
  const CircularArc caps[] = {{right, view.sight, right + lift, right - lift},
                              {left, view.sight, left - lift, left + lift}};

  for (const CircularArc& arc :
       {nearHalf(lift, view.upwards), nearHalf(-lift, view.upwards), caps[0], caps[1]})
    addArc(scene.edges, torus.linetype, arc);
  if (!scene.shadow) return;
  const int count = scene.fineness.segments / 2;
  scene.shadow.band(evenArcPoints(nearHalf(lift, torus.normal), count),
                    evenArcPoints(nearHalf(-lift, torus.normal), count));
  for (const CircularArc& cap : caps)
    scene.shadow.arcFace(cap.center, cap.normal, cap.start, cap.end, scene.fineness.angleStep);
}

// The two inner silhouettes cross at the height of the centre. Below it the far one runs behind the near
// tube.
std::vector<Vec3> partAboveCenter(const TorusView& view, std::span<const Vec3> points) {
  const auto height = [&](Vec3 p) { return heightAbovePlane(p, view.torus.center, view.upwards); };
  const auto crossing = [&](Vec3 a, Vec3 b) { return a + (b - a) * (height(a) / (height(a) - height(b))); };
  const auto isAbove = [&](Vec3 p) { return height(p) >= 0; };
  const auto first = std::find_if(points.begin(), points.end(), isAbove);
  const auto last = std::find_if_not(first, points.end(), isAbove);
  if (first == last) return {};

  std::vector<Vec3> part;
  if (first != points.begin()) part.push_back(crossing(first[-1], *first));
  const bool startsOnPoint = !part.empty() && coincide(part.front(), *first);
  part.insert(part.end(), startsOnPoint ? first + 1 : first, last);
  if (last != points.end()) part.push_back(crossing(last[-1], *last));
  return part;
}

// Walks a quarter of the outer silhouette from `outerStart`, and the inner one from its middle as far as it
// goes.
void addQuarterShadow(ShadowWriter& shadow, std::span<const Vec3> outer, int outerStart, int outerStep,
                      std::span<const Vec3> inner, int innerStep) {
  const int quarter = static_cast<int>(outer.size() / 4), innerCount = static_cast<int>(inner.size());
  int j = innerCount / 2;
  for (int i = 0, k = outerStart; i < quarter; ++i, k += outerStep) {
    if (isIndexInto(j + innerStep, innerCount)) {
      shadow.face(outer[k], outer[k + outerStep], inner[j + innerStep], inner[j]);
      j += innerStep;
    } else {
      shadow.face(outer[k], outer[k + outerStep], inner[j]);
    }
  }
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
  if (!scene.shadow) return;

  const int last = static_cast<int>(lines.outer.size()) - 1, top = last / 2;
  addQuarterShadow(scene.shadow, lines.outer, last, -1, lines.nearInner, -1);
  addQuarterShadow(scene.shadow, lines.outer, 0, 1, lines.nearInner, 1);
  addQuarterShadow(scene.shadow, lines.outer, top, 1, lines.farInner, -1);
  addQuarterShadow(scene.shadow, lines.outer, top, -1, lines.farInner, 1);
}

}  // namespace

void Torus::addEdges(EdgeScene& scene) const {
  const TorusView view = TorusView::of(*this, scene.eye);
  if (view.isAlongAxis) return addAxisView(view, scene);
  if (view.isEdgeOn) return addEdgeOnView(view, scene);
  addObliqueView(view, scene);
}

}  // namespace tervane
