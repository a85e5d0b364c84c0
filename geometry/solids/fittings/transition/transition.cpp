/*
 * Builds the wall between a round opening and a rectangular one, and offers it through flat C
 * functions. The wall consists of four flat triangles, one on each side of the rectangle, and four
 * fans that spread from a corner over a quarter of the rim. The mesh and the surface take this
 * from columnsOf, the faces from forEachTriangle. The six-node run that gm_rcreduction writes is
 * what Transition::read and Transition::scale expect, so its order has to stay the same in all
 * three.
 */
#include "geometry/solids/fittings/transition/transition.h"

#include <cstring>

#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/flat_generators.h"

namespace tervane {
namespace {

// The wall as a grid of two rows: each column pairs a corner with a point of the rim.
struct Column {
  int corner, rimPoint;
};

// Where the corner changes, the rim point is repeated, which gives the flat triangle of that side.
// With 16 segments a quarter is 4 and there are 1 + 4 * 5 = 21 columns: (0,0), (1,0) to (1,4),
// (2,4) to (2,8), and so on to (4,16). Corner 4 is corner 0 again, and rim point 16 is the closing
// copy that rim() appends. The segments must divide by four for the last column to land on it.
std::vector<Column> columnsOf(int segments) {
  const int quarter = segments / Transition::kSides;
  std::vector<Column> columns = {{0, 0}};
  for (int side = 0; side < Transition::kSides; ++side) {
    for (int i = 0; i <= quarter; ++i) columns.push_back({side + 1, side * quarter + i});
  }
  return columns;
}

// A vector square to `way` is kept as it is.
Vec3 pointingAlong(Vec3 unit, Vec3 way) { return dot(unit, way) < 0 ? -unit : unit; }

}  // namespace

constinit const SolidKind kTransitionKind =
    solidKindOf<Transition>(GMNODE_RCREDUCTION_PC, SolidKind::kDxfAsMesh);

std::optional<Transition> Transition::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run || run->front().kind != GMNODE_RCREDUCTION_PC) return std::nullopt;
  const auto& [round, roundAxis, rect, rectAxis, up, sizes] = *run;
  // The run stores the diameter, the solid its radius.
  return Transition{vectorOf(round), vectorOf(roundAxis), vectorOf(rect), vectorOf(rectAxis),
                    vectorOf(up),    sizes.x / 2,         sizes.y,        sizes.z,
                    round.parameter, roundAxis.parameter};
}

void Transition::scale(std::span<gm_node> run, const SystemChange& change) {
  // Both factors come from the old axes, so they have to be taken before the loops below overwrite
  // the run. As `up` is a unit vector, its changed length is the factor itself.
  const double heightFactor = length(change.vector(vectorOf(run[4])));
  const double widthFactor = length(change.vector(unitCross(vectorOf(run[4]), vectorOf(run[3]))));
  for (const int point : {0, 2}) setVector(run[point], change.point(vectorOf(run[point])));
  for (const int axis : {1, 3, 4}) setVector(run[axis], normalized(change.vector(vectorOf(run[axis]))));
  const Vec3 sizes = vectorOf(run[5]);
  // The round end stays a circle, so it takes the smaller factor. With height times 3 and width
  // times 2, a diameter of 100 becomes 200, a width of 80 becomes 160 and a height of 50 becomes
  // 150.
  setVector(run[5],
            {sizes.x * std::min(heightFactor, widthFactor), sizes.y * widthFactor, sizes.z * heightFactor});
}

// Counts from top left over top right and bottom right to bottom left, where right is the way of
// across(). Numbers wrap, so corner(side + 1) also holds for the last side.
Vec3 Transition::corner(int number) const {
  const int which = number % kSides;
  const bool isTop = which <= 1, isRight = which == 1 || which == 2;
  return rectCenter + up * (isTop ? height / 2 : -height / 2) + across() * (isRight ? width / 2 : -width / 2);
}

// The first point lies where `up` points once its part along the round axis is removed, so rim
// point 0 faces the top side, between corners 0 and 1. The result has segments + 1 points.
std::vector<Vec3> Transition::rim(int segments) const {
  std::vector<Vec3> points =
      circlePoints(roundCenter, radius, -roundAxis, unitCross(cross(roundAxis, up), roundAxis), segments);
  points.push_back(points.front());
  return points;
}

void Transition::addFaces(const Fineness& fineness, NodeWriter& out) const {
  // A flag hides the outline of one end only; the edges that run within the wall are marked as
  // inner in either case.
  const auto endLinetype = [&](uint16_t undrawn) {
    return has(undrawn) ? Linetype{GM_LINETYPE_UNDRAWN} : linetype;
  };
  forEachTriangle(
      fineness.segments,
      [&](Vec3 a, Vec3 b, Vec3 apex) {
        addFace(out, {{a, endLinetype(GM_TRANSITION_NO_RECTANGLE)},
                      {b, GM_LINETYPE_INNER},
                      {apex, GM_LINETYPE_INNER}});
      },
      [&](Vec3 apex, Vec3 a, Vec3 b) {
        addFace(
            out,
            {{apex, GM_LINETYPE_INNER}, {a, endLinetype(GM_TRANSITION_NO_CIRCLE)}, {b, GM_LINETYPE_INNER}});
      });
}

void Transition::addMesh(const Fineness& fineness, NodeWriter& out) const {
  const std::vector<Vec3> points = rim(fineness.segments);
  const std::vector<Column> columns = columnsOf(fineness.segments);
  const int edgeCode = kMeshBand | (has(GM_TRANSITION_NO_RECTANGLE) ? kMeshFirstRowHidden : 0) |
                       (has(GM_TRANSITION_NO_CIRCLE) ? kMeshSecondRowHidden : 0);
  // The mesh has no header node: these four values ride on the parameters of its first four nodes.
  // There is room for them, since columnsOf gives at least five columns.
  const uint16_t header[] = {linetype, 2, static_cast<uint16_t>(columns.size()),
                             static_cast<uint16_t>(edgeCode)};
  for (size_t i = 0; i < columns.size(); ++i) {
    out.add(i == 0 ? GMNODE_MESH_STARTPOINT : GMNODE_MESH_MIDPOINT, i < std::size(header) ? header[i] : 0,
            corner(columns[i].corner));
  }
  // The last column is recognised by its address, so the loop has to go by reference.
  for (const Column& column : columns)
    out.add(&column == &columns.back() ? GMNODE_MESH_ENDPOINT : GMNODE_MESH_MIDPOINT, 0,
            points[column.rimPoint]);
}

void Transition::addSurface(const Fineness& fineness, NodeWriter& out) const {
  const std::vector<Vec3> points = rim(fineness.segments);
  const int quarter = fineness.segments / kSides;
  std::vector<Column> columns = columnsOf(fineness.segments);
  // The grid is declared as wrapped, so the closing column would repeat the first: 16 segments
  // leave 20 columns.
  columns.pop_back();
  const auto addVertex = [&](Vec3 normal, Vec3 point) {
    out.add(GMNODE_SURFACE_NORMAL, 0, normal);
    out.add(GMNODE_SURFACE_POINT, 0, point);
  };

  out.add(GMNODE_SURFACE_HEADER, kSurfaceWrappedGrid, {2, static_cast<double>(columns.size()), 0});
  // The rim is the first row here, while addMesh starts with the corners. Its normals point
  // straight out from the round centre.
  for (const Column& column : columns)
    addVertex(direction(roundCenter, points[column.rimPoint]), points[column.rimPoint]);
  for (const Column& column : columns) {
    // A corner is shaded with the flat side before it for the first half of its fan, then with the one after.
    const int intoFan = column.rimPoint - (column.corner - 1) * quarter;
    // With a quarter of 4, corner 1 uses side 0 for rim points 0 to 2 and side 1 for 3 and 4.
    // Column (0,0) gets 0 + 4 = 4, which is past the middle, and so takes side 0.
    const int side = intoFan <= (quarter + 1) / 2 ? column.corner - 1 : column.corner;
    // Side 4 can occur in the last fan: its corners wrap to 0 and 1, and points[16] is the closing
    // copy of point 0.
    const Vec3 normal =
        unitCross(direction(corner(side), corner(side + 1)), direction(corner(side), points[side * quarter]));
    addVertex(normal, corner(column.corner));
  }
}

}  // namespace tervane

using namespace tervane;

int gm_rcreduction(gm_model* model, const double roundCenter[3], const double roundDirection[3],
                   double diameter, const double rectCenter[3], const double rectDirection[3],
                   const double rectNormal[3], double width, double height, uint16_t linetype,
                   uint16_t flags) {
  // From here a null model stands for any missing argument, so one test covers them.
  model = ifGiven(model, roundCenter, roundDirection, rectCenter, rectDirection, rectNormal);
  if (model == nullptr || !areSizes({diameter, width, height})) return kBadArgument;
  const Vec3 round = Vec3::from(roundCenter), rect = Vec3::from(rectCenter);
  Vec3 axis = normalized(Vec3::from(roundDirection));
  // The axis is turned towards the rectangle: from a round centre at the origin, (0, 0, -1)
  // becomes (0, 0, 1) for a rectangle at (0, 0, 500). If the rectangle's centre lies in the plane
  // of the circle there is no such side, and the axis stays as given.
  if (!coincide(round, footOnLine(round, axis, rect))) axis = pointingAlong(axis, rect - round);
  return writeTo(model, [&](NodeWriter& out) {
    const gm_node run[] = {
        makeNode(GMNODE_RCREDUCTION_PC, linetype, round),
        makeNode(GMNODE_RCREDUCTION_DIRC, flags, axis),
        makeNode(GMNODE_RCREDUCTION_PR, 0, rect),
        makeNode(GMNODE_RCREDUCTION_DIRR, 0, pointingAlong(normalized(Vec3::from(rectDirection)), axis)),
        makeNode(GMNODE_RCREDUCTION_NORMALR, 0, normalized(Vec3::from(rectNormal))),
        makeNode(GMNODE_RCREDUCTION_DIMS, 0, {diameter, width, height})};
    out.add(run);
  });
}

int gm_rcreduction_read(const gm_model* src, int* index, gm_rcreduction_record* out) {
  if (out == nullptr) return kBadArgument;
  *out = {};
  return readAt(src, index, [&](NodeReader& nodes) {
    const std::optional<Transition> solid = Transition::read(nodes);
    if (!solid) return kBadArgument;
    // Copied as one block to the start of the record, so this order has to match its first five
    // vectors. The copy comes last because the assignment below sets the members it does not name
    // to zero.
    const Vec3 vectors[] = {solid->roundCenter, solid->rectCenter, solid->roundAxis, solid->rectAxis,
                            solid->up};
    *out = {.linetype = solid->linetype,
            .flags = solid->flags,
            .radius = solid->radius,
            .width = solid->width,
            .height = solid->height};
    // The record is packed, so its vectors may be misaligned.
    std::memcpy(out, vectors, sizeof vectors);
    return kSuccess;
  });
}

int gm_rcreduction_facemodel(const gm_model* src, int* index, gm_model* dst, short n) {
  // This function takes no options, so 0 is passed on.
  return callGenerator(kTransitionKind.faces, src, index, dst, n, 0);
}

int gm_rcreduction_meshmodel(const gm_model* src, int* index, gm_model* dst, short n) {
  return callGenerator(kTransitionKind.mesh, src, index, dst, n, 0);
}

int gm_rcreduction_surfacemodel(const gm_model* src, int* index, gm_model* dst, short n, uint32_t options) {
  return callGenerator(kTransitionKind.surface, src, index, dst, n, options);
}

int gm_rcreduction_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                           gm_model* shadow, uint16_t n, double step, uint32_t options) {
  return callEdgeGenerator(kTransitionKind.edges, src, index, eye, edges, shadow, {n, step, options});
}

int gm_rcreduction_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs) {
  return transformRunAt(model, index, cs, fromCs, *kTransitionKind.scale);
}
