/*
 * Moves a profile along its normal and writes the resulting walls, holes and end faces into the
 * build. Three ways are tried in turn: an extrusion cut by a plane or a round solid, a single duct
 * for a circle without holes, and otherwise separate walls followed by faces. In the last way one
 * face serves both ends, written at the bottom and then moved by the rise for the top. A material
 * is switched just before the geometry that it applies to, so the order of the calls decides what
 * gets which surface.
 */
#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/nodes/writers/faces.h"
#include "model/core/solids/end_cut.h"
#include "model/core/solids/generators.h"
#include "tervane/geometry/solids/arc_face.h"
#include "tervane/geometry/solids/round_duct.h"

namespace tervane::model {
namespace {

class Extrusion {
 public:
  // With kAgainstNormal the whole solid grows the other way: for a normal of (0, 0, 1) and a value
  // of 3 the rise becomes (0, 0, -3), and the faces, bands and discs all follow from it.
  Extrusion(SolidBuild& build, Section section)
      : build_(build),
        solid_(build.solid),
        section_(std::move(section)),
        direction_(solid_.has(Solid::kAgainstNormal) ? -section_.normal : section_.normal),
        rise_(direction_ * solid_.value) {}

  bool write() {
    if (const std::optional<zm_end_cut> cut = zm_solid_init_end_cut(build_, direction_, section_.rows)) {
      zm_solid_build_cut_extrusion(build_, *cut, section_);
      // Holes are ignored, and the top face comes only with the bottom one, at the full height.
      return !solid_.has(Solid::kBottomFace) || addFaces(profileFace());
    }
    // The first profile is the outline and any further ones are holes. A circle with holes cannot
    // stay a plain duct, since its end faces have to be pierced, so it gets a wall with open ends
    // and polygon faces instead.
    const bool hasHoles = solid_.profiles.size() > 1;
    if (section_.isCircle() && !hasHoles) {
      addCylinder();
      return true;
    }
    addWall(section_, build_.edgeStyle());
    // Holes get their walls only together with a face.
    if (!solid_.has(Solid::kBottomFace) && !solid_.has(Solid::kTopFace)) return true;
    return addFaces(hasHoles ? addHoles() : profileFace());
  }

 private:
  void addWall(const Section& section, EdgeStyle edges) {
    if (section.isCircle()) {
      zm_solid_add_round_extrusion(section, edges, 0);
    } else {
      zm_solid_add_side_faces(section, edges);
    }
  }

  // The duct closes its own ends, unless they have a material. A negative one leaves the end open.
  void addCylinder() {
    const bool bottom = solid_.has(Solid::kBottomFace), top = solid_.has(Solid::kTopFace);
    zm_solid_add_round_extrusion(section_, build_.edgeStyle(),
                                 flagsIf(bottom && solid_.bottomMaterial == 0, GM_DUCT_START_CLOSED) |
                                     flagsIf(top && solid_.topMaterial == 0, GM_DUCT_END_CLOSED));
    if (bottom && solid_.bottomMaterial > 0)
      build_.addDisc(section_.center(), direction_, section_.radius(), solid_.bottomMaterial);
    if (top && solid_.topMaterial > 0)
      build_.addDisc(section_.center() + rise_, direction_, section_.radius(), solid_.topMaterial);
  }

  // The duct is placed by its middle, hence half the rise is added to the circle's center. For a
  // center at z = 0 and a rise of 3 that is z = 1.5. Hole circles come through here too, with no
  // closed ends.
  void zm_solid_add_round_extrusion(const Section& circle, EdgeStyle edges, uint16_t closedEnds) {
    build_.zm_solid_set_material(circle.rows[0].sideMaterial);
    const uint16_t flags = closedEnds | flagsIf(edges.firstUndrawn, GM_DUCT_NO_START_CIRCLE) |
                           flagsIf(edges.lastUndrawn, GM_DUCT_NO_END_CIRCLE) |
                           flagsIf(!solid_.has(Solid::kNotHollow), GM_DUCT_HOLLOW);
    gm_cduct(build_.out().model(), (circle.center() + rise_ / 2).data(), direction_.data(),
             2 * circle.radius(), solid_.value, edges.linetype, flags);
  }

  // Each face draws the upright edge at its start, and the last flat one of an open outline both.
  void zm_solid_add_side_faces(const Section& section, EdgeStyle edges) {
    const size_t count = section.rows.size();
    for (size_t i = 0; i < count; ++i) {
      const ProfileRow& row = section.rows[i];
      const Linetype startEdge =
          edges.drawnIf(row.type != ProfileRow::kRoundedCorner && !(row.flags & ProfileRow::kSmoothStart));
      // In an open outline of four rows, row 2 starts the last side and so draws both its upright
      // edges, while row 3 starts none and is skipped below.
      const Linetype endEdge = edges.drawnIf(!section.closed && i + 2 == count);
      build_.zm_solid_set_material(row.sideMaterial);
      if (row.hasArc()) addBand(row, edges, startEdge);
      // An arc row already reaches the next vertex with its band, so no flat side follows it. A
      // rounded corner goes on, because its straight side begins where its arc ends.
      if (row.type == ProfileRow::kArc || (!section.closed && i + 1 == count)) continue;

      const Vec3 from = row.arcEnd, to = section.rows[(i + 1) % count].arcStart;
      // Skips sides that rounding has used up entirely. Written as a negation, it also skips a
      // distance that is not a number.
      if (!(distance(from, to) > build_.tolerance())) continue;
      // The linetype beside a corner is that of the edge leading to the next corner: upright at
      // `to`, top, upright at `from`, bottom.
      addFace(build_.out(),
              {{to, endEdge}, {to + rise_, edges.last()}, {from + rise_, startEdge}, {from, edges.first()}});
    }
  }

  void addBand(const ProfileRow& arc, EdgeStyle edges, Linetype startEdge) {
    // The band's upper rim lies on the side about which the arc runs counter-clockwise.
    const bool topIsUpper =
        dot(circleThrough(arc.arcStart, arc.arcMiddle, arc.arcEnd).normal, direction_) > 0;
    // The arc is handed over at half the height, with the full height beside it, so the band
    // reaches equally far to both sides.
    const Vec3 halfway = rise_ / 2;
    gm_arcface(build_.out().model(), nullptr, (arc.arcStart + halfway).data(),
               (arc.arcMiddle + halfway).data(), (arc.arcEnd + halfway).data(), solid_.value,
               topIsUpper ? edges.last() : edges.first(), topIsUpper ? edges.first() : edges.last(),
               GM_LINETYPE_UNDRAWN, startEdge, edges.linetype);
  }

  std::optional<OwnedModel> profileFace() const {
    return zm_solid_add_profile_face(build_, section_.rows, direction_);
  }

  std::vector<Vec3> polygonOf(const Section& section) const {
    return zm_solid_tessellate(section.rows, direction_, build_.zm_solid_segment_count()).points;
  }

  // Writes the walls of the holes, and gives the face that they pierce.
  std::optional<OwnedModel> addHoles() {
    // The walls are written while the outlines are collected. If a later hole has no usable
    // profile, walls are already in the build, so the failure must reach the caller as false for
    // the solid to be dropped.
    std::vector<std::vector<Vec3>> outlines;
    for (const Solid::ProfileLink& profile : std::span(solid_.profiles).subspan(1)) {
      const std::optional<Section> hole = zm_solid_get_profile(profile.element);
      if (!hole) return std::nullopt;
      // Only the linetype is passed on, so a hole's outlines are drawn even where the solid's own
      // first or last outline is not.
      addWall(*hole, {solid_.line_type});
      outlines.push_back(polygonOf(*hole));
    }
    return faceWithHoles(polygonOf(section_), outlines, direction_);
  }

  bool addFaces(std::optional<OwnedModel> face) {
    if (!face) return false;
    if (solid_.has(Solid::kBottomFace)) build_.addFace(face, solid_.bottomMaterial);
    // The face is changed in place, so the bottom has to be added before this line and the top
    // after it.
    moveNodes(nodesOf(*face), rise_);
    if (solid_.has(Solid::kTopFace)) build_.addFace(face, solid_.topMaterial);
    return true;
  }

  SolidBuild& build_;
  const Solid& solid_;
  const Section section_;
  // Members are initialized in the order of their declaration: the rise is computed from the
  // direction, and the direction from the solid and the section above, so these must stay in this
  // order.
  const Vec3 direction_, rise_;
};

}  // namespace

bool zm_solid_build_extrusion(SolidBuild& build) {
  std::optional<Section> section = zm_solid_get_profile(build.solid.firstProfile());
  return section && Extrusion(build, std::move(*section)).write();
}

}  // namespace tervane::model
