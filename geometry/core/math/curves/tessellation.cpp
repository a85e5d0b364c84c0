#include "geometry/core/math/curves/tessellation.h"

#include <array>
#include <cmath>

#include "foundation/numeric.h"
#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/kept_answers.h"
#include "geometry/core/math/tolerances.h"

namespace tervane {
namespace {

// A sweep that exceeds a whole number of steps by less than this part of a step gets no extra segment.
constexpr double kStepSlack = 0.01;
constexpr int kSparePoints = 5;
constexpr int kLeastEllipseLimit = 3;
constexpr double kClearlyBentCosine = 0.96;

// The 16-gon comes from a table and its mirror images, so that it is exactly symmetric. Stored pictures
// depend on these digits.
constexpr size_t kTableCorners = 16;
constexpr int kQuarter = 4, kHalf = 8;
constexpr double kTableCosine[kQuarter] = {1, 0.9238795325113, 0.7071067811865, 0.3826834323651};
constexpr double kTableSine[kQuarter] = {0, 0.3826834323651, 0.7071067811865, 0.9238795325113};

// The cosines and sines of the angles 0, i, i + i, ... that the fills below accumulate, kept per thread for
// the last few increments i. The same fineness comes again and again, and these are the costly part of a
// fill; each is worked out from the same angle as the fill would, so the points come out the same.
class AngleSteps {
 public:
  static constexpr size_t kLongest = 256;

  /// The steps of `increment`; null for an increment that is no finite positive number.
  static AngleSteps* of(double increment);

  /// The cosine and sine of step k < kLongest, worked out when first asked for.
  std::pair<double, double> operator[](size_t k) {
    for (; known_ <= k; ++known_) {
      cosines_[known_] = std::cos(next_);
      sines_[known_] = std::sin(next_);
      next_ += increment_;
    }
    return {cosines_[k], sines_[k]};
  }

 private:
  double increment_ = 0;
  double next_ = 0;  ///< the angle of step `known_`
  size_t known_ = 0;
  std::array<double, kLongest> cosines_{}, sines_{};
};

constexpr size_t kKeptIncrements = 4;
thread_local std::array<AngleSteps, kKeptIncrements> keptSteps;
thread_local size_t nextReplaced = 0;

AngleSteps* AngleSteps::of(double increment) {
  if (!(increment > 0) || !std::isfinite(increment)) return nullptr;
  for (AngleSteps& steps : keptSteps)
    if (steps.increment_ == increment) return &steps;
  AngleSteps& steps = keptSteps[nextReplaced];
  nextReplaced = (nextReplaced + 1) % kKeptIncrements;
  steps.increment_ = increment;
  steps.next_ = 0;
  steps.known_ = 0;
  return &steps;
}

// Steps for as many as `count` points, or null where the fill works out its own.
AngleSteps* stepsFor(double start, double increment, size_t count) {
  const bool plainZero = start == 0 && !std::signbit(start);
  return plainZero && count <= AngleSteps::kLongest ? AngleSteps::of(increment) : nullptr;
}

// A circle or an ellipse by its two semi-axes.
struct Conic {
  Vec3 center, u, v;

  Vec3 at(double angle) const { return center + u * std::cos(angle) + v * std::sin(angle); }
  Vec3 at(AngleSteps& steps, size_t k) const {
    const auto [cosine, sine] = steps[k];
    return center + u * cosine + v * sine;
  }

  // Angles are accumulated, not multiplied: stored pictures depend on that too.
  void fill(double angle, double increment, std::span<Vec3> out) const {
    if (AngleSteps* steps = stepsFor(angle, increment, out.size())) {
      for (size_t k = 0; k < out.size(); ++k) out[k] = at(*steps, k);
      return;
    }
    for (Vec3& point : out) {
      point = at(angle);
      angle += increment;
    }
  }

  Vec3 tableCorner(int k) const {
    if (k == 0) return center + u;
    if (k == kQuarter) return center + v;
    if (k == kHalf) return center - u;
    if (k == kHalf + kQuarter) return center - v;
    if (k < kQuarter) return center + u * kTableCosine[k] + v * kTableSine[k];
    if (k < kHalf) return tableCorner(kHalf - k) - 2 * kTableCosine[kHalf - k] * u;
    const int above = 2 * kHalf - k;
    return tableCorner(above) - 2 * kTableSine[std::min(above, kHalf - above)] * v;
  }

  void fillFromTable(std::span<Vec3> out) const {
    for (size_t k = 0; k < out.size(); ++k) out[k] = tableCorner(static_cast<int>(k));
  }
};

bool isAbout(double angle, double target) { return std::abs(angle - target) < kHalfDegree; }

// The points of a half or a quarter turn that the table serves, else 0.
size_t tablePointCount(double sweep, double step) {
  if (!isAbout(step, kDefaultAngleStep)) return 0;
  if (isAbout(sweep, kPi)) return kHalf + 1;
  return isAbout(sweep, kHalfPi) ? kQuarter + 1 : 0;
}

double evenIncrement(double sweep, double step) {
  return step >= sweep ? sweep : sweep / std::ceil(sweep / step - kStepSlack);
}

double usableArcStep(double step) { return step > kTenthDegree ? step : kDefaultAngleStep; }

struct SweptCircle {
  Conic circle;
  double sweep;
};

enum class ShortSweep { kFullTurn, kKept };

// The radii and sweep of an arc depend on its start and end about its centre, its normal and whether a short
// sweep is kept alone.
struct ArcTurnBits {
  VectorBits toStart, toEnd, normal;
  uint64_t keepsShortSweep;
};
// The radius's length is kept, not whether it counts: the host may change the point tolerance between arcs.
struct ArcTurn {
  double radius;
  Vec3 u, v;
  double sweep;
};
using KeptArcTurns = KeptAnswers<ArcTurnBits, ArcTurn, 8>;

// Each thread's own. Reached through a call, once for each arc: the compiler would reach a thread's object
// anew at every use.
[[gnu::noinline]] KeptArcTurns& keptArcTurns() {
  thread_local KeptArcTurns kept;
  return kept;
}

// Empty for an arc without a radius.
std::optional<SweptCircle> sweptCircleOf(const CircularArc& arc, ShortSweep shortSweep) {
  const Vec3 toStart = arc.start - arc.center, toEnd = arc.end - arc.center;
  const ArcTurnBits key{VectorBits::of(toStart), VectorBits::of(toEnd), VectorBits::of(arc.normal),
                        shortSweep == ShortSweep::kKept};
  const ArcTurn& turn = keptArcTurns().of(key, [&] {
    const Heading radius = heading(arc.center, arc.start);
    const Vec3 side = unitCross(arc.normal, radius.unit);
    const Vec3 towardEnd = direction(arc.center, arc.end);
    double sweep = angleBetweenUnits(towardEnd, radius.unit);
    if (angleBetweenUnits(towardEnd, side) > kHalfPi) sweep = kTwoPi - sweep;
    if (sweep < kTenthDegree && shortSweep == ShortSweep::kFullTurn) sweep += kTwoPi;
    return ArcTurn{radius.distance, radius.distance * radius.unit, radius.distance * side, sweep};
  });
  if (turn.radius < tolerances().point) return std::nullopt;
  return SweptCircle{{arc.center, turn.u, turn.v}, turn.sweep};
}

Conic conicOf(const EllipticArc& arc) {
  return {arc.center, arc.baseAxis,
          lengthOrZero(arc.baseAxis) * arc.ratio * unitCross(arc.normal, arc.baseAxis)};
}

double endAfterStart(const EllipticArc& arc) {
  const double lacking = arc.startAngle + kTenthDegree - arc.endAngle;
  return lacking > 0 ? arc.endAngle + std::ceil(lacking / kTwoPi) * kTwoPi : arc.endAngle;
}

std::vector<Vec3> roomFor(int count) { return std::vector<Vec3>(std::max(count, 0)); }

// Coincident points give no direction, so they are passed over.
std::optional<Vec3> normalAtSecondPoint(std::span<const Vec3> points, double cosineLimit) {
  std::optional<Vec3> first;
  for (const Vec3& point : points) {
    const Heading way = heading(points[1], point);
    if (way.distance == 0) continue;
    if (!first) {
      first = way.unit;
    } else if (std::abs(dot(*first, way.unit)) < cosineLimit) {
      return unitCross(*first, way.unit);
    }
  }
  return std::nullopt;
}

int fillSweptArc(const CircularArc& arc, double step, ShortSweep shortSweep, Vec3* out) {
  step = usableArcStep(step);
  size_t count = 1;
  if (const std::optional<SweptCircle> swept = sweptCircleOf(arc, shortSweep)) {
    if (const size_t tablePoints = tablePointCount(swept->sweep, step)) {
      count = tablePoints - 1;
      swept->circle.fillFromTable({out, count});
    } else {
      const double increment = evenIncrement(swept->sweep, step);
      // The angle before the first is 0, as the kept steps start.
      AngleSteps* steps = stepsFor(0, increment, arcPointLimit(step));
      for (double angle = increment; angle < swept->sweep - increment / 2; angle += increment, ++count)
        out[count] = steps ? swept->circle.at(*steps, count) : swept->circle.at(angle);
    }
  }
  out[0] = arc.start;
  out[count++] = arc.end;
  return static_cast<int>(count);
}

std::vector<Vec3> sweptArcPoints(const CircularArc& arc, double step, ShortSweep shortSweep) {
  std::vector<Vec3> points = roomFor(arcPointLimit(step));
  points.resize(fillSweptArc(arc, step, shortSweep, points.data()));
  return points;
}

}  // namespace

int arcPointLimit(double step) { return truncateTo(kTwoPi / usableArcStep(step)) + kSparePoints; }

int fillArc(const CircularArc& arc, double step, Vec3* out) {
  return fillSweptArc(arc, step, ShortSweep::kFullTurn, out);
}

std::vector<Vec3> arcPoints(const CircularArc& arc, double step) {
  return sweptArcPoints(arc, step, ShortSweep::kFullTurn);
}

std::vector<Vec3> openArcPoints(const CircularArc& arc, double step) {
  return sweptArcPoints(arc, step, ShortSweep::kKept);
}

int fillArcThrough(std::optional<Vec3> center, Vec3 start, std::optional<Vec3> mid, Vec3 end, double step,
                   Vec3* out) {
  const ArcPlane plane = arcPlaneOf(center, start, mid, end);
  if (plane.found) return fillArc({plane.center, plane.normal, start, end}, step, out);
  out[0] = start;
  out[1] = end;
  return 2;
}

std::vector<Vec3> arcPointsThrough(std::optional<Vec3> center, Vec3 start, std::optional<Vec3> mid, Vec3 end,
                                   double step) {
  std::vector<Vec3> points = roomFor(arcPointLimit(step));
  points.resize(fillArcThrough(center, start, mid, end, step, points.data()));
  return points;
}

void fillArcEvenly(const CircularArc& arc, std::span<Vec3> out) {
  const std::optional<SweptCircle> swept = sweptCircleOf(arc, ShortSweep::kFullTurn);
  if (!swept || out.empty()) {
    std::ranges::fill(out, arc.center);
    return;
  }
  if (out.size() > 2) {
    const double increment = swept->sweep / static_cast<double>(out.size() - 1);
    swept->circle.fill(increment, increment, out.subspan(1, out.size() - 2));
  }
  out.front() = arc.start;
  out.back() = arc.end;
}

std::vector<Vec3> evenArcPoints(const CircularArc& arc, int count) {
  std::vector<Vec3> points = roomFor(count);
  fillArcEvenly(arc, points);
  return points;
}

void fillCircle(Vec3 center, double radius, Vec3 normal, std::optional<Vec3> startDirection,
                std::span<Vec3> out) {
  fillCircle(center, radius, circleAxesOf(normal, startDirection), out);
}

CircleAxes circleAxesOf(Vec3 normal, std::optional<Vec3> startDirection) {
  const Vec3 start = startDirection ? normalized(*startDirection) : defaultNormal(normal);
  return {start, unitCross(normal, start)};
}

void fillCircle(Vec3 center, double radius, const CircleAxes& axes, std::span<Vec3> out) {
  const Conic circle{center, radius * axes.start, radius * axes.side};
  if (out.size() == kTableCorners) {
    circle.fillFromTable(out);
  } else if (!out.empty()) {
    circle.fill(0, kTwoPi / static_cast<double>(out.size()), out);
  }
}

std::vector<Vec3> circlePoints(Vec3 center, double radius, Vec3 normal, std::optional<Vec3> startDirection,
                               int count) {
  std::vector<Vec3> points = roomFor(count);
  fillCircle(center, radius, normal, startDirection, points);
  return points;
}

void fillCircleXy(Vec3 center, double radius, std::span<Vec3> out) {
  const Conic circle{flattened(center), {radius, 0, 0}, {0, radius, 0}};
  if (!out.empty()) circle.fill(0, kTwoPi / static_cast<double>(out.size()), out);
}

std::vector<Vec3> circlePointsXy(Vec3 center, double radius, int count) {
  std::vector<Vec3> points = roomFor(count);
  fillCircleXy(center, radius, points);
  return points;
}

int fillEllipse(const EllipticArc& arc, double step, std::span<Vec3> out) {
  if (out.size() < kLeastEllipseLimit) return 0;
  if (!(step >= kTenthDegree)) step = kDefaultAngleStep;
  const Conic ellipse = conicOf(arc);
  const double end = endAfterStart(arc);

  if (const size_t tablePoints = isAbout(arc.startAngle, 0) ? tablePointCount(end, step) : 0) {
    if (tablePoints > out.size()) return 0;
    ellipse.fillFromTable(out.first(tablePoints));
    return static_cast<int>(tablePoints);
  }

  const double sweep = end - arc.startAngle;
  const double increment = std::max(evenIncrement(sweep, step), sweep / static_cast<double>(out.size() - 1));
  AngleSteps* steps = stepsFor(arc.startAngle, increment, out.size());
  size_t count = 0;
  for (double angle = arc.startAngle; angle < end + increment / 10 && count < out.size();
       angle += increment, ++count) {
    out[count] = steps ? ellipse.at(*steps, count) : ellipse.at(angle);
  }
  return static_cast<int>(count);
}

std::vector<Vec3> ellipsePoints(const EllipticArc& arc, double step, int limit) {
  std::vector<Vec3> points = roomFor(limit);
  points.resize(fillEllipse(arc, step, points));
  return points;
}

void fillEllipseEvenly(const EllipticArc& arc, std::span<Vec3> out) {
  if (out.empty()) return;
  const Conic ellipse = conicOf(arc);
  const double end = endAfterStart(arc);
  if (const size_t segments = out.size() - 1) {
    ellipse.fill(arc.startAngle, (end - arc.startAngle) / static_cast<double>(segments), out.first(segments));
  }
  out.back() = ellipse.at(end);
}

std::vector<Vec3> evenEllipsePoints(const EllipticArc& arc, int count) {
  std::vector<Vec3> points = roomFor(count);
  fillEllipseEvenly(arc, points);
  return points;
}

void densify(std::span<Vec3> points, size_t count) {
  if (count == 0) return;
  if (count == 1) {
    std::ranges::fill(points, Vec3(points[0]));
    return;
  }
  const auto splitBefore = [&](size_t index) {
    std::copy_backward(points.begin() + index, points.begin() + count, points.begin() + count + 1);
    points[index] = midpoint(points[index - 1], points[index]);
    ++count;
  };
  // Each pass works inwards from both ends, which keeps the list symmetric.
  for (size_t depth = 1; count < points.size();) {
    splitBefore(depth);
    if (count < points.size()) splitBefore(count - depth);
    depth = depth + 2 <= count / 2 ? depth + 2 : 1;
  }
}

void densify(std::vector<Vec3>& points, size_t target) {
  const size_t count = points.size();
  if (count == 0 || count >= target) return;
  points.resize(target);
  densify(std::span(points), count);
}

std::optional<PointsPlane> planeOfPoints(std::span<const Vec3> points) {
  if (points.size() < 3) return std::nullopt;
  for (const double cosineLimit : {kClearlyBentCosine, tolerances().cosParallel}) {
    if (const auto normal = normalAtSecondPoint(points, cosineLimit)) return PointsPlane{points[1], *normal};
  }
  return std::nullopt;
}

}  // namespace tervane
