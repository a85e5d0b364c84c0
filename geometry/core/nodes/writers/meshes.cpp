/*
 * Writes mesh grids and surface patches, and converts the first into faces or into the second. A
 * mesh grid has no header node of its own: the parameters of its first four points hold the line
 * type, the rows, the columns and the edge code, which MeshHeader::peek reads back. A surface does
 * start with a header, followed by normals and points. The converters check the counts, take the
 * run from the reader and copy it into a Grid, which then supplies points and normals while the
 * output grows.
 */
#include "geometry/core/nodes/writers/meshes.h"

#include <vector>

#include "foundation/numeric.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/faces.h"
#include "tervane/geometry/module.h"

namespace tervane {
namespace {

constexpr int kQuadNodeCount = 4;
constexpr int kFanRows = 2;

// Parameters are unsigned 16-bit values, so a stored 0xFFFF comes back as -1 and fails the tests
// for at least one row and column.
int32_t signedCount(const gm_node& node) { return static_cast<int16_t>(node.parameter); }

// The grid needs at least four points, or some of the parameters have no node to go on. A grid of
// 2 by 3 puts the line type, 2, 3 and the edge code on nodes 0 to 3, and 0 on nodes 4 and 5. In a
// grid of 2 by 2 the end node holds the edge code.
template <class PointAt>
void addMeshGrid(NodeWriter& out, const MeshHeader& header, PointAt pointAt) {
  const uint16_t parameters[MeshHeader::kNodeCount] = {header.linetype, static_cast<uint16_t>(header.rows),
                                                       static_cast<uint16_t>(header.columns),
                                                       header.edgeCode};
  const int32_t count = header.pointCount();
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t later = i + 1 < count ? GMNODE_MESH_MIDPOINT : GMNODE_MESH_ENDPOINT;
    out.add(i == 0 ? uint16_t{GMNODE_MESH_STARTPOINT} : later, i < MeshHeader::kNodeCount ? parameters[i] : 0,
            pointAt(i));
  }
}

// A copy of a grid's nodes, because the output may be the model that they come from.
class Grid {
 public:
  // Rows and columns must be above 0, as both are divisors. The division tells the layouts apart:
  // 12 nodes for 3 by 4 points give one node per point, and 24 give two, a point and its colour.
  Grid(Nodes nodes, int32_t rows, int32_t columns, bool wrapped)
      : nodes_(nodes.begin(), nodes.end()),
        rows_(rows),
        columns_(columns),
        nodesPerPoint_(nodes.size() / rows / columns),
        wrapped_(wrapped) {}

  int32_t rows() const { return rows_; }
  int32_t columns() const { return columns_; }

  // Does no range check. In a grid of four columns with two nodes per point, row 1 and column 2
  // lead to node (1 * 4 + 2) * 2 = 12, and the colour is the node after it.
  const gm_node* nodesAt(int32_t row, int32_t column) const {
    return &nodes_[(row * columns_ + column) * nodesPerPoint_];
  }
  Vec3 at(int32_t row, int32_t column) const { return vectorOf(*nodesAt(row, column)); }

  /// The mean of the cells around a point; empty if they all collapse there.
  std::optional<Vec3> normalAt(int32_t row, int32_t column) const {
    const Vec3 point = at(row, column);
    const Way left = towards(point, row, column - 1), right = towards(point, row, column + 1);
    // On a flat grid with columns to the right and rows downwards, both sides give a normal
    // towards the viewer. In the first and last row only one side exists, and its normal is used
    // alone.
    const Way upper = rowNormal(towards(point, row - 1, column), left, right, 1);
    const Way lower = rowNormal(towards(point, row + 1, column), left, right, -1);
    if (upper && lower) return bisector(*lower, *upper);
    if (upper || lower) return normalized(upper ? *upper : *lower);
    return std::nullopt;
  }

 private:
  using Way = std::optional<Vec3>;

  Way towards(Vec3 from, int32_t row, int32_t column) const {
    // Adding the column count first keeps the remainder from going negative: with 8 columns, -1
    // becomes 7 and 8 becomes 0. Rows are not joined, so a row outside the grid gives no
    // direction.
    if (wrapped_) column = (column + columns_) % columns_;
    if (!isIndexInto(row, rows_) || !isIndexInto(column, columns_)) return std::nullopt;
    const Heading way = heading(from, at(row, column));
    // A neighbour at the same place has no direction. This happens where a whole row shrinks to a
    // point.
    return way.distance >= tolerances().point ? Way(way.unit) : std::nullopt;
  }

  static Way product(Way a, Way b) {
    if (!a || !b) return std::nullopt;
    const Vec3 normal = cross(*a, *b);
    // Both inputs are unit vectors, so the length tested is the sine of the angle between them.
    // Nearly parallel directions span no cell.
    return lengthSquared(normal) >= tolerances().pointSquared ? Way(normal) : std::nullopt;
  }

  // Of the cells on one side of a row; `turn` is -1 on the side where left and right swap.
  static Way rowNormal(Way across, Way left, Way right, double turn) {
    const Way ofRight = product(right, across);
    // The first column of an unwrapped grid has no left neighbour, so the cell on the right stands
    // alone. In the last column `ofRight` is empty and the left cell does.
    const Way first = left ? product(across, left) : ofRight;
    if (!first) return std::nullopt;
    return turn * (left && ofRight ? bisector(*first, *ofRight) : *first);
  }

  std::vector<gm_node> nodes_;
  int32_t rows_, columns_;
  size_t nodesPerPoint_;
  bool wrapped_;
};

void addCell(NodeWriter& out, const Grid& grid, int32_t row, int32_t column, Linetype border) {
  // Each corner holds the line type of the edge to the next one, so `top` stands for the edge
  // along the upper row and `right` for the edge down the right side. In a grid of 3 by 3, cell
  // (0, 0) gets the border type on `top` and `left`, and cell (1, 1) on `right` and `bottom`.
  const auto edge = [&](bool isOnBorder) { return isOnBorder ? border : Linetype{GM_LINETYPE_INNER}; };
  const FaceCorner top{grid.at(row, column), edge(row == 0)};
  const FaceCorner right{grid.at(row, column + 1), edge(column == grid.columns() - 2)};
  const FaceCorner bottom{grid.at(row + 1, column + 1), edge(row == grid.rows() - 2)};
  const FaceCorner left{grid.at(row + 1, column), edge(column == 0)};
  // The corner dropped is the one whose outgoing edge has no length. Dropping its twin instead
  // would lose the line type of a real edge.
  if (coincide(top.point, right.point)) {
    addFace(out, {right, bottom, left});
  } else if (coincide(bottom.point, left.point)) {
    addFace(out, {top, right, left});
  } else {
    addFace(out, {top, right, bottom, left});
  }
}

// With `shininess`, each point of the grid has a colour node after it.
void addGridSurface(NodeWriter& out, const Grid& grid, SurfaceType type, std::optional<uint16_t> shininess) {
  // The 64-bit factor comes first because three nodes for each of 32767 * 32767 points do not fit
  // 32 bits.
  addSurfaceHeader(out, type, grid.rows(), grid.columns(),
                   int64_t{shininess ? 3 : 2} * grid.rows() * grid.columns());
  Vec3 normal = kAxisZ;
  for (int32_t row = 0; row < grid.rows(); ++row) {
    for (int32_t column = 0; column < grid.columns(); ++column) {
      // Where the cells give no normal, the one of the point before is used again, or the z axis
      // if there has been none yet.
      normal = grid.normalAt(row, column).value_or(normal);
      out.add(GMNODE_SURFACE_NORMAL, 0, normal);
      if (shininess) out.add(GMNODE_VERTEX_COLOR, *shininess, vectorOf(grid.nodesAt(row, column)[1]));
      out.add(GMNODE_SURFACE_POINT, 0, grid.at(row, column));
    }
  }
}

bool skipMalformed(NodeReader& nodes) {
  nodes.skip();
  return false;
}

}  // namespace

bool addMeshBand(NodeWriter& out, std::span<const Vec3> row1, std::span<const Vec3> row2,
                 const MeshBandStyle& style) {
  const size_t ringSize = std::min(row1.size(), row2.size());
  const size_t columns = style.wrapped ? ringSize : ringSize + 1;
  // The column count is read back as a signed 16-bit number, hence the limit. Two points in each
  // ring are enough for the four nodes that hold the parameters.
  if (ringSize < 2 || columns > INT16_MAX) return false;

  uint16_t edgeCode = kMeshBand;
  if (!style.firstRowEdges) edgeCode |= kMeshFirstRowHidden;
  if (!style.secondRowEdges) edgeCode |= kMeshSecondRowHidden;
  if (!style.crossEdges) edgeCode |= kMeshCrossEdgesHidden;
  if (style.wrapped) edgeCode |= kMeshWrapped;
  // The first remainder gives the column, the second leads the extra column back to the start.
  // With rings of 3 and 4 columns, i = 7 is column 3 of the second row and so row2[0].
  addMeshGrid(out, {style.linetype, 2, static_cast<int32_t>(columns), edgeCode},
              [&](size_t i) { return (i < columns ? row1 : row2)[i % columns % ringSize]; });
  return true;
}

void addMeshRows(NodeWriter& out, std::span<const Vec3> points, int32_t columns, Linetype linetype,
                 uint16_t edgeCode) {
  // `columns` must not be 0. Points beyond the last full row are left out.
  const int32_t rows = static_cast<int32_t>(points.size() / columns);
  addMeshGrid(out, {linetype, rows, columns, edgeCode}, [&](size_t i) { return points[i]; });
}

void addMeshRings(NodeWriter& out, std::span<const Vec3> points, int32_t ringSize, Linetype linetype,
                  uint16_t edgeCode, bool wrapped) {
  const int32_t rows = static_cast<int32_t>(points.size() / ringSize);
  const int32_t columns = wrapped ? ringSize : ringSize + 1;
  if (wrapped) edgeCode |= kMeshWrapped;
  // With rings of 4 and 5 columns, i = 4 repeats points[0] and i = 5 goes on with points[4], the
  // start of the second ring.
  addMeshGrid(out, {linetype, rows, columns, edgeCode},
              [&](size_t i) { return points[i / columns * ringSize + i % columns % ringSize]; });
}

void addMeshQuad(NodeWriter& out, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Linetype linetype, uint16_t edgeCode) {
  const Vec3 points[] = {p1, p2, p3, p4};
  out.reserve(kQuadNodeCount);
  addMeshGrid(out, {linetype, 2, 2, edgeCode}, [&](size_t i) { return points[i]; });
}

void addSurfaceHeader(NodeWriter& out, SurfaceType type, int64_t rows, int64_t columns,
                      int64_t nodesToFollow) {
  // One more than the caller's count, for the header itself.
  out.reserve(nodesToFollow + 1);
  out.add(GMNODE_SURFACE_HEADER, type, {static_cast<double>(rows), static_cast<double>(columns), 0});
}

void addSurfaceWall(NodeWriter& out, SurfaceType type, std::span<const Vec3> row1, std::span<const Vec3> row2,
                    Vec3 center, std::span<const Vec3> rim) {
  // Two rows with a normal and a point for each rim point. `row1` and `row2` must be at least as
  // long as `rim`, because they are indexed by its size. Both rows get the same normals.
  addSurfaceHeader(out, type, 2, std::ssize(rim), 4 * std::ssize(rim));
  for (const std::span<const Vec3> row : {row1, row2}) {
    for (size_t i = 0; i < rim.size(); ++i) addSurfaceVertex(out, direction(center, rim[i]), row[i]);
  }
}

void addSurfaceFan(NodeWriter& out, SurfaceType type, Vec3 normal, Vec3 center, std::span<const Vec3> rim,
                   bool backwards) {
  // The 2 added to the rim points stands for the normal and the centre. Running backwards changes
  // only the order of the rim; the normal is written as given.
  addSurfaceHeader(out, type, kFanRows, std::ssize(rim), std::ssize(rim) + 2);
  out.add(GMNODE_SURFACE_NORMAL, 0, normal);
  out.add(GMNODE_SURFACE_POINT, 0, center);
  for (size_t i = 0; i < rim.size(); ++i)
    out.add(GMNODE_SURFACE_POINT, 0, rim[backwards ? rim.size() - 1 - i : i]);
}

// The corners go round the outline, so the stored rows are p1, p4 and p2, p3.
void addSurfaceQuad(NodeWriter& out, Vec3 normal, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4) {
  addSurfaceHeader(out, kSurfaceFlatGrid, 2, 2, kQuadNodeCount + 1);
  out.add(GMNODE_SURFACE_NORMAL, 0, normal);
  // Readers go round a cell down the first column and back up the second.
  for (const Vec3& point : {p1, p4, p2, p3}) out.add(GMNODE_SURFACE_POINT, 0, point);
}

// A fan of two rim points with p1 as its centre.
void addSurfaceTriangle(NodeWriter& out, Vec3 normal, Vec3 p1, Vec3 p2, Vec3 p3) {
  const Vec3 rim[] = {p2, p3};
  addSurfaceFan(out, kSurfaceFan, normal, p1, rim);
}

// Leaving the reader in place matters, since these nodes are also the first points of the grid and
// are taken again as such.
std::optional<MeshHeader> MeshHeader::peek(const NodeReader& nodes) {
  const Nodes run = nodes.rest();
  if (run.size() < MeshHeader::kNodeCount) return std::nullopt;
  return MeshHeader{run[0].parameter, signedCount(run[1]), signedCount(run[2]), run[3].parameter};
}

bool convertMeshToFaces(NodeReader& nodes, NodeWriter& out) {
  const std::optional<MeshHeader> header = MeshHeader::peek(nodes);
  if (!header || !header->hasPoints()) return skipMalformed(nodes);
  // Tested before taking the run, so that the Grid gets exactly one node for each point.
  if (header->pointCount() > nodes.remaining()) {
    gm_report_warning("Erroneous meshmodel");
    return skipMalformed(nodes);
  }
  const Grid grid(nodes.take(header->pointCount()), header->rows, header->columns, false);
  // A cell needs the next row and the next column, so a grid of one row or column is read and
  // succeeds without any face.
  for (int32_t row = 0; row + 1 < grid.rows(); ++row) {
    for (int32_t column = 0; column + 1 < grid.columns(); ++column)
      addCell(out, grid, row, column, header->linetype);
  }
  return true;
}

int32_t countMeshFaceNodes(NodeReader& nodes) {
  const std::optional<MeshHeader> header = MeshHeader::peek(nodes);
  if (!header || !header->hasPoints()) {
    nodes.skip();
    return header ? kQuadNodeCount : 0;
  }
  // Callers reserve this much, so a damaged header must not claim more cells than there are nodes.
  const int32_t cells = std::min((header->rows - 1) * (header->columns - 1), nodes.remaining());
  nodes.skip(header->pointCount());
  return kQuadNodeCount * cells;
}

bool convertMeshToSurface(NodeReader& nodes, NodeWriter& out) {
  const std::optional<MeshHeader> header = MeshHeader::peek(nodes);
  if (!header || !header->hasPoints()) return skipMalformed(nodes);
  const Nodes run = nodes.take(header->pointCount());
  // The count is at least 1 here, so an empty run means that the nodes could not be taken.
  if (run.empty()) return false;
  // Decides both things together: whether normals at the first and last column look across the
  // seam, and which type tells readers that the columns are joined.
  const bool wrapped = hasFlag(header->edgeCode, kMeshWrapped);
  addGridSurface(out, Grid(run, header->rows, header->columns, wrapped),
                 wrapped ? kSurfaceWrappedGrid : kSurfaceGrid, std::nullopt);
  return true;
}

bool convertColorMeshToSurface(NodeReader& nodes, NodeWriter& out) {
  // This layout differs from MeshHeader: the rows are on the first node, the columns on the second
  // and the shininess on the third.
  const int32_t rows = signedCount(nodes.peek(0)), columns = signedCount(nodes.peek(1));
  const uint16_t shininess = nodes.peek(2).parameter;
  if (nodes.remaining() < MeshHeader::kNodeCount || rows < 1 || columns < 1) return skipMalformed(nodes);
  // Each point is followed by its colour node, hence twice the count, from which the Grid works
  // out two nodes per point.
  const Nodes run = nodes.take(int64_t{2} * rows * columns);
  if (run.empty()) return false;
  addGridSurface(out, Grid(run, rows, columns, false), kSurfaceColorGrid, shininess);
  return true;
}

}  // namespace tervane
