/*
 * Offers the vector functions to callers that pass plain arrays of three doubles. Inputs are
 * checked with given(), copied into Vec3 values, computed on and only then stored, so an output
 * may be the same array as an input. When an input is missing, functions without a result leave
 * the output alone, those returning a measure give 0, and those returning an int give
 * kBadArgument. A null output is skipped by storeTo(), except where the function checks it too.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/vec3.h"
#include "geometry/core/status.h"
#include "tervane/geometry/vectors.h"

using namespace tervane;

namespace {

// Reads all three values at once, so the pointer must have passed given() first.
Vec3 vec(const double xyz[3]) { return Vec3::from(xyz); }

// A vector too short to scale is still stored, unchanged, along with kBadArgument. The test after
// the store is sound even if `out` is the source array, because `v` is a copy.
int storeWithLength(Vec3 v, double length, double out[3]) {
  withLength(v, length).storeTo(out);
  return isNull(v) ? kBadArgument : kSuccess;
}

// For points within 1e-5 of each other this stores the X axis and returns 0, so the returned
// distance tells whether the direction means anything.
double storeHeading(const Heading& way, double out[3]) {
  way.unit.storeTo(out);
  return way.distance;
}

}  // namespace

void gm_point_set(double p[3], double x, double y, double z) { Vec3{x, y, z}.storeTo(p); }
void gm_point_copy(double dst[3], const double src[3]) {
  if (given(src)) vec(src).storeTo(dst);
}
void gm_point_copy_xy(double dst[3], const double src[3]) {
  if (given(src)) flattened(vec(src)).storeTo(dst);
}
void gm_point_copy_sum(double out[3], const double a[3], const double b[3]) {
  if (given(a, b)) (vec(a) + vec(b)).storeTo(out);
}
void gm_point_copy_mid(double out[3], const double a[3], const double b[3]) {
  if (given(a, b)) midpoint(vec(a), vec(b)).storeTo(out);
}

void gm_point_move_p(double out[3], const double from[3], const double toward[3], double d) {
  if (given(from, toward)) movedToward(vec(from), vec(toward), d).storeTo(out);
}

void gm_point_move_unitv(double out[3], const double p[3], const double u[3], double d) {
  // `u` is not normalized: with u = (0,0,2) and d = 3 the point moves by 6, where
  // gm_point_move_v() would move it by 3.
  if (given(p, u)) (vec(p) + d * vec(u)).storeTo(out);
}

void gm_point_move_v(double out[3], const double p[3], const double v[3], double d) {
  if (given(p, v)) movedAlong(vec(p), vec(v), d).storeTo(out);
}

void gm_point_rotate_by_x(double p[3], double angle) {
  // The rotation works on a copy; writing y into `p` before z was computed would spoil z.
  if (given(p)) rotatedAboutX(vec(p), angle).storeTo(p);
}
void gm_point_rotate_by_y(double p[3], double angle) {
  if (given(p)) rotatedAboutY(vec(p), angle).storeTo(p);
}
void gm_point_rotate_by_z(double p[3], double angle) {
  if (given(p)) rotatedAboutZ(vec(p), angle).storeTo(p);
}

void gm_point_sort_by_z(double a[3], double b[3]) {
  // given() has to come first, as the comparison reads both arrays. Points of equal height keep
  // their order.
  if (given(a, b) && a[2] > b[2]) gm_point_swap(a, b);
}

void gm_point_swap(double a[3], double b[3]) {
  if (!given(a, b)) return;
  // Saved before `a` is overwritten; swapping an array with itself changes nothing.
  const Vec3 first = vec(a);
  vec(b).storeTo(a);
  first.storeTo(b);
}

double gm_distance(const double p1[3], const double p2[3]) {
  // The 0 for a missing point looks the same as that for points within 1e-5.
  return given(p1, p2) ? distance(vec(p1), vec(p2)) : 0;
}
double gm_distance_xy(const double p1[3], const double p2[3]) {
  return given(p1, p2) ? distanceXy(vec(p1), vec(p2)) : 0;
}

int gm_lineseg_is_horizontal(const double a[3], const double b[3], double tolerance) {
  if (!given(a, b)) return kBadArgument;
  // True and false become 1 and 0. The order of the ends does not matter, since only the size of
  // the rise and the run count, and two equal ends pass as horizontal and vertical alike.
  return isHorizontal(vec(b) - vec(a), tolerance);
}

int gm_lineseg_is_vertical(const double a[3], const double b[3], double tolerance) {
  if (!given(a, b)) return kBadArgument;
  return isVertical(vec(b) - vec(a), tolerance);
}

int gm_vector_is_horizontal(const double v[3], double tolerance) {
  return given(v) ? isHorizontal(vec(v), tolerance) : kBadArgument;
}
int gm_vector_is_vertical(const double v[3], double tolerance) {
  return given(v) ? isVertical(vec(v), tolerance) : kBadArgument;
}

void gm_vector_set(double v[3], double x, double y, double z) { gm_point_set(v, x, y, z); }
void gm_vector_copy(double dst[3], const double src[3]) { gm_point_copy(dst, src); }
void gm_vector_negacopy(double out[3], const double v[3]) {
  if (given(v)) (-vec(v)).storeTo(out);
}
void gm_vector_negation(double v[3]) { gm_vector_negacopy(v, v); }
double gm_vector_dotproduct(const double a[3], const double b[3]) {
  // A missing vector gives the same 0 as perpendicular ones.
  return given(a, b) ? dot(vec(a), vec(b)) : 0;
}

void gm_vector_crossproduct(const double a[3], const double b[3], double out[3]) {
  if (given(a, b)) cross(vec(a), vec(b)).storeTo(out);
}

void gm_vector_crossproduct_normalized(const double a[3], const double b[3], double out[3]) {
  // Nearly parallel vectors leave a product shorter than 1e-4 in `out`, and no status reports it.
  if (given(a, b)) unitCross(vec(a), vec(b)).storeTo(out);
}

// Lengths below 1e-4 read as 0, a coarser limit than the 1e-5 of gm_distance().
double gm_vector_get_len(const double v[3]) { return given(v) ? lengthOrZero(vec(v)) : 0; }
int gm_vector_set_len(double v[3], double length) {
  // A negative length turns the vector round.
  return given(v) ? storeWithLength(vec(v), length, v) : kBadArgument;
}
int gm_vector_normalize(double v[3]) { return given(v) ? storeWithLength(vec(v), 1, v) : kBadArgument; }
int gm_vector_normalcopy(double out[3], const double v[3]) {
  // Here a null `out` is an error, since the vector would have nowhere to go.
  return given(out, v) ? storeWithLength(vec(v), 1, out) : kBadArgument;
}
int gm_vector_normalcopy_xy(double out[3], const double v[3]) {
  // A vertical vector has nothing left once flattened, so it ends in kBadArgument with a null
  // vector in `out`.
  return given(out, v) ? storeWithLength(flattened(vec(v)), 1, out) : kBadArgument;
}

int gm_vector_normalized_midway(const double a[3], const double b[3], double out[3]) {
  if (!given(a, b, out)) return kBadArgument;
  const Vec3 midway = bisector(vec(a), vec(b));
  midway.storeTo(out);
  // Opposite vectors such as (1,0,0) and (-1,0,0) cancel out; `out` then holds the null vector.
  return isNull(midway) ? kBadArgument : kSuccess;
}

double gm_vector_angle(const double a[3], const double b[3]) {
  return given(a, b) ? angleBetween(vec(a), vec(b)) : 0;
}
double gm_unitvector_angle(const double a[3], const double b[3]) {
  // Lengths are not divided out here, so anything but unit vectors gives a wrong angle;
  // gm_vector_angle() takes vectors of other lengths.
  return given(a, b) ? angleBetweenUnits(vec(a), vec(b)) : 0;
}

double gm_vector_angle_at_plane(const double v[3], const double ref[3], const double side[3]) {
  // Runs from 0 to a full turn, counted from `ref` towards `side`; only `v` is normalized.
  return given(v, ref, side) ? angleInPlane(vec(v), vec(ref), vec(side)) : 0;
}

int gm_vector_are_parallel(const double a[3], const double b[3], double tolerance) {
  // Both senses count as parallel, whereas gm_vector_are_against() accepts only opposite ones.
  return given(a, b) ? areParallel(vec(a), vec(b), tolerance) : kBadArgument;
}

int gm_vector_are_against(const double a[3], const double b[3], double tolerance) {
  return given(a, b) ? areOpposite(vec(a), vec(b), tolerance) : kBadArgument;
}

int gm_vector_are_perpendicular(const double a[3], const double b[3], double tolerance) {
  return given(a, b) ? arePerpendicular(vec(a), vec(b), tolerance) : kBadArgument;
}

void gm_vector_default_normal(const double v[3], double out[3]) {
  if (given(v)) defaultNormal(vec(v)).storeTo(out);
}

double gm_unitvector_build(const double p1[3], const double p2[3], double out[3]) {
  return given(p1, p2) ? storeHeading(heading(vec(p1), vec(p2)), out) : 0;
}

double gm_unitvector_build_xy(const double p1[3], const double p2[3], double out[3]) {
  // Points above one another have no heading in plan, so they give the X axis and 0.
  return given(p1, p2) ? storeHeading(headingXy(vec(p1), vec(p2)), out) : 0;
}
