/*
 * Draws the visible edges of a band of cylinder wall and writes its shadow strips. The entry point
 * gives the band a positive width and turns it so that its upper rim is the nearer. A short-lived
 * view object then measures the band's ends as angles about the axis. On those angles a point of
 * the far half lies behind its mirror image in the near half, so hiding comes down to comparing
 * angles and depths.
 */
#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/faces/arc_face.h"

namespace tervane {
namespace {

constexpr double kThreePi = kTwoPi + kPi;
constexpr double kLeastVisibleSweep = kOneDegree;

constexpr bool isDrawn(Linetype linetype) { return linetype != GM_LINETYPE_UNDRAWN; }

// The same band with a positive width.
ArcFace upright(ArcFace band) {
  // Must come before the absolute value below, which loses the sign. With a width of -4 the lower
  // rim sits at +2, so its linetype becomes the upper one.
  if (band.width < 0) std::swap(band.upperLinetype, band.lowerLinetype);
  band.width = std::abs(band.width);
  return band;
}

// The same band with the opposite normal.
ArcFace turnedOver(ArcFace band) {
  // An arc counts about its normal, so turning the normal over needs the ends exchanged to keep
  // the same points.
  band.arc = {band.arc.center, -band.arc.normal, band.arc.end, band.arc.start};
  std::swap(band.upperLinetype, band.lowerLinetype);
  std::swap(band.startLinetype, band.endLinetype);
  return band;
}

// One flat quad for each step of the rims. The corners go along the upper rim and back along the
// lower, so a quad does not cross itself.
void addBandShadow(const ArcFace& band, EdgeScene& scene) {
  const auto [lower, upper] = band.rims(scene.fineness.angleStep);
  for (size_t i = 0; i + 1 < upper.size(); ++i) {
    const Vec3 normal = unitCross(direction(upper[i], upper[i + 1]), band.arc.normal);
    scene.shadow.header(upper[i], scene.shadow.towardViewer(normal));
    scene.shadow.points({upper[i], upper[i + 1], lower[i + 1], lower[i]});
  }
}

// A band whose upper rim is the nearer. Angles count about the axis from one of the cylinder's outline
// lines, so that the far half reaches from 0 to pi and the near half from there to 2 pi. The start lies in
// the first turn, and the end may lie in the second.
class ArcFaceView {
 public:
  // The axis must not run along the view, since aside_ would then have no direction; addEdges
  // deals with that case first. Members initialise in the order of declaration, and start_ and
  // end_ need aside_ and away_.
  ArcFaceView(const ArcFace& band, EdgeScene& scene)
      : band_(band),
        scene_(scene),
        lower_(band.lowerRim()),
        upper_(band.upperRim()),
        radius_(distance(band.arc.center, band.arc.start)),
        aside_(unitCross(scene.eye.direction, band.arc.normal)),
        away_(unitCross(band.arc.normal, aside_)),
        tilt_(angleBetweenUnits(scene.eye.direction, band.arc.normal) - kHalfPi),
        start_(angleFromAxis(aside_, away_, band.arc.start - band.arc.center)),
        end_(angleFromAxis(aside_, away_, band.arc.end - band.arc.center)) {
    // A band from 300 to 40 degrees gets the end 400.
    if (end_ < start_) end_ += kTwoPi;
  }

  void add() {
    if (isDrawn(band_.outlineLinetype)) addOutlines();
    // An angle in the far half lies behind its mirror image, 2 pi less the angle. A start at 60
    // degrees is covered from 300, so the band must reach beyond that.
    addStraightEdge(band_.startLinetype, lower_.start, upper_.start,
                    start_ <= kPi - slack_ && end_ > kTwoPi - start_);
    // An end at 400 degrees is the far angle 40, whose mirror image is 320; the band is there if
    // it starts before that.
    addStraightEdge(band_.endLinetype, lower_.end, upper_.end,
                    end_ >= kTwoPi + slack_ && end_ - kTwoPi < kTwoPi - start_);
    if (isDrawn(band_.upperLinetype)) addArc(scene_.edges, band_.upperLinetype, upper_);
    if (isDrawn(band_.lowerLinetype)) addLowerRim();
  }

 private:
  struct Stretch {
    double from, to;
  };

  bool passes(double angle) const { return start_ < angle - slack_ && end_ > angle + slack_; }
  bool passesPi() const { return passes(kPi) || passes(kThreePi); }
  bool passesZero() const { return end_ > kTwoPi + slack_; }

  // How far down from the upper rim the near half leaves a line of the far half in view.
  double uncoveredDepth(double behindAxis) const { return 2 * behindAxis * std::tan(tilt_); }

  // An undrawn straight edge that borders the near half is part of the outline.
  void addOutlines() {
    const auto addOutline = [&](Vec3 from, Vec3 to) {
      addLine(scene_.edges, band_.outlineLinetype, from, to);
    };
    const Vec3 offset = radius_ * aside_;
    if (passesZero()) {
      addOutline(lower_.center + offset, upper_.center + offset);
    } else if (!isDrawn(band_.endLinetype) && std::abs(end_ - kTwoPi) <= slack_) {
      addOutline(lower_.end, upper_.end);
    }
    if (passesPi()) {
      addOutline(lower_.center - offset, upper_.center - offset);
    } else if (!isDrawn(band_.startLinetype) && std::abs(start_ - kPi) <= slack_) {
      addOutline(lower_.start, upper_.start);
    }
  }

  void addStraightEdge(Linetype linetype, Vec3 bottom, Vec3 top, bool isBehindNearHalf) {
    // With the axis in the picture plane the near half covers the edge from top to bottom, and no
    // hidden line is added either.
    if (!isDrawn(linetype) || (isBehindNearHalf && std::abs(tilt_) < slack_)) return;
    // For an edge 10 behind the axis and a tilt of 30 degrees the depth is 2 * 10 * 0.577, about
    // 11.5. A band 8 wide shows the whole edge; one 20 wide covers the lower 8.5.
    const double depth = uncoveredDepth(distanceToLine(top, upper_.center, aside_));
    if (!isBehindNearHalf || depth > band_.width) {
      addLine(scene_.edges, linetype, bottom, top);
      return;
    }
    const Vec3 emerging = top - depth * band_.arc.normal;
    addLine(scene_.edges, linetype, emerging, top);
    if (scene_.showsHidden()) addLine(scene_.edges, GM_LINETYPE_HIDDEN, emerging, bottom);
  }

  Vec3 lowerPointAt(double angle) const {
    // The stored ends are reused so that the rim meets the straight edges without rounding gaps.
    // Exact comparison works because the angles are passed on unchanged.
    if (angle == start_) return lower_.start;
    if (angle == end_) return lower_.end;
    return lower_.center + radius_ * (std::cos(angle) * aside_ + std::sin(angle) * away_);
  }

  void addLowerArc(Linetype linetype, Stretch stretch) {
    addArc(scene_.edges, linetype,
           {lower_.center, lower_.normal, lowerPointAt(stretch.from), lowerPointAt(stretch.to)});
  }

  void addLowerRim() {
    const bool startsNear = start_ > kPi - slack_ && start_ < kTwoPi - slack_;
    if (!passesPi() && !passes(kTwoPi)) return addLowerArc(band_.lowerLinetype, {start_, end_});

    // For a band from 60 to 400 degrees the near part is 180 to 360, and the far parts are 60 to
    // 180 and 360 to 400.
    const double nearEnd = passesZero() ? kTwoPi : end_;
    if (passes(kThreePi)) addLowerArc(band_.lowerLinetype, {kThreePi, end_});
    if (passes(kPi)) addLowerArc(band_.lowerLinetype, {kPi, nearEnd});
    if (startsNear) addLowerArc(band_.lowerLinetype, {start_, nearEnd});

    if (passes(kPi)) addFarStretch({start_, kPi});
    if (passesZero()) addFarStretch({std::max(start_, kTwoPi), passes(kThreePi) ? kThreePi : end_});
  }

  // Whether the near half stands in front of the lower rim at this angle of the far half.
  bool isCovered(double angle) const {
    const double inFront = kTwoPi - std::fmod(angle, kTwoPi);
    const bool bandIsThere = (inFront >= start_ && inFront <= end_) || inFront + kTwoPi <= end_;
    return bandIsThere && uncoveredDepth(radius_ * std::sin(angle)) < band_.width;
  }

  // The angles within a stretch of the far half where the cover may begin or end, and its two ends.
  std::vector<double> coverLimits(Stretch stretch) const {
    std::vector<double> candidates{kTwoPi - start_, kTwoPi - end_, 2 * kTwoPi - end_};
    // The cover changes where the uncovered depth equals the width. With a deepest value of 10 and
    // a width of 5 that is at 30 and 150 degrees. If the deepest value is below the width there is
    // no such angle, and asin would have no answer.
    if (const double deepest = uncoveredDepth(radius_); deepest > band_.width) {
      const double reach = std::asin(band_.width / deepest);
      candidates.insert(candidates.end(), {reach, kPi - reach});
    }
    std::vector<double> limits;
    for (const double candidate : candidates) {
      const double angle = stretch.from < kPi ? candidate : candidate + kTwoPi;
      if (angle > stretch.from && angle < stretch.to) limits.push_back(angle);
    }
    std::ranges::sort(limits);
    limits.insert(limits.begin(), stretch.from);
    limits.push_back(stretch.to);
    return limits;
  }

  std::vector<Stretch> visibleParts(Stretch stretch) const {
    const std::vector<double> limits = coverLimits(stretch);
    std::vector<Stretch> parts;
    for (size_t i = 0; i + 1 < limits.size(); ++i) {
      // The cover can change only at a limit, so the middle of an interval answers for the whole
      // of it.
      if (isCovered((limits[i] + limits[i + 1]) / 2)) continue;
      if (parts.empty() || parts.back().to != limits[i]) parts.push_back({limits[i], limits[i]});
      parts.back().to = limits[i + 1];
    }
    // Slivers of a degree or less are dropped and so fall into the hidden gaps of addFarStretch.
    std::erase_if(parts, [](Stretch part) { return !(part.to > part.from + kLeastVisibleSweep); });
    return parts;
  }

  void addFarStretch(Stretch stretch) {
    const std::vector<Stretch> visible = visibleParts(stretch);
    for (const Stretch part : visible) addLowerArc(band_.lowerLinetype, part);
    if (!scene_.showsHidden() || !isDrawn(band_.outlineLinetype)) return;
    for (const Stretch part : visible) {
      addLowerArc(GM_LINETYPE_HIDDEN, {stretch.from, part.from});
      stretch.from = part.to;
    }
    addLowerArc(GM_LINETYPE_HIDDEN, stretch);
  }

  const ArcFace& band_;
  EdgeScene& scene_;
  CircularArc lower_, upper_;
  double radius_;
  Vec3 aside_, away_;  // towards the angles 0 and pi / 2
  double tilt_;        // of the axis out of the picture
  double start_, end_;
  double slack_ = tolerances().angle;
};

}  // namespace

void ArcFace::addEdges(EdgeScene& scene) const {
  const bool facesViewer = angleBetweenUnits(scene.eye.direction, arc.normal) >= kHalfPi;
  const ArcFace band = upright(*this);
  // Along the axis both rims fall together in the picture, so the nearer one stands for both, and
  // the wall shows no area that could give a shadow.
  if (areParallel(scene.eye.direction, arc.normal, tolerances().angle)) {
    const Linetype linetype = facesViewer ? band.upperLinetype : band.lowerLinetype;
    if (isDrawn(linetype)) addArc(scene.edges, linetype, facesViewer ? band.upperRim() : band.lowerRim());
    return;
  }
  const ArcFace facing = facesViewer ? band : turnedOver(band);
  if (scene.shadow) addBandShadow(facing, scene);
  if (scene.edges) ArcFaceView(facing, scene).add();
}

}  // namespace tervane
