// The side of an extrusion that ends on a plane or a cylinder: a collar if it is round, else flat faces and
// skins between its outline and the line of the cut.

#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "model/core/solids/end_cut.h"
#include "tervane/geometry/solids/duct_collar.h"
#include "tervane/geometry/solids/plane_collar.h"
#include "tervane/geometry/solids/skin.h"

namespace tervane::model {
namespace {

constexpr uint16_t kSideSkinFlags =
    GM_SKIN_NO_INNER_SEAMS | GM_SKIN_SELF_HIDING | GM_SKIN_SEAM_SILHOUETTES | GM_SKIN_QUADS;

// An upright of the side together with the role of its outline point, which decides where runs
// begin and whether they are flat or smooth.
struct SidePoint : Upright {
  PointRole role;
};

using SideRun = std::span<const SidePoint>;

bool isCorner(const SidePoint& point) { return point.role == PointRole::kCorner; }
bool isSmooth(const SidePoint& point) { return point.role == PointRole::kSmooth; }

// The collar takes diameters, hence the doubled radii. The edge style of the first section decides
// whether the free end is drawn.
void addDuctCollar(SolidBuild& build, const zm_end_cut& cut, const Section& circle) {
  const EdgeStyle edges = build.edgeStyle();
  gm_cc_collar(build.out().model(), cut.point.data(), cut.axis.data(), 2 * cut.radius, circle.center().data(),
               cut.direction.data(), 2 * circle.radius(), 0, edges.linetype,
               GM_CC_COLLAR_WITH_HIDDEN_JUNCTION | flagsIf(edges.firstUndrawn, GM_CC_COLLAR_END_UNDRAWN));
}

// A collar needs a slanted plane that the whole tube reaches.
bool makesPlaneCollar(const zm_end_cut& cut, const Section& circle) {
  // A plane square to the tube has no slope, so it gives no downhill direction and is left to the
  // faces and skins.
  if (areParallel(cut.normal, cut.direction, kHalfDegree)) return false;
  // Points across the tube along the plane's steepest slope. The rim points there, one on either
  // side, are where the cut is lowest and highest, so testing these two covers the whole rim. With
  // radius 50 and a 45 degree plane met at 200 on the axis they give 150 and 250: a height of 260
  // passes, 240 does not.
  const Vec3 downhill = unitCross(cross(cut.normal, cut.direction), cut.direction) * circle.radius();
  const auto reachesPlane = [&](Vec3 foot) {
    // The quotient is the length along the direction from the foot to the plane. It needs a
    // direction that crosses the plane, which initPlaneCut has made sure of.
    return std::abs(dot(cut.point - foot, cut.normal) / dot(cut.direction, cut.normal)) <= cut.height;
  };
  return reachesPlane(circle.center() + downhill) && reachesPlane(circle.center() - downhill);
}

void addPlaneCollar(SolidBuild& build, const zm_end_cut& cut, const Section& circle) {
  const EdgeStyle edges = build.edgeStyle();
  gm_cp_collar(build.out().model(), cut.point.data(), cut.normal.data(), circle.center().data(),
               cut.direction.data(), 2 * circle.radius(), 0, edges.linetype,
               flagsIf(!build.solid.has(Solid::kNotHollow), GM_CP_COLLAR_HOLLOW) |
                   flagsIf(edges.firstUndrawn, GM_CP_COLLAR_END_UNDRAWN));
}

// A closed side ends with its first point again.
std::vector<SidePoint> sideOf(const SectionPolygon& outline, bool closed, const zm_end_cut& cut) {
  std::vector<SidePoint> side;
  const size_t count = outline.points.size();
  for (size_t i = 0; i < count; ++i) {
    const size_t next = (i + 1) % count;
    // An outline that is not closed has no edge from its last point to its first. Edges within the
    // tolerance are skipped, and the next one then starts from the last point kept. If every edge
    // is that short, the side stays empty.
    if ((next == 0 && !closed) || !(distance(outline.points[i], outline.points[next]) > cut.tolerance))
      continue;
    if (side.empty()) side.push_back({cut.zm_solid_cut_top_point(outline.points[i]), outline.roles[i]});
    const Upright end = cut.zm_solid_cut_top_point(outline.points[next]);
    // Inserted points are neither corners nor smooth, so they do not split a run or turn a flat
    // one into a skin. They are found in full before the first is added, as adding may move what
    // side.back() refers to.
    for (const Upright& between : cut.zm_solid_split_cut_edge(side.back(), end))
      side.push_back({between, PointRole::kInserted});
    side.push_back({end, outline.roles[next]});
  }
  return side;
}

// Both lines get one point per upright, so the skin can pair them. The header announces two
// curves, and they must follow it at once.
void addSmoothRun(SolidBuild& build, SideRun run, uint16_t undrawnSeams) {
  std::vector<Vec3> bottom, top;
  for (const SidePoint& point : run) {
    bottom.push_back(point.bottom);
    top.push_back(point.top);
  }
  build.addSkinHeader(2, kSideSkinFlags | undrawnSeams);
  addPolyline(build.out(), build.edgeStyle().first(), bottom);
  addPolyline(build.out(), build.edgeStyle().last(), top);
}

// One quad for each pair of neighbours, where each point carries the style of the edge that leaves
// it. Only the upright at the start of the run is drawn, and the one at its end if drawsEnd; those
// at inserted points stay hidden. Three points give two faces with a hidden upright between them.
void addFlatRun(SolidBuild& build, SideRun run, bool drawsEnd) {
  const EdgeStyle edges = build.edgeStyle();
  for (size_t i = 0; i + 1 < run.size(); ++i) {
    const SidePoint &from = run[i], &to = run[i + 1];
    addFace(build.out(), {{from.bottom, edges.first()},
                          {to.bottom, edges.drawnIf(drawsEnd && i + 2 == run.size())},
                          {to.top, edges.last()},
                          {from.top, edges.drawnIf(i == 0)}});
  }
}

// From corner to corner. Each run draws the upright at its start, which is the end of the run before it.
void addRuns(SolidBuild& build, std::vector<SidePoint> side, bool closed) {
  const auto firstCorner = std::find_if(side.begin(), side.end(), isCorner);
  // Without a corner the whole side is one skin, and if it is closed its two ends meet without a
  // seam.
  if (firstCorner == side.end())
    return addSmoothRun(build, side, flagsIf(closed, GM_SKIN_NO_FIRST_SEAM | GM_SKIN_NO_LAST_SEAM));

  const bool wrapsRound = closed && firstCorner != side.begin();
  if (wrapsRound) {
    // Turns the side to begin at its first corner, lest a run be split where the outline happens
    // to start. The last point repeats the first, so it is left out of the turn and then renewed:
    // a b C d a becomes C d a b C.
    std::rotate(side.begin(), firstCorner, side.end() - 1);
    side.back() = side.front();
  }
  const auto last = side.end() - 1;
  for (auto start = side.begin(); start != last;) {
    // The search stops before the last point, so the final run ends there whether or not that is a
    // corner. Neighbouring runs share the corner between them.
    const auto end = std::find_if(start + 1, last, isCorner);
    const SideRun run(start, end + 1);
    const bool drawsEnd = end == last && !wrapsRound;
    // A single smooth point makes the whole run a skin.
    if (std::any_of(run.begin(), run.end(), isSmooth)) {
      addSmoothRun(build, run, flagsIf(!drawsEnd, GM_SKIN_NO_LAST_SEAM));
    } else {
      addFlatRun(build, run, drawsEnd);
    }
    start = end;
  }
}

}  // namespace

void zm_solid_build_cut_extrusion(SolidBuild& build, const zm_end_cut& cut, const Section& section) {
  build.zm_solid_set_material(build.solid.bottomMaterial);
  if (section.isCircle()) {
    if (cut.kind == zm_end_cut::kCylinder) return addDuctCollar(build, cut, section);
    // A circle whose plane makes no collar goes on below and is cut as a polygon.
    if (makesPlaneCollar(cut, section)) return addPlaneCollar(build, cut, section);
  }
  // A circle counts as closed, so that the edge back to its first point is built too.
  const bool closed = section.closed || section.isCircle();
  std::vector<SidePoint> side =
      sideOf(zm_solid_tessellate(section.rows, section.normal, build.zm_solid_segment_count()), closed, cut);
  if (!side.empty()) addRuns(build, std::move(side), closed);
}

}  // namespace tervane::model
