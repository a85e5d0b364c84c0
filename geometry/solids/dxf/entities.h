#pragma once

// Single entities. The contracts are those of CGmDxf's members.

#include <array>

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/solids/dxf/drawing.h"

namespace tervane::dxf {

using Quad = std::array<Vec3, 4>;

struct TextPlacement {
  Vec3 position, direction, normal;
  float height;
  uint16_t align;
};

/// Writes entities that share an owner, a layer and a colour. A member that gives false has written nothing:
/// some number of the entity is not finite, which no reader accepts.
struct EntityWriter {
  GroupWriter& out;
  Drawing& drawing;
  int32_t owner;
  std::string layer;  ///< as it is to be written
  short color;

  bool line(Vec3 from, Vec3 to);
  bool arc(Vec3 center, Vec3 normal, double radius, double start, double end);
  bool circle(Vec3 center, Vec3 normal, double radius);
  bool ellipse(const EllipticArc& arc);
  bool face(const Quad& corners, int hiddenEdges);
  bool solid(const Quad& corners);
  /// `content` is escaped already.
  bool text(const char* style, TextPlacement place, std::string_view content);
  bool insert(std::string_view block, Vec3 point, Vec3 extrusion, double rotation);

  /// Each gives the owner of the vertices and of the end mark.
  int32_t beginPolyline(int flags);
  int32_t beginMesh(int rows, int columns, bool closedRows, bool closedColumns);

  bool polylineVertex(int32_t polyline, Vec3 point);
  bool meshVertex(int32_t mesh, Vec3 point);
  void endVertices(int32_t polyline);

 private:
  int32_t begin(std::string_view type, std::string_view subclass);
  int32_t writeHead(std::string_view type, int32_t ownerHandle, std::string_view layerName, short colorIndex);
  int32_t beginVertices(std::string_view subclass, int flags);
  void vertex(int32_t polyline, std::string_view subclass, Vec3 point);
};

}  // namespace tervane::dxf
