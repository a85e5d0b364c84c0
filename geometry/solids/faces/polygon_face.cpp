/*
 * Reads flat polygon faces and turns them into face pieces, meshes, surfaces, shadows and edge
 * lines. A face holds corners and linetypes as two lists of equal length, where linetype i belongs
 * to the edge from corner i to the next, and the last edge closes the border. Larger faces are cut
 * into a fan about corner 0, which shapes the pieces, the mesh and the shadow alike. Surfaces and
 * shadows also need a normal, and fail without output when the corners give none.
 */
#include "geometry/solids/faces/polygon_face.h"

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"
#include "tervane/geometry/solids/polygon_faces.h"

namespace tervane {
namespace {

constexpr size_t kTriangle = 3;
constexpr size_t kQuad = 4;

// Calls `visit(first, last)` for each piece of a fan: corner 0 and the corners from `first` to `last`.
template <class Visit>
void forEachFanPiece(size_t corners, size_t cornersPerPiece, Visit visit) {
  // Neighbouring pieces share a corner, so a piece of k corners moves the start on by k - 2. Seven
  // corners in quads give 1 to 3, 3 to 5 and the triangle 5 to 6.
  const size_t stride = cornersPerPiece - 2;
  for (size_t first = 1; first + 1 < corners; first += stride)
    visit(first, std::min(first + stride, corners - 1));
}

std::optional<PolygonFace> faceAt(const gm_node* nodes, int count) {
  if (nodes == nullptr || count < 1) return std::nullopt;
  return PolygonFace(Nodes(nodes, count));
}

}  // namespace

void addDrawnLine(NodeWriter& out, Linetype linetype, Vec3 from, Vec3 to) {
  if (isDrawn(linetype)) addLine(out, linetype, from, to);
}

// A rim of n points gives n - 1 triangles. An edge takes the linetype of the corner where it
// starts, so the last corner carries the spoke back to the apex.
void addOpenFan(NodeWriter& out, Vec3 apex, std::span<const Vec3> rim, Linetype rimLinetype,
                CrossLinetypes spokes) {
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    addFace(out, {{apex, spokes.at(i, rim.size())},
                  {rim[i], rimLinetype},
                  {rim[i + 1], spokes.at(i + 1, rim.size())}});
}

// The result points to the side from which the corners run clockwise: (0,0), (1,0), (1,1) give a
// normal along -z. The first usable bend decides.
std::optional<Vec3> clockwiseNormal(std::span<const Vec3> corners) {
  // Repeated corners, as at the apex of a skin, give no direction.
  const auto pivot = std::ranges::find_if(corners, [&](Vec3 p) { return distance(p, corners[0]) > 0; });
  if (pivot == corners.end()) return std::nullopt;
  const Vec3 back = direction(*pivot, corners[0]);
  for (auto corner = pivot + 1; corner != corners.end(); ++corner) {
    const Heading ahead = heading(*pivot, *corner);
    // Corners that repeat the pivot or lie in line with the first edge are passed over, since
    // their cross product has no direction.
    if (ahead.distance > 0 && std::abs(dot(back, ahead.unit)) < tolerances().cosParallel)
      return unitCross(back, ahead.unit);
  }
  return std::nullopt;
}

// Corners count equally, so a repeated one pulls the mean towards itself. An empty list skips the
// division by zero.
Vec3 meanOf(std::span<const Vec3> points) {
  Vec3 sum;
  for (const Vec3 point : points) sum += point;
  return points.empty() ? sum : sum / static_cast<double>(points.size());
}

Nodes takeFaceRun(NodeReader& nodes, uint16_t endKind) {
  // Without an end node the run takes whatever remains.
  const Nodes run = nodes.takeThrough(endKind);
  return run.empty() ? nodes.take(std::max(nodes.remaining(), 1)) : run;
}

PolygonFace::PolygonFace(Nodes run) {
  points_.reserve(run.size());
  linetypes_.reserve(run.size());
  for (const gm_node& node : run) addCorner(vectorOf(node), node.parameter);
}

std::optional<PolygonFace> PolygonFace::read(NodeReader& nodes) {
  const Nodes run = takeFaceRun(nodes, GMNODE_PFACE_ENDPOINT);
  if (run.size() < kLeastCorners) return std::nullopt;
  return PolygonFace(run);
}

void PolygonFace::addCorner(Vec3 point, Linetype linetype) {
  points_.push_back(point);
  linetypes_.push_back(linetype);
}

void PolygonFace::addWhole(NodeWriter& out) const {
  for (size_t i = 0; i < size(); ++i) {
    const uint16_t later = i + 1 < size() ? GMNODE_PFACE_MIDPOINT : GMNODE_PFACE_ENDPOINT;
    out.add(i == 0 ? uint16_t{GMNODE_PFACE_STARTPOINT} : later, linetypes_[i], points_[i]);
  }
}

void PolygonFace::addFaces(const Fineness&, NodeWriter& out) const {
  constexpr Linetype kDiagonal = GM_LINETYPE_UNDRAWN;
  // For six corners the pieces are 0 1 2 3 and 0 3 4 5. The edge between 0 and 3 is undrawn in
  // both, while the first edge and the closing one keep their linetypes.
  forEachFanPiece(size(), kQuad, [&](size_t first, size_t last) {
    out.add(GMNODE_PFACE_STARTPOINT, first == 1 ? linetypes_[0] : kDiagonal, points_[0]);
    for (size_t i = first; i < last; ++i) out.add(GMNODE_PFACE_MIDPOINT, linetypes_[i], points_[i]);
    out.add(GMNODE_PFACE_ENDPOINT, last + 1 == size() ? linetypes_[last] : kDiagonal, points_[last]);
  });
}

int64_t PolygonFace::faceCount(const Fineness&) const {
  // Seven corners make 5 triangles, joined into 2 quads and one triangle: 2 * 4 + 3 = 11 nodes.
  // The subtraction is unsigned, so the face needs at least two corners.
  const size_t triangles = size() - 2;
  return static_cast<int64_t>(triangles / 2 * kQuad + triangles % 2 * kTriangle);
}

bool PolygonFace::addMesh(const Fineness&, NodeWriter& out) const {
  // A fan has a row for each corner but the first, and the number of rows must fit in int16_t.
  if (size() - 1 > INT16_MAX) return false;
  // The mesh has one linetype, that of the first drawn edge; undrawn edges are hidden by bits
  // instead.
  const auto drawn = std::ranges::find_if(linetypes_, isDrawn);
  const Linetype linetype = drawn != linetypes_.end() ? *drawn : linetypes_[0];
  if (size() > kQuad) {
    addFanMesh(out, linetype);
    return true;
  }
  const bool isQuad = size() == kQuad;
  const uint16_t code = meshBitsIfUndrawn(linetypes_[0], kMeshFirstRowHidden) |
                        meshBitsIfUndrawn(linetypes_[1], kMeshLastColumnHidden) |
                        meshBitsIfUndrawn(linetypes_[2], kMeshLastRowHidden) |
                        (isQuad && isDrawn(linetypes_[3]) ? 0 : kMeshFirstColumnHidden);
  // The rows of the grid are the corners 0 1 and 3 2. A triangle repeats corner 0 as the fourth,
  // so its first column has no length and is hidden.
  addMeshQuad(out, points_[0], points_[1], points_[isQuad ? 3 : 0], points_[2], linetype, code);
  return true;
}

// Every row leads from the first corner to one of the others.
void PolygonFace::addFanMesh(NodeWriter& out, Linetype linetype) const {
  // One bit covers the whole rim, so a single drawn edge shows all of it. The first and the
  // closing edge have bits of their own.
  const bool rimIsDrawn = std::any_of(linetypes_.begin() + 1, linetypes_.end() - 1, isDrawn);
  const uint16_t code = kMeshInnerRowsHidden | kMeshCrossEdgesHidden |
                        meshBitsIfUndrawn(linetypes_.front(), kMeshFirstRowHidden) |
                        meshBitsIfUndrawn(linetypes_.back(), kMeshLastRowHidden) |
                        (rimIsDrawn ? 0 : kMeshLastColumnHidden);
  std::vector<Vec3> rows;
  for (const Vec3 corner : points().subspan(1)) rows.insert(rows.end(), {points_[0], corner});
  addMeshRows(out, rows, 2, linetype, code);
  // This grid has no end node; readers go by its counts.
  for (gm_node& last : out.since(out.count() - 1)) last.kind = GMNODE_MESH_MIDPOINT;
}

bool PolygonFace::addSurface(const Fineness&, NodeWriter& out) const {
  const std::optional<Vec3> normal = clockwiseNormal(points_);
  if (!normal) return false;
  // Both forms take the opposite normal, from whose side the corners run counter-clockwise.
  if (size() == kQuad) {
    addSurfaceQuad(out, -*normal, points_[0], points_[1], points_[2], points_[3]);
  } else {
    addSurfaceFan(out, kSurfaceFan, -*normal, points_[0], points().subspan(1));
  }
  return true;
}

bool PolygonFace::addShadow(ShadowWriter& shadow, Pieces pieces) const {
  const std::optional<Vec3> normal = clockwiseNormal(points_);
  if (!normal) return false;
  forEachFanPiece(size(), pieces == Pieces::kQuads ? kQuad : kTriangle, [&](size_t first, size_t last) {
    shadow.header(points_[0], shadow.towardViewer(*normal));
    shadow.point(points_[0]);
    for (size_t i = first; i <= last; ++i) shadow.point(points_[i]);
  });
  return true;
}

void PolygonFace::addNearEdges(NodeWriter& out, Vec3 view) const {
  const Vec3 center = meanOf(points_);
  for (size_t i = 0; i < size(); ++i) {
    if (!isDrawn(linetypes_[i])) continue;
    const Vec3 from = points_[i], to = points_[(i + 1) % size()];
    // The way from the center to the edge's line gives the outward side. An edge whose line passes
    // through the center has none and is kept; one that faces along the view lies at the back and
    // is left out.
    const Heading outwards = heading(center, footOnLine(from, direction(from, to), center));
    const bool isBehind = outwards.distance > tolerances().point && dot(outwards.unit, view) > 0;
    if (!isBehind) addLine(out, linetypes_[i], from, to);
  }
}

// One polyline from the first drawn edge to the last.
void PolygonFace::addOutline(NodeWriter& out) const {
  // With five edges of which only 1 and 3 are drawn, the line starts at corner 1, passes 2 and 3
  // and ends at 4. Edge 2 stays in it with its undrawn linetype.
  size_t first = 0, last = size() - 1;
  while (first < last && !isDrawn(linetypes_[first])) ++first;
  while (last > first && !isDrawn(linetypes_[last])) --last;
  for (size_t i = first; i <= last; ++i)
    out.add(i == first ? GMNODE_PLINE_STARTPOINT : GMNODE_PLINE_MIDPOINT, linetypes_[i], points_[i]);
  out.add(GMNODE_PLINE_ENDPOINT, 0, points_[(last + 1) % size()]);
}

bool PolygonFace::addEdges(EdgeScene& scene) const {
  // Comes first so that a face with nothing to draw succeeds even if its corners give no normal.
  if (!scene.shadow && std::ranges::none_of(linetypes_, isDrawn)) return true;
  const std::optional<Vec3> normal = clockwiseNormal(points_);
  if (!normal) return false;
  if (std::abs(dot(*normal, scene.eye.direction)) < tolerances().cosPerpendicular) {
    addNearEdges(scene.edges, scene.eye.direction);
    return true;
  }
  addOutline(scene.edges);
  return !scene.shadow || addShadow(scene.shadow, Pieces::kQuads);
}

constinit const SolidKind kPolygonFaceKind =
    solidKindOf<PolygonFace>(GMNODE_PFACE_STARTPOINT, SolidKind::kDxfAsFaces);

}  // namespace tervane

using namespace tervane;

int gm_pface_facemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options) {
  // The shape does not depend on a segment count, so kAnySegments fills that place here and in the
  // functions below.
  return callGenerator(kPolygonFaceKind.faces, src, index, dst, kAnySegments, options);
}

int gm_pface_meshmodel(const gm_model* src, int* index, gm_model* dst) {
  return callGenerator(kPolygonFaceKind.mesh, src, index, dst, kAnySegments, 0);
}

int gm_pface_surfacemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options) {
  return callGenerator(kPolygonFaceKind.surface, src, index, dst, kAnySegments, options);
}

int gm_pface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                     gm_model* shadow, uint32_t options) {
  return callEdgeGenerator(kPolygonFaceKind.edges, src, index, eye, edges, shadow,
                           {kAnySegments, std::nullopt, options});
}

int gm_pface_facemodel_count(const gm_model* src, int* index, uint32_t options) {
  return callEstimator(kPolygonFaceKind.faceCount, src, index, kAnySegments, options);
}

int gm_pface_meshmodel_count(const gm_model* src, int* index) {
  return callEstimator(kPolygonFaceKind.meshCount, src, index, kAnySegments);
}

int gm_pface_surfacemodel_count(const gm_model* src, int* index) {
  return callEstimator(kPolygonFaceKind.surfaceCount, src, index, kAnySegments);
}

int gm_pface_normal(const gm_node* nodes, int n, double normal[3]) {
  return guardedStatus([&] {
    const std::optional<PolygonFace> face = faceAt(nodes, n);
    const std::optional<Vec3> found = face ? clockwiseNormal(face->points()) : std::nullopt;
    // The output is written only when a normal was found.
    if (found) found->storeTo(normal);
    return successIf(found.has_value());
  });
}

void gm_pface_centroid(const gm_node* nodes, int n, double centroid[3]) {
  guardedStatus([&] {
    // The temporary face lives until the end of this statement, which keeps its points valid for
    // meanOf. Null nodes or a count below 1 fall back to an empty face.
    meanOf(faceAt(nodes, n).value_or(PolygonFace()).points()).storeTo(centroid);
    return kSuccess;
  });
}

int gm_pface_shadow(const gm_node* nodes, int n, const double view[3], gm_model* shadow, bool triangles) {
  return writeTo(ifGiven(shadow, view), [&](NodeWriter& out) {
    using Pieces = PolygonFace::Pieces;
    const std::optional<PolygonFace> face = faceAt(nodes, n);
    ShadowWriter writer(out, vectorAt(view));
    return successIf(face && face->addShadow(writer, triangles ? Pieces::kTriangles : Pieces::kQuads));
  });
}

int gm_pface_edgeon_edges(const gm_node* nodes, int n, const double /*normal*/[3], const double view[3],
                          gm_model* edges) {
  if (nodes == nullptr || view == nullptr) return kBadArgument;
  return writeToOptional(edges, [&](NodeWriter& out) {
    // A count below 1 adds no edges and reports no failure of its own.
    if (const std::optional<PolygonFace> face = faceAt(nodes, n)) face->addNearEdges(out, vectorAt(view));
  });
}
