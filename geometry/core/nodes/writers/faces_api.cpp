/*
 * Exposes the writers of planar faces, mesh grids and surface patches as plain C functions. Raw
 * arrays and counts become vectors and spans, writeTo runs a lambda with a NodeWriter, and the C++
 * writers append the nodes. The three functions for a single corner append one node directly, so
 * their callers must give the start, the middle corners and the end in that order. The grid
 * converters share convertGrid, which reads at the caller's index in one model and writes to
 * another.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "tervane/geometry/face_writers.h"

using namespace tervane;

namespace {

// Shared by the three converters that differ only in the function they pass. `src` and `dst` may
// be the same model, because the converters copy the grid before they write the first node.
int convertGrid(const gm_model* src, int* index, gm_model* dst, bool (*convert)(NodeReader&, NodeWriter&)) {
  return readAt(src, index, [&](NodeReader& nodes) {
    // The order of the operands matters: convert runs first, so `out` is tested after the nodes
    // have been written, and a writer that failed on the way turns a finished conversion into a
    // failure.
    return writeToOptional(dst, [&](NodeWriter& out) { return successIf(convert(nodes, out) && out); });
  });
}

}  // namespace

int gm_pface_startpoint(gm_model* model, const double point[3], uint16_t lt) {
  return gm_model_append_point(model, GMNODE_PFACE_STARTPOINT, lt, point);
}

int gm_pface_midpoint(gm_model* model, const double point[3], uint16_t lt) {
  return gm_model_append_point(model, GMNODE_PFACE_MIDPOINT, lt, point);
}

int gm_pface_endpoint(gm_model* model, const double point[3], uint16_t lt) {
  return gm_model_append_point(model, GMNODE_PFACE_ENDPOINT, lt, point);
}

int gm_pface_3(gm_model* model, const double p1[3], uint16_t lt1, const double p2[3], uint16_t lt2,
               const double p3[3], uint16_t lt3) {
  // The vectors are read inside the lambda and not in the argument list, so no pointer is followed
  // before ifGiven has looked at all of them.
  return writeTo(ifGiven(model, p1, p2, p3), [&](NodeWriter& out) {
    addFace(out, {{vectorAt(p1), lt1}, {vectorAt(p2), lt2}, {vectorAt(p3), lt3}});
  });
}

int gm_pface_4(gm_model* model, const double p1[3], uint16_t lt1, const double p2[3], uint16_t lt2,
               const double p3[3], uint16_t lt3, const double p4[3], uint16_t lt4) {
  return writeTo(ifGiven(model, p1, p2, p3, p4), [&](NodeWriter& out) {
    addFace(out, {{vectorAt(p1), lt1}, {vectorAt(p2), lt2}, {vectorAt(p3), lt3}, {vectorAt(p4), lt4}});
  });
}

int gm_pface_ring_circles(gm_model* model, const double centre1[3], const double normal1[3], double radius1,
                          uint16_t lt1, const double centre2[3], const double normal2[3], double radius2,
                          uint16_t lt2, uint16_t ltSide, int16_t n) {
  return writeTo(ifGiven(model, centre1, normal1, centre2, normal2), [&](NodeWriter& out) {
    addFaceRing(out, {vectorAt(centre1), vectorAt(normal1), radius1, lt1},
                {vectorAt(centre2), vectorAt(normal2), radius2, lt2}, ltSide, n);
  });
}

int gm_pface_ring_polys(gm_model* model, const gm_point* ring1, uint16_t lt1, const gm_point* ring2,
                        uint16_t lt2, uint16_t ltSide, int n) {
  // One `n` serves both rings, which keeps the spans equally long, as addFaceRing requires.
  return writeTo(ifGiven(model, ring1, ring2), [&](NodeWriter& out) {
    addFaceRing(out, pointsAt(ring1, n), lt1, pointsAt(ring2, n), lt2, ltSide);
  });
}

int gm_pface_fan(gm_model* model, const double apex[3], const gm_point* ring, int n, uint16_t lt) {
  return writeTo(ifGiven(model, apex, ring),
                 [&](NodeWriter& out) { addFaceFan(out, vectorAt(apex), pointsAt(ring, n), lt); });
}

int gm_pface_add_normals(gm_model* model) {
  // The writer goes unused, since addFaceNormals changes the model's nodes in place. The model is
  // dereferenced only once writeTo runs the lambda.
  return writeTo(model, [&](NodeWriter&) { addFaceNormals(*model); });
}

int gm_pface_count_missing_normals(const gm_model* model) {
  // A null model gives 0, the same answer as a model in which no normal is missing.
  return model != nullptr ? countMissingFaceNormals(nodesOf(*model)) : 0;
}

int gm_mesh_band(gm_model* model, const gm_point* row1, const gm_point* row2, int n, uint16_t lt,
                 bool firstRowEdges, bool secondRowEdges, bool crossEdges, bool wrapped) {
  return writeTo(model, [&](NodeWriter& out) {
    // Fewer than two points, or more columns than INT16_MAX, write nothing and count as failure.
    // Unwrapped rows get one column extra, so n = 32766 still fits there, while wrapped rows can
    // have 32767.
    return successIf(addMeshBand(out, pointsAt(row1, n), pointsAt(row2, n),
                                 {lt, firstRowEdges, secondRowEdges, crossEdges, wrapped}));
  });
}

// The points go row by row, p3 beginning the second row. This differs from gm_surface_quad, which
// takes its corners in order round the outline.
int gm_mesh_quad(gm_model* model, const double p1[3], const double p2[3], const double p3[3],
                 const double p4[3], uint16_t lt, uint16_t edgeCode) {
  return writeTo(ifGiven(model, p1, p2, p3, p4), [&](NodeWriter& out) {
    addMeshQuad(out, vectorAt(p1), vectorAt(p2), vectorAt(p3), vectorAt(p4), lt, edgeCode);
  });
}

int gm_mesh_grid_to_pfaces(const gm_model* src, int* index, gm_model* dst, int /*options*/) {
  return convertGrid(src, index, dst, convertMeshToFaces);
}

int gm_mesh_grid_node_count(const gm_model* src, int* index, int /*options*/) {
  // Four nodes are counted for each cell, though the conversion passes on only three corners where
  // the first or second row of a cell collapses. The result is thus an upper estimate of the
  // corners.
  return readAt(src, index, countMeshFaceNodes, 0);
}

int gm_mesh_grid_to_surface(const gm_model* src, int* index, gm_model* dst) {
  return convertGrid(src, index, dst, convertMeshToSurface);
}

int gm_cmesh_grid_to_surface(const gm_model* src, int* index, gm_model* dst) {
  return convertGrid(src, index, dst, convertColorMeshToSurface);
}

int gm_surface_fan(gm_model* model, uint16_t type, const double normal[3], const double centre[3],
                   const gm_point* rim, int n) {
  // The sign of `n` holds the direction: -5 means five rim points, written last to first.
  // INT32_MIN is refused because its absolute value does not fit an int, and std::abs would
  // overflow below.
  if ((type != kSurfaceFan && type != kSurfaceClosedFan) || n == INT32_MIN) return kBadArgument;
  return writeTo(ifGiven(model, normal, centre, rim), [&](NodeWriter& out) {
    addSurfaceFan(out, static_cast<SurfaceType>(type), vectorAt(normal), vectorAt(centre),
                  pointsAt(rim, std::abs(n)), n < 0);
  });
}

int gm_surface_quad(gm_model* model, const double normal[3], const double p1[3], const double p2[3],
                    const double p3[3], const double p4[3]) {
  return writeTo(ifGiven(model, normal, p1, p2, p3, p4), [&](NodeWriter& out) {
    addSurfaceQuad(out, vectorAt(normal), vectorAt(p1), vectorAt(p2), vectorAt(p3), vectorAt(p4));
  });
}

int gm_surface_triangle(gm_model* model, const double normal[3], const double p1[3], const double p2[3],
                        const double p3[3]) {
  return writeTo(ifGiven(model, normal, p1, p2, p3), [&](NodeWriter& out) {
    addSurfaceTriangle(out, vectorAt(normal), vectorAt(p1), vectorAt(p2), vectorAt(p3));
  });
}
