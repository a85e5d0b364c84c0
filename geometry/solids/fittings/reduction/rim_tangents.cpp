/*
 * Finds the two tangents by search. Directions round the screen are probed for how much farther
 * one rim reaches than the other; from the end's greatest lead a walk each way finds where the
 * lead is lost, and bisection narrows that gap.
 */
#include "geometry/solids/fittings/reduction/rim_tangents.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/tolerances.h"

// A common tangent is square to a screen direction in which both rims reach equally far.

namespace tervane {
namespace {

constexpr int kProbeCount = 64;
constexpr int kHalvings = 48;

Vec3 inPlaneOf(const ReductionEnd& rim, Vec3 way) { return way - dot(way, rim.normal) * rim.normal; }

Vec3 farthestPoint(const ReductionEnd& rim, Vec3 way) {
  return rim.center + withLength(inPlaneOf(rim, way), rim.radius);
}

// How much farther the end's rim reaches than the start's, in units of the length of `way`.
double leadOfEnd(const RoundReduction& cone, Vec3 way) {
  return dot(way, cone.end.center - cone.start.center) + cone.end.radius * length(inPlaneOf(cone.end, way)) -
         cone.start.radius * length(inPlaneOf(cone.start, way));
}

// The end stays ahead at `endLeads` and not ahead at `startLeads`. Only the sign of the lead
// counts, so midpoints need no unit length. Probes start 5.625 degrees apart and finish about
// 2e-14 degrees apart.
RimTangent tangentBetween(const RoundReduction& cone, Vec3 endLeads, Vec3 startLeads) {
  for (int i = 0; i < kHalvings; ++i) {
    const Vec3 middle = midpoint(endLeads, startLeads);
    (leadOfEnd(cone, middle) > 0 ? endLeads : startLeads) = middle;
  }
  return {farthestPoint(cone.start, endLeads), farthestPoint(cone.end, endLeads)};
}

}  // namespace

std::optional<RimTangents> rimTangents(const RoundReduction& cone, Vec3 view) {
  std::array<Vec3, kProbeCount> probes;
  fillCircle(kOrigin, 1, view, cross(cross(view, cone.axis), view), probes);
  std::array<double, kProbeCount> leads;
  std::transform(probes.begin(), probes.end(), leads.begin(), [&](Vec3 way) { return leadOfEnd(cone, way); });
  const auto most = std::ranges::max_element(leads);
  // Without a clear lead both ways, one rim surrounds the other. The negative lead also guarantees
  // that the walk below ends.
  if (!(*most > tolerances().point && std::ranges::min(leads) < -tolerances().point)) return std::nullopt;

  const auto firstTangentTowards = [&](int turn) {
    const auto after = [turn](int i) { return (i + turn + kProbeCount) % kProbeCount; };
    int last = static_cast<int>(most - leads.begin());
    while (leads[after(last)] > 0) last = after(last);
    return tangentBetween(cone, probes[last], probes[after(last)]);
  };
  return RimTangents{firstTangentTowards(1), firstTangentTowards(-1)};
}

}  // namespace tervane
