#pragma once

// Coordinate systems and eyes. An output may be the same array as an input. Functions with an int result
// return 0 unless they say otherwise, and -1 for a null argument; the others then change nothing. Only the
// arguments said to be optional may be null.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

TERVANE_API int gm_cs_identity(gm_cs cs);
/// The axes are made unit but not perpendicular. One may be null and is then derived from the other two;
/// with fewer than two the system gets the world's axes.
TERVANE_API void gm_cs_init(gm_cs cs, const double origin[3], const double x[3], const double y[3],
                            const double z[3]);
TERVANE_API void gm_cs_copy(gm_cs dst, const gm_cs src);

/// Null outputs are skipped.
TERVANE_API void gm_cs_get_origo(const gm_cs cs, double out[3]);
TERVANE_API void gm_cs_get_x(const gm_cs cs, double out[3]);
TERVANE_API void gm_cs_get_y(const gm_cs cs, double out[3]);
TERVANE_API void gm_cs_get_z(const gm_cs cs, double out[3]);
TERVANE_API void gm_cs_get_vectors(const gm_cs cs, double origin[3], double x[3], double y[3], double z[3]);

/// The values are stored as given; null changes nothing.
TERVANE_API void gm_cs_set_origo(gm_cs cs, const double p[3]);
TERVANE_API void gm_cs_set_x(gm_cs cs, const double v[3]);
TERVANE_API void gm_cs_set_y(gm_cs cs, const double v[3]);
TERVANE_API void gm_cs_set_z(gm_cs cs, const double v[3]);

/// The matrix product a b.
TERVANE_API void gm_cs_multiply(const gm_cs a, const gm_cs b, gm_cs out);
/// The inverse of the whole matrix; -1, with `out` untouched, if it is singular.
TERVANE_API int gm_cs_inverse(const gm_cs cs, gm_cs out);

/// "From" takes local coordinates to the world, "to" the world's into the system. They undo each other
/// only if the axes are orthonormal.
TERVANE_API int gm_point_trans_from_cs(const double p[3], const gm_cs cs, double out[3]);
TERVANE_API int gm_point_trans_to_cs(const double p[3], const gm_cs cs, double out[3]);
TERVANE_API int gm_vector_trans_from_cs(const double v[3], const gm_cs cs, double out[3]);
TERVANE_API int gm_vector_trans_to_cs(const double v[3], const gm_cs cs, double out[3]);
TERVANE_API int gm_poly_trans_from_cs(gm_point* points, int n, const gm_cs cs);
TERVANE_API int gm_poly_trans_to_cs(gm_point* points, int n, const gm_cs cs);

/// An eye that looks along `direction`. A null `up` takes the direction's default normal.
TERVANE_API void gm_eyeinfo_init(gm_eyeinfo* eye, const double direction[3], const double up[3]);
/// The unit vector against `direction`, in the coordinates of `cs`.
TERVANE_API void gm_eyeinfo_pos_in_cs(const double direction[3], const gm_cs cs, double out[3]);
}
