/*
 * Converts between two ways of describing a design plane: a direction with an offset from its
 * hosts, and a point with a normal in world coordinates. locateByHosts goes from the first to the
 * second, planeThrough from the second to the first, and transFrom moves the world geometry and
 * then refits direction and offset. A plane's direction, offset and host ids must be set before it
 * is located.
 */
#include "model/interface/family/design_plane.h"

#include "geometry/core/classes/conversions.h"
#include "tervane/geometry/line.h"
#include "tervane/model/family_model.h"

namespace tervane::model {
namespace {

// A longer chain of hosts is taken for a loop.
constexpr int kMostHostPlanes = 9998;
constexpr double kNoComponent = 0.001;
constexpr double kLeadingComponent = 0.9;
constexpr double kThroughOrigin = 1e-5;

// The direction of an axis-aligned plane is the index of its axis.
constexpr Vec3 kAxes[] = {kAxisX, kAxisY, kAxisZ};

}  // namespace

// Adds up the offsets along the chain of hosts: 50 on a host at 250 gives 300 along the normal. On
// false the plane is left at the origin with a Z normal.
bool locateByHosts(CZmrDsgPlane& plane, const PlaneHosts& hosts) {
  plane.initPlaneGeometry({}, toVector(kAxisZ));
  double offset = plane.offsetValue();
  int steps = 0;
  for (int32_t hostId = plane.hostPlaneId(); hostId > 0;) {
    const CZmrDsgPlane* host = hosts.plane(hostId);
    if (host == nullptr || ++steps > kMostHostPlanes) return false;
    offset += host->offsetValue();
    hostId = host->hostPlaneId();
  }

  Frame frame;
  if (plane.hostCsId() > 0) {
    const CZmrCoordSystem* system = hosts.system(plane.hostCsId());
    if (system == nullptr) return false;
    frame = {toVec3(system->originWcs()), toVec3(system->vxWcs()), toVec3(system->vyWcs()),
             toVec3(system->vzWcs())};
  }
  const CZmrDsgPlane::planeDirectionId direction = plane.directionId();
  const Vec3 normal = direction == CZmrDsgPlane::pdXY   ? frame.z
                      : direction == CZmrDsgPlane::pdXZ ? frame.y
                                                        : frame.x;
  // The normal is scaled to unit length for the shift, so an axis of another length cannot stretch
  // the offset.
  plane.initPlaneGeometry(toPoint(frame.origin + normalized(normal) * offset), toVector(normal));
  return true;
}

CZmrDsgPlane planeThrough(int32_t id, const CGmPoint& point, const CGmVector& normal) {
  CZmrDsgPlane plane;
  plane.setId(id);
  plane.initPlaneGeometry(point, normal);
  const Vec3 unit = toVec3(plane.wcsNormal());
  // An axis fits when the other two components nearly vanish. The sign is dropped: point (0, 0,
  // 300) with normal (0, 0, -1) gives normal +Z and offset 300.
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(unit[(axis + 1) % 3]) < kNoComponent && std::abs(unit[(axis + 2) % 3]) < kNoComponent) {
      plane.setDirectionId(static_cast<CZmrDsgPlane::planeDirectionId>(axis));
      plane.setNormal(toVector(kAxes[axis]));
      plane.setOffsetValue(toVec3(point)[axis]);
      return plane;
    }
  }
  const double distance = CGmPlane(point, plane.wcsNormal()).distanceTo({});
  // Close to the origin neither side points away from it, so the normal is kept.
  if (distance > kThroughOrigin && dot(toVec3(point), unit) < 0) plane.setNormal(toVector(-unit));
  plane.setDirectionId(CZmrDsgPlane::pdByNormal);
  plane.setOffsetValue(distance);
  return plane;
}

}  // namespace tervane::model

using namespace tervane;
using namespace tervane::model;

void CZmrDsgPlane::getPlaneGeometryWcs(CGmPoint& point, CGmVector& normal) const {
  point = wcsPos_;
  normal = wcsNormal_;
}

void CZmrDsgPlane::initPlaneGeometry(const CGmPoint& point, const CGmVector& normal) {
  wcsPos_ = point;
  setNormal(normal);
}

bool CZmrDsgPlane::initPlaneGeometry(const CZmodelRfa& family) {
  return locateByHosts(*this, {[&](int32_t id) { return family.dsgPlanePtr(id); },
                               [&](int32_t id) { return family.csPtr(id); }});
}

void CZmrDsgPlane::transFrom(const CGmCoordSystem& cs) {
  wcsPos_.transFrom(cs);
  wcsNormal_.transFrom(cs);
  wcsNormal_.norm();
  // Such planes keep their direction and offset; only the world geometry moves.
  if (hostCsId_ > 0 || directionId_ == pdByNormal) return;

  double* const components[] = {&wcsNormal_.x, &wcsNormal_.y, &wcsNormal_.z};
  for (const planeDirectionId direction : {pdXY, pdXZ, pdYZ}) {
    double& component = *components[direction];
    // No two components of a unit normal can both exceed 0.9, so the order of the directions does
    // not matter.
    if (!(std::abs(component) > kLeadingComponent)) continue;
    directionId_ = direction;
    // Turning the normal round needs the opposite offset: -Z with 120 becomes +Z with -120.
    if (component < 0) {
      component = 1;
      offsetValue_ = -offsetValue_;
    }
    return;
  }
}

int32_t rfa_add_plane_through(CZmodelRfa& family, const CGmPoint& point, const CGmVector& normal) {
  const CZmrDsgPlane plane = planeThrough(family.nextId(), point, normal);
  return family.addCopyOfDsgPlane(plane) ? plane.id() : 0;
}
