#pragma once

#include "foundation/io/bytes.h"
#include "view/opengl/render_state.h"

namespace tervane::view {

/// The values are the results of zd_check_texture_dib().
enum class TextureCheck { kUsable = 0, kWrongSide = -1, kWrongDepth = -2, kWrongSize = -3, kDamagedPng = -4 };

/// `file` is a PNG or BMP file, or a bare DIB. If it is usable, `out`, unless null, gets its size and texels.
TextureCheck decodeTexture(ByteView file, Texture* out);

/// Repeats of a texture for each drawing unit.
struct TextureScales {
  double u, v;
};

/// For a face of the given size, by the texture's `zd_texture_size_flags`.
TextureScales textureScales(const Texture& texture, double width, double height);

}  // namespace tervane::view
