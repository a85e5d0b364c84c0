#pragma once

// A skin taken out of its model. The contracts are those of tervane/geometry/solids/skin_objects.h.
//
// A band is the strip between two consecutive sections, and a seam is the line through their points of one
// index.

#include "geometry/solids/faces/polygon_face.h"
#include "geometry/solids/skins/skin_section.h"
#include "tervane/geometry/solids/skin.h"

namespace tervane {

extern const SolidKind kSkinKind;
extern const SolidKind kPathSkinKind;

inline constexpr int16_t kMostSkinPoints = 32000;
inline constexpr size_t kBendSections = 3;

/// What a skin holds besides its curves.
struct SkinSettings {
  Linetype linetype = 0;
  uint16_t flags = 0;
  int32_t givenPoints = 0;  ///< per section; 0 leaves the choice to the skin
  int32_t points = 0;
  int segments = Fineness().segments;
  double step = Fineness().angleStep;
  Vec3 pathNormal;
  bool hasCurves = false, hasClosed = false;
  bool closed = false, bend = false, prepared = false;

  bool has(uint16_t flag) const { return hasFlag(flags, flag); }
  /// The skin's line type, or `otherwise` if it has `flag`.
  Linetype linetypeUnless(uint16_t flag, Linetype otherwise = GM_LINETYPE_UNDRAWN) const {
    return has(flag) ? otherwise : linetype;
  }
  CrossLinetypes seamLinetypes() const {
    return {linetypeUnless(GM_SKIN_NO_FIRST_SEAM), linetypeUnless(GM_SKIN_NO_INNER_SEAMS),
            linetypeUnless(GM_SKIN_NO_LAST_SEAM)};
  }
};

struct Skin : SkinSettings {
  std::vector<SkinSection> sections;
  std::optional<SkinSection> path;

  static std::optional<Skin> read(NodeReader& nodes, int segments, double step,
                                  CutShort cutShort = CutShort::kStops);

  /// After success there is a section, and each has `points` points, at least two.
  bool prepare();
  /// gm_skin_bend_sections, which prepares the skin first. Every generator starts with this.
  bool prepareAndBend();
  /// gm_pathskin_to_skin.
  std::optional<Skin> swept() const;

  bool isPlanar() const;
  void moveInto(const Frame& frame);
  /// What a counting gm_skin_read() gives, for a skin as it was read.
  int64_t likelyPointTotal() const;

  bool isFlatFace() const { return sections.size() == 1; }
  /// A closed skin repeats its first section as a last row.
  int32_t rowCount() const { return static_cast<int32_t>(sections.size()) + (closed ? 1 : 0); }
  const SkinSection& row(int32_t index) const { return sections[index % sections.size()]; }
};

// The gm_skin_info_ generators. They give false, with nothing written, for a skin that cannot be prepared.
bool addSkinFaces(Skin& skin, NodeWriter& out);
int64_t countSkinFaceNodes(Skin& skin);
bool addSkinMesh(Skin& skin, NodeWriter& out);
bool addSkinSurface(Skin& skin, NodeWriter& out);
/// Leaves the skin in view coordinates.
bool addSkinEdges(Skin& skin, EdgeScene& scene);

}  // namespace tervane
