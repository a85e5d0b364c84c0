/*
 * Offers the torus as flat C functions that write, read, transform, tessellate and draw it, and
 * passes the work to Torus, TorusView or the entries of kTorusKind. The view functions share a
 * gm_torus_data record: it is filled with a torus, completed by gm_torus_view_setup, and then
 * queried for silhouettes. Each query rebuilds a TorusView from the record, so nothing is kept
 * between calls but the record itself.
 */
#include "geometry/solids/fittings/torus/torus_view.h"
#include "geometry/solids/flat_generators.h"

using namespace tervane;

namespace {

void storeTorus(const Torus& torus, gm_torus_data& data) {
  torus.center.storeTo(data.centre);
  torus.normal.storeTo(data.normal);
  data.ringRadius = torus.ringRadius;
  data.tubeRadius = torus.tubeRadius;
  data.lineType = torus.linetype;
  data.flags = torus.flags;
}

// Reads back what gm_torus_view_setup stores. The braces fill TorusView by position, so the order
// here has to follow its members.
TorusView viewOf(const gm_torus_data& data) {
  return {{Vec3::from(data.centre), Vec3::from(data.normal), data.ringRadius, data.tubeRadius, data.lineType,
           data.flags},
          data.axisView != 0,
          data.edgeOn != 0,
          data.viewAngle,
          Vec3::from(data.viewDir),
          Vec3::from(data.u),
          Vec3::from(data.k),
          Vec3::from(data.w)};
}

// A null out means that the caller does not want the number. Booleans arrive here as 0 or 1.
void storeNumber(size_t number, int* out) {
  if (out != nullptr) *out = static_cast<int>(number);
}

// Has no bound of its own, so the array must have room: up to 73 points for the outer silhouette
// and 37 for an inner one.
void storePoints(const std::vector<Vec3>& points, gm_point* out) {
  for (size_t i = 0; out != nullptr && i < points.size(); ++i) points[i].storeTo(out[i]);
}

}  // namespace

int gm_torus(gm_model* model, const double centre[3], const double normal[3], double ringRadius,
             double tubeRadius, uint16_t lineType, uint16_t flags) {
  if (!areSizes({ringRadius, tubeRadius})) return kBadArgument;
  return writeTo(ifGiven(model, centre, normal), [&](NodeWriter& out) {
    const Vec3 center = vectorAt(centre), axis = normalized(vectorAt(normal));
    out.reserve(Torus::kNodeCount);
    // Torus::read relies on this layout: the line type on the first node, the flags on the second.
    out.add(GMNODE_TORUS_P, lineType, center);
    out.add(GMNODE_TORUS_NORMAL, flags, axis);
    out.add(GMNODE_TORUS_DIM, 0, {ringRadius, tubeRadius, 0});
  });
}

int gm_torus_read(const gm_model* src, int* index, gm_torus_data* out) {
  // Cleared before anything can fail, so a failed read leaves zeros and not the previous torus.
  if (out != nullptr) *out = {};
  return readAt(src, index, [out](NodeReader& nodes) {
    const std::optional<Torus> torus = Torus::read(nodes);
    if (!torus || out == nullptr) return kBadArgument;
    storeTorus(*torus, *out);
    return kSuccess;
  });
}

int gm_torus_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kTorusKind.faces, src, index, dst, n, options);
}

int gm_torus_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kTorusKind.mesh, src, index, dst, n, options);
}

int gm_torus_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kTorusKind.surface, src, index, dst, n, options);
}

int gm_torus_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                     gm_model* shadow, int16_t n, double step, uint32_t options) {
  return callEdgeGenerator(kTorusKind.edges, src, index, eye, edges, shadow, {n, step, options});
}

int gm_torus_trans(gm_model* model, int* index, const gm_cs cs, uint32_t fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kTorusKind.scale);
}

void gm_torus_view_setup(gm_torus_data* torus, const gm_eyeinfo* eye) {
  if (torus == nullptr || eye == nullptr) return;
  // Takes just the torus from the record. The view fields are overwritten below, and so is the
  // normal, which may come back reversed to face the viewer.
  const TorusView view = TorusView::of(viewOf(*torus).torus, Eye::from(*eye));
  storeTorus(view.torus, *torus);
  torus->axisView = view.isAlongAxis;
  torus->edgeOn = view.isEdgeOn;
  torus->viewAngle = view.viewAngle;
  view.sight.storeTo(torus->viewDir);
  view.across.storeTo(torus->u);
  view.depth.storeTo(torus->k);
  view.upwards.storeTo(torus->w);
}

void gm_torus_silhouette_point(const gm_torus_data* torus, double t, double ringPoint[3],
                               double silhouettePoint[3], double direction[3], double* ringAngle) {
  if (torus == nullptr) return;
  // Needs the axes and the view angle from gm_torus_view_setup; a record fresh from gm_torus_read
  // holds zeros there.
  const TorusView::Sample sample = viewOf(*torus).sampleAt(t);
  sample.ringPoint.storeTo(ringPoint);
  (sample.ringPoint + torus->tubeRadius * sample.side).storeTo(silhouettePoint);
  sample.side.storeTo(direction);
  if (ringAngle != nullptr) *ringAngle = sample.ringAngle;
}

void gm_torus_silhouettes(const gm_torus_data* torus, gm_point* nearInner, int* nearInnerCount,
                          gm_point* farInner, int* farInnerCount, gm_point* outer, int* outerCount,
                          double /*step*/, int* holeClosed, int* cusps) {
  TorusSilhouettes lines{};
  if (torus != nullptr) {
    // Assigned only once silhouettes() has returned, so a failure within it leaves the lines
    // empty, as a null torus does, and the counts 0. This function returns nothing, so the status
    // is dropped.
    guardedStatus([&] {
      lines = viewOf(*torus).silhouettes();
      return kSuccess;
    });
  }
  storePoints(lines.nearInner, nearInner);
  storePoints(lines.farInner, farInner);
  storePoints(lines.outer, outer);
  storeNumber(lines.nearInner.size(), nearInnerCount);
  storeNumber(lines.farInner.size(), farInnerCount);
  // The closing point is written to the array but not counted: 73 points give a count of 72.
  storeNumber(lines.outer.empty() ? 0 : lines.outer.size() - 1, outerCount);
  storeNumber(lines.holeClosed, holeClosed);
  storeNumber(lines.hasCusps, cusps);
}
