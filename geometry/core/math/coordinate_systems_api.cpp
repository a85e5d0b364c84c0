/*
 * Offers coordinate systems as flat functions on 4x4 matrices whose first three columns are the
 * axes and whose fourth is the origin. Most functions read the matrix into a Frame, let it do the
 * work and store the result; the setters, the copy and the product work on the matrix itself.
 * Required pointers are checked first: functions with a status return kBadArgument for a null, and
 * the others return without doing anything.
 */
#include <cstring>

#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/status.h"
#include "tervane/geometry/coordinate_systems.h"

using namespace tervane;

namespace {

// The values are column indices into the matrix, so their order must not change.
enum Column { kX, kY, kZ, kOrigo };

void setColumn(gm_cs cs, Column column, const double values[3]) {
  if (!given(cs, values)) return;
  const Vec3 v = Vec3::from(values);
  for (int row = 0; row < 3; ++row) cs[row][column] = v[row];
  // The bottom row is 1 under the origin and 0 under an axis. Setting the origin to (5, 6, 7)
  // makes the fourth column 5, 6, 7, 1. The other columns stay as they are, so setting one axis
  // does not make the rest perpendicular to it.
  cs[3][column] = column == kOrigo ? 1 : 0;
}

Frame frameOf(Vec3 origin, std::optional<Vec3> x, std::optional<Vec3> y, std::optional<Vec3> z) {
  // The full set must be tested first, or a pair would win and the third axis would be ignored. A
  // single axis is not enough to build on: with only `x` given the result is the default frame at
  // `origin`.
  if (x && y && z) return Frame::fromXyz(origin, *x, *y, *z);
  if (x && y) return Frame::fromXy(origin, *x, *y);
  if (y && z) return Frame::fromYz(origin, *y, *z);
  if (z && x) return Frame::fromZx(origin, *z, *x);
  return Frame{origin};
}

}  // namespace

int gm_cs_identity(gm_cs cs) {
  if (!given(cs)) return kBadArgument;
  Frame{}.storeTo(cs);
  return kSuccess;
}

void gm_cs_init(gm_cs cs, const double origin[3], const double x[3], const double y[3], const double z[3]) {
  if (!given(cs, origin)) return;
  frameOf(Vec3::from(origin), Vec3::fromOptional(x), Vec3::fromOptional(y), Vec3::fromOptional(z))
      .storeTo(cs);
}

void gm_cs_copy(gm_cs dst, const gm_cs src) {
  // The size is that of the type, because the parameters are pointers and sizeof(dst) would cover
  // only one of those. memmove allows source and target to overlap.
  if (given(dst, src)) std::memmove(dst, src, sizeof(gm_cs));
}

void gm_cs_get_origo(const gm_cs cs, double out[3]) {
  if (given(cs)) Frame::from(cs).origin.storeTo(out);
}
void gm_cs_get_x(const gm_cs cs, double out[3]) {
  if (given(cs)) Frame::from(cs).x.storeTo(out);
}
void gm_cs_get_y(const gm_cs cs, double out[3]) {
  if (given(cs)) Frame::from(cs).y.storeTo(out);
}
void gm_cs_get_z(const gm_cs cs, double out[3]) {
  if (given(cs)) Frame::from(cs).z.storeTo(out);
}

void gm_cs_get_vectors(const gm_cs cs, double origin[3], double x[3], double y[3], double z[3]) {
  if (!given(cs)) return;
  // The whole frame is read before the first output is written.
  const Frame frame = Frame::from(cs);
  frame.origin.storeTo(origin);
  frame.x.storeTo(x);
  frame.y.storeTo(y);
  frame.z.storeTo(z);
}

void gm_cs_set_origo(gm_cs cs, const double p[3]) { setColumn(cs, kOrigo, p); }
void gm_cs_set_x(gm_cs cs, const double v[3]) { setColumn(cs, kX, v); }
void gm_cs_set_y(gm_cs cs, const double v[3]) { setColumn(cs, kY, v); }
void gm_cs_set_z(gm_cs cs, const double v[3]) { setColumn(cs, kZ, v); }

void gm_cs_multiply(const gm_cs a, const gm_cs b, gm_cs out) {
  if (!given(a, b, out)) return;
  // The product is summed up apart from `out`, which may therefore be `a` or `b`. Applied to a
  // point as a column, it takes `b` first and then `a`. With plain axes and origins at x = 10 in
  // `a` and x = 1 in `b`, the new origin is at 1 * 1 + 10 * 1 = 11.
  gm_cs product = {};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      for (int k = 0; k < 4; ++k) product[row][column] += a[row][k] * b[k][column];
    }
  }
  gm_cs_copy(out, product);
}

int gm_cs_inverse(const gm_cs cs, gm_cs out) {
  // The null test must stand first, since it keeps invertMatrix() from being called with a null.
  return given(cs, out) && invertMatrix(cs, out) ? kSuccess : kBadArgument;
}

int gm_point_trans_from_cs(const double p[3], const gm_cs cs, double out[3]) {
  if (!given(p, cs, out)) return kBadArgument;
  // The result is complete before it is stored, so `out` may be `p`.
  Frame::from(cs).toWorld(Vec3::from(p)).storeTo(out);
  return kSuccess;
}

int gm_point_trans_to_cs(const double p[3], const gm_cs cs, double out[3]) {
  if (!given(p, cs, out)) return kBadArgument;
  Frame::from(cs).toLocal(Vec3::from(p)).storeTo(out);
  return kSuccess;
}

int gm_vector_trans_from_cs(const double v[3], const gm_cs cs, double out[3]) {
  if (!given(v, cs, out)) return kBadArgument;
  Frame::from(cs).vectorToWorld(Vec3::from(v)).storeTo(out);
  return kSuccess;
}

int gm_vector_trans_to_cs(const double v[3], const gm_cs cs, double out[3]) {
  if (!given(v, cs, out)) return kBadArgument;
  Frame::from(cs).vectorToLocal(Vec3::from(v)).storeTo(out);
  return kSuccess;
}

int gm_poly_trans_from_cs(gm_point* points, int n, const gm_cs cs) {
  if (!given(points, cs)) return kBadArgument;
  const Frame frame = Frame::from(cs);
  // The loop variable is a reference, so the caller's points are overwritten; the frame is built
  // once for all of them.
  for (Vec3& point : pointsAt(points, n)) point = frame.toWorld(point);
  return kSuccess;
}

int gm_poly_trans_to_cs(gm_point* points, int n, const gm_cs cs) {
  if (!given(points, cs)) return kBadArgument;
  const Frame frame = Frame::from(cs);
  for (Vec3& point : pointsAt(points, n)) point = frame.toLocal(point);
  return kSuccess;
}

void gm_eyeinfo_init(gm_eyeinfo* eye, const double direction[3], const double up[3]) {
  // Only the direction is required; without `up`, Eye::looking() has to settle the upward
  // direction itself.
  if (!given(eye, direction)) return;
  *eye = Eye::looking(Vec3::from(direction), Vec3::fromOptional(up)).toEyeinfo();
}

// Turns a viewing direction into the unit vector pointing back at the eye, in the axes of `cs`.
// With the identity as `cs`, a view along (0, 0, -5) gives (0, 0, 1).
void gm_eyeinfo_pos_in_cs(const double direction[3], const gm_cs cs, double out[3]) {
  if (!given(direction, cs)) return;
  (-normalized(Frame::from(cs).vectorToLocal(Vec3::from(direction)))).storeTo(out);
}
