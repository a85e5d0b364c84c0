#pragma once

// Writing an updated model into a file. Results are 0, -1 for a bad handle or path, a failed write or a
// coordinate that is not finite, -2 when memory ran out, and, except for DXF, -4 if the model has no
// geometry.

#include "tervane/model/model_functions.h"

extern "C" {

/// One block, inserted once on the given layer or, for an empty name, on one named after the model. `format`
/// is the number of segments to a circle: 16, 24, 48 or 64, and otherwise 32. `flags` are CZmodel::dxfFlags.
TERVANE_API int zm_export_dxf(HWND owner, zmodel_datatype* model, const char* path, const char* layer,
                              uint16_t format, uint16_t flags);
TERVANE_API int zm_export_dxfw(HWND owner, zmodel_datatype* model, const WideChar* path, const char* layer,
                               uint16_t format, uint16_t flags);

/// A three.js object scene of format 4.4, without textures. `flags` may hold CZmodel::jsonCentered. An
/// existing file is deleted first.
TERVANE_API int zm_write_threejs_json(zmodel_datatype* model, const WideChar* path, double scale,
                                      uint32_t flags);

/// A centred X3D scene in `folder`, named `name` plus ".x3d", or ".html" for a page that shows it. A size
/// in pixels is written only if it is above 0. Arcs and circles are left out. An existing file is deleted
/// first.
TERVANE_API int zm_write_x3d(zmodel_datatype* model, const WideChar* folder, const WideChar* name, bool html,
                             int32_t width, int32_t height);
}
