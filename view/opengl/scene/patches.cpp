/*
 * Draws a patch of surface, which is a grid or a fan, as OpenGL quad strips and triangle fans.
 * Patch::read() checks a header against the nodes that follow it and cuts out the run that belongs
 * to it, and drawPatch() then picks the routine that knows the layout of that run. The grids share
 * drawStrips(), which asks a callback for one corner at a time, and the flat shapes get texture
 * coordinates from PlaneMapping. The index arithmetic in the drawing routines relies on the node
 * count that nodeCountOf() worked out during reading.
 */
#include "view/opengl/scene/patches.h"

#include "foundation/numeric.h"
#include "view/opengl/textures.h"

namespace tervane::view {
namespace {

constexpr size_t kMostTileCorners = 20;

void emitNormal(const gm_node& normal) { glNormal3dv(vectorOf(normal).data()); }

/// One strip between each two rows. A wrapped one gets column 0 again, as column `columns`.
template <class Emit>
void drawStrips(Primitives& out, size_t rows, size_t columns, bool wrapped, Emit emit) {
  for (size_t row = 0; row + 1 < rows; ++row) {
    out.begin(GL_QUAD_STRIP);
    // `wrapped` counts as 0 or 1. Four wrapped columns are emitted as 0, 1, 2, 3, 4, and the
    // callbacks for wrapped grids take the column modulo 4 to get back to 0.
    for (size_t column = 0; column < columns + wrapped; ++column) {
      emit(row, column);
      emit(row + 1, column);
    }
    out.end();
  }
}

/// Gives the points of a plane their texture coordinates, if there is a texture.
class PlaneMapping {
 public:
  PlaneMapping(const Texture* texture, Vec3 normal, Vec3 origin, Vec3 alongU, double width, double height)
      : isTextured_(texture != nullptr), origin_(origin) {
    if (!isTextured_) return;
    const TextureScales scales = textureScales(*texture, width, height);
    // With a unit vector as `alongU`, the dot product in emit() is the distance along it times the
    // repeats per unit: 4 units at a scale of 0.5 give a coordinate of 2.
    u_ = alongU * scales.u;
    v_ = unitCross(normal, alongU) * scales.v;
  }

  void emit(Primitives& out, Vec3 point) const {
    if (isTextured_) glTexCoord2d(dot(point - origin_, u_), dot(point - origin_, v_));
    out.add(point);
  }

 private:
  bool isTextured_;
  Vec3 origin_, u_, v_;
};

void drawSmoothGrid(Primitives& out, const Patch& patch, const Texture* texture) {
  const auto vertexAt = [&](size_t row, size_t column) {
    // Each vertex is a pair of nodes, the normal and then the point.
    return patch.nodes.subspan(2 * (row * patch.columns + column % patch.columns), 2);
  };
  const auto pointAt = [&](size_t row, size_t column) { return vectorOf(vertexAt(row, column)[1]); };

  TextureScales perCell{};
  if (texture != nullptr) {
    // The cell measured here stands for all the others. Two rows have to start at 0, because 2 / 2
    // + 1 would lie past the last row; from three rows on, `middle + 1` is still a row.
    const size_t middle = patch.rows < 3 ? 0 : patch.rows / 2;
    const double height = distance(pointAt(middle, 0), pointAt(middle + 1, 0));
    const double width = distance(pointAt(middle + 1, 0), pointAt(middle + 1, 1));
    const TextureScales scales = textureScales(*texture, width, height);
    // The coordinates count cells instead of measuring distances, so each cell shows the same
    // piece of the texture even where the cells differ in size. The minus makes v fall as the rows
    // go on.
    perCell = {scales.u * width, -scales.v * height};
  }
  drawStrips(out, patch.rows, patch.columns, patch.type == kSurfaceWrappedGrid,
             [&](size_t row, size_t column) {
               emitNormal(vertexAt(row, column)[0]);
               if (texture != nullptr)
                 glTexCoord2d(perCell.u * static_cast<double>(column), perCell.v * static_cast<double>(row));
               out.add(pointAt(row, column));
             });
}

void drawColorGrid(Primitives& out, const Patch& patch, const PatchFinish& finish) {
  drawStrips(out, patch.rows, patch.columns, false, [&](size_t row, size_t column) {
    // Three nodes make a vertex: normal, colour and point. The point comes last, since a vertex
    // takes the normal and colour in force when it is given.
    const Nodes vertex = patch.nodes.subspan(3 * (row * patch.columns + column), 3);
    emitNormal(vertex[0]);
    finish.useVertexColor(vertex[1]);
    out.add(vectorOf(vertex[2]));
  });
}

/// How many tile corners lie along a side, given its length and that of the opposite one.
size_t tileCorners(double side, double opposite, double tileSize) {
  // Both sides must be longer than a tile, so a shape that narrows to a point is not divided along
  // them. The negated form also sends NaN here.
  if (!(side > tileSize && opposite > tileSize)) return 2;
  // A side of 10 with tiles of 3 gives ceil(3.33) = 4 corners, which is three pieces. The upper
  // limit keeps a tiny tile size from producing a huge number of vertices.
  return std::clamp<size_t>(truncateTo<uint32_t>(std::ceil(side / tileSize)), 2, kMostTileCorners);
}

/// The corners are named by row and column.
void drawTiled(Primitives& out, Vec3 p00, Vec3 p01, Vec3 p10, Vec3 p11, double tileSize,
               const PlaneMapping& mapping) {
  const size_t rows = tileCorners(distance(p00, p10), distance(p01, p11), tileSize);
  const size_t columns = tileCorners(distance(p10, p11), distance(p00, p01), tileSize);
  const auto between = [](Vec3 first, Vec3 last, size_t index, size_t count) {
    // `count` comes from tileCorners() and is at least 2, so this never divides by zero.
    const double share = static_cast<double>(index) / static_cast<double>(count - 1);
    return first * (1 - share) + last * share;
  };
  drawStrips(out, rows, columns, false, [&](size_t row, size_t column) {
    // The point is first found on the two opposite sides at this row, and then between those two
    // at this column.
    mapping.emit(out, between(between(p00, p10, row, rows), between(p01, p11, row, rows), column, columns));
  });
}

void drawFlatGrid(Primitives& out, const Patch& patch, const PatchFinish& finish) {
  const auto pointAt = [&](size_t row, size_t column) {
    // Node 0 is the normal that all points share, so the points start at 1.
    return vectorOf(patch.nodes[1 + row * patch.columns + column % patch.columns]);
  };
  const Vec3 origin = pointAt(0, 0);
  const Heading u = heading(origin, pointAt(0, 1));
  // Without a distance between the first two points, u has no direction and a textured patch is
  // left out. One without a texture needs no direction and is still drawn.
  if (finish.texture != nullptr && u.distance == 0) return;
  const PlaneMapping mapping(finish.texture, vectorOf(patch.nodes[0]), origin, u.unit, u.distance,
                             distance(origin, pointAt(1, 0)));

  emitNormal(patch.nodes[0]);
  // Only a single quadrilateral is divided into tiles. A wrapped one comes here too: with two
  // columns the closing quad would just cover the same area again.
  if (patch.rows == 2 && patch.columns == 2)
    return drawTiled(out, origin, pointAt(0, 1), pointAt(1, 0), pointAt(1, 1), finish.tileSize, mapping);
  drawStrips(out, patch.rows, patch.columns, patch.type == kSurfaceWrappedFlatGrid,
             [&](size_t row, size_t column) { mapping.emit(out, pointAt(row, column)); });
}

void drawFan(Primitives& out, const Patch& patch, const Texture* texture) {
  const Vec3 centre = vectorOf(patch.nodes[1]);
  const Nodes rim = patch.nodes.subspan(2);
  const Heading u = heading(centre, vectorOf(rim.front()));
  if (texture != nullptr && u.distance == 0) return;
  // The first rim point gives the radius, and the face counts as a square with the diameter as its
  // side.
  const PlaneMapping mapping(texture, vectorOf(patch.nodes[0]), centre, u.unit, 2 * u.distance,
                             2 * u.distance);

  emitNormal(patch.nodes[0]);
  out.begin(GL_TRIANGLE_FAN);
  mapping.emit(out, centre);
  for (const gm_node& point : rim) mapping.emit(out, vectorOf(point));
  // A closed fan stores its first rim point once, and repeating it here draws the last triangle.
  if (patch.type == kSurfaceClosedFan) mapping.emit(out, vectorOf(rim.front()));
  out.end();
}

/// 0 for an unknown type, and for a patch without area.
double nodeCountOf(uint16_t type, double rows, double columns) {
  const double points = rows >= 2 && columns >= 2 ? rows * columns : 0;
  switch (type) {
    case kSurfaceGrid:
    case kSurfaceWrappedGrid: return 2 * points;
    case kSurfaceFlatGrid:
    case kSurfaceWrappedFlatGrid: return points > 0 ? 1 + points : 0;
    case kSurfaceFan:
    // A fan ignores `rows`. It holds a normal, a centre and at least two rim points, which is why
    // drawFan() can use the front of the rim unchecked.
    case kSurfaceClosedFan: return columns >= 2 ? 2 + columns : 0;
    case kSurfaceColorGrid: return 3 * points;
    default: return 0;
  }
}

}  // namespace

std::optional<Patch> Patch::read(const gm_node& header, NodeReader& nodes) {
  constexpr double kCountSlack = 0.1;
  // The counts arrive as floating-point coordinates. The slack lifts one that is slightly low:
  // 2.95 becomes 3, while 2.85 becomes 2.
  const double rows = std::floor(header.x + kCountSlack), columns = std::floor(header.y + kCountSlack);
  const double count = nodeCountOf(header.parameter, rows, columns);
  // The count is compared as a double, before it is truncated and before any node is taken, so an
  // oversized header cannot wrap around and a refusal leaves the reader in place. An unknown type
  // has count 0 and stops here too, so the cast below gets only types that drawPatch() handles.
  if (count == 0 || count > nodes.remaining()) return std::nullopt;
  return Patch{static_cast<SurfaceType>(header.parameter), truncateTo<uint32_t>(rows),
               truncateTo<uint32_t>(columns), nodes.take(truncateTo(count))};
}

void drawPatch(Primitives& out, const Patch& patch, const PatchFinish& finish) {
  switch (patch.type) {
    case kSurfaceGrid:
    case kSurfaceWrappedGrid: return drawSmoothGrid(out, patch, finish.texture);
    case kSurfaceFlatGrid:
    case kSurfaceWrappedFlatGrid: return drawFlatGrid(out, patch, finish);
    case kSurfaceFan:
    case kSurfaceClosedFan: return drawFan(out, patch, finish.texture);
    case kSurfaceColorGrid: return drawColorGrid(out, patch, finish);
  }
}

}  // namespace tervane::view
