// Blends only list their curves under a skin header; the geometry kernel lofts the surface.

#include "model/core/solids/generators.h"
#include "model/core/solids/sections.h"
#include "tervane/geometry/solids/skin.h"

namespace tervane::model {
namespace {

constexpr uint16_t kLoftFlags = GM_SKIN_NO_INNER_SEAMS | GM_SKIN_SELF_HIDING | GM_SKIN_TRIANGLES;
// How far a section's normal may rise out of the plane of the path: 15 degrees.
constexpr double kMostSectionTilt = 0.2617993877991494;

// The two sections between which a blend is lofted, taken from the first two profiles of the
// solid. Further profiles are ignored, and if either of the two gives no section there is no
// blend.
struct BlendEnds {
  Section first, last;

  static std::optional<BlendEnds> of(const Solid& solid) {
    if (solid.profiles.size() < 2) return std::nullopt;
    std::optional<Section> first = zm_solid_get_profile(solid.profiles[0].element);
    std::optional<Section> last = zm_solid_get_profile(solid.profiles[1].element);
    if (!first || !last) return std::nullopt;
    return BlendEnds{std::move(*first), std::move(*last)};
  }

  bool areCurved() const { return first.hasArcs || last.hasArcs || first.isCircle() || last.isCircle(); }

  // A closed surface has no edge where its sections begin and end.
  uint16_t seamFlags() const {
    // One closed section is enough to hide both seams.
    return flagsIf(first.closed || last.closed, GM_SKIN_NO_FIRST_SEAM | GM_SKIN_NO_LAST_SEAM);
  }
};

// Must directly follow a skin header, which expects its curves as the next output; the end faces
// may come only after both. Gives false as soon as a curve cannot be added.
bool addSectionsAndFaces(SolidBuild& build, const BlendEnds& ends) {
  const EdgeStyle edges = build.edgeStyle();
  if (!zm_solid_add_section_curve(ends.first, edges.first(), build.out()) ||
      !zm_solid_add_section_curve(ends.last, edges.last(), build.out()))
    return false;
  const Solid& solid = build.solid;
  if (solid.has(Solid::kBottomFace))
    build.addFace(zm_solid_add_profile_face(build, ends.first.rows, ends.first.normal), solid.bottomMaterial);
  if (solid.has(Solid::kTopFace))
    build.addFace(zm_solid_add_profile_face(build, ends.last.rows, ends.last.normal), solid.topMaterial);
  return true;
}

}  // namespace

bool zm_solid_build_blend(SolidBuild& build) {
  const std::optional<BlendEnds> ends = BlendEnds::of(build.solid);
  // Tested before anything is written, so that a refused blend adds no header without curves.
  if (!ends) return false;
  build.useOwnSurface();
  // The 2 is the number of section curves that follow. Silhouettes are asked for only if a section
  // is curved, as flat sides have none.
  build.addSkinHeader(2, kLoftFlags | GM_SKIN_CORNER_SEAMS | ends->seamFlags() |
                             flagsIf(ends->areCurved(), GM_SKIN_SEAM_SILHOUETTES));
  return addSectionsAndFaces(build, *ends);
}

bool zm_solid_build_swept_blend(SolidBuild& build) {
  const Solid& solid = build.solid;
  if (zm_profile_check_path(solid.reference) != PathCheck::kUsable) return false;
  const std::optional<Section> path = zm_solid_get_profile(solid.reference);
  const std::optional<BlendEnds> ends = BlendEnds::of(solid);
  // The path must be open, since the sections stand at two separate ends.
  if (!path || path->closed || !ends) return false;
  // The sections must stand across the path's plane: a normal that rises 10 degrees out of it
  // passes, one at 20 degrees is refused.
  if (!arePerpendicular(ends->first.normal, path->normal, kMostSectionTilt) ||
      !arePerpendicular(ends->last.normal, path->normal, kMostSectionTilt))
    return false;

  build.useOwnSurface();
  gm_skin_with_path(build.out().model(), path->normal.data(), solid.line_type,
                    kLoftFlags | GM_SKIN_SECTION_SILHOUETTES | GM_SKIN_SEAM_SILHOUETTES | ends->seamFlags());
  // The path curve comes first, before the two sections, and is not drawn itself. The && keeps
  // that order and stops at the first failure.
  return zm_solid_add_section_curve(*path, GM_LINETYPE_UNDRAWN, build.out()) &&
         addSectionsAndFaces(build, *ends);
}

}  // namespace tervane::model
