#pragma once

// Driving a product model: read it, give it settings and parameter values, update it, build its picture or
// export it, release it.
//
// Results are 0, -1 for a bad handle, index or argument, and -2 when memory ran out, unless a function says
// otherwise. Outputs are cleared first and may be null. 8-bit texts are in the system's code page, and names
// are blind to case. A model is used by one thread at a time.

#include "tervane/foundation/system_handles.h"
#include "tervane/geometry/types.h"
#include "tervane/model/values.h"

struct zmodel_datatype;

extern "C" {

/// While the mode is not 0, warnings are shown in message boxes. It is process-wide, and 0 at the start.
TERVANE_API void zm_set_warningmode(uint16_t mode);
TERVANE_API uint16_t zm_get_warningmode();

// Reading and releasing. `owner`, which may be null, owns the warning boxes.

/// A new model with its parameters at their defaults, not yet updated; or null with the reason in `*error`,
/// as a 16-bit value: -1 the file cannot be opened as a stream, -2 memory, -3 the bytes are no stream or have
/// no model header, -4 the model is too new.
TERVANE_API zmodel_datatype* zm_read(HWND owner, const char* path, uint16_t* error);
TERVANE_API zmodel_datatype* zm_readw(HWND owner, const WideChar* path, uint16_t* error);
TERVANE_API zmodel_datatype* zm_read_streambuf(HWND owner, const uint8_t* bytes, uint32_t length,
                                               uint16_t* error);
TERVANE_API void zm_release(zmodel_datatype* model);

/// A model file's stream, to be freed with zm_release_streambuf(); null if it cannot be read.
TERVANE_API uint8_t* zm_read_to_streambuf(HWND owner, const char* path, uint32_t* length);
TERVANE_API uint8_t* zm_read_to_streambufw(HWND owner, const WideChar* path, uint32_t* length);
TERVANE_API void zm_release_streambuf(uint8_t* bytes);

// Regenerating and drawing.

/// Brings the model to the state that its parameters and settings call for; -3 if a formula fails.
TERVANE_API int zm_update(zmodel_datatype* model);
/// Appends the picture of an updated model. When memory runs out, `picture` is left empty. A picture of more
/// than 8,388,608 nodes counts as running out, as do nested models that write twice as many on the way: each
/// placement builds its model anew, so that a small file could otherwise ask for more than any memory holds.
TERVANE_API int zm_create_pic(zmodel_datatype* model, gm_model* picture);
/// The same after renumbering materials and bitmaps from the number after the given one, if that is above 0.
TERVANE_API int zm_create_pic_ex(zmodel_datatype* model, gm_model* picture, int32_t firstMaterial,
                                 int32_t firstBitmap);

// Parameters, counted from 0, and public variables.

/// The count, or -1.
TERVANE_API int zm_get_nparam(const zmodel_datatype* model);
/// Each buffer has room for 40 characters.
TERVANE_API int zm_get_param_name_at(const zmodel_datatype* model, int index, char* name);
TERVANE_API int zm_get_param_desc_at(const zmodel_datatype* model, int index, char* description);
TERVANE_API int zm_get_param_descw_at(const zmodel_datatype* model, int index, WideChar* description);

/// By name these also find public variables. An empty parameter reads as 0; a symbol gives -1.
TERVANE_API int zm_get_param_value(const zmodel_datatype* model, const char* name, double* value);
TERVANE_API int zm_get_param_value_at(const zmodel_datatype* model, int index, double* value);
/// A number or symbol as text, in a buffer of 20 bytes.
TERVANE_API int zm_get_param_valuesz(const zmodel_datatype* model, const char* name, char* text);
TERVANE_API int zm_get_param_valuesz_at(const zmodel_datatype* model, int index, char* text);
/// -1 unless the parameter takes numbers from a range.
TERVANE_API int zm_get_param_value_range(const zmodel_datatype* model, const char* name, double* minimum,
                                         double* maximum, double* step, double* defaultValue);

/// -3 for an unknown name, -1 for a null one. A symbol parameter takes the number, rounded, as its text.
TERVANE_API int zm_set_param_value(zmodel_datatype* model, const char* name, double value);
/// -1 for a symbol parameter.
TERVANE_API int zm_set_param_value_at(zmodel_datatype* model, int index, double value);
/// -3 for an unknown name, -1 for a text that should be a number and is none. An empty text empties it.
TERVANE_API int zm_set_param_valuesz(zmodel_datatype* model, const char* name, const char* text);

/// These five also update the model, and give the result of that. The first two set the first `n` parameters.
TERVANE_API int zm_set_params_f(zmodel_datatype* model, const float* values, int32_t n);
TERVANE_API int zm_set_params_h(zmodel_datatype* model, const int16_t* values, int32_t n);
TERVANE_API int zm_set_params_default(zmodel_datatype* model);
/// -1 if the parameter has no further allowed value that way.
TERVANE_API int zm_stepnext_param_at(zmodel_datatype* model, int index);
TERVANE_API int zm_stepprev_param_at(zmodel_datatype* model, int index);

/// The count, or -1.
TERVANE_API int zm_get_npublic_variables(const zmodel_datatype* model);
/// The buffers have room for 11 and 41 characters.
TERVANE_API int zm_get_public_variable_at(const zmodel_datatype* model, int index, char* name,
                                          WideChar* description, double* value);

// The model's texts and settings.

/// Into a buffer of 80 bytes.
TERVANE_API int zm_get_model_name(const zmodel_datatype* model, char* text);
TERVANE_API int zm_get_model_desc(const zmodel_datatype* model, char* text);
/// Into a buffer of `size` characters; a negative size stands for 81, which holds the longest.
TERVANE_API int zm_get_model_namew(const zmodel_datatype* model, WideChar* text, int32_t size);
TERVANE_API int zm_get_model_descw(const zmodel_datatype* model, WideChar* text, int32_t size);

TERVANE_API int zm_get_default_viewpoint(const zmodel_datatype* model, double point[3]);
TERVANE_API int zm_set_default_viewpoint(zmodel_datatype* model, const double point[3]);

/// The values are those of CZmodel's enumerations. A mode that the model does not support is replaced by the
/// other, with the result 1.
TERVANE_API int zm_set_detail_mode(zmodel_datatype* model, uint16_t mode, uint16_t level, uint16_t platform);
TERVANE_API int zm_get_detail_mode(const zmodel_datatype* model, uint16_t* mode, uint16_t* level,
                                   uint16_t* platform);
/// The modes as bits; 0 for a bad handle.
TERVANE_API int zm_get_suppported_detail_modes(const zmodel_datatype* model);
TERVANE_API int zm_get_viewmodes(const zmodel_datatype* model, uint16_t* modes);
/// The mode, or -1.
TERVANE_API int zm_get_hiddenline_mode(const zmodel_datatype* model);
/// A bad handle gives a square from -1000 to 1000, and -1.
TERVANE_API int zm_get_plan_limits(const zmodel_datatype* model, double* x1, double* y1, double* x2,
                                   double* y2);

/// The sizes of dimensions: as the model's variable "$DS" scales them, and nominal. 0 for a bad handle.
TERVANE_API float zm_get_dimtxt_height(const zmodel_datatype* model);
TERVANE_API float zm_get_dimarrow_length(const zmodel_datatype* model);
TERVANE_API float zm_get_dimtxt_nominal_height(const zmodel_datatype* model);
TERVANE_API float zm_get_dimarrow_nominal_length(const zmodel_datatype* model);
TERVANE_API int zm_set_dimtxt_nominal_height(zmodel_datatype* model, float height);
TERVANE_API int zm_set_dimarrow_nominal_length(zmodel_datatype* model, float length);

TERVANE_API int zm_set_dimtext_mode(zmodel_datatype* model, uint16_t mode);
TERVANE_API int zm_set_dimtext_sidepen(zmodel_datatype* model, uint16_t pen);
TERVANE_API int zm_set_dimtext_color(zmodel_datatype* model, uint8_t r, uint8_t g, uint8_t b);
/// Pen 0, as after reading, draws no symbols at connection points.
TERVANE_API int zm_set_connectionpoint_pen(zmodel_datatype* model, uint16_t pen);
/// 1 draws textured materials in their plain colour.
TERVANE_API int zm_set_material_mode(zmodel_datatype* model, int16_t mode);
/// 16, 32 or 64 segments to a circle; any other value is ignored.
TERVANE_API int zm_set_solid_resolution(zmodel_datatype* model, uint16_t segments);
TERVANE_API int zm_set_rendered_dimtxt_max_decimal_count(zmodel_datatype* model, uint16_t decimals);
TERVANE_API int zm_set_parameter_max_printout_decimal_count(zmodel_datatype* model, uint16_t decimals);

// Materials, pens, lamps, bitmaps and tags.

/// The count of the model's own materials, or -1.
TERVANE_API int zm_material_count(const zmodel_datatype* model);
TERVANE_API int zm_material_at(const zmodel_datatype* model, int index, CZmdMaterial* material);
TERVANE_API int zm_material_set_color(zmodel_datatype* model, uint16_t id, uint8_t r, uint8_t g, uint8_t b);
TERVANE_API int zm_material_set_shininess(zmodel_datatype* model, uint16_t id, uint16_t percent);
TERVANE_API int zm_material_set_transparency(zmodel_datatype* model, uint16_t id, uint16_t percent);

/// These three counts are 0 for a bad handle.
TERVANE_API int zm_pen_count(const zmodel_datatype* model);
TERVANE_API int zm_lamp_count(const zmodel_datatype* model);
TERVANE_API int zm_2dbmp_count(const zmodel_datatype* model);

/// Indexes 0 to 14 give the pens of line types 1 to 15; 95, 97 and 98 give the pens of those line types.
TERVANE_API int zm_pen_at(const zmodel_datatype* model, int index, zm_pen_record* pen);
TERVANE_API int zm_lamp_at(const zmodel_datatype* model, int index, CZmdLamp* lamp);
/// -1 for a model without lamps.
TERVANE_API int zm_get_global_ambient_light(const zmodel_datatype* model, float* r, float* g, float* b);
TERVANE_API int zm_2dbmp_at(const zmodel_datatype* model, int index, CZmd2dBitmap* bitmap);

TERVANE_API void zm_tagarray_init(zm_tagarray* tags);
TERVANE_API void zm_tagarray_release(zm_tagarray* tags);
/// Replaces the tags by those under which the model's texts expect their wording, each once. `tags` must have
/// been set up by zm_tagarray_init(), and its block is freed by zm_tagarray_release().
TERVANE_API int zm_tagarray_get(const zmodel_datatype* model, zm_tagarray* tags);
/// Gives every text with this tag its wording; null or an empty text removes it.
TERVANE_API int zm_tagtext_update(zmodel_datatype* model, const char* tag, const WideChar* text);
}
