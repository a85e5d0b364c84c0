/*
 * Reads a skin from the nodes of a model and brings its sections to one common number of points.
 * Skin::read takes the header and the sections and estimates that number; Skin::prepare then
 * resamples the arcs and matches the other sections to their neighbours. The common number lets a
 * seam join the points of one index, so code that indexes across sections has to call prepare
 * first.
 */
#include "geometry/solids/skins/skin.h"

#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

constexpr int32_t kLeastPoints = 2;
constexpr int kPathSkinSections = 2;
// A true full turn exceeds a whole number of steps by rounding alone.
constexpr double kRoundingSlack = 1e-9;

// The header keeps whole numbers as doubles.
int32_t headerNumber(double value) { return truncateTo(std::floor(value + 0.1)); }

// Returns the number of sections.
int readHeader(NodeReader& nodes, Skin& skin, CutShort cutShort) {
  const gm_node header = nodes.next();
  if (nodes.remaining() < 2) {
    if (cutShort == CutShort::kPassesOver) nodes.skip(nodes.remaining() + 1);
    return 0;
  }
  if (header.kind != GMNODE_PATHSKIN_HEADER) {
    skin.flags = header.parameter;
    // Adding 0.1 before the floor absorbs small errors: 2.95 is read as 3, while 2.85 is read as
    // 2.
    skin.linetype = static_cast<Linetype>(headerNumber(header.y));
    skin.givenPoints = std::max<int16_t>(static_cast<int16_t>(headerNumber(header.z)), 0);
    return headerNumber(header.x);
  }
  // A path skin has its flags in the normal node and its line type in the header's parameter. The
  // path comes next, before the two sections.
  if (!nodes.isAt(GMNODE_PATHSKIN_NORMAL)) return 0;
  const gm_node normal = nodes.next();
  skin.flags = normal.parameter;
  skin.linetype = header.parameter;
  skin.pathNormal = vectorOf(normal);
  skin.path = SkinSection::read(nodes, skin.step, cutShort);
  return skin.path ? kPathSkinSections : 0;
}

int32_t pointsWanted(const Skin& skin, const SkinSection& section) {
  if (!section.isArc) return section.size();
  // When the header fixes the number, an arc adds no demand of its own.
  if (skin.givenPoints > 0) return 0;
  // A full turn in steps of 10 degrees gives 36 steps and so 37 points. Without the slack,
  // 36.0000000001 steps would be rounded up to 37 and give 38.
  return std::min(truncateTo<int16_t>(std::ceil(section.sweep() / skin.step - kRoundingSlack) + 1),
                  kMostSkinPoints);
}

// Leaves every arc with `skin.points` points, and no other section with more.
bool resampleSections(Skin& skin) {
  const auto resample = [&](SkinSection& section, int32_t count) {
    const bool done = section.resample(count, skin.step);
    skin.points = std::max(skin.points, section.size());
    return done;
  };
  // With no number given, the arcs at both ends choose theirs by the angle step, and the larger
  // result becomes the least for the sections between.
  if (skin.givenPoints == 0) {
    skin.points = 0;
    for (SkinSection* end : {&skin.sections.front(), &skin.sections.back()}) {
      if (end->isArc && !resample(*end, 0)) return false;
    }
  }
  for (SkinSection& section : skin.sections) {
    const bool isDivided = section.isArc && section.size() >= kLeastPoints;
    if (!isDivided && !resample(section, skin.points)) return false;
  }
  // `points` may have risen after an arc was divided: ends of 19 and 37 points leave the first one
  // short, so it is divided again into 37. A failure here shows up in the final check of prepare.
  for (SkinSection& section : skin.sections) {
    if (section.isArc && section.size() < skin.points) resample(section, skin.points);
  }
  return true;
}

// From the finest section outwards, so that each is matched to its neighbour.
void matchSections(Skin& skin) {
  std::vector<SkinSection>& all = skin.sections;
  // With sizes 4, 9, 6 and 2, the 6 is matched to the 9, then the 2 to its neighbour that has just
  // been refined, and last the 4 to the 9.
  const auto finest = std::ranges::max_element(all, {}, &SkinSection::size);
  if (finest->size() < skin.points) finest->densify(skin.points);
  for (auto at = finest + 1; at != all.end(); ++at) {
    if (at->size() < at[-1].size()) at->matchTo(at[-1]);
  }
  for (auto at = finest; at != all.begin(); --at) {
    if (at[-1].size() < at->size()) at[-1].matchTo(*at);
  }
}

// Straight lines may shrink to a point, which makes an apex.
bool joinsPlainLines(const Skin& skin) {
  const auto isLine = [](const SkinSection& section) {
    return !section.isArc && section.size() == kLeastPoints;
  };
  return skin.givenPoints > 0 && skin.points == kLeastPoints && std::ranges::all_of(skin.sections, isLine);
}

std::optional<PointsPlane> planeOf(std::span<const SkinSection> sections) {
  std::vector<Vec3> points;
  for (const SkinSection& section : sections) {
    // The first arc settles the plane by itself, and points gathered before it are dropped.
    if (section.isArc) return PointsPlane{section.arc.center, section.arc.normal};
    points.insert(points.end(), section.points.begin(), section.points.end());
  }
  return planeOfPoints(points);
}

bool liesIn(const SkinSection& section, const PointsPlane& plane) {
  const auto isOnPlane = [&](Vec3 p) {
    return distanceToPlane(p, plane.point, plane.normal) <= tolerances().point;
  };
  if (!section.isArc) return std::ranges::all_of(section.points, isOnPlane);
  // The absolute value accepts an arc whose normal points the opposite way.
  return std::abs(dot(section.arc.normal, plane.normal)) >= tolerances().cosParallel &&
         isOnPlane(section.arc.center);
}

}  // namespace

std::optional<Skin> Skin::read(NodeReader& nodes, int segments, double step, CutShort cutShort) {
  Skin skin;
  skin.segments = segments;
  skin.step = step;
  const int count = readHeader(nodes, skin, cutShort);
  // One section that cannot be read also rejects the whole skin, so a caller never gets a partial
  // one.
  if (count < 1) return std::nullopt;

  skin.points = std::max(skin.givenPoints, kLeastPoints);
  for (int i = 0; i < count; ++i) {
    std::optional<SkinSection> section = SkinSection::read(nodes, step, cutShort);
    if (!section) return std::nullopt;
    skin.hasCurves |= section->curved;
    skin.hasClosed |= section->closed;
    skin.points = std::max(skin.points, pointsWanted(skin, *section));
    skin.sections.push_back(std::move(*section));
  }
  skin.closed = skin.has(GM_SKIN_CLOSED);
  // A bend needs exactly three sections, all arcs; otherwise the flag has no effect.
  skin.bend = skin.has(GM_SKIN_BEND) && skin.sections.size() == kBendSections &&
              std::ranges::all_of(skin.sections, &SkinSection::isArc);
  if (skin.isFlatFace()) skin.sections[0].fitPlane();
  return skin;
}

bool Skin::prepare() {
  if (sections.empty()) return false;
  // Skips the work on a second call and for plain two-point lines, whose points are kept as given.
  if (!prepared && !joinsPlainLines(*this)) {
    if (!resampleSections(*this)) return false;
    matchSections(*this);
  }
  // The results of matching are not looked at where it happens, so this comparison decides whether
  // the skin is usable.
  prepared = points >= kLeastPoints && std::ranges::all_of(sections, [&](const SkinSection& section) {
               return section.size() == points;
             });
  return prepared;
}

bool Skin::isPlanar() const {
  const std::optional<PointsPlane> plane = planeOf(sections);
  return plane &&
         std::ranges::all_of(sections, [&](const SkinSection& section) { return liesIn(section, *plane); });
}

void Skin::moveInto(const Frame& frame) {
  for (SkinSection& section : sections) section.moveInto(frame);
}

int64_t Skin::likelyPointTotal() const {
  int64_t total = 0;
  for (const SkinSection& section : sections) {
    // A skin that is cut into pieces repeats the sections between them.
    const int copies = section.curved && sections.size() > 2 ? 2 : 1;
    // Each section counts with at least the given number of points, or two. Three curved sections
    // of 37 points come to 3 * 2 * 37 = 222.
    total += int64_t{copies} *
             std::max(section.likelySize(segments), givenPoints > 0 ? givenPoints : kLeastPoints);
  }
  return total;
}

}  // namespace tervane
