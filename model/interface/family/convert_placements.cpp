// Coordinate systems and planes, and what stands on them without a profile.

#include "foundation/numeric.h"
#include "model/core/kinds/drawing/connection_point.h"
#include "model/core/kinds/placement/coord_plane.h"
#include "model/core/kinds/placement/position_vector.h"
#include "model/core/kinds/placement/submodel_placement.h"
#include "model/interface/family/conversion.h"
#include "model/interface/family/design_plane.h"
#include "tervane/geometry/line.h"

namespace tervane::model {
namespace {

constexpr double kHostPlaneTolerance = 0.2617993877991494;  // 15 degrees

// A number or a negated name cannot drive a rotation.
const char* rotationVariableOf(const Tag& text) {
  // An empty text begins with its end mark and so comes back empty. 90 and -A give an empty name,
  // A gives A.
  const char first = text.c_str()[0];
  return first == '-' || isAsciiDigit(first) ? "" : text.c_str();
}

std::string variableOf(const zm_fnc& formula) {
  // The first code decides: a formula that is empty or opens with a number gives no name, others
  // are written out whole.
  return formula.empty() || formula.front().code == FormulaCode::kNumber ? std::string()
                                                                         : zm_fnc_to_sz(formula);
}

void appendItem(std::string& mapping, std::string_view nested, std::string_view own) {
  // The nested side stands left of the sign: W with 100 and then H with 50 gives W=100;H=50.
  if (!mapping.empty()) mapping += ';';
  mapping.append(nested).append("=").append(own);
}

CZmodelRfa::buildError setHosts(CZmrDsgPlane& record, const CoordPlane& plane) {
  if (plane.hostId < 1) return CZmodelRfa::beNone;
  if (plane.host == nullptr) return CZmodelRfa::bePlaneHostMissing;
  if (plane.host->kind != otCoordPlane && plane.host->kind != otCoordSystem)
    return CZmodelRfa::bePlaneHostKind;
  // The chain of hosts has to lead to a coordinate system, or the build ends with an error. A
  // plane on another plane gets both ids, one on a system just the system's.
  const std::optional<int32_t> systemId = plane.zm_dsgplane_find_host_cs();
  if (!systemId) return CZmodelRfa::bePlaneHostChain;
  record.setHostCsId(*systemId);
  if (plane.host->kind == otCoordPlane) record.setHostPlaneId(plane.hostId);
  return CZmodelRfa::beNone;
}

void noteHostedPlane(CZmrCoordSystem& system, CZmrDsgPlane::planeDirectionId direction) {
  if (direction == CZmrDsgPlane::pdYZ) system.setHasYZplanes(true);
  if (direction == CZmrDsgPlane::pdXZ) system.setHasXZplanes(true);
  if (direction == CZmrDsgPlane::pdXY) system.setHasXYplanes(true);
}

}  // namespace

void FamilyConversion::addCoordSystems() {
  for (const CoordSystem* system : selection_.all<CoordSystem>()) {
    const Frame turned = system->zm_cs_object_get_cs();
    CZmrCoordSystem record;
    record.setId(system->id);
    record.setOriginWcs(toPoint(system->origin));
    // The stored axes serve, normalized, unless the system is rotated; then the turned frame takes
    // their place. The origin is the same either way.
    record.setVxWcs(toVector(normalized(system->isRotated() ? turned.x : system->xAxis)));
    record.setVyWcs(toVector(normalized(system->isRotated() ? turned.y : system->yAxis)));
    record.setXRotationVarName(rotationVariableOf(system->angleTexts[0]));
    record.setYRotationVarName(rotationVariableOf(system->angleTexts[1]));
    record.setZRotationVarName(rotationVariableOf(system->angleTexts[2]));
    setHostPlanes(record, selection_.hostPlanesOf(system->id));
    // add() gives back the record in the list, and the index keeps the address of that one, not of
    // the local record, which ends with the loop.
    systems_.add(lists_.css.add(record));
  }
}

// Works in two passes. The first stores every selected plane, the second places them by their
// hosts, since a host can be found by id only once its record is in the index.
FamilyConversion::Error FamilyConversion::addDesignPlanes() {
  for (const CoordPlane* plane : selection_.all<CoordPlane>()) {
    CZmrDsgPlane record;
    record.setId(plane->id);
    if (const Error error = setHosts(record, *plane)) return error;
    // To the model every higher code means Z, whereas the record would read it as another direction.
    record.setDirectionId(
        static_cast<CZmrDsgPlane::planeDirectionId>(std::min<int>(plane->axisCode, CZmrDsgPlane::pdXY)));
    record.setOffsetValue(plane->offset);
    record.setOffsetVariableName(plane->offsetText.c_str());
    planes_.add(lists_.dsgPlanes.add(record));
  }

  const PlaneHosts hosts = {[&](int32_t id) { return planes_[id]; },
                            [&](int32_t id) { return systems_[id]; }};
  for (CZmrDsgPlane& plane : ListFrom(lists_.family.firstDsgPlane())) {
    locateByHosts(plane, hosts);
    // Pinned planes are gathered for sketchPlaneFor(), which may reuse them for elements without a
    // fitting host.
    if (plane.isPinned()) pinnedPlanes_.push_back(&plane);
    if (CZmrCoordSystem* system = systems_[plane.hostCsId()]) noteHostedPlane(*system, plane.directionId());
  }
  return CZmodelRfa::beNone;
}

int32_t FamilyConversion::sketchPlaneFor(Vec3 point, Vec3 normal, std::vector<int32_t>& hosts) {
  const CGmVector across = toVector(normal);
  for (auto host = hosts.begin(); host != hosts.end(); ++host) {
    // A host without a record in the index is passed over, as is one more than 15 degrees off.
    const CZmrDsgPlane* plane = planes_[*host];
    if (plane == nullptr || !plane->wcsNormal().isParallelTo(across, kHostPlaneTolerance)) continue;
    // Taken out so that the plane is not named both as sketch plane and as host. The return has to
    // follow at once, as erasing makes the iterator invalid.
    hosts.erase(host);
    return plane->id();
  }

  CZmodelRfa& family = lists_.family;
  for (const CZmrDsgPlane* plane : pinnedPlanes_) {
    // Being parallel is not enough: the point has to lie on the plane within the tolerance, which
    // convert() sets to half the least plane distance.
    if (CGmPlane(plane->wcsPos(), plane->wcsNormal()).distanceTo(toPoint(point)) <=
            family.planeDistTolerance() &&
        plane->wcsNormal().isParallelTo(across) && plane->id() > 0)
      return plane->id();
  }
  // The new plane joins the pinned ones, so the next element in the same plane finds it instead of
  // adding another.
  pinnedPlanes_.push_back(&lists_.dsgPlanes.add(planeThrough(family.nextId(), toPoint(point), across)));
  return pinnedPlanes_.back()->id();
}

template <class Record>
void FamilyConversion::placeOnPlanes(Record& record, int32_t elementId, Vec3 normal) {
  std::vector<int32_t> hosts = selection_.hostPlanesOf(elementId);
  // Needs pos() to be set already. It may also shorten hosts, so the host planes are written after
  // it.
  record.setSketchPlaneId(sketchPlaneFor(toVec3(record.pos()), normal, hosts));
  setHostPlanes(record, hosts);
}

void FamilyConversion::addConnectionPoints() {
  for (const ConnectionPoint* point : selection_.all<ConnectionPoint>()) {
    CZmrConnectionPoint record;
    record.setPos(toPoint(point->pose.point));
    record.setDirection(toVector(point->pose.axis));
    record.setNormal(toVector(point->pose.reference()));
    record.setConnectionId(point->connectionId);
    record.setShapeId(point->shape);
    record.setDimensions(truncateTo<int16_t>(point->dimensions[0]),
                         truncateTo<int16_t>(point->dimensions[1]));
    // Width and height get no name when they are plain numbers, whereas the existence condition is
    // written out in full, even a number.
    record.setVariableNames(variableOf(point->formula[ConnectionPoint::kWidth]).c_str(),
                            variableOf(point->formula[ConnectionPoint::kHeight]).c_str(),
                            zm_fnc_to_sz(point->formula[ConnectionPoint::kExistence]).c_str());
    placeOnPlanes(record, point->id, point->pose.axis);
    lists_.connectionPts.add(record);
  }
}

void FamilyConversion::addSubmodelRefs() {
  for (const SubmodelPlacement* placement : selection_.all<SubmodelPlacement>()) {
    CZmrSubmodelRef record;
    record.setId(placement->id);
    record.setSubmodelId(placement->submodelId);
    record.setPos(toPoint(placement->pose.point));
    record.setNormal(toVector(placement->pose.axis));
    record.setDirection(toVector(placement->pose.reference()));
    record.setExistanceVariable(placement->condition_name(lists_.family.detailMode()).c_str());
    placeOnPlanes(record, placement->id, placement->pose.axis);

    // Both lists pair the nested side with the host's: material 3 mapped to 7 gives 3=7.
    std::string parameters, materials;
    for (const auto& [name, value] : placement->assignments) appendItem(parameters, name, value);
    for (const auto& [nestedId, hostId] : placement->mappings)
      appendItem(materials, std::to_string(nestedId), std::to_string(hostId));
    record.setParameterMapping(CWsz(parameters.c_str(), kCodePageSystem));
    record.setMatColorMapping(CWsz(materials.c_str(), kCodePageSystem));
    lists_.submodelRefs.add(record);
  }
}

void FamilyConversion::addCopyArrays() {
  for (const PositionVector* array : selection_.all<PositionVector>()) {
    CZmrCopyArray record;
    record.setId(array->id);
    record.setCopiedObjectId(array->base->id);
    // The count leaves out the original, so 4 copies make 5 objects.
    record.setNumberOfObjects(array->count + 1);
    record.setNumberOfObjectsVar(variableOf(array->formula[PositionVector::kCount]).c_str());
    if (array->mode == PositionVector::kLinearArray) {
      // The whole offset goes in as the total distance: (3, 4, 0) gives the distance 5 and the
      // direction (0.6, 0.8, 0).
      record.setTotalDistance(lengthOrZero(array->offset));
      record.setDirection(toVector(normalized(array->offset)));
      record.setTotalDistanceVar(variableOf(array->formula[PositionVector::kOffsetX]).c_str());
    } else {
      // Every mode but the linear one is written as a sector; the linear one leaves the type of a
      // new record as it is.
      record.setArrayTypeId(CZmrCopyArray::atSector);
      record.setNormal(toVector(array->axis));
      record.setSectorStartAngle(array->angle);
      record.setSectorArcAngle(array->secondAngle);
      record.setSectorStartAngleVar(variableOf(array->formula[PositionVector::kAngle]).c_str());
      record.setSectorArcAngleVar(variableOf(array->formula[PositionVector::kSector]).c_str());
    }
    lists_.copyArrays.add(record);
  }
}

}  // namespace tervane::model
