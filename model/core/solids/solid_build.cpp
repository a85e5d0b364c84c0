/*
 * Collects the geometry of one solid, and keeps track of the surface in use so that it is written
 * only when it changes. Faces and discs set their own material first, so a generator that goes on
 * with walls after them has to set its material again.
 */
#include "model/core/solids/solid_build.h"

#include "tervane/geometry/solids/circular_face.h"
#include "tervane/geometry/solids/skin.h"

namespace tervane::model {

int SolidBuild::zm_solid_segment_count() const {
  // Values outside 11 to 64 are replaced, not clamped: both 10 and 100 give 32.
  constexpr int kFewest = 11, kMost = 64, kUsual = 32;
  const int wanted = model_.header.solid_resolution;
  return wanted >= kFewest && wanted <= kMost ? wanted : kUsual;
}

void SolidBuild::zm_solid_set_material(int32_t id) {
  // An id equal to the solid's own material counts as the same surface, so switching between the
  // two writes nothing.
  const int32_t wanted = id >= 1 ? id : solid.material;
  if (material_ >= 0 && material_ == wanted) return;
  if (id >= 1) {
    zm_material_append_surface(out_, model_, static_cast<int16_t>(id));
  } else {
    zm_object_set_surface_color(solid, out_, model_);
  }
  material_ = wanted;
}

void SolidBuild::addFace(const std::optional<OwnedModel>& face, int16_t material) {
  if (!face) return;
  zm_solid_set_material(material);
  out_.add(nodesOf(*face));
}

void SolidBuild::addDisc(Vec3 center, Vec3 normal, double radius, int16_t material) {
  zm_solid_set_material(material);
  gm_cface(out_.model(), center.data(), normal.data(), 0, radius, GM_LINETYPE_UNDRAWN, GM_LINETYPE_UNDRAWN);
}

void SolidBuild::addEndDiscs(Vec3 start, Vec3 startNormal, Vec3 end, Vec3 endNormal, double radius) {
  if (solid.has(Solid::kBottomFace)) addDisc(start, startNormal, radius, solid.bottomMaterial);
  if (solid.has(Solid::kTopFace)) addDisc(end, endNormal, radius, solid.topMaterial);
}

bool SolidBuild::addSkinHeader(size_t sections, uint16_t flags) {
  // The count is narrowed to 16 bits below, so more than 32767 sections must be refused first.
  if (sections == 0 || sections > INT16_MAX) return false;
  gm_skin(out_.model(), static_cast<int16_t>(sections), 0, static_cast<int16_t>(solid.line_type), flags);
  return true;
}

}  // namespace tervane::model
