/*
 * Supplies the default lighting: two white lamps that shine along fixed world directions from
 * roughly opposite sides.
 */
#include "view/opengl/render_state.h"

namespace tervane::view {
namespace {

constexpr zd_lampdatatype whiteLampFrom(float x, float y, float z) {
  return {.on = 1,
          .type = ZD_LAMP_WORLD_DIRECTION,
          .position = {x, y, z},
          .spotDirection = {},
          .ambient = {0.2f, 0.2f, 0.2f, 1},
          .diffuse = {1, 1, 1, 1},
          .specular = {1, 1, 1, 1},
          .constantAttenuation = 0,
          .linearAttenuation = 0,
          .quadraticAttenuation = 0,
          .spotCutoff = 0,
          .spotExponent = 0};
}

}  // namespace

// The list fills two of the eight lamps. The other six are zeroed, so setLamps finds them off.
Lighting::Lighting() : lamps{whiteLampFrom(2, 1, 0.5f), whiteLampFrom(-1.5f, -0.5f, -0.5f)} {}

}  // namespace tervane::view
