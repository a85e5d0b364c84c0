// A circle is swept as a route of ducts, mitred collars and elbows. Any other section is projected from one
// mitre plane to the next, and revolved at rounded corners.

#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/nodes/writers/lines.h"
#include "model/core/solids/generators.h"
#include "model/core/solids/revolve.h"
#include "tervane/geometry/solids/plane_collar.h"
#include "tervane/geometry/solids/round_duct.h"
#include "tervane/geometry/solids/skin.h"

namespace tervane::model {
namespace {

// Says how a leg is closed off: kFree at the ends of an open path, kMitre at a sharp corner, kBend
// at a rounded one. The last also stands for a square joint in the middle of a leg that has mitres
// at both ends.
struct LegEnd {
  enum Kind { kFree, kMitre, kBend };

  Kind kind;
  Vec3 point;
  // Along the leg for a free end or a bend, so that the cut is square, and along the bisector of
  // the two legs for a mitre.
  Vec3 normal;  ///< of the plane in which the leg ends
};

// A straight piece of the path, and the rounded corner after it if there is one.
struct Leg {
  LegEnd start, end;
  Vec3 direction;
  std::optional<Turn> bend;
};

// The axis is the normal of the arc's circle, about which the arc runs counter-clockwise, so the
// positive angle leads from its start to its end.
std::optional<Turn> turnAt(const ProfileRow& corner) {
  const ArcPlane circle = circleThrough(corner.arcStart, corner.arcMiddle, corner.arcEnd);
  if (!circle.found) return std::nullopt;
  return Turn{circle.center, circle.normal,
              angleBetween(corner.arcStart - circle.center, corner.arcEnd - circle.center)};
}

// Empty if a rounded corner is no arc, or the path doubles back.
std::optional<std::vector<Leg>> legsOf(const Section& path) {
  const ProfileRows& rows = path.rows;
  const size_t count = rows.size();
  // Measured between the roundings, from the end of one arc to the start of the next, so it is the
  // direction of the straight piece that is left.
  const auto directionAfter = [&](size_t i) {
    return direction(rows[i].arcEnd, rows[(i + 1) % count].arcStart);
  };
  const auto endAt = [&](size_t i, Vec3 point, Vec3 along) -> LegEnd {
    // Tested first, because the bisector below needs a leg on both sides, which an end of an open
    // path does not have.
    if (!path.closed && (i == 0 || i + 1 == count)) return {LegEnd::kFree, point, along};
    if (rows[i].type == ProfileRow::kRoundedCorner) return {LegEnd::kBend, point, along};
    // Legs along (1, 0, 0) and (0, 1, 0) give a normal along (1, 1, 0), the plane that halves the
    // corner. Adding the count before subtracting 1 keeps the unsigned index from wrapping at 0.
    return {LegEnd::kMitre, point, bisector(directionAfter((i + count - 1) % count), directionAfter(i))};
  };

  std::vector<Leg> legs;
  // Four rows make four legs on a closed path, the last returning to row 0, and three on an open
  // one.
  for (size_t i = 0; i < (path.closed ? count : count - 1); ++i) {
    const size_t next = (i + 1) % count;
    const Vec3 along = directionAfter(i);
    Leg leg{endAt(i, rows[i].arcEnd, along), endAt(next, rows[next].arcStart, along), along, std::nullopt};
    if (leg.end.kind == LegEnd::kBend) leg.bend = turnAt(rows[next]);
    // Opposite directions have no bisector, which is how a path that doubles back is found.
    // Looking at the ends is enough, since every mitre is also the end of some leg.
    if ((leg.end.kind == LegEnd::kBend && !leg.bend) || isNull(leg.end.normal)) return std::nullopt;
    legs.push_back(leg);
  }
  return legs;
}

// Slides the points along the leg until they meet the plane, keeping their number and order. It
// fails if the leg runs parallel to the plane.
std::optional<std::vector<Vec3>> zm_project_points_to_plane(const LegEnd& plane, Vec3 along,
                                                            std::span<const Vec3> points) {
  std::vector<Vec3> projected;
  projected.reserve(points.size());
  for (const Vec3 point : points) {
    const std::optional<Vec3> onPlane = intersectLinePlane(point, along, plane.point, plane.normal);
    if (!onPlane) return std::nullopt;
    projected.push_back(*onPlane);
  }
  return projected;
}

// Holds references to the section, the path and the legs, which therefore have to outlive it. Both
// ways of sweeping go through the legs in order, and give up at the first piece that fails.
class zm_sweep_context {
 public:
  zm_sweep_context(SolidBuild& build, const Section& section, const Section& path, std::span<const Leg> legs)
      : build_(build), section_(section), path_(path), legs_(legs), edges_(build.edgeStyle()) {}

  bool zm_solid_sweep_build() {
    build_.useOwnSurface();
    return section_.isCircle() ? zm_solid_sweep_circle() : zm_solid_sweep_outline();
  }

 private:
  // Only the circle's radius counts, not where it lies.
  bool zm_solid_sweep_circle() {
    const double radius = section_.radius();
    for (const Leg& leg : legs_) {
      if (!zm_solid_sweep_piece(leg)) return false;
      // The bend starts at the end of the straight piece, and its outlines stay undrawn because
      // the tube goes on at both sides. A corner that turns by less than one degree is refused
      // there and fails the sweep.
      if (leg.bend && !zm_solid_add_bend(build_, *leg.bend, leg.end.point, radius, edges_.withoutOutlines()))
        return false;
    }
    const LegEnd &start = legs_.front().start, &end = legs_.back().end;
    if (!path_.closed) build_.addEndDiscs(start.point, start.normal, end.point, end.normal, radius);
    return true;
  }

  // Of the two collars that meet at a mitre, the one that arrives draws the joint.
  bool zm_solid_sweep_piece(const Leg& leg) {
    const bool mitredStart = leg.start.kind == LegEnd::kMitre, mitredEnd = leg.end.kind == LegEnd::kMitre;
    if (!mitredStart && !mitredEnd) return addDuct(leg);
    // The collar takes its mitre first, whichever end of the leg that is, and the square end
    // second.
    if (!mitredStart) return addCollar(leg.end, leg.start, edges_.firstUndrawn, 0);
    if (!mitredEnd) return addCollar(leg.start, leg.end, edges_.lastUndrawn, GM_CP_COLLAR_JUNCTION_UNDRAWN);
    // A collar has only one slanted end, so a leg with two mitres is halved: one of length 10
    // becomes two collars of 5 that join square in the middle, without a line there.
    const LegEnd middle{LegEnd::kBend, midpoint(leg.start.point, leg.end.point), leg.direction};
    return addCollar(leg.start, middle, true, GM_CP_COLLAR_JUNCTION_UNDRAWN) &&
           addCollar(leg.end, middle, true, 0);
  }

  bool addDuct(const Leg& leg) {
    const bool startJoined = leg.start.kind != LegEnd::kFree, endJoined = leg.end.kind != LegEnd::kFree;
    const uint16_t flags = flagsIf(startJoined || edges_.firstUndrawn, GM_DUCT_NO_START_CIRCLE) |
                           flagsIf(endJoined || edges_.lastUndrawn, GM_DUCT_NO_END_CIRCLE) |
                           flagsIf(startJoined, GM_DUCT_START_JOINED) |
                           flagsIf(endJoined, GM_DUCT_END_JOINED);
    return gm_cduct(build_.out().model(), midpoint(leg.start.point, leg.end.point).data(),
                    leg.direction.data(), 2 * section_.radius(), distance(leg.start.point, leg.end.point),
                    edges_.linetype, flags) == kSuccess;
  }

  bool addCollar(const LegEnd& mitre, const LegEnd& square, bool undrawnIfFree, uint16_t flags) {
    const bool joined = square.kind != LegEnd::kFree;
    flags |=
        flagsIf(joined || undrawnIfFree, GM_CP_COLLAR_END_UNDRAWN) | flagsIf(joined, GM_CP_COLLAR_END_JOINED);
    return gm_cp_collar(build_.out().model(), mitre.point.data(), mitre.normal.data(), square.point.data(),
                        square.normal.data(), 2 * section_.radius(), 0, edges_.linetype, flags) == kSuccess;
  }

  bool zm_solid_sweep_outline() {
    SectionPolygon outline =
        zm_solid_tessellate(section_.rows, section_.normal, build_.zm_solid_segment_count());
    const Leg& firstLeg = legs_.front();
    // The section need not lie at the start of the path. It is slid along the first leg into the
    // plane where that leg begins, which on a closed path may be a mitre.
    const auto first = zm_project_points_to_plane(firstLeg.start, firstLeg.direction, outline.points);
    if (!first) return false;

    // Only the points are replaced from leg to leg. The roles stay valid because projecting and
    // turning both keep the number and order of the points.
    outline.points = *first;
    for (const Leg& leg : legs_) {
      // Only a closed path has a mitre at its last end. The first points are then used again, so
      // that the skin closes on exactly the same points and not on ones that differ by rounding.
      // They are copied, because the end faces of an open path need them after the loop.
      const bool closesAtMitre = &leg == &legs_.back() && leg.end.kind == LegEnd::kMitre;
      auto next = closesAtMitre ? first : zm_project_points_to_plane(leg.end, leg.direction, outline.points);
      if (!next || !addRuledSkin(leg, outline, *next)) return false;
      outline.points = std::move(*next);
      if (!leg.bend) continue;
      // Gives the outline at the end of the rounded corner, from which the next leg is projected.
      // It is empty if a point of the section lies on the axis of the bend, as with a section too
      // wide for the rounding.
      next = zm_solid_add_revolved_outline(build_, *leg.bend, outline, section_, edges_.withoutOutlines());
      if (!next) return false;
      outline.points = std::move(*next);
    }
    if (!path_.closed)
      addEndFaces(build_, {*first, firstLeg.start.normal}, {outline.points, legs_.back().end.normal},
                  path_.normal);
    return true;
  }

  // The lines along the leg are the skin's sections, so that the two outlines appear as its seams.
  bool addRuledSkin(const Leg& leg, const SectionPolygon& from, std::span<const Vec3> to) {
    // At a mitre the arriving leg draws the joint and the departing one does not, so it appears
    // once. At a bend neither draws it.
    const bool startUndrawn = leg.start.kind != LegEnd::kFree || edges_.firstUndrawn;
    const bool endUndrawn = leg.bend || (leg.end.kind == LegEnd::kFree && edges_.lastUndrawn);
    const uint16_t flags =
        GM_SKIN_NO_INNER_SEAMS | GM_SKIN_SELF_HIDING | GM_SKIN_QUADS |
        flagsIf(section_.hasArcs, GM_SKIN_SECTION_SILHOUETTES) | flagsIf(section_.closed, GM_SKIN_CLOSED) |
        flagsIf(startUndrawn, GM_SKIN_NO_FIRST_SEAM) | flagsIf(endUndrawn, GM_SKIN_NO_LAST_SEAM);
    if (!build_.addSkinHeader(to.size(), flags)) return false;
    // A line without length, where two mitres touch, is written too: the header has counted it.
    for (size_t i = 0; i < to.size(); ++i)
      addPolyline(build_.out(), edges_.drawnIf(from.roles[i] != PointRole::kSmooth),
                  std::array{from.points[i], to[i]});
    return true;
  }

  SolidBuild& build_;
  const Section &section_, &path_;
  const std::span<const Leg> legs_;
  const EdgeStyle edges_;
};

}  // namespace

bool zm_solid_build_sweep(SolidBuild& build) {
  const Solid& solid = build.solid;
  // This has to come first: legsOf treats whatever lies between two corners as straight, which
  // holds only once paths with arcs, circles and polygons have been turned away.
  if (zm_profile_check_path(solid.reference) != PathCheck::kUsable) return false;
  const std::optional<Section> path = zm_solid_get_profile(solid.reference);
  const std::optional<Section> section = zm_solid_get_profile(solid.firstProfile());
  if (!path || !section) return false;
  const std::optional<std::vector<Leg>> legs = legsOf(*path);
  return legs && zm_sweep_context(build, *section, *path, *legs).zm_solid_sweep_build();
}

}  // namespace tervane::model
