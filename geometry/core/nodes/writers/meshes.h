#pragma once

// Mesh grids and surface patches. The contracts are those of tervane/geometry/face_writers.h.

#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/node_writer.h"

namespace tervane {

// The edge code of a mesh grid, which is the parameter of its fourth node.
inline constexpr uint16_t kMeshFirstRowHidden = 0x01;
inline constexpr uint16_t kMeshInnerRowsHidden = 0x02;
inline constexpr uint16_t kMeshSecondRowHidden = 0x04;
inline constexpr uint16_t kMeshLastRowHidden = kMeshSecondRowHidden;
inline constexpr uint16_t kMeshFirstColumnHidden = 0x08;
inline constexpr uint16_t kMeshInnerColumnsHidden = 0x10;
inline constexpr uint16_t kMeshLastColumnHidden = 0x20;
inline constexpr uint16_t kMeshAllEdgesHidden = 0x3F;
inline constexpr uint16_t kMeshCrossEdgesHidden = 0x18;
inline constexpr uint16_t kMeshBand = 0x20;
inline constexpr uint16_t kMeshWrapped = 0x40;  ///< the last column is joined to the first

/// `edgeBits` for an edge that is not drawn, else none.
constexpr uint16_t meshBitsIfUndrawn(Linetype linetype, uint16_t edgeBits) {
  return linetype == GM_LINETYPE_UNDRAWN ? edgeBits : 0;
}

/// The parameter of a surface's header, whose payload holds the rows and the columns.
enum SurfaceType : uint16_t {
  kSurfaceGrid = 1,  ///< a normal and a point for each grid point
  kSurfaceWrappedGrid = 2,
  kSurfaceFlatGrid = 3,  ///< one normal, then the points
  kSurfaceWrappedFlatGrid = 4,
  kSurfaceFan = 5,  ///< one normal, the centre, then as many rim points as there are columns
  kSurfaceClosedFan = 6,
  kSurfaceColorGrid = 7,  ///< a normal, a colour and a point for each grid point
};

struct MeshBandStyle {
  Linetype linetype;
  bool firstRowEdges, secondRowEdges, crossEdges;
  bool wrapped;  ///< if not, each row repeats its first point
};

/// gm_mesh_band, for two closed rings of equally many points. False for fewer than two, or too many.
bool addMeshBand(NodeWriter& out, std::span<const Vec3> row1, std::span<const Vec3> row2,
                 const MeshBandStyle& style);

/// A grid of at least four points, given row by row.
void addMeshRows(NodeWriter& out, std::span<const Vec3> points, int32_t columns, Linetype linetype,
                 uint16_t edgeCode);

/// The same where each row is a closed ring. Unless `wrapped`, each row repeats its first point.
void addMeshRings(NodeWriter& out, std::span<const Vec3> points, int32_t ringSize, Linetype linetype,
                  uint16_t edgeCode, bool wrapped);

/// gm_mesh_quad: the rows p1, p2 and p3, p4.
void addMeshQuad(NodeWriter& out, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Linetype linetype, uint16_t edgeCode);

/// Starts a patch, and reserves room for it.
void addSurfaceHeader(NodeWriter& out, SurfaceType type, int64_t rows, int64_t columns,
                      int64_t nodesToFollow);

/// A point of a kSurfaceGrid or kSurfaceWrappedGrid.
inline void addSurfaceVertex(NodeWriter& out, Vec3 normal, Vec3 point, uint16_t normalParameter = 0) {
  out.add(GMNODE_SURFACE_NORMAL, normalParameter, normal);
  out.add(GMNODE_SURFACE_POINT, 0, point);
}

/// Such a grid of two rows on the wall of a cylinder. The normals lead from `center` to the points of `rim`.
void addSurfaceWall(NodeWriter& out, SurfaceType type, std::span<const Vec3> row1, std::span<const Vec3> row2,
                    Vec3 center, std::span<const Vec3> rim);

/// gm_surface_fan, gm_surface_quad and gm_surface_triangle.
void addSurfaceFan(NodeWriter& out, SurfaceType type, Vec3 normal, Vec3 center, std::span<const Vec3> rim,
                   bool backwards = false);
void addSurfaceQuad(NodeWriter& out, Vec3 normal, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4);
void addSurfaceTriangle(NodeWriter& out, Vec3 normal, Vec3 p1, Vec3 p2, Vec3 p3);

/// What the parameters of a mesh grid's first four nodes say. The counts may be below 1.
struct MeshHeader {
  static constexpr int kNodeCount = 4;

  Linetype linetype;
  int32_t rows, columns;
  uint16_t edgeCode;

  /// Does not move the reader. Empty if fewer than kNodeCount nodes are left.
  static std::optional<MeshHeader> peek(const NodeReader& nodes);

  bool hasPoints() const { return rows > 0 && columns > 0; }
  int32_t pointCount() const { return rows * columns; }
};

/// gm_mesh_grid_to_pfaces, gm_mesh_grid_node_count, gm_mesh_grid_to_surface and gm_cmesh_grid_to_surface.
bool convertMeshToFaces(NodeReader& nodes, NodeWriter& out);
int32_t countMeshFaceNodes(NodeReader& nodes);
bool convertMeshToSurface(NodeReader& nodes, NodeWriter& out);
bool convertColorMeshToSurface(NodeReader& nodes, NodeWriter& out);

}  // namespace tervane
