#pragma once

#include <array>
#include <map>
#include <vector>

#include "tervane/view/lighting.h"
#include "view/scene/handle/drawing_tools.h"

struct HGLRC__;

namespace tervane::view {

struct Lighting {
  /// The default lamps.
  Lighting();

  std::array<zd_lampdatatype, 8> lamps = {};
  std::array<float, 4> globalAmbient = {0.7f, 0.7f, 0.7f, 1};
};

struct Texture {
  uint16_t width = 0, height = 0;
  double sx = 0, sy = 0;  ///< repeat lengths
  uint16_t sizeMode = 0;
  std::vector<uint8_t> rgba;  ///< the bottom row first
};

/// What only the rendered picture needs.
struct RenderState {
  HGLRC__* glContext = nullptr;  ///< of a window in the rendered mode
  int32_t maxMultisampling = 0;
  Rgb facePicBackground{128, 128, 128};
  Rgb facePicHighlight{255, 0, 0};
  Lighting lighting;
  std::map<uint32_t, Texture> textures;
};

}  // namespace tervane::view
