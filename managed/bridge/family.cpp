// CZmodelRfa and its records. Reading a record of a list gives the next one.

#include "managed/bridge/bridge.h"
#include "managed/bridge/records.h"
#include "managed/bridge/xyz.h"
#include "tervane/geometry/dxf.h"
#include "tervane/model/family_model.h"

namespace tervane::bridge {

// These three are laid out as in managed/Zmodel/FamilyRecords.cs.

struct SolidRecord {
  // These seven fields take 28 bytes, and `height` starts at 32 because a double is aligned to 8.
  // The managed struct needs the same order and padding, or the fields after a difference are read
  // from the wrong place.
  int32_t id, type, isVoidCutter, material, topMaterial, bottomMaterial, path;
  double height, angle;
  const CInt32Array *profiles, *cutters;
};

struct ProfileRecord {
  // The two flags are held as 32-bit integers, 0 or 1, not as the single byte in which a bool
  // crosses elsewhere.
  int32_t id, type, isClosed, dimIsDiameter, corners;
  double width;
  Xyz normal, xDirection;
  const CZmrProfilePoint* firstPoint;
};

struct ProfilePointRecord {
  int32_t type;
  double value;
  Xyz position;
};

TERVANE_BRIDGE_LIFETIME(tvb_family, CZmodelRfa)
TERVANE_BRIDGE void tvb_family_reset(CZmodelRfa& self) { self.reset(); }
TERVANE_BRIDGE bool tvb_family_build(CZmodelRfa& self, CZmodel& model, int flags, int& error) {
  return self.build(model, flags, error);
}
TERVANE_BRIDGE void tvb_family_sprintTo(CZmodelRfa& self, CWszArray& lines) { self.sprintTo(lines); }
// A walk starts here and goes on with what `tvb_solid_read` returns, until that is null. Test for
// null before each read, which takes its object by reference.
TERVANE_BRIDGE const CZmrSolid* tvb_family_firstSolid(CZmodelRfa& self) { return self.firstSolid(); }
TERVANE_BRIDGE const CZmrMaterial* tvb_family_firstMaterial(CZmodelRfa& self) { return self.firstMaterial(); }
TERVANE_BRIDGE const CZmrSolid* tvb_family_solidPtr(CZmodelRfa& self, int id) { return self.solidPtr(id); }
TERVANE_BRIDGE const CZmrProfileCurve* tvb_family_curvePtr(CZmodelRfa& self, int id) {
  return self.curvePtr(id);
}
TERVANE_BRIDGE const CZmrMaterial* tvb_family_materialPtr(CZmodelRfa& self, int id) {
  return self.materialPtr(id);
}

// The values stand in the order of the fields; a swap of two ids would still compile. The two
// lists are handed over as addresses, not copies, so they can be read with the `tvb_longs_`
// functions but must not go to `tvb_longs_delete`.
TERVANE_BRIDGE const CZmrSolid* tvb_solid_read(const CZmrSolid& self, SolidRecord& record) {
  record = {self.id(),          self.typeId(),        self.isVoidCutter(),
            self.materialId(),  self.topMaterialId(), self.bottomMaterialId(),
            self.pathId(),      self.height(),        self.revolveAngle(),
            &self.profileIds(), &self.voidCutterIds()};
  return self.next();
}

// Returns no next curve: curves are fetched by id with `tvb_family_curvePtr`. The corner points
// are walked from `firstPoint` with `tvb_profile_point_read`.
TERVANE_BRIDGE void tvb_profile_read(const CZmrProfileCurve& self, ProfileRecord& record) {
  record = {self.id(),
            self.typeId(),
            self.isClosed(),
            self.dimIsDiameter(),
            self.nPolygonCorners(),
            self.width(),
            xyzOf(self.planeNormal()),
            xyzOf(self.xDirection()),
            self.firstPoint()};
}

TERVANE_BRIDGE const CZmrProfilePoint* tvb_profile_point_read(const CZmrProfilePoint& self,
                                                              ProfilePointRecord& record) {
  record = {self.ptyId(), self.value(), xyzOf(self.pos())};
  return self.next();
}

TERVANE_BRIDGE const CZmrMaterial* tvb_material_read(const CZmrMaterial& self, MaterialRecord& record) {
  record = {self.id(), 0, 0, 0, self.getShininessPrs(), self.getTransparencyPrs()};
  // Has to follow the assignment above, which replaces the whole record and would wipe out a
  // colour written earlier.
  self.getColor(record.red, record.green, record.blue);
  return self.next();
}
TERVANE_BRIDGE const WideChar* tvb_material_name(const CZmrMaterial& self) { return self.name(); }

// Needs no object, since the member is static.
TERVANE_BRIDGE short tvb_dxf_nearestAcadColor(short r, short g, short b) {
  return CGmDxf::nearestAcadColor(r, g, b);
}

}  // namespace tervane::bridge
