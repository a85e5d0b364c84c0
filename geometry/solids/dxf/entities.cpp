/*
 * Writes single entities as runs of DXF groups, and works out the plane axes and rotation angles
 * that texts need. Members that take coordinates check their numbers before they take a handle, so
 * a refused entity leaves neither output nor a gap in the handles. Polylines and meshes spread
 * over several calls: the begin member gives a handle, the vertices and the end mark name it as
 * their owner, and the end mark comes last. The CGmDxf members at the end offer the same plane and
 * angle calculations to callers.
 */
#include "geometry/solids/dxf/entities.h"

#include "foundation/numeric.h"
#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::dxf {
namespace {

constexpr int kNormalDecimals = 12, kEllipseDecimals = 14, kTextAngleDecimals = 1;

constexpr int kMeshClosedInM = 1, kIsMesh = 16, kMeshClosedInN = 32;
constexpr int kIsMeshVertex = 64;

/// A normal whose X and Y are both below this takes its plane axes from the world's Y instead of its Z.
constexpr double kNearlyVertical = 1.0 / 64;
constexpr double kAngleSnapDegrees = 0.01;

/// The axes in which readers expect the coordinates of a planar entity.
Frame planeOf(Vec3 normal) {
  const Vec3 z = isNull(normal) ? kAxisZ : normalized(normal);
  const bool isUpright = std::abs(z.x) < kNearlyVertical && std::abs(z.y) < kNearlyVertical;
  // DXF's arbitrary axis rule. The output holds only the normal, and a reader derives X and Y from
  // it in the same way, so another threshold or order of factors would turn the entity. A normal
  // of (0,0,1) gives the world's own axes; crossing it with Z instead would give a null vector and
  // a division by zero. A normal of (1,0,0) gives X = (0,1,0) and Y = (0,0,1).
  const Vec3 across = cross(isUpright ? kAxisY : kAxisZ, z);
  const Vec3 x = across / length(across);
  return {kOrigin, x, cross(z, x), z};
}

double rotationDegrees(Vec3 direction, const Frame& plane) {
  const double size = angleBetween(direction, plane.x) * kDegreesPerRadian;
  // An angle between vectors has no sign, so the plane's Y decides it: a direction 30 degrees
  // below X lies 120 degrees from Y and gives -30.
  const double degrees = static_cast<float>(angleBetween(direction, plane.y) > kHalfPi ? -size : size);
  // 89.995 becomes exactly 90, while 89.98 stays as it is.
  for (const double exact : {0, 90, -90, 180, -180})
    if (std::abs(degrees - exact) < kAngleSnapDegrees) return exact;
  return degrees;
}

int horizontalAlignment(uint16_t align) {
  // The numbers go into the output, so the order of the names must stay.
  enum { kLeft, kCenter, kRight };
  return hasFlag(align, GM_ALIGN_CENTER) ? kCenter : hasFlag(align, GM_ALIGN_RIGHT) ? kRight : kLeft;
}

int verticalAlignment(uint16_t align) {
  enum { kBaseline, kBottom, kMiddle, kTop };
  // Bottom wins over top and top over middle if several flags are set; with none of them the text
  // stands on its baseline.
  if (hasFlag(align, GM_ALIGN_BOTTOM)) return kBottom;
  return hasFlag(align, GM_ALIGN_TOP) ? kTop : hasFlag(align, GM_ALIGN_MIDDLE) ? kMiddle : kBaseline;
}

bool allFinite(std::initializer_list<Vec3> vectors, std::initializer_list<double> numbers = {}) {
  return std::ranges::all_of(vectors, [](Vec3 v) { return isFinite(v); }) &&
         std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); });
}

void writeCorners(GroupWriter& out, const Quad& corners) {
  // The corners take consecutive group codes, starting with that of an entity's first point.
  int code = kPoint;
  for (const Vec3& corner : corners) out.point(code++, corner);
}

}  // namespace

int32_t EntityWriter::writeHead(std::string_view type, int32_t ownerHandle, std::string_view layerName,
                                short colorIndex) {
  const int32_t handle = drawing.takeHandle();
  out.text(kType, type);
  out.handle(kHandle, handle);
  // An owner of 0 means model space.
  out.handle(kOwner, ownerHandle != 0 ? ownerHandle : kModelSpaceHandle);
  out.text(kSubclass, "AcDbEntity");
  out.text(kLayerName, layerName);
  // Left out for the layer's colour, which is what readers assume when the group is absent.
  if (colorIndex != CGmDxf::kColorByLayer) out.integer(kColor, colorIndex);
  return handle;
}

int32_t EntityWriter::begin(std::string_view type, std::string_view subclass) {
  const int32_t handle = writeHead(type, owner, layer, color);
  out.text(kSubclass, subclass);
  return handle;
}

bool EntityWriter::line(Vec3 from, Vec3 to) {
  if (!allFinite({from, to})) return false;
  begin("LINE", "AcDbLine");
  out.point(kPoint, from);
  out.point(kSecondPoint, to);
  return true;
}

bool EntityWriter::arc(Vec3 center, Vec3 normal, double radius, double start, double end) {
  const double startDegrees = start * kDegreesPerRadian, endDegrees = end * kDegreesPerRadian;
  // Tests the degrees and not the radians, because a huge finite angle can overflow in the
  // conversion.
  if (!allFinite({center, normal}, {radius, startDegrees, endDegrees})) return false;
  begin("ARC", "AcDbCircle");
  out.point(kPoint, center);
  out.point(kExtrusion, normal, kNormalDecimals);
  out.real(kSize, radius);
  out.text(kSubclass, "AcDbArc");
  out.real(kAngle, startDegrees);
  out.real(kSecondAngle, endDegrees);
  return true;
}

bool EntityWriter::circle(Vec3 center, Vec3 normal, double radius) {
  const double tilt = angleBetween(normal, kAxisZ);
  // Near the world's Z, up or down, the cross product with Z is almost null and gives no usable
  // direction, so X serves as the axis. ellipse() then squares the normal to that axis. Ratio and
  // angles keep the defaults of EllipticArc.
  const bool isLevel = tilt < kTenthDegree || tilt > kPi - kTenthDegree;
  return ellipse({center, normal, withLength(isLevel ? kAxisX : cross(kAxisZ, normal), radius)});
}

bool EntityWriter::ellipse(const EllipticArc& arc) {
  // Not normalized(): snapping the normal to a world axis would tilt it against the major axis.
  const Vec3 normal = cross(arc.baseAxis, cross(arc.normal, arc.baseAxis));
  // The double cross product keeps the part of the normal at right angles to the major axis,
  // scaled by the axis length squared: axis (2,0,0) and normal (0,0,1) give (0,0,4), hence the
  // division. If the two are parallel or one is null, nothing is left and Z stands in.
  const Vec3 extrusion = length(normal) > 0 ? normal / length(normal) : kAxisZ;
  if (!allFinite({arc.center, arc.baseAxis, extrusion}, {arc.ratio, arc.startAngle, arc.endAngle}))
    return false;
  begin("ELLIPSE", "AcDbEllipse");
  out.point(kPoint, arc.center);
  out.point(kSecondPoint, arc.baseAxis, kEllipseDecimals);
  out.point(kExtrusion, extrusion, kEllipseDecimals);
  out.real(kSize, arc.ratio);
  // An ELLIPSE takes these in radians, unlike an ARC, so they go out unconverted.
  out.real(kSecondSize, arc.startAngle);
  out.real(kThirdSize, arc.endAngle);
  return true;
}

bool EntityWriter::face(const Quad& corners, int hiddenEdges) {
  if (!allFinite({corners[0], corners[1], corners[2], corners[3]})) return false;
  begin("3DFACE", "AcDbFace");
  writeCorners(out, corners);
  out.integer(kFlags, hiddenEdges);
  return true;
}

bool EntityWriter::solid(const Quad& corners) {
  if (!allFinite({corners[0], corners[1], corners[2], corners[3]})) return false;
  begin("SOLID", "AcDbTrace");
  // The last two corners change places because a SOLID is read in zigzag order. A square given
  // around its outline as (0,0), (1,0), (1,1), (0,1) goes out as (0,0), (1,0), (0,1), (1,1);
  // without the swap it would be drawn as a bow tie.
  writeCorners(out, {corners[0], corners[1], corners[3], corners[2]});
  return true;
}

bool EntityWriter::text(const char* style, TextPlacement place, std::string_view content) {
  // An empty text counts as written but takes no handle.
  if (content.empty()) return true;
  // Turning the direction alone would make the text run to the other side of its position, so the
  // alignment has to change with it. `place` is a copy, and the caller's stays as it was.
  if (hasFlag(place.align, GM_ALIGN_KEEP_READABLE) &&
      readsUpsideDown(drawing.view.vectorToLocal(place.direction))) {
    place.direction = -place.direction;
    place.align = withSidesSwapped(place.align);
  }
  const Frame plane = planeOf(place.normal);
  const Vec3 position = plane.toLocal(place.position);
  // The default style is always a registered one.
  const char* styleName = drawing.findStyle(style) != nullptr ? style : drawing.defaultTextStyle.c_str();
  const TextStyle& factors = *drawing.findStyle(styleName);
  // With a factorB of 1.5, a height of 10 goes out as 15; factorA is written unchanged.
  const double height = place.height * factors.factorB, rotation = rotationDegrees(place.direction, plane);
  if (!allFinite({position, plane.z}, {height, factors.factorA, rotation})) return false;

  writeHead("TEXT", owner, layer, CGmDxf::kColorByLayer);
  out.text(kSubclass, "AcDbText");
  out.point(kPoint, position);
  out.real(kSize, height);
  out.text(kText, content);
  out.real(kSecondSize, factors.factorA);
  out.text(kStyleName, cleanName(styleName, kLongestStyleName));
  out.integer(kHorizontalAlignment, horizontalAlignment(place.align));
  // The same point again: readers place a text by the second point once its alignment is other
  // than left on the baseline.
  out.point(kSecondPoint, position);
  out.real(kAngle, rotation, kTextAngleDecimals);
  out.point(kExtrusion, plane.z, kNormalDecimals);
  // TEXT carries its subclass mark twice, and the vertical alignment belongs after the second.
  out.text(kSubclass, "AcDbText");
  out.integer(kVerticalAlignment, verticalAlignment(place.align));
  return true;
}

bool EntityWriter::insert(std::string_view block, Vec3 point, Vec3 extrusion, double rotation) {
  const double degrees = rotation * kDegreesPerRadian;
  if (!allFinite({point, extrusion}, {degrees})) return false;
  begin("INSERT", "AcDbBlockReference");
  out.text(kName, block);
  out.point(kPoint, point);
  out.point(kExtrusion, extrusion, kNormalDecimals);
  out.real(kAngle, degrees);
  return true;
}

int32_t EntityWriter::beginVertices(std::string_view subclass, int flags) {
  // A placeholder point that the format expects; the real positions are in the vertices.
  constexpr Group kNoElevation[] = {{10, "0.0"}, {20, "0.0"}, {30, "0.0"}};
  const int32_t handle = begin("POLYLINE", subclass);
  out.integer(kVerticesFollow, 1);
  out.groups(kNoElevation);
  out.integer(kFlags, flags);
  return handle;
}

int32_t EntityWriter::beginPolyline(int flags) { return beginVertices("AcDb2dPolyline", flags); }

int32_t EntityWriter::beginMesh(int rows, int columns, bool closedRows, bool closedColumns) {
  // Closed rows set the N bit and closed columns the M bit, so a mesh closed both ways gets 16 +
  // 32 + 1 = 49.
  const int32_t handle = beginVertices(
      "AcDbPolygonMesh", kIsMesh | (closedRows ? kMeshClosedInN : 0) | (closedColumns ? kMeshClosedInM : 0));
  out.integer(kMeshRows, rows);
  out.integer(kMeshColumns, columns);
  return handle;
}

void EntityWriter::vertex(int32_t polyline, std::string_view subclass, Vec3 point) {
  // Passes over begin(), since the owner is the polyline and the writer's own owner and layer do
  // not apply.
  writeHead("VERTEX", polyline, kDefaultLayer, color);
  out.text(kSubclass, "AcDbVertex");
  out.text(kSubclass, subclass);
  out.point(kPoint, point);
}

bool EntityWriter::polylineVertex(int32_t polyline, Vec3 point) {
  if (!isFinite(point)) return false;
  vertex(polyline, "AcDb2dVertex", point);
  return true;
}

bool EntityWriter::meshVertex(int32_t mesh, Vec3 point) {
  if (!isFinite(point)) return false;
  vertex(mesh, "AcDbPolygonMeshVertex", point);
  out.integer(kFlags, kIsMeshVertex);
  return true;
}

void EntityWriter::endVertices(int32_t polyline) { writeHead("SEQEND", polyline, kDefaultLayer, color); }

}  // namespace tervane::dxf

using namespace tervane;

void CGmDxf::acadLocalCsAxis(const double normal[3], double x[3], double y[3]) {
  const Frame plane = dxf::planeOf(Vec3::fromOptional(normal).value_or(kAxisZ));
  plane.x.storeTo(x);
  plane.y.storeTo(y);
}

void CGmDxf::acadLocalPosition(const double point[3], const double direction[3], const double normal[3],
                               double outPoint[3], double outNormal[3], double& angleDeg) {
  const Frame plane = dxf::planeOf(Vec3::fromOptional(normal).value_or(kAxisZ));
  // Worked out before the outputs are stored, so that an output array may be the same as an input
  // one.
  angleDeg = acad2dRotationAngleDeg(direction, normal);
  plane.toLocal(Vec3::fromOptional(point).value_or(kOrigin)).storeTo(outPoint);
  plane.z.storeTo(outNormal);
}

double CGmDxf::acad2dRotationAngleDeg(const double direction[3], const double normal[3]) {
  // No direction means no rotation.
  if (direction == nullptr) return 0;
  return dxf::rotationDegrees(Vec3::from(direction),
                              dxf::planeOf(Vec3::fromOptional(normal).value_or(kAxisZ)));
}
