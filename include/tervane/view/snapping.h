#pragma once

// Snapping to the nodes that the host has put into its models. The rendered mode has none.

#include "tervane/view/types.h"

extern "C" {

/// Mode 1 marks only the node nearest to the cursor, any other all within the search distance.
TERVANE_API int zd_osnap_enable(zd_handle_type* handle, uint16_t mode);
TERVANE_API int zd_osnap_disable(zd_handle_type* handle);
/// The first 20 kinds count, and of those only kinds 1101 to 1929 are snapped to.
TERVANE_API int zd_osnap_set_nodetypes(zd_handle_type* handle, const uint16_t* kinds, int n);
TERVANE_API int zd_osnap_set_searchdist(zd_handle_type* handle, uint16_t pixels);
/// The marker's side in pixels, and its colour.
TERVANE_API int zd_osnap_set_size(zd_handle_type* handle, int16_t size);
TERVANE_API int zd_osnap_set_color(zd_handle_type* handle, uint8_t r, uint8_t g, uint8_t b);
/// The tooltip's lines, of up to 99 characters; either may be null.
TERVANE_API int zd_osnap_set_tip(zd_handle_type* handle, const WideChar* text1, const WideChar* text2);

/// 1 and the nearest node within the search distance, or 0 and zeros.
TERVANE_API int zd_osnap_find_nearest(zd_handle_type* handle, const double point[3], double out[3],
                                      uint32_t* outId);
/// Return the number of nodes copied: those within a rectangle on the screen, or the search distance. Either
/// output may be null.
TERVANE_API int zd_osnap_in_area(zd_handle_type* handle, const double p1[3], const double p2[3],
                                 gm_point* outPoints, uint32_t* outIds, int max);
TERVANE_API int zd_osnap_in_searchdist(zd_handle_type* handle, const double point[3], gm_point* outPoints,
                                       uint32_t* outIds, int max);
}
