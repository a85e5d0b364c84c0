/*
 * Stores a cap of a sphere, optionally cut off at the top, as four nodes and generates faces,
 * meshes, surfaces and shadows from them. read recovers the sphere from the base radius and
 * height, latitudes slices it into rings from the base up, and grid turns these into rows of
 * points from the top down. The generators here walk that grid band by band, and their first band
 * depends on whether the top is a pole or a cut circle. The flat functions at the end check
 * arguments and reach the generators through kBallSegmentKind.
 */
#include "geometry/solids/bodies/ball_segment.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/module.h"
#include "tervane/geometry/solids/ball_segment.h"

namespace tervane {
namespace {

// The first row is the top, be it pole or cut circle, and the last is the base. The base circle is
// not hidden here.
constexpr uint16_t kEdgeCode = kMeshFirstRowHidden | kMeshLastColumnHidden;
// The parameter of a patch's first normal where its first row is a single point.
constexpr uint16_t kOnePole = 1;
// A ring this many point tolerances from the cut circle gives way to it.
constexpr double kCutClearance = 5;

}  // namespace

std::optional<BallSegment> BallSegment::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run) return std::nullopt;
  const auto& [center, up, start, sizes] = *run;
  const double radius = sizes.x, height = sizes.y, cutRadius = sizes.z;
  // Follows from the right triangle between sphere centre, base centre and base circle. Radius 4
  // and height 2 give (16 + 4) / 4 = 5, and the sphere's centre then lies 5 - 2 = 3 below the
  // base. The height must not be 0.
  const double sphereRadius = (radius * radius + height * height) / (2 * height);
  const Vec3 axis = vectorOf(up), sphereCenter = vectorOf(center) + (height - sphereRadius) * axis;

  std::optional<Latitude> cut;
  // A cut too small to tell from a point counts as none and the cap runs up to its pole; one not
  // clearly narrower than the base is ignored as well.
  if (cutRadius > tolerances().point && cutRadius <= radius - tolerances().point) {
    // On a sphere of radius 5, a cut of radius 3 lies sqrt(25 - 9) = 4 above the sphere's centre,
    // which is 1 above a base of radius 4.
    cut = {sphereCenter + std::sqrt(sphereRadius * sphereRadius - cutRadius * cutRadius) * axis, cutRadius};
  }
  return BallSegment{.base = {vectorOf(center), radius},
                     .cut = cut,
                     .axis = axis,
                     .ringStart = vectorOf(start),
                     .sphereCenter = sphereCenter,
                     .sphereRadius = sphereRadius,
                     .baseLinetype = center.parameter,
                     .outlineLinetype = up.parameter,
                     .cutLinetype = sizes.parameter,
                     .flags = start.parameter};
}

void BallSegment::scale(std::span<gm_node> run, const SystemChange& change) {
  // The three directions are transformed before the nodes are overwritten, because the old axis
  // and start are both needed for the one across.
  const Vec3 axis = change.vector(vectorOf(run[1])), start = change.vector(vectorOf(run[2]));
  const Vec3 across = change.vector(unitCross(vectorOf(run[1]), vectorOf(run[2])));
  // Rings must stay circles, so the smaller of the two factors across the axis applies to both
  // radii, while the height follows the axis. Factors of 2, 3 and 1.5 turn radius 4 and height 2
  // into 8 and 3.
  const double radial = std::min(length(start), length(across));
  setVector(run[0], change.point(vectorOf(run[0])));
  setVector(run[1], normalized(axis));
  setVector(run[2], normalized(start));
  setVector(run[3], {run[3].x * radial, run[3].y * length(axis), run[3].z * radial});
}

// Fine rings halve the angle between latitudes but leave the points on each ring alone: 8 segments
// then step along the meridian as if a full circle had 16.
int BallSegment::meridianSegments(const Fineness& fineness) const {
  return fineness.segments * (hasFlag(flags, GM_BALLSEGMENT_FINE_RINGS) ? 2 : 1);
}

std::vector<Latitude> BallSegment::latitudes(int meridianSegments) const {
  // Scaling can turn the start of the rings towards the axis; the meridian must still pass over the top.
  // However flat the cap, its meridian is the short arc over the top, never the rest of the sphere.
  const Vec3 across = unitCross(axis, ringStart), aside = base.radius * across;
  // The arc runs from one side of the base to the opposite side, so points equally far from its
  // two ends belong to the same ring.
  const std::vector<Vec3> meridian =
      openArcPoints({sphereCenter, unitCross(across, axis), base.center + aside, base.center - aside},
                    kTwoPi / meridianSegments);

  std::vector<Latitude> rings{base};
  // The two end points lie on the base, which is already the first ring, so pairing starts one
  // step in.
  size_t left = 1, right = meridian.size() - 2;
  for (; left < right; ++left, --right) {
    // Half the distance within a pair is the ring's radius and its midpoint the centre. Seven
    // points give the pairs 1 and 5, 2 and 4, and leave point 3 as the pole.
    const double radius = distance(meridian[left], meridian[right]) / 2;
    // Rings shrink on the way up, so the first one that is too close to the cut ends the search.
    // Without the clearance a sliver of a band could remain below the cut.
    if (cut && radius <= cut->radius + kCutClearance * tolerances().point) break;
    rings.push_back({midpoint(meridian[left], meridian[right]), radius});
  }
  // The last ring is the cut or a point of radius 0. If the meridian has no middle point, the last
  // pair is closed at its own centre, which makes the top flat.
  rings.push_back(cut.value_or(Latitude{left == right ? meridian[left] : rings.back().center, 0}));
  return rings;
}

// The double cross product removes whatever part of ringStart runs along the axis, which uneven
// scaling can introduce. It needs a ringStart that is not parallel to the axis.
Vec3 BallSegment::ringDirection() const { return unitCross(unitCross(axis, ringStart), axis); }

std::vector<Vec3> BallSegment::grid(int meridianSegments, int segments) const {
  const std::vector<Latitude> rings = latitudes(meridianSegments);
  const Vec3 start = ringDirection();
  std::vector<Vec3> points(rings.size() * segments);
  for (size_t row = 0; row < rings.size(); ++row) {
    // Reverses the order of latitudes, so that row 0 is the top and the last row the base. A pole
    // fills its row with copies of one point.
    const Latitude& ring = rings[rings.size() - 1 - row];
    fillCircle(ring.center, ring.radius, axis, start, std::span(points).subspan(row * segments, segments));
  }
  return points;
}

int64_t BallSegment::faceCount(const Fineness& fineness) const {
  // Two rings bound the top band, and each further ring adds one band of quads. Four rings up to a
  // pole give 3 + 4 * 2 = 11 corners per segment, or 88 for 8 segments. Slicing here as addFaces
  // does keeps the count exact.
  const int64_t lowerBands = std::ssize(latitudes(meridianSegments(fineness))) - 2;
  return ((cut ? 4 : 3) + 4 * lowerBands) * fineness.segments;
}

int64_t BallSegment::meshCount(const Fineness& fineness) const {
  return (fineness.segments / 2 + 1) * (fineness.segments / 2 + 2);
}

int64_t BallSegment::surfaceCount(const Fineness& fineness) const {
  return (fineness.segments / 2 + 1) * (fineness.segments / 2 + 1) + 1;
}

void BallSegment::addFaces(const Fineness& fineness, NodeWriter& out) const {
  const size_t n = fineness.segments;
  const std::vector<Vec3> points = grid(meridianSegments(fineness), fineness.segments);
  const Linetype inner = GM_LINETYPE_INNER;
  // Each pass joins a row to the one below it, so the loop stops before the last row, which has
  // none.
  for (size_t row = 0; row + n < points.size(); row += n) {
    const Vec3 *upper = &points[row], *lower = upper + n;
    const Linetype above = row == 0 ? cutLinetype : inner;
    // With just two rings, one band touches both the top and the base and carries both linetypes.
    const Linetype below = row + 2 * n == points.size() ? baseLinetype : inner;
    for (size_t k = 0; k < n; ++k) {
      const size_t next = (k + 1) % n;
      // The order matters twice. The lower edge runs from lower[k] and the upper one from
      // upper[next], which is why these two corners carry the linetypes of base and cut. At a pole
      // both upper points coincide, and the last corner can be dropped by shortening the span.
      const FaceCorner corners[] = {
          {upper[k], inner}, {lower[k], below}, {lower[next], inner}, {upper[next], above}};
      addFace(out, std::span(corners, row == 0 && !cut ? 3 : 4));
    }
  }
}

void BallSegment::addFacetedShadow(int segments, ShadowWriter& shadow) const {
  // Returns before the grid is built, as its points serve nothing but the shadow.
  if (!shadow) return;
  const size_t n = segments;
  // The meridian takes the plain segment count here, so the flag for fine rings has no effect on
  // this shadow.
  const std::vector<Vec3> points = grid(segments, segments);
  for (size_t row = 0; row + n < points.size(); row += n) {
    const Vec3 *upper = &points[row], *lower = upper + n;
    for (size_t k = 0; k < n; ++k) {
      const size_t next = (k + 1) % n;
      shadow.face(upper[k], lower[k], lower[next],
                  row == 0 && !cut ? std::nullopt : std::optional(upper[next]));
    }
  }
}

void BallSegment::addMesh(const Fineness& fineness, NodeWriter& out) const {
  addMeshRings(out, grid(meridianSegments(fineness), fineness.segments), fineness.segments,
               gm_linetype_choose(baseLinetype, outlineLinetype, 0, 0), kEdgeCode,
               fineness.has(GM_MESH_CLOSED_RINGS));
}

void BallSegment::addSurface(const Fineness& fineness, NodeWriter& out) const {
  const int n = fineness.segments;
  const std::vector<Vec3> points = grid(meridianSegments(fineness), n);
  addSurfaceHeader(out, kSurfaceWrappedGrid, std::ssize(points) / n, n, 2 * std::ssize(points));
  for (int i = 0; i < std::ssize(points); ++i) {
    // The pole's copies get the axis itself as their normal, so they agree exactly. The mark for
    // the pole goes on the first of them alone.
    const bool isPole = !cut && i < n;
    addSurfaceVertex(out, isPole ? axis : direction(sphereCenter, points[i]), points[i],
                     isPole && i == 0 ? kOnePole : 0);
  }
}

constinit const SolidKind kBallSegmentKind =
    solidKindOf<BallSegment>(GMNODE_BALLSEG_P, SolidKind::kDxfAsMesh);

}  // namespace tervane

using namespace tervane;

int gm_ballsegment_cutted(gm_model* model, const double baseCenter[3], const double direction[3],
                          const double normal[3], double radius, double height, double cutRadius,
                          uint16_t baseLinetype, uint16_t outlineLinetype, uint16_t cutLinetype,
                          uint16_t flags) {
  // Written as a negated comparison so that a cut radius that is not a number is refused too.
  if (!areSizes({radius, height}) || !(cutRadius <= radius - tolerances().point)) return kBadArgument;
  return writeTo(ifGiven(model, baseCenter, direction), [&](NodeWriter& out) {
    const Vec3 axis = normalized(vectorAt(direction));
    // Without a normal the rings start in a default direction derived from the axis.
    const Vec3 start = normal != nullptr ? normalized(vectorAt(normal)) : defaultNormal(axis);
    // The height is limited to the radius, so the stored cap is at most a half ball: radius 4 and
    // height 6 are stored as 4 and 4.
    const gm_node run[] = {
        makeNode(GMNODE_BALLSEG_P, baseLinetype, vectorAt(baseCenter)),
        makeNode(GMNODE_BALLSEG_DIR, outlineLinetype, axis), makeNode(GMNODE_BALLSEG_NORMAL, flags, start),
        makeNode(GMNODE_BALLSEG_DIM, cutLinetype, {radius, std::min(height, radius), cutRadius})};
    out.reserve(BallSegment::kNodeCount);
    out.add(run);
  });
}

int gm_ballsegment(gm_model* model, const double baseCenter[3], const double direction[3],
                   const double normal[3], double radius, double height, uint16_t baseLinetype,
                   uint16_t outlineLinetype, uint16_t flags) {
  // A cut radius of 0 is below the tolerance that read applies, so the cap keeps its pole and the
  // undrawn cut linetype is not used.
  return gm_ballsegment_cutted(model, baseCenter, direction, normal, radius, height, 0, baseLinetype,
                               outlineLinetype, GM_LINETYPE_UNDRAWN, flags);
}

int gm_ballsegment_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kBallSegmentKind.faces, src, index, dst, n, options);
}

int gm_ballsegment_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kBallSegmentKind.mesh, src, index, dst, n, options);
}

int gm_ballsegment_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kBallSegmentKind.surface, src, index, dst, n, options);
}

int gm_ballsegment_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                           gm_model* shadow, uint16_t n, double angleStep, uint32_t options) {
  return callEdgeGenerator(kBallSegmentKind.edges, src, index, eye, edges, shadow, {n, angleStep, options});
}

int gm_ballsegment_facemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kBallSegmentKind.faceCount, src, index, n);
}

int gm_ballsegment_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kBallSegmentKind.scale);
}

int gm_ballsegment_faceted_shadow(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* shadow,
                                  uint16_t n) {
  // Goes through the same route as the edge generators but writes to the shadow alone, hence the
  // null for the edges below.
  const EdgeGenerator generator = [](NodeReader& nodes, EdgeScene& scene) {
    const std::optional<BallSegment> segment = BallSegment::read(nodes);
    if (segment) segment->addFacetedShadow(scene.fineness.segments, scene.shadow);
    return successIf(segment.has_value());
  };
  return callEdgeGenerator(generator, src, index, eye, nullptr, shadow, {n, std::nullopt});
}

int gm_ballsegment_rings(const gm_model* src, int* index, int16_t n, gm_point* centers, double* radii,
                         int capacity) {
  return readAt(src, index, [&](NodeReader& nodes) {
    const std::optional<BallSegment> segment = BallSegment::read(nodes);
    if (!segment || !Fineness::isSegmentCount(n) || centers == nullptr || radii == nullptr)
      return kBadArgument;
    return guardedStatus([&] {
      // Uses the same meridian steps as the faces, so these are the rows of the face model in
      // reverse, from the base up.
      const std::vector<Latitude> rings = segment->latitudes(segment->meridianSegments({.segments = n}));
      const int count = static_cast<int>(rings.size());
      // At most capacity rings are stored, yet the full count is returned. A caller can pass a
      // capacity of 0 to learn the size, but both arrays must still be given.
      for (int i = 0; i < std::min(count, capacity); ++i) {
        rings[i].center.storeTo(centers[i]);
        radii[i] = rings[i].radius;
      }
      return count;
    });
  });
}
