/*
 * Reads an arc, polyline or curve from a run of nodes into a section, then adjusts its points so
 * that sections can be joined point by point. read() comes first; an arc has no points until
 * resample() divides it, while the other forms bring theirs and resample() only drops repeats.
 * densify() and matchTo() then add points but keep the given ones. Points and flags are rebuilt
 * together, since an index must mean the same point in both.
 */
#include "geometry/solids/skins/skin_section.h"

#include <queue>

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/faces/polygon_face.h"

namespace tervane {
namespace {

// The parameter of a curve's arc point: the arc meets its neighbour there without a corner.
constexpr uint16_t kSmoothAtStart = 0x01;
constexpr uint16_t kSmoothAtEnd = 0x02;

constexpr int32_t kLeastArcPoints = 3;
constexpr int kMostSteppedArcPoints = 100;

std::optional<SkinSection> readArc(NodeReader& nodes) {
  const Nodes run = nodes.take(kArcNodeCount);
  if (run.empty()) return std::nullopt;
  SkinSection section;
  section.isArc = section.curved = true;
  section.linetype = run[0].parameter;
  section.arc = ellipticArcOf(run);
  // The negated test also refuses a NaN angle. Equal angles sweep 0 and are refused, so a full
  // circle has to span a whole turn, as from 0 to kTwoPi.
  if (!(section.sweep() >= tolerances().angle)) return std::nullopt;
  section.closed = section.sweep() > kTwoPi - tolerances().angle;
  return section;
}

SkinSection sectionStartingAt(const gm_node& start) {
  SkinSection section;
  section.linetype = start.parameter;
  // Holds the place until fitPlane() puts the mean of the points here.
  section.arc.center = vectorOf(start);
  return section;
}

std::optional<SkinSection> readPolyline(NodeReader& nodes, CutShort cutShort) {
  const Nodes run = nodes.takeThrough(GMNODE_PLINE_ENDPOINT);
  if (run.empty()) {
    nodes.skip(cutShort == CutShort::kPassesOver ? nodes.remaining() + 1 : nodes.remaining() - 1);
    return std::nullopt;
  }
  SkinSection section = sectionStartingAt(run[0]);
  for (const gm_node& node : run) section.add(vectorOf(node), GM_SKIN_POINT_CORNER);
  section.countedPoints = section.size();
  section.closed = coincide(section.points.front(), section.points.back());
  return section;
}

// A shallow arc is divided more finely, so that it does not turn into its chord.
void addInnerArcPoints(SkinSection& section, Vec3 mid, Vec3 end, double step) {
  for (const double division : {1, 2, 4}) {
    const std::vector<Vec3> arc =
        arcPointsThrough(std::nullopt, section.points.back(), mid, end, step / division);
    // Both ends are skipped, so a try that finds no inner point adds nothing and the next, finer
    // one starts afresh.
    for (size_t i = 1; i + 1 < arc.size(); ++i) section.add(arc[i], GM_SKIN_POINT_IN_ARC);
    if (std::ssize(arc) >= kLeastArcPoints) return;
  }
}

std::optional<SkinSection> readCurve(NodeReader& nodes, double step) {
  const bool closedByLine =
      nodes.isAt(GMNODE_CURVE_HEADER) && hasFlag(nodes.next().parameter, kCurveClosedByLine);
  const Nodes run = takeFaceRun(nodes, GMNODE_CURVE_ENDPOINT);
  // An arc point needs the point before it and the node after it, so a run may neither start nor
  // end with one.
  if (run.empty() || run.back().kind != GMNODE_CURVE_ENDPOINT || run[0].kind == GMNODE_CURVE_ARCPOINT)
    return std::nullopt;

  SkinSection section = sectionStartingAt(run[0]);
  uint8_t nextFlag = GM_SKIN_POINT_CORNER;
  for (size_t i = 0; i < run.size(); ++i) {
    if (run[i].kind != GMNODE_CURVE_ARCPOINT) {
      section.add(vectorOf(run[i]), std::exchange(nextFlag, GM_SKIN_POINT_CORNER));
      continue;
    }
    section.curved = true;
    if (hasFlag(run[i].parameter, kSmoothAtStart)) section.pointFlags.back() = GM_SKIN_POINT_ARC_END;
    addInnerArcPoints(section, vectorOf(run[i]), vectorOf(run[i + 1]), step);
    nextFlag = hasFlag(run[i].parameter, kSmoothAtEnd) ? GM_SKIN_POINT_ARC_END : GM_SKIN_POINT_CORNER;
  }
  // One more than read, which leaves room for the point that a closing line may add.
  section.countedPoints = section.size() + 1;
  const bool endsMeet = coincide(section.points.front(), section.points.back());
  if (closedByLine && !endsMeet) section.add(section.points.front(), GM_SKIN_POINT_INSERTED);
  section.closed = closedByLine || endsMeet;
  return section;
}

void dropRepeatedPoints(SkinSection& section) {
  const std::vector<Vec3> points = std::exchange(section.points, {});
  const std::vector<uint8_t> flags = std::exchange(section.pointFlags, {});
  for (size_t i = 0; i < points.size(); ++i) {
    // Compared with the last point kept, so a chain of tiny steps still yields a point once it has
    // gone far enough.
    if (i == 0 || !coincide(points[i], section.points.back())) section.add(points[i], flags[i]);
  }
}

// A part of a section that may still be halved. `start` counts in the section's original segments.
struct Stretch {
  double size, start, share;
  Vec3 from, to;

  // std::fmax turns a NaN distance into 0, which keeps the order below consistent.
  Stretch(Vec3 a, Vec3 b, double position, double part)
      : size(std::fmax(distance(a, b), 0)), start(position), share(part), from(a), to(b) {}

  // The queue's top is the longest stretch and, among equals, the one that starts first.
  bool operator<(const Stretch& other) const {
    return size != other.size ? size < other.size : start > other.start;
  }
};

}  // namespace

std::optional<SkinSection> SkinSection::read(NodeReader& nodes, double step, CutShort cutShort) {
  switch (nodes.peek().kind) {
    case GMNODE_ARC_CENTER: return readArc(nodes);
    case GMNODE_PLINE_STARTPOINT: return readPolyline(nodes, cutShort);
    case GMNODE_CURVE_HEADER:
    case GMNODE_CURVE_STARTPOINT: return readCurve(nodes, step);
    default: return std::nullopt;
  }
}

double SkinSection::sweep() const {
  const double difference = arc.endAngle - arc.startAngle;
  // An arc from 350 to 10 degrees differs by -340 and sweeps 20.
  return difference < 0 ? difference + kTwoPi : difference;
}

void SkinSection::add(Vec3 point, uint8_t flag) {
  points.push_back(point);
  pointFlags.push_back(flag);
}

void SkinSection::setArcPoints(std::vector<Vec3> onArc) {
  points = std::move(onArc);
  pointFlags.assign(points.size(), GM_SKIN_POINT_IN_ARC);
  if (!points.empty()) pointFlags.front() = pointFlags.back() = GM_SKIN_POINT_ARC_END;
}

// The count matters to an arc only, and below kLeastArcPoints the step divides it instead. False
// if fewer than two points remain.
bool SkinSection::resample(int32_t count, double step) {
  if (isArc) {
    setArcPoints(count >= kLeastArcPoints ? evenEllipsePoints(arc, count)
                                          : ellipsePoints(arc, step, kMostSteppedArcPoints));
  } else {
    dropRepeatedPoints(*this);
  }
  return size() >= 2;
}

// Halves the longest stretch until there are `count` points; a section that has enough keeps its
// points. With points at 0, 4 and 6 on a line and a count of 5, the first halving adds 2 at
// position 0.5, the second adds 1 at position 0.25, and the result is 0, 1, 2, 4, 6.
bool SkinSection::densify(int32_t count) {
  if (size() < 2) return false;
  std::priority_queue<Stretch> longest;
  for (int32_t i = 0; i + 1 < size(); ++i) longest.emplace(points[i], points[i + 1], i, 1);

  std::vector<std::pair<double, Vec3>> inserted;
  while (size() + std::ssize(inserted) < count) {
    const Stretch whole = longest.top();
    longest.pop();
    const double half = whole.share / 2;
    const Vec3 middle = midpoint(whole.from, whole.to);
    inserted.emplace_back(whole.start + half, middle);
    longest.emplace(whole.from, middle, whole.start, half);
    longest.emplace(middle, whole.to, whole.start + half, half);
  }
  // Points were inserted by length of stretch; the merge below needs them by position.
  std::ranges::sort(inserted, {}, &std::pair<double, Vec3>::first);

  const std::vector<Vec3> given = std::exchange(points, {});
  const std::vector<uint8_t> flags = std::exchange(pointFlags, {});
  auto next = inserted.begin();
  for (size_t i = 0; i < given.size(); ++i) {
    for (; next != inserted.end() && i > 0 && next->first <= static_cast<double>(i); ++next)
      add(next->second, GM_SKIN_POINT_INSERTED);
    add(given[i], flags[i]);
  }
  return true;
}

// Gives each given point the index of a near point in `finer` and fills the gaps evenly. With 3
// points against 5, the middle one may take index 1, 2 or 3; if 2 is nearest, one point is
// inserted on either side of it. The last point always takes the last index. On false the section
// is unchanged.
bool SkinSection::matchTo(const SkinSection& finer) {
  const int32_t lacking = finer.size() - size();
  if (lacking < 0 || size() < 2) return false;
  const std::vector<Vec3> given = std::exchange(points, {});
  const std::vector<uint8_t> flags = std::exchange(pointFlags, {});
  add(given[0], flags[0]);
  for (int32_t j = 1; j < std::ssize(given); ++j) {
    // Enough of the finer points must remain for the given points still to come.
    const auto first = finer.points.begin() + size(), last = finer.points.begin() + lacking + j;
    const auto gapTo = [&](Vec3 point) { return distance(point, given[j]); };
    const auto partner =
        j + 1 < std::ssize(given) ? std::ranges::min_element(first, last + 1, {}, gapTo) : last;
    const auto parts = static_cast<int32_t>(partner - first) + 1;
    for (int32_t k = 1; k < parts; ++k)
      add(given[j - 1] + (given[j] - given[j - 1]) * k / parts, GM_SKIN_POINT_INSERTED);
    add(given[j], flags[j]);
  }
  return true;
}

void SkinSection::fitPlane() {
  if (isArc || points.empty()) return;
  arc.center = meanOf(points);
  // Points that yield no normal leave the earlier one in place.
  arc.normal = clockwiseNormal(points).value_or(arc.normal);
}

void SkinSection::moveInto(const Frame& frame) {
  arc.center = frame.toLocal(arc.center);
  arc.normal = frame.vectorToLocal(arc.normal);
  arc.baseAxis = frame.vectorToLocal(arc.baseAxis);
  for (Vec3& point : points) point = frame.toLocal(point);
}

Vec3 SkinSection::tangentAt(Vec3 point) const {
  const Vec3 radius = point - arc.center;
  // A ratio of 0 counts as a circle, which also keeps it out of the division below.
  if (arc.ratio == 1 || arc.ratio == 0) return normalized(cross(arc.normal, radius));
  const Vec3 u = normalized(arc.baseAxis), v = unitCross(arc.normal, u);
  // For half axes 2 and 1 the ratio is 0.5, and a radius of 1.41 u + 0.71 v gives 0.71 v - 1.41 u
  // before normalizing.
  return normalized(v * (dot(radius, u) * arc.ratio) - u * (dot(radius, v) / arc.ratio));
}

std::vector<Vec3> SkinSection::directions() const {
  std::vector<Vec3> result;
  for (int32_t i = 0; i + 1 < size(); ++i) result.push_back(direction(points[i], points[i + 1]));
  // No segment leaves the last point, so it repeats the direction before it, unless an arc can
  // give its own tangent.
  result.push_back(isArc ? tangentAt(points.back()) : Vec3(result.back()));
  return result;
}

}  // namespace tervane
