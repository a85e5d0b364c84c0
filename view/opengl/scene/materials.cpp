/*
 * Hands colours and textures to OpenGL's fixed-function lighting for one frame. use() sends a
 * material to the context and remembers it as the current one, while useTexture() binds a texture
 * and uploads it only when its id first turns up. The destructor deletes the uploaded textures, so
 * the context they were made in must still be current then.
 */
#include "view/opengl/scene/materials.h"

namespace tervane::view {
namespace {

constexpr double kAmbientShare = 0.7;
constexpr double kDiffusePerGloss = 0.8;
constexpr double kMostDiffuseShare = 0.4;
constexpr double kMostShininess = 128;

void upload(const Texture& texture) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.rgba.data());
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace

Material Material::ofColor(Vec3 color, double gloss, double alpha) {
  // The share grows with the gloss up to 0.5: a gloss of 0.25 gives 0.2, and from 0.5 on it stays
  // at 0.4.
  const double diffuseShare = std::min(kDiffusePerGloss * gloss, kMostDiffuseShare);
  // A highlight adds what the other two lack of white.
  return {.ambient = kAmbientShare * color,
          .diffuse = diffuseShare * color,
          .specular = (Vec3{1, 1, 1} - (diffuseShare + kAmbientShare) * color) * gloss,
          .emission = {},
          .alpha = alpha};
}

Materials::Materials(const RenderState& render) : render_(render) { use(Material()); }

Materials::~Materials() {
  for (const auto& [id, name] : uploaded_) glDeleteTextures(1, &name);
}

void Materials::use(const Material& material) {
  current_ = material;
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, toGlVector(material.ambient, 1).data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, toGlVector(material.diffuse, material.alpha).data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, toGlVector(material.specular, 1).data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, toGlVector(material.emission, 1).data());
  // OpenGL takes exponents from 0 to 128 only. With a value outside that range the shininess set
  // before stays in force.
  if (material.shininess >= 0 && material.shininess <= kMostShininess)
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, toGlFloat(material.shininess));
}

const Texture* Materials::useTexture(uint32_t id) {
  const auto stored = render_.textures.find(id);
  if (stored == render_.textures.end()) {
    dropTexture();
    return nullptr;
  }
  // The entry is new only when the id is first asked for, so later calls in the frame just bind.
  const auto [entry, isNew] = uploaded_.try_emplace(id);
  if (isNew) glGenTextures(1, &entry->second);
  glBindTexture(GL_TEXTURE_2D, entry->second);
  // glTexImage2D() fills whichever texture is bound, so this has to follow the bind.
  if (isNew) upload(stored->second);
  glEnable(GL_TEXTURE_2D);
  return &stored->second;
}

}  // namespace tervane::view
