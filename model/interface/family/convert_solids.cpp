// Profiles, the solids that are made from them, and their materials.

#include "foundation/numeric.h"
#include "model/core/kinds/profiles/profile_rows.h"
#include "model/core/kinds/profiles/solid.h"
#include "model/interface/family/conversion.h"

namespace tervane::model {
namespace {

// Left at their defaults, the last three arguments give a plain sharp corner with value 0 and no
// variable; arcs, centre points and sized corners pass their own.
CZmrProfilePoint pointAt(Vec3 position,
                         CZmrProfilePoint::profilePointTypeId type = CZmrProfilePoint::ptSharpCorner,
                         double value = 0, const Tag& variable = {}) {
  CZmrProfilePoint point;
  point.setPos(toPoint(position));
  point.setPtyId(type);
  point.setValue(value);
  point.setVariableName(variable.c_str());
  return point;
}

// Keeps the ids that occur in both lists, in the order of the first: {3, 5, 8} and {8, 3} give {3,
// 8}. The first list comes by value, so the caller's copy stays as it was.
std::vector<int32_t> commonIds(std::vector<int32_t> ids, const std::vector<int32_t>& others) {
  std::erase_if(ids, [&](int32_t id) { return std::find(others.begin(), others.end(), id) == others.end(); });
  return ids;
}

// One value and one variable name serve both the height of an extrusion and the angle of a
// revolve; describeShape calls this for those two types.
void takeValue(CZmrSolid& record, const Solid& solid) {
  record.setValue(solid.value);
  record.setVariableName(solid.valueVariable.c_str());
}

CZmrMaterial recordOf(const zm_material_row& row) {
  const Finish& finish = row.finish;
  CZmrMaterial record;
  record.setId(row.id);
  record.setName(row.name.c_str());
  record.setColor(finish.color.r, finish.color.g, finish.color.b);
  // The record takes a byte here and in the next call, so both numbers must lie within 0 to 255 to
  // arrive unchanged.
  record.setShininessPrs(static_cast<uint8_t>(finish.shininess));
  record.setTransparencyPrs(static_cast<uint8_t>(finish.transparency));
  record.setUseExactRGBColor(finish.flag != 0);
  return record;
}

}  // namespace

// Leaves out the sketch plane, which holds the whole curve and so says nothing about a single
// point. The curve must therefore have its id and sketch plane before this is called.
std::vector<int32_t> FamilyConversion::hostPlanesOfPoint(const CZmrProfileCurve& curve, size_t index) const {
  std::vector<int32_t> ids = selection_.hostPlanesOf(curve.id(), static_cast<int>(index));
  std::erase(ids, curve.sketchPlaneId());
  return ids;
}

// Turns an open or closed outline into points. The plane normal must be set already, because the X
// direction is derived from it. If the profile yields no rows, the curve gets no points.
void FamilyConversion::addOutline(CZmrProfileCurve& curve, const Profile& profile) const {
  curve.setXDirection(curve.planeNormal().defaultNormal());
  const ProfileRows rows = zm_profile_get_points(profile, zm_default_length_limits).value_or(ProfileRows());
  ListEnd<CZmrProfilePoint> points = FamilyLists::pointsOf(curve);
  const auto addCorner = [&](Vec3 position, const std::vector<int32_t>& hosts) {
    setHostPlanes(points.add(pointAt(position)), hosts);
  };

  for (size_t i = 0; i < rows.size(); ++i) {
    const ProfileRow& row = rows[i];
    // Hosts are looked up by row number, not by the number of points written so far: a rounded
    // corner writes three points but uses up one index.
    const std::vector<int32_t> hosts = hostPlanesOfPoint(curve, i);
    // The neighbouring rows wrap round the outline: with 5 rows, corner 0 looks at row (0 + 5 - 1)
    // % 5 = 4 before it and row 1 after it. Adding the size before subtracting keeps the unsigned
    // index from running below zero.
    if (row.type == ProfileRow::kRoundedCorner) {
      // The ends of the arc lie on the two sides, and so only on the planes that hold a whole side.
      addCorner(row.arcStart,
                commonIds(hosts, hostPlanesOfPoint(curve, (i + rows.size() - 1) % rows.size())));
      // The middle point carries the radius and its variable but no host planes; those go to the
      // two ends.
      points.add(pointAt(row.arcMiddle, CZmrProfilePoint::ptArcByRadius, row.value, row.variable));
      addCorner(row.arcEnd, commonIds(hosts, hostPlanesOfPoint(curve, (i + 1) % rows.size())));
    } else if (row.type == ProfileRow::kArc) {
      // Two points are written here, the start and the middle with its height. The arc runs on to
      // whatever point the next row supplies.
      addCorner(row.arcStart, hosts);
      points.add(pointAt(row.arcMiddle, CZmrProfilePoint::ptArcByHeight, row.value, row.variable));
    } else {
      addCorner(row.position, hosts);
    }
  }
}

// Writes the centre point first, then the corners where the shape has them. The listing relies on
// this order when it labels the values of a rectangle.
void FamilyConversion::addCenteredShape(CZmrProfileCurve& curve, const Profile& profile) const {
  // Above kRectangle the type number is itself the number of corners, so it is passed on as the
  // count.
  if (profile.type > Profile::kRectangle) {
    curve.setTypeId(CZmrProfileCurve::prPolygon);
    curve.setNPolygonCorners(profile.type);
  } else {
    curve.setTypeId(profile.type == Profile::kCircle ? CZmrProfileCurve::prCircle
                                                     : CZmrProfileCurve::prRectangle);
    curve.setDimIsDiameter(hasFlag(profile.options, Profile::kValueIsDiameter));
  }
  curve.setXDirection(toVector(profile.xDirection()));

  // The value comes from points and the variable from definedPoints under the same index, which is
  // why addCurves insists on lists of equal length.
  const auto sizedPoint = [&](size_t index, Vec3 position, CZmrProfilePoint::profilePointTypeId type) {
    return pointAt(position, type, profile.points[index].value, profile.definedPoints[index].variable);
  };
  ListEnd<CZmrProfilePoint> points = FamilyLists::pointsOf(curve);
  setHostPlanes(points.add(sizedPoint(0, profile.points[0].position, CZmrProfilePoint::ptCenterPoint)),
                hostPlanesOfPoint(curve, 0));
  // A circle is complete with its centre and one value. A rectangle with a single point has no
  // second size, and sizedPoint(1, ...) below would read past the end of its points.
  if (curve.isCircle() || (curve.isRectangle() && profile.points.size() < 2)) return;

  // Handle 0 is skipped because the centre has been written. For a rectangle, handle 1 also
  // carries the second size and its variable; the remaining corners are bare positions.
  const std::vector<Vec3> handles = profile.handle_points();
  for (size_t i = 1; i < handles.size(); ++i)
    points.add(curve.isRectangle() && i == 1 ? sizedPoint(i, handles[i], CZmrProfilePoint::ptSharpCorner)
                                             : pointAt(handles[i]));
}

// Fills curves_, which claimCurve reads, so this has to run before addSolids. The first profile
// with unusable points ends the conversion with an error.
FamilyConversion::Error FamilyConversion::addCurves() {
  for (const Profile* profile : selection_.all<Profile>()) {
    if (profile->points.empty() || profile->points.size() != profile->definedPoints.size())
      return CZmodelRfa::beProfilePoints;
    CZmrProfileCurve curve;
    curve.setId(profile->id);
    curve.setPlaneNormal(toVector(profile->normal));
    curve.setIsClosed(profile->isClosed());
    if (!profile->isClosed()) curve.setWidth(profile->width);
    std::vector<int32_t> hosts = selection_.hostPlanesOf(profile->id);
    // The sketch plane is settled before any points are added, since hostPlanesOfPoint removes it
    // from their hosts. Reading points[0] relies on the check for empty points above.
    curve.setSketchPlaneId(sketchPlaneFor(profile->points[0].position, profile->normal, hosts));
    if (profile->isCurve())
      addOutline(curve, *profile);
    else
      addCenteredShape(curve, *profile);
    curves_.add(lists_.curves.add(curve));
  }
  return CZmodelRfa::beNone;
}

// Folds every failure into 0: an id below 1 is not looked up at all, and a negative result of the
// claim is raised to 0. Callers need to test for a positive id and nothing else.
int32_t FamilyConversion::claimCurve(int32_t id, const CGmVector* direction) {
  return id > 0 ? std::max(lists_.claim(curves_[id], direction), 0) : 0;
}

bool FamilyConversion::addProfile(CZmrSolid& record, int32_t curveId, const CGmVector* direction) {
  const int32_t claimed = claimCurve(curveId, direction);
  return claimed > 0 && record.addProfileId(claimed);
}

// Makes a separate extrusion that serves as a cutter and returns its id, or 0 on failure. It joins
// the solids before the solid it cuts, because addSolids adds that one after describeShape has
// returned.
int32_t FamilyConversion::addVoidCutter(int32_t curveId, const CGmVector& direction, double height) {
  CZmrSolid cutter;
  if (!addProfile(cutter, curveId, &direction)) return 0;
  cutter.setId(lists_.family.nextId());
  cutter.setTypeId(CZmrSolid::stExtrusion);
  cutter.setValue(height);
  cutter.setIsVoidCutter(true);
  return lists_.solids.addCopy(cutter) != nullptr ? cutter.id() : 0;
}

FamilyConversion::Error FamilyConversion::describeExtrusion(CZmrSolid& record, const Solid& solid,
                                                            const CGmVector& direction) {
  // Starts at 1 because describeShape has already added profile 0, the border.
  for (size_t hole = 1; hole < solid.profiles.size(); ++hole) {
    if (!addProfile(record, solid.profiles[hole].id, &direction)) return CZmodelRfa::beHoleProfile;
  }

  int32_t cutterId = 0;
  if (solid.endMode == Solid::kOnPlane) {
    cutterId = addVoidCutter(solid.referenceId, direction, solid.value);
  } else {
    // An end on a round solid is cut with that solid's own circle, direction and height. Any other
    // end, or a reference without a circular profile, needs no cutter and is no error.
    const Solid* end = solid.endMode == Solid::kOnRoundSolid ? as<Solid>(solid.reference) : nullptr;
    const auto circle = end != nullptr ? end->zm_solid_circular_profile() : std::nullopt;
    if (!circle) return CZmodelRfa::beNone;
    cutterId = addVoidCutter(circle->profileId, toVector(circle->direction), end->value);
  }
  return cutterId > 0 && record.addVoidCutterId(cutterId) ? CZmodelRfa::beNone : CZmodelRfa::beVoidCutter;
}

// Shared by sweeps and swept blends; noPath is the error that tells the caller's type apart when
// the path cannot be claimed.
FamilyConversion::Error FamilyConversion::describePath(CZmrSolid& record, const Solid& solid, Error noPath) {
  record.setPathId(claimCurve(solid.referenceId, nullptr));
  if (record.pathId() == 0) return noPath;
  const std::optional<Solid::SweepLocation> location = solid.zm_solid_sweep_profile_location();
  if (!location) return CZmodelRfa::beSweepLocation;
  record.setOrigin(toPoint(location->point));
  record.setUx(toVector(location->profileNormal));
  record.setUz(toVector(location->pathNormal));
  return CZmodelRfa::beNone;
}

// Claims the first profile before the switch, so that it stands at index 0 and holes or a second
// profile follow it. An error leaves the record half filled, and addSolids then drops it.
FamilyConversion::Error FamilyConversion::describeShape(CZmrSolid& record, const Solid& solid) {
  const Profile* first = solid.firstProfile();
  if (first == nullptr) return CZmodelRfa::beNoProfile;
  const CGmVector direction =
      toVector(solid.type == Solid::kExtrusion ? solid.directionFrom(*first) : first->normal);
  if (!addProfile(record, first->id, &direction)) return CZmodelRfa::beFirstProfile;

  switch (solid.type) {
    case Solid::kExtrusion:
      record.setTypeId(CZmrSolid::stExtrusion);
      takeValue(record, solid);
      return describeExtrusion(record, solid, direction);
    case Solid::kBlend:
      record.setTypeId(CZmrSolid::stBlend);
      if (solid.profiles.size() < 2) return CZmodelRfa::beBlendProfileCount;
      return addProfile(record, solid.profiles[1].id, &direction) ? CZmodelRfa::beNone
                                                                  : CZmodelRfa::beBlendProfile;
    case Solid::kRevolve:
      record.setTypeId(CZmrSolid::stRevolve);
      takeValue(record, solid);
      // The axis is stored through setPathId and checked through axisId(). A missing reference is
      // claimed as 0 and ends in beRevolveAxis.
      record.setPathId(claimCurve(solid.referenceId, nullptr));
      return record.axisId() > 0 ? CZmodelRfa::beNone : CZmodelRfa::beRevolveAxis;
    case Solid::kSweep:
      record.setTypeId(CZmrSolid::stSweep);
      return describePath(record, solid, CZmodelRfa::beSweepPath);
    case Solid::kSweptBlend:
      record.setTypeId(CZmrSolid::stSweptBlend);
      if (solid.profiles.size() < 2) return CZmodelRfa::beSweptBlendProfileCount;
      // The second profile of a swept blend is claimed without a direction, whereas that of a
      // blend must go with the direction of the first.
      if (!addProfile(record, solid.profiles[1].id, nullptr)) return CZmodelRfa::beSweptBlendProfile;
      return describePath(record, solid, CZmodelRfa::beSweptBlendPath);
    default: return CZmodelRfa::beSolidType;
  }
}

FamilyConversion::Error FamilyConversion::addSolids() {
  for (const Solid* solid : selection_.all<Solid>()) {
    // A solid that can never appear is passed over without an error.
    if (solid->has(Solid::kNeverPresent)) continue;
    CZmrSolid record;
    record.setId(solid->id);
    record.setExistenceVariableName(solid->condition_name(lists_.family.detailMode()).c_str());
    if (isLod_) {
      record.setMaterialId(solid->material);
      record.setTopMaterialId(solid->topMaterial);
      record.setBottomMaterialId(solid->bottomMaterial);
      record.setLODLevels(static_cast<short>(solid->lod_levels));
    }
    // The test takes any non-zero code for a failure and so relies on beNone being zero. The first
    // failure stops the loop; solids added earlier stay in the list.
    if (const Error error = describeShape(record, *solid)) return error;
    if (lists_.solids.addCopy(record) == nullptr) return CZmodelRfa::beSolidNotAdded;
  }
  return CZmodelRfa::beNone;
}

// Gathers ids from the solids and submodel references already in the family, so it must run after
// both have been added.
void FamilyConversion::addMaterials() {
  std::unordered_set<int32_t> seen;
  const auto add = [&](int32_t id) {
    // Ids below 1 mean no material. The id is remembered before the lookup, so a repeated id is
    // neither searched for nor added twice.
    if (id < 1 || !seen.insert(id).second) return;
    if (const zm_material_row* row = zm_material_find_by_id(model_, static_cast<int16_t>(id)))
      lists_.materials.add(recordOf(*row));
  };
  for (const CZmrSolid& solid : ListFrom(lists_.family.firstSolid())) {
    add(solid.materialId());
    add(solid.topMaterialId());
    add(solid.bottomMaterialId());
  }
  for (const CZmrSubmodelRef& reference : ListFrom(lists_.family.firstSubmodelRef())) {
    const int count = reference.nMatColorInMapping();
    for (int32_t i = 0, nestedId = 0, ownId = 0; i < count; ++i) {
      // Of each pair only ownId matters here, as it names a material of this model; entries that
      // cannot be read are passed over.
      if (reference.getMatColorOnMapping(i, nestedId, ownId)) add(ownId);
    }
  }
}

}  // namespace tervane::model
