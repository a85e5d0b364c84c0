#pragma once

#include "platform/opengl.h"
#include "view/opengl/render_state.h"

namespace tervane::view {

using GlVector = std::array<GLfloat, 4>;

inline GLfloat toGlFloat(double value) {
  constexpr double kLargest = std::numeric_limits<GLfloat>::max();
  return static_cast<GLfloat>(std::clamp(value, -kLargest, kLargest));
}
inline GlVector toGlVector(Vec3 v, double fourth) {
  return {toGlFloat(v.x), toGlFloat(v.y), toGlFloat(v.z), toGlFloat(fourth)};
}

inline constexpr double kFullChannel = 255;
constexpr Vec3 unitChannels(Rgb color) {
  return Vec3{1.0 * color.r, 1.0 * color.g, 1.0 * color.b} / kFullChannel;
}

/// Channels run from 0 to 1. The default is what surfaces look like before any colour is given.
struct Material {
  /// `gloss` runs from 0, which shows in the ambient light alone, to 1.
  static Material ofColor(Vec3 color, double gloss, double alpha);
  /// For lines, which have no normal to be lit by.
  static Material unshaded(Vec3 color) { return {color, {}, {}, {}, 1}; }

  Vec3 ambient{0.5, 0.5, 0.5}, diffuse{0.5, 0.5, 0.5}, specular{1, 1, 1}, emission;
  double shininess = 10;
  double alpha = 1;
};

/// The material and texture of the current context, for one frame.
class Materials {
 public:
  explicit Materials(const RenderState& render);
  ~Materials();
  Materials(const Materials&) = delete;
  Materials& operator=(const Materials&) = delete;

  const Material& current() const { return current_; }
  /// Allowed between glBegin and glEnd.
  void use(const Material& material);

  /// Switches texturing off, and gives null, if there is no such texture.
  const Texture* useTexture(uint32_t id);
  void dropTexture() { glDisable(GL_TEXTURE_2D); }

 private:
  const RenderState& render_;
  Material current_;
  std::map<uint32_t, GLuint> uploaded_;
};

}  // namespace tervane::view
