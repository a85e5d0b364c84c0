// The surface patch of a skin, with normals smoothed along and across its sections.

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

// A seam within about a degree of the section gives no normal. (Its digits are not those of kOneDegree.)
constexpr double kLeastSeamAngle = 0.0174532925199433;

Vec3 alongSection(const SkinSection& section, int32_t k) {
  const std::vector<Vec3>& p = section.points;
  if (section.isArc) return section.tangentAt(p[k]);
  const int32_t last = section.size() - 1;
  const auto segment = [&](int32_t i) { return direction(p[i], p[i + 1]); };
  if (k > 0 && k < last) return bisector(segment(k - 1), segment(k));
  if (section.closed) return bisector(segment(0), segment(last - 1));
  return segment(k == 0 ? 0 : last - 1);
}

// Empty where the band's sections touch.
std::optional<Vec3> seamDirection(const Skin& skin, int32_t band, int32_t k) {
  const Vec3 from = skin.row(band).points[k], to = skin.row(band + 1).points[k];
  return coincide(from, to) ? std::nullopt : std::optional(direction(from, to));
}

std::optional<Vec3> alongSeam(const Skin& skin, int32_t row, int32_t k) {
  if (row + 1 == skin.rowCount()) return seamDirection(skin, row - 1, k);
  const std::optional<Vec3> leaving = seamDirection(skin, row, k);
  const std::optional<Vec3> arriving = row > 0 ? seamDirection(skin, row - 1, k) : std::nullopt;
  return leaving && arriving ? bisector(*arriving, *leaving) : leaving;
}

// Where a seam gives no direction, the neighbouring section spans the surface.
Vec3 alongNeighbour(const Skin& skin, int32_t row, int32_t k) {
  const int32_t beside = k + 1 < skin.points ? k + 1 : k - 1;
  if (row + 1 < skin.rowCount())
    return direction(skin.row(row + 1).points[k], skin.row(row + 1).points[beside]);
  return direction(skin.row(row - 1).points[beside], skin.row(row - 1).points[k]);
}

Vec3 normalAt(const Skin& skin, int32_t row, int32_t k) {
  const Vec3 tangent = alongSection(skin.row(row), k);
  const std::optional<Vec3> seam = alongSeam(skin, row, k);
  const bool isUsable = seam && !areParallel(*seam, tangent, kLeastSeamAngle);
  return normalized(unitCross(isUsable ? *seam : alongNeighbour(skin, row, k), tangent));
}

}  // namespace

bool addSkinSurface(Skin& skin, NodeWriter& out) {
  if (!skin.prepareAndBend()) return false;
  if (skin.isFlatFace()) {
    const SkinSection& section = skin.sections[0];
    addSurfaceFan(out, kSurfaceFan, section.arc.normal, section.fanApex(), section.points);
    return true;
  }
  addSurfaceHeader(out, kSurfaceGrid, skin.rowCount(), skin.points,
                   int64_t{2} * skin.rowCount() * skin.points);
  for (int32_t row = 0; row < skin.rowCount(); ++row) {
    for (int32_t k = 0; k < skin.points; ++k)
      addSurfaceVertex(out, normalAt(skin, row, k), skin.row(row).points[k]);
  }
  return true;
}

}  // namespace tervane
