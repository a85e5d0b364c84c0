#pragma once

// Lamps, colours and textures of the rendered picture.

#include "tervane/view/types.h"

enum zd_lamp_type : uint8_t {
  ZD_LAMP_VIEW_DIRECTION = 1,
  ZD_LAMP_WORLD_DIRECTION = 2,
  ZD_LAMP_VIEW_POSITION = 3,
  ZD_LAMP_WORLD_POSITION = 4,
  ZD_LAMP_ABOUT_VIEWPORT = 5,  ///< `position` is an offset in radii of the picture
  ZD_LAMP_ABOUT_PICTURE = 6,
};

/// How a texture lies on a face. Without a flag for an axis it repeats at every drawing unit; a repeat length
/// of 0 stretches it.
enum zd_texture_size_flags : uint16_t {
  ZD_TEXTURE_REPEAT_U = 0x1,         ///< at the repeat length
  ZD_TEXTURE_WHOLE_REPEATS_U = 0x2,  ///< at that length or less, so that the last repeat is whole
  ZD_TEXTURE_STRETCH_U = 0x4,        ///< once over the face
  ZD_TEXTURE_REPEAT_V = 0x8,
  ZD_TEXTURE_WHOLE_REPEATS_V = 0x10,
  ZD_TEXTURE_STRETCH_V = 0x20,
  ZD_TEXTURE_V_LIKE_U = 0x40,
};

#pragma pack(push, 1)
/// The floats are misaligned: read and write them by value.
struct zd_lampdatatype {
  uint8_t on;
  uint8_t type;  ///< a `zd_lamp_type`
  float position[3];
  float spotDirection[3];
  float ambient[4], diffuse[4], specular[4];
  float constantAttenuation, linearAttenuation, quadraticAttenuation;
  float spotCutoff;  ///< degrees
  float spotExponent;
};
#pragma pack(pop)
static_assert(sizeof(zd_lampdatatype) == 94);

extern "C" {

/// Lamps count from 1 to 8. The lamp's record is all that is asked for, so a null `out` gives -1; any other
/// `out` is zeroed on failure.
TERVANE_API int zd_get_lampdata(zd_handle_type* handle, int lamp, zd_lampdatatype* out);
TERVANE_API int zd_set_lampdata(zd_handle_type* handle, int lamp, const zd_lampdatatype* data);
/// Two white lamps fixed in the world, and an ambient light of 0.7.
TERVANE_API int zd_set_default_lightning(zd_handle_type* handle);
TERVANE_API int zd_get_global_ambient_light(zd_handle_type* handle, float* r, float* g, float* b);
TERVANE_API int zd_set_global_ambient_light(zd_handle_type* handle, float r, float g, float b);

/// Superseded: these three do nothing and return -1.
TERVANE_API int zd_set_nmb_of_lamps(zd_handle_type* handle, int16_t count);
TERVANE_API int zd_set_ambient_light(zd_handle_type* handle, float r, float g, float b);
TERVANE_API int zd_set_lamp(zd_handle_type* handle, int16_t lamp, float, float, float, float, float, float,
                            float, float, float);

/// The colours of the background and of selected objects.
TERVANE_API int zd_facepicbkg_set(zd_handle_type* handle, uint8_t r, uint8_t g, uint8_t b);
TERVANE_API int zd_facepichilight_set(zd_handle_type* handle, uint8_t r, uint8_t g, uint8_t b);
/// Counts when a window first enters the rendered mode.
TERVANE_API int zd_set_max_multisampling_level(zd_handle_type* handle, int level);

/// Makes a texture of a PNG, or of a 24-bit BMP file or DIB, whose sides are powers of two from 4 to 1024.
/// Returns its id; an `id` of 0 takes the next, and a negative one is refused. `sizeMode` holds
/// `zd_texture_size_flags`, and `sx` and `sy` are the repeat lengths.
TERVANE_API int zd_create_texture(zd_handle_type* handle, int id, const uint8_t* bytes, int size,
                                  int16_t sizeMode, double sx, double sy);
/// 0 if usable; -1 for a wrong side or a header cut short, -2 if not 24 bits, -3 for a wrong data size, -4
/// for a damaged PNG.
TERVANE_API int zd_check_texture_dib(const uint8_t* bytes, int size);
TERVANE_API int zd_release_textures(zd_handle_type* handle);
}
