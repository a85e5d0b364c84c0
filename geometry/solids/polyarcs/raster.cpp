// A polyarc drawn as a band of parallel lanes.

#include "foundation/numeric.h"
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/solids/polyarcs/path.h"

namespace tervane {
namespace {

// Counted in point tolerances. A neighbour that lies closer than this to the normal through the
// corner gives no way, and a shorter mitre line is not drawn.
constexpr double kNegligibleInTolerances = 10;
constexpr double kAlongNormal = 0.034906585039886556;         // 2 degrees
constexpr double kTurnAlongNormal = 0.08726646259971639;      // 5 degrees
// The slope of a mitre grows without bound as the corner closes. At this angle it would be tan(75
// degrees), so the outer edge would already run on by about 3.7 widths.
constexpr double kSharpestMitredCorner = 0.5235987755982984;  // 30 degrees

// Where the path goes on from one end of a segment.
struct Neighbour {
  Heading way;
  bool isArc;  // the way then leads to its centre
};

// How far a lane's end lies from the square end of the band, per unit of width from the inner edge.
struct Mitre {
  // 0 is a square end, where no lane is moved or lengthened.
  double slope = 0;
  bool innerEdgeFirst = false;
};

// Keeps references to the path and the writer, so both must outlive it. The path may be a
// temporary of the same full expression that calls add().
class Raster {
 public:
  Raster(const std::vector<PathPiece>& path, double width, double step, Vec3 normal, NodeWriter& out)
      : path_(path), width_(width), normal_(normalized(normal)), out_(out) {
    // Rounds the number of gaps up, so that lanes lie no further apart than `step` unless the
    // limit cuts in: a width of 1 with a step of 0.3 gives 4 gaps of 0.25 and 5 lanes. The limit
    // is one less than the most lanes, since there is one lane more than gaps. A width or step
    // that can't be used leaves 0 gaps.
    if (width > 0 && step > 0 && std::isfinite(width))
      gaps_ = std::clamp(truncateTo(std::ceil(width / step)), 1, GM_POLYARC_MOST_LANES - 1);
  }

  void add() {
    for (size_t i = 0; i < path_.size(); ++i) path_[i].arc ? addArcLanes(path_[i]) : addSegmentLanes(i);
  }

 private:
  static double negligible() { return kNegligibleInTolerances * tolerances().point; }
  // Divides by the number of gaps, so callers deal with 0 gaps before they ask.
  double fromFirstEdge(int lane) const { return lane * (width_ / gaps_); }

  std::optional<Neighbour> neighbourAt(Vec3 corner, Vec3 point, bool isArc = false) const {
    // A point straight above or below the corner, seen along the normal, gives no way within the
    // band and would yield a meaningless corner angle.
    if (distanceToLine(point, corner, normal_) <= negligible()) return std::nullopt;
    return Neighbour{heading(corner, point), isArc};
  }

  // gm_polyarc_raster_prev.
  std::optional<Neighbour> before(size_t i) const {
    // An arc before the segment is not a neighbour, so the start of the segment stays square
    // there.
    if (i == 0 || path_[i - 1].arc || !coincide(path_[i - 1].end, path_[i].start)) return std::nullopt;
    return neighbourAt(path_[i].start, path_[i - 1].start);
  }

  // gm_polyarc_raster_next.
  std::optional<Neighbour> after(size_t i) const {
    if (i + 1 == path_.size()) return std::nullopt;
    const PathPiece& next = path_[i + 1];
    // The way to the centre serves to choose a side in sideOf; mitreTo leaves the end square.
    if (next.arc) return neighbourAt(path_[i].end, next.arc->center, true);
    return coincide(path_[i].end, next.start) ? neighbourAt(path_[i].end, next.end) : std::nullopt;
  }

  // A segment along the normal takes its side from the piece that it joins.
  Vec3 sideOf(Vec3 ahead, const std::optional<Neighbour>& neighbour) const {
    // Near the normal the cross product with it is too short to give a steady side.
    if (!areParallel(ahead, normal_, kAlongNormal)) return unitCross(normal_, ahead);
    if (neighbour && !areParallel(ahead, neighbour->way.unit, kAlongNormal))
      return unitCross(ahead, neighbour->way.unit);
    return defaultNormal(ahead);
  }

  // `inwards` leads from the corner into the segment.
  Mitre mitreTo(const std::optional<Neighbour>& neighbour, Vec3 inwards, Vec3 side) const {
    if (!neighbour || neighbour->isArc) return {};
    const Vec3 way = neighbour->way.unit;
    const double cornerAngle = angleBetweenUnits(inwards, way);
    if (cornerAngle <= kSharpestMitredCorner || areParallel(way, normal_, kTurnAlongNormal)) return {};
    // Half the corner angle sets the slope: a right angle gives tan(45 degrees) = 1, and a path
    // that goes straight on, at 180 degrees, gives 0. A neighbour that turns away from `side`
    // turns towards lane 0, which makes that the inner edge.
    return {std::tan(kHalfPi - cornerAngle / 2), dot(way, side) < 0};
  }

  void addMitreLine(Linetype linetype, const Mitre& mitre, int lane, Vec3 laneEnd, Vec3 outwards) {
    // Grows from 0 at the inner edge to slope times width at the outer one. With slope 1, width 2
    // and 4 gaps the lanes get 0, 0.5, 1, 1.5 and 2.
    const double reach =
        mitre.slope * (mitre.innerEdgeFirst ? fromFirstEdge(lane) : width_ - fromFirstEdge(lane));
    if (reach > negligible()) addLine(out_, linetype, laneEnd, laneEnd + reach * outwards);
  }

  // gm_polyarc_raster_segment.
  void addSegmentLanes(size_t i) {
    const PathPiece& segment = path_[i];
    const double halfWidth = width_ / 2;
    if (segment.length < tolerances().point) return;
    // With a single gap, or a band too narrow to tell its edges apart, the middle line alone is
    // drawn.
    if (gaps_ < 2 || halfWidth < tolerances().point) {
      addLine(out_, segment.linetype, segment.start, segment.end);
      return;
    }
    const std::optional<Neighbour> previous = before(i), next = after(i);
    const Vec3 ahead = direction(segment.start, segment.end), side = sideOf(ahead, next ? next : previous);
    const Mitre startMitre = mitreTo(previous, ahead, side), endMitre = mitreTo(next, -ahead, side);
    // Pulls the lanes back to where the inner edge meets its mitre. The mitre lines then carry the
    // others on: with slope 1 and width 2 the ends lie 1 short of the corner, and the outer lane
    // runs on by 2, to 1 beyond it.
    const Vec3 start = segment.start + startMitre.slope * halfWidth * ahead,
               end = segment.end - endMitre.slope * halfWidth * ahead;
    for (int lane = 0; lane <= gaps_; ++lane) {
      const Vec3 shift = (fromFirstEdge(lane) - halfWidth) * side;
      addLine(out_, segment.linetype, start + shift, end + shift);
      addMitreLine(segment.linetype, startMitre, lane, start + shift, -ahead);
      addMitreLine(segment.linetype, endMitre, lane, end + shift, ahead);
    }
  }

  // gm_polyarc_raster_arc.
  void addArcLanes(const PathPiece& piece) {
    if (gaps_ == 0) {
      addEllipse(out_, piece.linetype, *piece.arc);
      return;
    }
    // True if the normal of the arc is within 45 degrees of the band's normal or its opposite. The
    // lanes then differ in radius; otherwise they are copies of the arc stacked along its own
    // normal.
    const bool liesInBand = std::abs(angleBetween(piece.arc->normal, normal_) - kHalfPi) > kHalfPi / 2;
    for (int lane = 0; lane <= gaps_; ++lane) {
      const double shift = fromFirstEdge(lane) - width_ / 2;
      EllipticArc arc = *piece.arc;
      if (liesInBand) {
        // A lane beyond the centre of a tight bend has no arc.
        arc.baseAxis = withLength(arc.baseAxis, std::max(length(arc.baseAxis) + shift, 0.0));
      } else {
        arc.center += shift * arc.normal;
      }
      addEllipse(out_, piece.linetype, arc);
    }
  }

  const std::vector<PathPiece>& path_;
  double width_;
  Vec3 normal_;
  NodeWriter& out_;
  int gaps_ = 0;  // between the lanes
};

}  // namespace
}  // namespace tervane

using namespace tervane;

// The lanes go to a fresh model that replaces `out` at the end, so `model` and `out` may be the
// same. A null `model` or `normal` leaves `out` empty.
void gm_polyarc_raster(const gm_model* model, gm_model* out, double width, double step,
                       const double normal[3]) {
  refillModel(out, [&](NodeWriter& lanes) {
    if (model != nullptr && normal != nullptr)
      Raster(pathOf(nodesOf(*model)), width, step, vectorAt(normal), lanes).add();
  });
}
