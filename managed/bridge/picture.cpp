// CGmModel, and the points that go into it and come out of it.

#include "managed/bridge/bridge.h"
#include "managed/bridge/xyz.h"
#include "tervane/geometry/color.h"
#include "tervane/geometry/connection_point.h"
#include "tervane/geometry/coord_system.h"
#include "tervane/geometry/model.h"
#include "tervane/geometry/model_store.h"
#include "tervane/geometry/point_array.h"

namespace tervane::bridge {

// Presents a geometry model, its connection points and arrays of them as flat functions for
// managed code. Points and vectors arrive as plain Xyz values and become native objects through
// pointOf or vectorOf; answers come back as the return value or in objects that the caller passes
// by reference. Apart from a few functions that fix an argument or build a temporary, each call is
// handed straight to the native method, whose result is returned as it is. No state is kept here
// between calls, so whatever one call adds lives in the model that the next one receives.
TERVANE_BRIDGE_LIFETIME(tvb_connection, CGmConnectionPoint)

TERVANE_BRIDGE_LIFETIME(tvb_connections, CGmConnectionPointArray)
TERVANE_BRIDGE int tvb_connections_length(CGmConnectionPointArray& self) { return self.length(); }
// The pointer is handed on as the array returns it, with no copy made here. The index is not
// checked here either, so compare it with tvb_connections_length first.
TERVANE_BRIDGE const CGmConnectionPoint* tvb_connections_cpAt(CGmConnectionPointArray& self, int index) {
  return self.cpAt(index);
}

TERVANE_BRIDGE_LIFETIME(tvb_picture, CGmModel)
TERVANE_BRIDGE const void* tvb_picture_nodes(CGmModel& self) { return gm_model_firstnodeptr(self); }
// The kernel function reports success as 0, so the comparison turns its status into the bool that
// managed code expects: 0 gives true, any other status false.
TERVANE_BRIDGE bool tvb_picture_setNodes(CGmModel& self, const void* bytes, int size) {
  return gm_model_set_model_data(self, bytes, size) == 0;
}
TERVANE_BRIDGE bool tvb_picture_copyModeldataFrom(CGmModel& self, const CGmModel& other) {
  return self.copyModeldataFrom(other);
}
TERVANE_BRIDGE bool tvb_picture_appendModeldataFrom(CGmModel& self, const CGmModel& other) {
  return self.appendModeldataFrom(other);
}
TERVANE_BRIDGE bool tvb_picture_getConnectionPoint(CGmModel& self, short id, CGmConnectionPoint& point) {
  return self.getConnectionPoint(id, point);
}
// Nothing is returned, so the caller learns how many points there are by asking
// tvb_connections_length about the same array.
TERVANE_BRIDGE void tvb_picture_getConnectionPoints(CGmModel& self, short minId, short maxId,
                                                    CGmConnectionPointArray& points) {
  self.getConnectionPoints(minId, maxId, points);
}
// The native call fills CGmPoint objects, so the corners are collected in locals and then copied
// out as Xyz. Its third argument is fixed at true, which managed callers cannot change.
TERVANE_BRIDGE void tvb_picture_getBoundingBox(CGmModel& self, Xyz& min, Xyz& max) {
  CGmPoint low, high;
  self.getBoundingBox(low, high, true);
  min = xyzOf(low);
  max = xyzOf(high);
}
// One call carries one point, so a line is spread over several calls on the same model. Their
// order, start, mid points, then end, is up to the caller, as nothing here keeps track of it.
TERVANE_BRIDGE bool tvb_picture_addPolyLineStartPoint(CGmModel& self, Xyz p, short linetype) {
  return self.addPolyLineStartPoint(pointOf(p), linetype);
}
TERVANE_BRIDGE bool tvb_picture_addPolyLineMidPoint(CGmModel& self, Xyz p, short linetype) {
  return self.addPolyLineMidPoint(pointOf(p), linetype);
}
TERVANE_BRIDGE bool tvb_picture_addPolyFaceStartPoint(CGmModel& self, Xyz p, short linetype) {
  return self.addPolyFaceStartPoint(pointOf(p), linetype);
}
TERVANE_BRIDGE bool tvb_picture_addPolyFaceMidPoint(CGmModel& self, Xyz p, short linetype) {
  return self.addPolyFaceMidPoint(pointOf(p), linetype);
}
TERVANE_BRIDGE bool tvb_picture_addPolyFaceEndPoint(CGmModel& self, Xyz p, short linetype) {
  return self.addPolyFaceEndPoint(pointOf(p), linetype);
}
// Takes no line type, unlike the start and mid points and unlike the end point of a face.
TERVANE_BRIDGE bool tvb_picture_addPolyLineEndPoint(CGmModel& self, Xyz p) {
  return self.addPolyLineEndPoint(pointOf(p));
}
// The cast reads the caller's Xyz array as gm_point, so both must stay three consecutive doubles
// in the order x, y, z. The count is in points, not triangles: 6 points take 6 * 24 = 144 bytes.
// The temporary array lasts until the native call has returned.
TERVANE_BRIDGE bool tvb_picture_addAsTriangleFaces(CGmModel& self, const Xyz* points, int count,
                                                   short linetype) {
  return self.addAsTriangleFaces(CGmPointArray(reinterpret_cast<const gm_point*>(points), count), linetype);
}
TERVANE_BRIDGE bool tvb_picture_addMaterialProperty(CGmModel& self, short property, double a, double b,
                                                    double c) {
  return self.addMaterialProperty(property, a, b, c);
}
// The braces build the native colour from the three bytes in the order r, g, b. The three bools
// that follow are passed by position, so swapping two of them would still compile.
TERVANE_BRIDGE bool tvb_picture_addWtextLineAf(CGmModel& self, Xyz p, Xyz along, Xyz normal, double height,
                                               const WideChar* text, const WideChar* font, uint8_t r,
                                               uint8_t g, uint8_t b, bool bold, bool italic, bool underlined,
                                               short align) {
  return self.addWtextLineAf(pointOf(p), vectorOf(along), vectorOf(normal), height, text, font, {r, g, b},
                             bold, italic, underlined, align);
}
TERVANE_BRIDGE void tvb_picture_reset(CGmModel& self) { self.reset(); }
TERVANE_BRIDGE int tvb_picture_nmbOfNodes(CGmModel& self) { return self.nmbOfNodes(); }
TERVANE_BRIDGE bool tvb_picture_move(CGmModel& self, Xyz vMovement) { return self.move(vectorOf(vMovement)); }
// Each frame is a point with an x and a z direction. Both frames go into one coordinate system,
// which is then applied to the model in a single transformation. The source frame must come first,
// since exchanging the two would describe the opposite motion.
TERVANE_BRIDGE bool tvb_picture_moveAndRotate(CGmModel& self, Xyz pFrom, Xyz vxFrom, Xyz vzFrom, Xyz pTo,
                                              Xyz vxTo, Xyz vzTo) {
  CGmCoordSystem motion;
  motion.initForMoveAndRotate(pointOf(pFrom), vectorOf(vxFrom), vectorOf(vzFrom), pointOf(pTo),
                              vectorOf(vxTo), vectorOf(vzTo));
  return self.transTo(motion);
}
TERVANE_BRIDGE bool tvb_picture_scale(CGmModel& self, double kx, double ky, double kz) {
  return self.scale(kx, ky, kz);
}
TERVANE_BRIDGE bool tvb_picture_addSurfaceColor(CGmModel& self, uint8_t red, uint8_t green, uint8_t blue,
                                                uint8_t shinePrc) {
  return self.addSurfaceColor({red, green, blue}, shinePrc);
}
// The native method takes two line types where the bridge offers one, so the same number is passed
// twice: 3 here means 3 for both.
TERVANE_BRIDGE bool tvb_picture_addCircularFace(CGmModel& self, Xyz pCenter, Xyz vNormal, double innerRadius,
                                                double outerRadius, short gmLinetypeNmb) {
  return self.addCircularFace(pointOf(pCenter), vectorOf(vNormal), innerRadius, outerRadius, gmLinetypeNmb,
                              gmLinetypeNmb);
}
// The last native argument is fixed at 0. The points of the mesh are supplied separately, through
// tvb_picture_addColorMeshPoint on the same model.
TERVANE_BRIDGE bool tvb_picture_addColorMesh(CGmModel& self, short nmbOfRows, short nmbOfColumns,
                                             short shininessPrs) {
  return self.addColorMesh(nmbOfRows, nmbOfColumns, shininessPrs, 0);
}
// The colour channels are shorts here, not bytes as in tvb_picture_addSurfaceColor, and pass
// through without being narrowed.
TERVANE_BRIDGE bool tvb_picture_addColorMeshPoint(CGmModel& self, Xyz pt, short r, short g, short b) {
  return self.addColorMeshPoint(pointOf(pt), r, g, b);
}
TERVANE_BRIDGE bool tvb_picture_addBox(CGmModel& self, Xyz pCenter, Xyz vDir, Xyz vNormal, double length,
                                       double width, double height, short gmLinetypeNmb, int flags) {
  return self.addBox(pointOf(pCenter), vectorOf(vDir), vectorOf(vNormal), length, width, height,
                     gmLinetypeNmb, flags);
}
// Two points select this overload of addDuct; the one that takes a direction is exported under a
// name of its own.
TERVANE_BRIDGE bool tvb_picture_addDuct_between(CGmModel& self, Xyz pStart, Xyz pEnd, double diameter,
                                                short gmLinetypeNmb, int flags) {
  return self.addDuct(pointOf(pStart), pointOf(pEnd), diameter, gmLinetypeNmb, flags);
}
// Converting the second argument with vectorOf is what selects this overload. Diameter comes
// before length, and both are doubles, so exchanging them would compile and give a different duct.
TERVANE_BRIDGE bool tvb_picture_addDuct_along(CGmModel& self, Xyz pCenter, Xyz vDir, double diameter,
                                              double length, short gmLinetypeNmb, int flags) {
  return self.addDuct(pointOf(pCenter), vectorOf(vDir), diameter, length, gmLinetypeNmb, flags);
}
TERVANE_BRIDGE bool tvb_picture_addCone(CGmModel& self, Xyz pStart, double diameterStart, Xyz pEnd,
                                        double diameterEnd, short gmLinetypeNmb) {
  // Fixed for every cone, whereas boxes and ducts take their flags from the caller.
  constexpr int kConeFlags = 0x100;
  return self.addCone(pointOf(pStart), diameterStart, pointOf(pEnd), diameterEnd, gmLinetypeNmb, kConeFlags);
}

}  // namespace tervane::bridge
