/*
 * Stores a ball as two nodes and generates faces, a mesh, a surface patch and edges from them. The
 * first three share one grid of points, in rows from pole to pole, and differ in how they join and
 * write it; the edges need just a circle and a shadow. kBallKind collects these operations, and
 * the flat functions at the end pick the one they need from it. The count functions must agree
 * with what the generators write.
 */
#include "geometry/solids/bodies/ball.h"

#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/ball.h"

namespace tervane {
namespace {

constexpr uint16_t kEdgeCode = kMeshFirstRowHidden | kMeshLastRowHidden | kMeshLastColumnHidden;
// The parameter of a patch's first normal where its first and last rows are single points.
constexpr uint16_t kTwoPoles = 3;

struct Ball {
  static constexpr int kNodeCount = 2;

  Vec3 center;
  double radius;
  Linetype linetype;

  // The first node holds the centre with the linetype as its parameter, the second the radius in
  // x. A run that cannot be taken gives no ball.
  static std::optional<Ball> read(NodeReader& nodes) {
    const auto run = nodes.takeRun<kNodeCount>();
    if (!run) return std::nullopt;
    const auto& [center, size] = *run;
    return Ball{vectorOf(center), size.x, center.parameter};
  }

  static void scale(std::span<gm_node> run, const SystemChange& change) {
    setVector(run[0], change.point(vectorOf(run[0])));
    // A ball has to stay a ball under uneven scaling, so the smaller factor wins: 2 across Z and 3
    // along it double the radius.
    run[1].x = run[1].x * std::min(change.radialScale(kAxisZ), length(change.vector(kAxisZ)));
  }

  // Rows are as far apart in angle as the points within a row: 8 segments give 5 rows at 45
  // degrees, two of them poles.
  static int rowCount(int segments) { return segments / 2 + 1; }

  // Counts corners. With 8 segments the two caps have 2 * 8 * 3 = 48 and the two bands between
  // them 2 * 8 * 4 = 64, which makes (4 * 4 - 2) * 8 = 112.
  int64_t faceCount(const Fineness& f) const { return (4 * (f.segments / 2) - 2) * f.segments; }
  int64_t meshCount(const Fineness& f) const { return rowCount(f.segments) * (f.segments + 1); }
  // Two nodes for each grid point, its normal and its position, and one for the header.
  int64_t surfaceCount(const Fineness& f) const { return 2 * f.segments * rowCount(f.segments) + 1; }

  // Rings from the north pole to the south pole, each pole repeated to fill its row.
  std::vector<Vec3> grid(int segments) const {
    const int rows = rowCount(segments);
    // The whole grid starts at the south pole and the first row is then moved to the north pole,
    // so the loop fills only the rows between.
    std::vector<Vec3> points(rows * segments, center - radius * kAxisZ);
    std::fill_n(points.begin(), segments, center + radius * kAxisZ);
    for (int row = 1; row + 1 < rows; ++row) {
      const double angle = row * (kTwoPi / segments);
      // The cosine of a rounded quarter turn is not quite 0. Setting the values by hand puts the
      // equator exactly at the height of the centre; with 8 segments that is row 2.
      const bool isEquator = 4 * row == segments;
      const double rise = isEquator ? 0 : std::cos(angle), reach = isEquator ? 1 : std::sin(angle);
      fillCircle(center + radius * rise * kAxisZ, radius * reach, kAxisZ, kAxisX,
                 std::span(points).subspan(row * segments, segments));
    }
    return points;
  }

  void addFaces(const Fineness& fineness, NodeWriter& out) const {
    const int n = fineness.segments, south = rowCount(n) - 1;
    const std::vector<Vec3> points = grid(n);
    // Adding n before the remainder lets callers pass k - 1 for k = 0, which wraps to the last
    // point of the row.
    const auto at = [&](int row, int k) {
      return FaceCorner{points[row * n + (k + n) % n], GM_LINETYPE_INNER};
    };
    for (int k = 0; k < n; ++k) addFace(out, {at(0, k), at(1, k - 1), at(1, k)});
    // Row 1 closes the north cap and the last row is the south pole, so the quads end at rows 2 to
    // south - 1.
    for (int row = 2; row < south; ++row) {
      for (int k = 0; k < n; ++k)
        addFace(out, {at(row - 1, k - 1), at(row, k - 1), at(row, k), at(row - 1, k)});
    }
    // The south cap winds against the other faces, as it does in stored face models.
    for (int k = 0; k < n; ++k) addFace(out, {at(south, k), at(south - 1, k - 1), at(south - 1, k)});
  }

  void addMesh(const Fineness& fineness, NodeWriter& out) const {
    addMeshRings(out, grid(fineness.segments), fineness.segments, linetype, kEdgeCode,
                 fineness.has(GM_MESH_CLOSED_RINGS));
  }

  void addSurface(const Fineness& fineness, NodeWriter& out) const {
    const std::vector<Vec3> points = grid(fineness.segments);
    addSurfaceHeader(out, kSurfaceWrappedGrid, rowCount(fineness.segments), fineness.segments,
                     2 * std::ssize(points));
    for (size_t i = 0; i < points.size(); ++i) {
      // Normals run straight out from the centre, which also holds at the repeated pole points.
      // The mark for the poles goes on the first vertex alone.
      addSurfaceVertex(out, normalized(points[i] - center), points[i], i == 0 ? kTwoPoles : 0);
    }
  }

  // A disc through the centre would leave everything in front of it within the ball to be seen.
  void addEdges(EdgeScene& scene) const {
    if (linetype != GM_LINETYPE_UNDRAWN)
      addCircle(scene.edges, linetype, center, scene.eye.direction, radius);
    // The drawn outline depends on the linetype, but an undrawn ball still casts its shadow.
    scene.shadow.nearHemisphere(center, radius, scene.fineness.segments);
  }
};

}  // namespace

constinit const SolidKind kBallKind = solidKindOf<Ball>(GMNODE_BALL_P, SolidKind::kDxfAsMesh);

}  // namespace tervane

using namespace tervane;

int gm_ball(gm_model* model, const double center[3], double radius, uint16_t linetype, uint16_t flags) {
  // Sizes are checked before the model is touched, so a refused ball leaves no nodes behind.
  if (!areSizes({radius})) return kBadArgument;
  return writeTo(ifGiven(model, center), [&](NodeWriter& out) {
    const gm_node run[] = {makeNode(GMNODE_BALL_P, linetype, vectorAt(center)),
                           makeNode(GMNODE_BALL_DIM, flags, {radius, 0, 0})};
    out.reserve(Ball::kNodeCount);
    out.add(run);
  });
}

int gm_ball_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kBallKind.faces, src, index, dst, n, options);
}

int gm_ball_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kBallKind.mesh, src, index, dst, n, options);
}

int gm_ball_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kBallKind.surface, src, index, dst, n, options);
}

int gm_ball_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges, gm_model* shadow,
                    uint16_t n, uint32_t options) {
  // No angle step is passed, as the outline is a true circle and has no rings to space out.
  return callEdgeGenerator(kBallKind.edges, src, index, eye, edges, shadow, {n, std::nullopt, options});
}

int gm_ball_facemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kBallKind.faceCount, src, index, n);
}

int gm_ball_scale(gm_model* model, int* index, const gm_cs cs, int fromCs) {
  return transformRunAt(model, index, cs, fromCs != 0, *kBallKind.scale);
}
