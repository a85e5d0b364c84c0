// CGmModel: polygons in XY, and polyarcs.

#include <vector>

#include "foundation/memory/allocator.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/kind_table.h"
#include "geometry/core/nodes/node.h"
#include "geometry/core/status.h"
#include "tervane/geometry/double_array.h"
#include "tervane/geometry/polygon_overlap.h"
#include "tervane/geometry/solids/polyarcs.h"
#include "tervane/geometry/triangulation.h"

using namespace tervane;

namespace {

// Puts the face nodes of a flat picture on height z with one linetype. Nodes outside the face
// kinds keep theirs.
void placeFaces(gm_model& model, double z, Linetype linetype) {
  for (gm_node& node : nodesOf(model)) {
    if (!isKindWithin(node.kind, GMNODE_PFACE_STARTPOINT, GMNODE_PFACE_ENDPOINT)) continue;
    node.z = z;
    node.parameter = linetype;
  }
}

// Copies the codes into the 16-bit form the C function takes, so that short and int arrays share
// one path. The vector may throw, which guardedStatus turns into a failure. A null array or a
// count below 1 changes nothing and gives false.
template <class Code>
bool adjustLinetypes(gm_model& model, const double* distances, const Code* linetypes, int n) {
  if (linetypes == nullptr || n < 1) return false;
  return guardedStatus([&] {
           const std::vector<uint16_t> codes(linetypes, linetypes + n);
           gm_polyarc_adjust_linetype(&model, distances, codes.data(), n);
           return kSuccess;
         }) == kSuccess;
}

// Turns points into distances along the polyarc and goes on with those. All are found before any
// linetype changes, so one point with a negative distance rejects the whole call and leaves the
// model as it was.
template <class Code>
bool adjustLinetypesAt(gm_model& model, const CGmPointArray& points, const Code* linetypes) {
  CGmDoubleArray distances;
  for (const Vec3& point : pointsOf(points)) {
    const double distance = gm_polyarc_length_to_point(&model, point.data());
    if (distance < 0 || !distances.append(distance)) return false;
  }
  // The count comes from the points, so linetypes needs at least as many entries; with no points
  // the result is false.
  return adjustLinetypes(model, distances.arrayPtr(), linetypes, distances.length());
}

}  // namespace

bool CGmModel::buildTriangleModelXy(const CGmPointArray& border, double z, short gmLinetype, int& err) {
  reset();
  err = gm_pface_triangles_xy(&model_, border.arrayPtr(), border.length(), gmLinetype, z);
  // Success without any nodes also counts as failure, so err can be kSuccess although the result
  // is false.
  return err == kSuccess && !isEmpty();
}

bool CGmModel::buildUnionXy(const CGmPointArray& a, const CGmPointArray& b, double z, short gmLinetype,
                            int& err) {
  reset();
  // Fewer than three points enclose no area, so such input gets its own error code and the union
  // is not attempted.
  err = a.length() < 3 || b.length() < 3
            ? GM_POLYGON_TOO_FEW_POINTS
            : gm_poly_unionpic_xy(a.arrayPtr(), a.length(), b.arrayPtr(), b.length(), &model_, gmLinetype);
  // The union is made in XY and is not told the height, so z is set on the faces afterwards.
  if (err == kSuccess) placeFaces(model_, z, gmLinetype);
  return err == kSuccess;
}

bool CGmModel::buildUnionXy(const CGmModel& a, const CGmModel& b, double z, short gmLinetype, int& err) {
  // Built apart because a or b may be this very model; resetting first would destroy the input.
  // The result then replaces the old nodes even when err reports a failure.
  OwnedModel common;
  err = gm_triangles_unionpic_xy(a, b, &common);
  common.moveTo(model_);
  if (err == kSuccess) placeFaces(model_, z, gmLinetype);
  return err == kSuccess;
}

double CGmModel::polyModelAreaSumXy() const { return gm_polymodel_area_xy(&model_); }

bool CGmModel::polyModelBorderXy(CGmPointArray& border, double tolerance) const {
  border.reset();
  int count = 0;
  // The returned array belongs to the caller. Block releases it on leaving, after the points have
  // been copied into border; a null result gives false and an empty border.
  const Block<void> points(gm_polymodel_border_xy(&model_, &count, tolerance));
  return points != nullptr && border.append(static_cast<const gm_point*>(points.get()), count);
}

bool CGmModel::polyModelRemoveDummyFacesXy() {
  return gm_polymodel_remove_dummy_faces_xy(&model_) == kSuccess;
}

bool CGmModel::polyModelRemoveFacesInBorderXy(const CGmPointArray& border) {
  // An empty border is refused before the call, so it removes no faces and gives false.
  return border.length() > 0 &&
         gm_polymodel_remove_faces_in_border_xy(&model_, border.arrayPtr(), border.length()) == kSuccess;
}

bool CGmModel::cupBuild(const CGmPointArray& points, const double* radii, double radius, double diameter,
                        short gmLinetype, short arcLinetype) {
  reset();
  // The length of points is the only count passed, so an array of radii has to match the points
  // one for one.
  return gm_polyarc_build(&model_, points.arrayPtr(), radii, points.length(), radius, diameter, gmLinetype,
                          arcLinetype) == kSuccess;
}

bool CGmModel::cupBuild(const CGmPointArray& points, double radius, double otherRadius,
                        const CGmVector& normal, double angleTolerance, double diameter, short gmLinetype,
                        short arcLinetype) {
  reset();
  // Takes two radii with a normal and an angle tolerance in place of a radius per point.
  return gm_polyarc_build_hv(&model_, points.arrayPtr(), points.length(), radius, otherRadius, normal,
                             angleTolerance, diameter, gmLinetype, arcLinetype) == kSuccess;
}

bool CGmModel::cupBuildBevelled(const CGmPointArray& points, const double* sizes, double size,
                                short gmLinetype) {
  reset();
  // As in cupBuild, sizes is measured by the number of points alone.
  return gm_polyarc_build_bevelled(&model_, points.arrayPtr(), sizes, points.length(), size, gmLinetype) ==
         kSuccess;
}

bool CGmModel::cupBuildBevelled(const CGmPointArray& points, double size, double otherSize,
                                const CGmVector& normal, double angleTolerance, short gmLinetype) {
  reset();
  return gm_polyarc_build_bevelled_hv(&model_, points.arrayPtr(), points.length(), size, otherSize, normal,
                                      angleTolerance, gmLinetype) == kSuccess;
}

bool CGmModel::cupCutAtLength(double length, bool keepEnd) {
  return gm_polyarc_cut_at_dist(&model_, length, keepEnd) == kSuccess;
}
bool CGmModel::cupCutAtPoint(const CGmPoint& p, bool keepEnd) {
  return gm_polyarc_cut_at_point(&model_, p, keepEnd) == kSuccess;
}

double CGmModel::cupLength() const { return gm_polyarc_length(&model_); }
double CGmModel::cupLengthToPoint(const CGmPoint& p) const { return gm_polyarc_length_to_point(&model_, p); }
bool CGmModel::cupGetPointAtLength(double length, CGmPoint& out) const {
  return gm_polyarc_point_at_len(&model_, out, length) == kSuccess;
}

bool CGmModel::cupGetBasePoints(CGmPointArray& points) const {
  points.reset();
  OwnedModel found;
  // The base points come back as nodes of a temporary model, which is read only if the call
  // succeeded. all_of stops at the first failed append, so after false the array may hold just the
  // leading points.
  return gm_polyarc_get_basepoints(&model_, &found) == kSuccess &&
         std::ranges::all_of(nodesOf(found),
                             [&](const gm_node& node) { return points.append(toPoint(vectorOf(node))); });
}

bool CGmModel::cupGetBasePointDistances(CGmDoubleArray& distances) const {
  distances.reset();
  OwnedModel found;
  // Here each node carries its distance in x, and the other coordinates are not read.
  return gm_polyarc_get_basepoints_distances(&model_, &found) == kSuccess &&
         std::ranges::all_of(nodesOf(found), [&](const gm_node& node) { return distances.append(node.x); });
}

void CGmModel::cupCreateRaster(double width, double step, const CGmVector& normal, CGmModel& out) const {
  // The lanes are made in a temporary and moved at the end, so out may be the polyarc itself. Its
  // earlier content is replaced.
  OwnedModel lanes;
  gm_polyarc_raster(&model_, &lanes, width, step, normal);
  lanes.moveTo(out.model_);
}

// Distances are given directly here, so no point has to be located first. The outcome is not
// returned: a null linetypes or an n below 1 simply leaves the model unchanged.
void CGmModel::cupAdjustLinetypes(const double* distances, const short* linetypes, int n) {
  adjustLinetypes(model_, distances, linetypes, n);
}
void CGmModel::cupAdjustLinetypes(const double* distances, const int* linetypes, int n) {
  adjustLinetypes(model_, distances, linetypes, n);
}
bool CGmModel::cupAdjustLinetypes(const CGmPointArray& points, const short* linetypes) {
  return adjustLinetypesAt(model_, points, linetypes);
}
bool CGmModel::cupAdjustLinetypes(const CGmPointArray& points, const int* linetypes) {
  return adjustLinetypesAt(model_, points, linetypes);
}
