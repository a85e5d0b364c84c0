// CGmModel: the builders of solids.

#include "geometry/core/classes/conversions.h"
#include "geometry/core/status.h"
#include "tervane/geometry/solids/ball.h"
#include "tervane/geometry/solids/ball_segment.h"
#include "tervane/geometry/solids/box.h"
#include "tervane/geometry/solids/duct_collar.h"
#include "tervane/geometry/solids/elbow.h"
#include "tervane/geometry/solids/nut.h"
#include "tervane/geometry/solids/plane_collar.h"
#include "tervane/geometry/solids/round_duct.h"
#include "tervane/geometry/solids/round_reduction.h"
#include "tervane/geometry/solids/skin.h"
#include "tervane/geometry/solids/torus.h"
#include "tervane/geometry/solids/transition.h"

using namespace tervane;

bool CGmModel::addDuct(const CGmPoint& center, const CGmVector& dir, double diameter, double length,
                       short gmLinetype, int flags) {
  return gm_cduct(&model_, center, dir, diameter, length, gmLinetype, flags) == kSuccess;
}
bool CGmModel::addDuct(const CGmPoint& p1, const CGmPoint& p2, double diameter, short gmLinetype, int flags) {
  const Heading axis = heading(toVec3(p1), toVec3(p2));
  return addDuct(toPoint(midpoint(toVec3(p1), toVec3(p2))), toVector(axis.unit), diameter, axis.distance,
                 gmLinetype, flags);
}

bool CGmModel::addCone(const CGmPoint& p1, const CGmVector& dir1, double d1, const CGmPoint& p2,
                       const CGmVector& dir2, double d2, short gmLinetype, int flags) {
  return gm_creduction(&model_, p1, dir1, d1, p2, dir2, d2, gmLinetype, flags) == kSuccess;
}
bool CGmModel::addCone(const CGmPoint& p1, double d1, const CGmPoint& p2, double d2, short gmLinetype,
                       int flags) {
  const Vec3 outward = direction(toVec3(p2), toVec3(p1));
  return addCone(p1, toVector(outward), d1, p2, toVector(-outward), d2, gmLinetype, flags);
}

bool CGmModel::addElbow(const CGmPoint& corner, const CGmVector& dir1, const CGmVector& dir2, double diameter,
                        double tangentLength, short gmLinetype, int flags) {
  return gm_elbow(&model_, corner, dir1, dir2, diameter, tangentLength, gmLinetype, flags) == kSuccess;
}

bool CGmModel::addCircularToRectangular(const CGmPoint& roundEnd, const CGmVector& dir, double diameter,
                                        const CGmPoint& rectEnd, const CGmVector& rectNormal, double width,
                                        double height, short gmLinetype, int flags) {
  return gm_rcreduction(&model_, roundEnd, (-toVec3(dir)).data(), diameter, rectEnd, dir, rectNormal, width,
                        height, gmLinetype, flags) == kSuccess;
}

bool CGmModel::addCircDuctOutlet(const CGmPoint& mainPoint, const CGmVector& mainDir, double mainDiameter,
                                 const CGmPoint& branchPoint, const CGmVector& branchDir,
                                 double branchDiameter, double length, short gmLinetype, int flags) {
  return gm_cc_collar(&model_, mainPoint, mainDir, mainDiameter, branchPoint, branchDir, branchDiameter,
                      length, gmLinetype, flags) == kSuccess;
}
bool CGmModel::addCircPlaneOutlet(const CGmPoint& planePoint, const CGmVector& planeNormal,
                                  const CGmPoint& ductPoint, const CGmVector& ductDir, double diameter,
                                  double flare, short gmLinetype, int flags) {
  return gm_cp_collar(&model_, planePoint, planeNormal, ductPoint, ductDir, diameter, flare, gmLinetype,
                      flags) == kSuccess;
}

bool CGmModel::addBox(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal, double length,
                      double width, double height, short gmLinetype, int flags) {
  return gm_box(&model_, center, dir, normal, length, width, height, gmLinetype, flags) == kSuccess;
}

bool CGmModel::addBall(const CGmPoint& center, double radius, short gmLinetype, int flags) {
  return gm_ball(&model_, center, radius, gmLinetype, flags) == kSuccess;
}
bool CGmModel::addBallSegment(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal,
                              double radius, double height, short baseLinetype, short outlineLinetype,
                              int flags) {
  return gm_ballsegment(&model_, center, dir, normal, radius, height, baseLinetype, outlineLinetype, flags) ==
         kSuccess;
}
bool CGmModel::addCuttedBallSegment(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal,
                                    double radius, double height, double cutRadius, short baseLinetype,
                                    short outlineLinetype, short cutLinetype, int flags) {
  return gm_ballsegment_cutted(&model_, center, dir, normal, radius, height, cutRadius, baseLinetype,
                               outlineLinetype, cutLinetype, flags) == kSuccess;
}

bool CGmModel::addTorus(const CGmPoint& center, const CGmVector& normal, double ringRadius, double tubeRadius,
                        short gmLinetype, int flags) {
  return gm_torus(&model_, center, normal, ringRadius, tubeRadius, gmLinetype, flags) == kSuccess;
}

bool CGmModel::addNut(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal, short sides,
                      double width, double height, short gmLinetype, int flags) {
  return gm_nut(&model_, center, dir, normal, sides, width, height, gmLinetype, flags) == kSuccess;
}

bool CGmModel::addSkin(short sections, short pointsPerSection, short gmLinetype, int flags) {
  return gm_skin(&model_, sections, pointsPerSection, gmLinetype, flags) == kSuccess;
}
bool CGmModel::addSkinWithPath(const CGmVector& normal, short gmLinetype, int flags) {
  return gm_skin_with_path(&model_, normal, gmLinetype, flags) == kSuccess;
}
