#pragma once

// Labels and text lines in a model, and the placement of dimensions. The writers return 0, -1 for a null
// argument or as said, or -2 with the model emptied when memory ran out.

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"
#include "tervane/geometry/types.h"

/// Where a text's box lies. With no bit set it starts at the position, a quarter of its height below it.
enum gm_text_align : uint16_t {
  GM_ALIGN_CENTER = 1,
  GM_ALIGN_RIGHT = 2,
  GM_ALIGN_BOTTOM = 4,
  GM_ALIGN_MIDDLE = 8,
  GM_ALIGN_TOP = 16,
  GM_ALIGN_KEEP_READABLE = 32,  ///< gm_model_swap_textlines() may turn the line
};

enum gm_dimtext_flags : uint16_t {
  GM_DIMTEXT_BESIDE = 1,  ///< the line is broken around the text, or ends at it
  GM_DIMTEXT_ACROSS = 2,  ///< the same, with the text at right angles to the line
  GM_DIMTEXT_OUTSIDE_BEFORE = 4,
  GM_DIMTEXT_OUTSIDE = 8,
  GM_DIMTEXT_SHRINK = 16,  ///< down to half size, to fit between the points
  GM_DIMTEXT_BEFORE_IF_OUTSIDE = 32,
};

#pragma pack(push, 1)
/// A placed dimension. The pieces and arrows are misaligned: read them by value.
struct gm_dimtext_info {
  double textPoint[3];
  double textDir[3];               ///< unit
  double normal[3];                ///< unit
  double height, width, arrowLen;  ///< after any shrinking
  uint16_t align;
  uint16_t pieceCount;  ///< of the dimension line, at most 3
  double pieceStart[4][3], pieceEnd[4][3];
  double arrow1[3][3], arrow2[3][3];  ///< the tip, then the two barbs
};
#pragma pack(pop)
static_assert(sizeof(gm_dimtext_info) == 436);

extern "C" {

/// A label with the first 20 characters of `text`.
TERVANE_API int gm_text(gm_model* model, const double pos[3], const double dir[3], uint16_t lt1, uint16_t lt2,
                        const char* text);
/// A chain of wide-text nodes; one for an empty text.
TERVANE_API int gm_wtext_buf(gm_model* model, const WideChar* text);
/// Reads up to 1000 nodes of the chain at `*index` into `out`, which holds `size` characters and is
/// terminated, and moves past the nodes read. -1, moving on by one node, if there is no chain.
TERVANE_API int gm_wtext_read_buf(const gm_model* model, int* index, WideChar* out, uint32_t size);

/// A text line along `xdir`, in the plane of `normal`, for which null means (0, 0, 1). `encoding` is 0 for
/// 8-bit text and 1 for UTF-8. The font name is cut at 22 bytes; null means none. An empty text writes
/// nothing; one of more than 655,340 bytes gives -1.
TERVANE_API int gm_textline_write(uint16_t encoding, gm_model* model, const double pos[3],
                                  const double xdir[3], const double normal[3], double width, double height,
                                  const char* text, uint16_t isBold, uint16_t isItalic, uint16_t isUnderlined,
                                  const char* font, uint8_t r, uint8_t g, uint8_t b, uint16_t alignFlags);
TERVANE_API int gm_textline(gm_model* model, const double pos[3], const double xdir[3],
                            const double normal[3], double width, double height, const char* text,
                            uint16_t isBold, uint16_t isItalic, uint16_t isUnderlined, const char* font,
                            uint8_t r, uint8_t g, uint8_t b);
/// The same, stored as UTF-8. An empty text gives -1; no memory for the conversion -2, with the model kept.
TERVANE_API int gm_wtextline_a(gm_model* model, const double pos[3], const double xdir[3],
                               const double normal[3], double width, double height, const WideChar* text,
                               uint16_t isBold, uint16_t isItalic, uint16_t isUnderlined,
                               const WideChar* font, uint8_t r, uint8_t g, uint8_t b, uint16_t alignFlags);
TERVANE_API int gm_wtextline(gm_model* model, const double pos[3], const double xdir[3],
                             const double normal[3], double width, double height, const WideChar* text,
                             uint16_t isBold, uint16_t isItalic, uint16_t isUnderlined, const WideChar* font,
                             uint8_t r, uint8_t g, uint8_t b);

/// The corners of a text's box, counter-clockwise from the lower left. No input may be null.
TERVANE_API void gm_get_text_corners(const double pos[3], const double xdir[3], const double normal[3],
                                     double length, double height, uint16_t align, double c1[3], double c2[3],
                                     double c3[3], double c4[3]);
/// 1 if a text along `dir` runs to the left in plan, or nearly straight down.
TERVANE_API int gm_text_is_upside_down(const double dir[3]);
/// Exchanges left and right alignment.
TERVANE_API void gm_text_swap_horiz_alignment(uint16_t* flags);
/// Turns about its position each text line that is upside down and must be kept readable.
TERVANE_API void gm_model_swap_textlines(gm_model* model);

/// Places the text, arrows and line of a dimension, so that the text reads upright in `cs`, or in the world
/// for null. It goes outside the points if it does not fit between them. 0, or -1 with only the normal and
/// the sizes set if the span or the arrow is shorter than `minLen` or the span is within 5 degrees of the
/// normal's line.
TERVANE_API int gm_locate_dimtext(const double p1[3], const double p2[3], const double normal[3],
                                  double height, double width, double arrowLen, uint16_t flags, double minLen,
                                  const gm_cs cs, gm_dimtext_info* out);
}
