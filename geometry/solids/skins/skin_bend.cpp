// Three arc sections as a bend: the seams follow the circles through them.

#include <algorithm>

#include "geometry/core/math/curves/arcs.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

constexpr int32_t kLeastBentSections = 4;

std::optional<CircularArc> arcThrough(Vec3 start, Vec3 mid, Vec3 end) {
  const ArcPlane plane = circleThrough(start, mid, end);
  // Points on one line, or coinciding ones, fix no circle; callers then treat the seam as
  // straight.
  if (!plane.found) return std::nullopt;
  return CircularArc{plane.center, plane.normal, start, end};
}

class Bend {
 public:
  // Keeps references to the skin's sections, so it must not be used after they are replaced. Each
  // section must already have `points` points, which prepare ensures.
  explicit Bend(const Skin& skin)
      : start_(skin.sections[0]),
        middle_(skin.sections[1]),
        end_(skin.sections[2]),
        step_(skin.step),
        size_(skin.points) {}

  bool isCurved() const { return seamArc(size_ / 2).has_value(); }

  int32_t sectionCount() const {
    // The longer border seam sets the number of sections: 13 and 19 give 19. The middle seam is
    // asked only when both borders are straight.
    const int32_t ofBorders = std::max(steppedSize(0), steppedSize(size_ - 1));
    return ofBorders > 0 ? ofBorders : steppedSize(size_ / 2);
  }

  std::vector<SkinSection> sections(int32_t count) const {
    // Entry j of every seam belongs to new section j, so all seams are divided into the same
    // number of points.
    const std::vector<Vec3> first = seam(0, count), central = seam(size_ / 2, count),
                            last = seam(size_ - 1, count);
    std::vector<std::vector<Vec3>> allSeams;
    // The given first and last sections are kept as they are, and only those between are computed.
    std::vector<SkinSection> result{start_};
    for (int32_t j = 1; j + 1 < count; ++j) {
      if (const std::optional<CircularArc> arc = arcThrough(first[j], central[j], last[j])) {
        result.push_back(sectionOn(*arc));
        continue;
      }
      // The first and the last seam of closed sections coincide and fix no circle.
      for (auto k = static_cast<int32_t>(allSeams.size()); k < size_; ++k) allSeams.push_back(seam(k, count));
      // The seams are computed at the first section that needs them and reused for later ones.
      result.push_back(sectionAcross(allSeams, j));
    }
    result.push_back(end_);
    return result;
  }

 private:
  std::optional<CircularArc> seamArc(int32_t k) const {
    return arcThrough(start_.points[k], middle_.points[k], end_.points[k]);
  }

  int32_t steppedSize(int32_t k) const {
    const std::optional<CircularArc> arc = seamArc(k);
    return arc ? static_cast<int32_t>(arcPoints(*arc, step_).size()) : 0;
  }

  std::vector<Vec3> seam(int32_t k, int32_t count) const {
    // A seam without a circle is divided evenly along its chord: of 5 points, number 1 lies a
    // quarter of the way. That division needs a count above 1.
    if (const std::optional<CircularArc> arc = seamArc(k)) return evenArcPoints(*arc, count);
    std::vector<Vec3> straight;
    straight.reserve(std::max(count, 0));
    for (int32_t j = 0; j < count; ++j)
      straight.push_back(start_.points[k] + (end_.points[k] - start_.points[k]) * j / (count - 1));
    return straight;
  }

  SkinSection sectionOn(const CircularArc& arc) const {
    // The axis points to the start of the arc, so the start angle is 0 and the end angle is the
    // whole sweep.
    const Vec3 baseAxis = arc.start - arc.center;
    SkinSection section = middle_;
    section.closed = false;
    section.arc = {arc.center, arc.normal, baseAxis, 0,
                   angleFromAxis(baseAxis, cross(arc.normal, baseAxis), arc.end - arc.center)};
    section.setArcPoints(evenArcPoints(arc, size_));
    return section;
  }

  SkinSection sectionAcross(std::span<const std::vector<Vec3>> seams, int32_t j) const {
    SkinSection section = middle_;
    // Takes its points from the seams and is no longer an arc, so its plane has to be fitted anew.
    section.isArc = false;
    for (int32_t k = 0; k < size_; ++k) section.points[k] = seams[k][j];
    section.fitPlane();
    return section;
  }

  const SkinSection &start_, &middle_, &end_;
  double step_;
  int32_t size_;
};

}  // namespace

bool Skin::prepareAndBend() {
  if (!prepare()) return false;
  // After a bend there are at least four sections, so a second call changes nothing.
  if (!bend || sections.size() != kBendSections) return true;
  const Bend shape(*this);
  if (!shape.isCurved()) return false;
  // Below four sections the bend would add none, and the three given ones stay. Otherwise the new
  // list is complete before it replaces the sections that `shape` refers to.
  if (const int32_t count = shape.sectionCount(); count >= kLeastBentSections)
    sections = shape.sections(count);
  return true;
}

}  // namespace tervane
