#pragma once

// A skin taken out of its model, and the steps that lead from there to a representation. Objects start as all
// zeros. Results are 0, -1 for a missing argument or as said, or -2 when memory ran out.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

/// Where a point of a section comes from.
enum gm_skin_point_flag : uint8_t {
  GM_SKIN_POINT_CORNER = 1,
  GM_SKIN_POINT_ARC_END = 2,
  GM_SKIN_POINT_IN_ARC = 3,
  GM_SKIN_POINT_INSERTED = 4,
};

/// An arc, which has no points until it is resampled, or a list of points.
struct gm_skin_section {
  gm_skin_section* next;
  gm_skin_section* prev;
  int16_t kind;  ///< 1 for an arc, 0 for points
  uint16_t lineType;
  uint8_t closed;
  uint8_t curved;  ///< is or holds an arc
  double centre[3], normal[3], baseAxis[3];
  double startAngle, endAngle, sweep, ratio;
  int32_t count, capacity;
  gm_point* pts;
  uint8_t* pointFlags;  ///< a gm_skin_point_flag for each point
};

/// It owns its sections and its path.
struct gm_skin_info {
  int16_t sections;
  uint16_t lineType;
  uint16_t flags;                ///< gm_skin_flags
  int32_t minPoints, maxPoints;  ///< among the sections that are no arcs
  int32_t givenPoints, points;   ///< per section: as written, and in use
  int16_t segments;
  double step;
  uint8_t isPath;
  uint8_t hasArcs, hasCurves, hasPlain,
      hasClosed;  ///< some section is an arc, is curved, is no arc, is closed
  uint8_t closed, automatic, bend, prepared;
  uint8_t planar;  ///< 0 not tested, 1 yes, 2 no
  double normal[3];
  gm_skin_section* path;
  gm_skin_section* first;
};

extern "C" {

/// Makes an empty section with room for 100 points; the second frees the points, not the section itself.
TERVANE_API int gm_skin_section_init(gm_skin_section* section);
TERVANE_API void gm_skin_section_free(gm_skin_section* section);
/// Sets the capacity, dropping points beyond it. If memory runs out the section loses all its points.
TERVANE_API int gm_skin_section_reserve(gm_skin_section* section, int capacity);
TERVANE_API int gm_skin_section_add_point(gm_skin_section* section, const double point[3], uint8_t flag);
/// An index that names no point appends.
TERVANE_API int gm_skin_section_insert_point(gm_skin_section* section, int index, const double point[3],
                                             uint8_t flag);
TERVANE_API int gm_skin_section_remove_point(gm_skin_section* section, int index);
/// Everything but the links.
TERVANE_API int gm_skin_section_copy(gm_skin_section* dst, const gm_skin_section* src);

/// Reads the arc, polyline or curve at `*index` and moves past it; -1 for anything else.
TERVANE_API int gm_skin_section_read(gm_skin_section* section, const gm_model* model, int* index,
                                     double step);
/// About how many points that curve gives; 0 if it is none. `skin` is not used, and `arcs` may be null.
TERVANE_API int gm_skin_section_point_count(const gm_skin_info* skin, const gm_model* model, int16_t segments,
                                            double step, int* index, bool* arcs);

/// Divides an arc into `n` points, or by `step` if `n` is below 3; other sections lose their repeated points.
/// -1 if fewer than two remain.
TERVANE_API int gm_skin_section_resample(gm_skin_section* section, int n, double step);
/// Halves the longest segment until there are `n` points; -1 for fewer than two.
TERVANE_API int gm_skin_section_densify(gm_skin_section* section, int n);
/// Inserts points into `fewer` until it has as many as `more`, so that its own face their nearest there.
/// -1 if that cannot be. `skin` is not used.
TERVANE_API int gm_skin_match_sections(const gm_skin_info* skin, const gm_skin_section* more,
                                       gm_skin_section* fewer);
/// Sets the centre and the normal of a section that is no arc from its points.
TERVANE_API void gm_skin_section_plane(gm_skin_section* section);
/// The unit direction that leaves each point, and after them an arc's tangent at its start. -1 for fewer than
/// two points, or a capacity below their number plus one.
TERVANE_API int gm_skin_section_directions(const gm_skin_section* section, gm_point* directions,
                                           int capacity);

/// Frees the sections and the path; the second also zeroes the fields.
TERVANE_API void gm_skin_free(gm_skin_info* skin);
TERVANE_API void gm_skin_clear(gm_skin_info* skin);
/// Null if there is none.
TERVANE_API gm_skin_section* gm_skin_last_section(const gm_skin_info* skin);
TERVANE_API int gm_skin_append_section_copy(gm_skin_info* skin, const gm_skin_section* section);

/// Reads the skin or path skin at `*index`; -1 if it is malformed. With `countOnly` no section is kept, and
/// `points` becomes an estimate for all of them together.
TERVANE_API int gm_skin_read(gm_skin_info* skin, const gm_model* model, int* index, int16_t segments,
                             double step, bool countOnly);
/// Gives all sections equally many points; -1 if one has fewer than two distinct ones.
TERVANE_API int gm_skin_prepare(gm_skin_info* skin);
TERVANE_API bool gm_skin_is_planar(gm_skin_info* skin);
/// Replaces the middle arc of a bend by arcs that follow its circles; -1 if it runs straight.
TERVANE_API int gm_skin_bend_sections(gm_skin_info* skin);
/// From the world into `cs`.
TERVANE_API int gm_skin_to_cs(gm_skin_info* skin, const gm_cs cs);
/// A prepared skin with a section at each point of the path; -1 if the path has no length.
TERVANE_API int gm_pathskin_to_skin(gm_skin_info* out, const gm_skin_info* pathSkin);

/// The generators. Each works on a prepared copy of the skin, and gives -1, or a count of 0, if there is
/// none.
TERVANE_API int gm_skin_info_faces(const gm_skin_info* skin, gm_model* out, uint32_t options);
TERVANE_API int gm_skin_info_face_count(const gm_skin_info* skin);
TERVANE_API int gm_skin_info_mesh(const gm_skin_info* skin, gm_model* out);
TERVANE_API int gm_skin_info_surface(const gm_skin_info* skin, gm_model* out);
TERVANE_API int gm_skin_info_edges(const gm_skin_info* skin, const gm_eyeinfo* eye, gm_model* edges,
                                   gm_model* shadow, bool selfHide, uint16_t hiddenLt);
}
