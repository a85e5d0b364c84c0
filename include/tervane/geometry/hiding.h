#pragma once

// Hidden-line removal. A run starts with an edge picture, is compared with the shadow models of whatever may
// cover it while its status is 0 or 1, and ends when its result is fetched.
//
// Hidden pieces get the run's hidden line type. Pieces that are not to be drawn at all get 99: hidden centre
// lines, and edges right behind the border of a face. Where two faces share that border from either side and
// no edge of the picture is drawn over it, as between the facets of a round surface, the piece is hidden like
// any other. Edges of line type 95, 99 or the hidden one stay as they are.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_hide_status : int32_t {
  GM_HIDE_FAILED = -1,  ///< there is no run, or memory ran out
  GM_HIDE_NOTHING_HIDDEN = 0,
  GM_HIDE_PARTLY_HIDDEN = 1,
  GM_HIDE_ALL_HIDDEN = 2,  ///< no edge is left that could be hidden
};

#pragma pack(push, 1)
struct gm_edgepic_hide_options {
  uint16_t hiddenLinetype;
  uint16_t circleSegments;  ///< chords that stand for a circle; below 3 the default counts
  double junctionGap;       ///< how far a visible line stops short of its hidden continuation
  double minPieceLength;    ///< the shortest visible piece that is kept beside a hidden one
};
#pragma pack(pop)
static_assert(sizeof(gm_edgepic_hide_options) == 20);

struct gm_edgepic_hide_state;

extern "C" {

/// Starts a run on a copy of `edges`; null options stand for the defaults. Null if the picture has no
/// polyline, circle or arc to hide, or if memory ran out.
TERVANE_API gm_edgepic_hide_state* gm_edgepic_hide_init(const gm_model* edges, const gm_eyeinfo* eye,
                                                        const gm_edgepic_hide_options* options);
/// Hides the edges behind `shadow`, which gm_edgepic_hide_init_shadow() has prepared for the same eye.
/// Returns the run's status; after 2 or -1 further calls change nothing. A null shadow hides nothing.
TERVANE_API int gm_edgepic_hide_cmp(gm_edgepic_hide_state* state, const gm_model* shadow);
/// Ends and frees the run, and returns its status. With 1 or 2 the hidden-line picture replaces the nodes of
/// `edges`; otherwise `edges`, which may be null, is left alone. A thread keeps up to 8 MB of a run's working
/// memory for its next run, and frees it when it ends.
TERVANE_API int gm_edgepic_hide_get_result(gm_edgepic_hide_state* state, gm_model* edges);
/// Holds for the comparisons that follow.
TERVANE_API void gm_edgepic_hide_set_hidden_linetype(gm_edgepic_hide_state* state, uint16_t linetype);

/// Returns the default segment count.
TERVANE_API uint16_t gm_edgepic_hide_get_default_options(gm_edgepic_hide_options* options);
/// A segment count other than 16, 24, 32, 48 or 64 leaves the default count as it is.
TERVANE_API void gm_edgepic_hide_set_default_options(const gm_edgepic_hide_options* options);

/// Hides each group of `edges` behind the other groups of `shadow`, and appends the result to `out` in world
/// coordinates. Both are in the view coordinates of `eye` and divided by GMNODE_EDGE_GROUP markers; `shadow`
/// gets its boxes filled. With a `keptCount` m above 0 the first m groups lose their hidden edges and the
/// others keep them as hidden lines. Returns 0, -1 for a missing argument, or -2 when memory ran out.
TERVANE_API int gm_edgepic_selfhide_groups(const gm_model* edges, gm_model* shadow, const gm_eyeinfo* eye,
                                           gm_model* out, int16_t keptCount, uint16_t hiddenLinetype,
                                           uint16_t segments);
}
