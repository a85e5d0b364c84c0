// CGmModel: the builders of lines and faces.

#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/nodes/writers/lines.h"
#include "tervane/geometry/face_writers.h"
#include "tervane/geometry/line_writers.h"
#include "tervane/geometry/poly_area.h"
#include "tervane/geometry/solids/arc_face.h"
#include "tervane/geometry/solids/circular_face.h"
#include "tervane/geometry/solids/polygon_faces.h"
#include "tervane/geometry/solids/sector_faces.h"

using namespace tervane;

bool CGmModel::addLine(const CGmPoint& p1, const CGmPoint& p2, short gmLinetype) {
  return gm_line(&model_, gmLinetype, p1, p2) == kSuccess;
}
bool CGmModel::addArc(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start,
                      const CGmPoint& end, short gmLinetype, short flags) {
  return gm_arc_ex(&model_, gmLinetype, center, normal, start, end, flags) == kSuccess;
}
bool CGmModel::addArc3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, short gmLinetype) {
  return gm_arc_3p(&model_, gmLinetype, nullptr, start, mid, end) == kSuccess;
}
bool CGmModel::addCircle(const CGmPoint& center, const CGmVector& normal, double radius, short gmLinetype) {
  return gm_circle(&model_, gmLinetype, center, normal, radius) == kSuccess;
}
bool CGmModel::addEllipse(const CGmPoint& center, const CGmVector& normal, const CGmVector& axis,
                          double ratio, short gmLinetype, short flags) {
  return gm_ellipse_ex(&model_, gmLinetype, center, normal, axis, 0, kTwoPi, ratio, flags) == kSuccess;
}
bool CGmModel::addEllipseArc(const CGmPoint& center, const CGmVector& normal, const CGmVector& axis,
                             double startAngle, double endAngle, double ratio, short gmLinetype) {
  return gm_ellipse(&model_, gmLinetype, center, normal, axis, startAngle, endAngle, ratio) == kSuccess;
}

bool CGmModel::addCurveStartPoint(const CGmPoint& p, short gmLinetype, short flags) {
  return gm_curve_startpoint(&model_, gmLinetype, p, flags) == kSuccess;
}
bool CGmModel::addCurveMidPoint(const CGmPoint& p, short gmLinetype) {
  return gm_curve_midpoint(&model_, gmLinetype, p) == kSuccess;
}
bool CGmModel::addCurveArcPoint(const CGmPoint& p, short flags) {
  return gm_curve_arcpoint(&model_, flags, p) == kSuccess;
}
bool CGmModel::addCurveEndPoint(const CGmPoint& p, short gmLinetype) {
  return gm_curve_endpoint(&model_, gmLinetype, p) == kSuccess;
}

bool CGmModel::addPolyLine(const CGmPointArray& points, short gmLinetype, short flags) {
  if (points.length() < 2) return false;
  return writeTo(&model_, [&](NodeWriter& out) { addPolyline(out, gmLinetype, pointsOf(points), flags); }) ==
         kSuccess;
}
bool CGmModel::addPolyLineStartPoint(const CGmPoint& p, short gmLinetype) {
  return gm_poly_startpoint(&model_, p, gmLinetype) == kSuccess;
}
bool CGmModel::addPolyLineMidPoint(const CGmPoint& p, short gmLinetype) {
  return gm_poly_midpoint(&model_, p, gmLinetype) == kSuccess;
}
bool CGmModel::addPolyLineEndPoint(const CGmPoint& p) { return gm_poly_endpoint(&model_, p) == kSuccess; }
bool CGmModel::addPolyLineEndPointWithFlags(const CGmPoint& p, short flags) {
  return gm_poly_endpoint_flags(&model_, p, flags) == kSuccess;
}
bool CGmModel::addPolyLineRectangle(const CGmPoint& p1, const CGmPoint& p2, const CGmPoint& p3,
                                    const CGmPoint& p4, short gmLinetype) {
  return gm_rect(&model_, gmLinetype, p1, p2, p3, p4) == kSuccess;
}

bool CGmModel::addPolyFace3(const CGmPoint& p1, short lt1, const CGmPoint& p2, short lt2, const CGmPoint& p3,
                            short lt3) {
  return gm_pface_3(&model_, p1, lt1, p2, lt2, p3, lt3) == kSuccess;
}
bool CGmModel::addPolyFace4(const CGmPoint& p1, short lt1, const CGmPoint& p2, short lt2, const CGmPoint& p3,
                            short lt3, const CGmPoint& p4, short lt4) {
  return gm_pface_4(&model_, p1, lt1, p2, lt2, p3, lt3, p4, lt4) == kSuccess;
}

bool CGmModel::addPolyArcFaceStartPoint(const CGmPoint& corner, short gmLinetype) {
  return gm_paface_startpoint(&model_, corner, gmLinetype) == kSuccess;
}
bool CGmModel::addPolyArcFaceMidPoint(const CGmPoint& corner, short gmLinetype) {
  return gm_paface_midpoint(&model_, corner, gmLinetype) == kSuccess;
}
bool CGmModel::addPolyArcFaceArcPoint(const CGmPoint& p) {
  return gm_paface_arcpoint(&model_, p) == kSuccess;
}
bool CGmModel::addPolyArcFaceEndPoint(const CGmPoint& corner, short gmLinetype) {
  return gm_paface_endpoint(&model_, corner, gmLinetype) == kSuccess;
}

bool CGmModel::addAsTriangleFaces(const CGmPointArray& points, short gmLinetype) {
  if (points.length() < 3) return false;
  if (points.length() == 3)
    return addPolyFace3(points[0], gmLinetype, points[1], gmLinetype, points[2], gmLinetype);

  CGmVector normal;
  if (!points.getPlaneNormal(normal)) return false;
  const CGmCoordSystem plane =
      toCoordSystem(Frame::fromZx(toVec3(points[0]), toVec3(normal), defaultNormal(toVec3(normal))));
  CGmPointArray border = points;
  border.transTo(plane);

  CGmPolyArea area;
  CGmModel triangles;
  return area.setBorder(border) && area.createTriangleModel(triangles, gmLinetype, 0) &&
         triangles.transFrom(plane) && appendModeldataFrom(triangles);
}

bool CGmModel::addCircularFace(const CGmPoint& center, const CGmVector& normal, double innerRadius,
                               double outerRadius, short innerLinetype, short outerLinetype) {
  return gm_cface(&model_, center, normal, innerRadius, outerRadius, innerLinetype, outerLinetype) ==
         kSuccess;
}

bool CGmModel::addSectorFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end,
                               short ltStartRadius, short ltEndRadius, short ltArc) {
  return gm_sectorface(&model_, nullptr, start, mid, end, ltStartRadius, ltEndRadius, ltArc) == kSuccess;
}
bool CGmModel::addSectorFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end,
                             short ltStartRadius, short ltEndRadius, short ltArc) {
  return gm_sectorface(&model_, center, start, nullptr, end, ltStartRadius, ltEndRadius, ltArc) == kSuccess;
}
bool CGmModel::addSegmentFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end,
                                short ltChord, short ltArc) {
  return gm_segmentface(&model_, nullptr, start, mid, end, ltChord, ltArc) == kSuccess;
}
bool CGmModel::addSegmentFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end,
                              short ltChord, short ltArc) {
  return gm_segmentface(&model_, center, start, nullptr, end, ltChord, ltArc) == kSuccess;
}
bool CGmModel::addRingSectorFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end,
                                   double thickness, short ltStart, short ltEnd, short ltInnerArc,
                                   short ltOuterArc, short endType) {
  return gm_ringsectorface(&model_, nullptr, start, mid, end, thickness, ltStart, ltEnd, ltInnerArc,
                           ltOuterArc, endType) == kSuccess;
}
bool CGmModel::addRingSectorFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end,
                                 double thickness, short ltStart, short ltEnd, short ltInnerArc,
                                 short ltOuterArc, short endType) {
  return gm_ringsectorface(&model_, center, start, nullptr, end, thickness, ltStart, ltEnd, ltInnerArc,
                           ltOuterArc, endType) == kSuccess;
}
bool CGmModel::addArcFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, double width,
                            short ltUpper, short ltLower, short ltStart, short ltEnd, short ltOutline) {
  return gm_arcface(&model_, nullptr, start, mid, end, width, ltUpper, ltLower, ltEnd, ltStart, ltOutline) ==
         kSuccess;
}
bool CGmModel::addArcFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end, double width,
                          short ltUpper, short ltLower, short ltStart, short ltEnd, short ltOutline) {
  return gm_arcface(&model_, center, start, nullptr, end, width, ltUpper, ltLower, ltEnd, ltStart,
                    ltOutline) == kSuccess;
}
