#pragma once

// The profiles and solids of a family description. What holds for all records is said in family_model.h.

#include "tervane/model/family_planes.h"

namespace ZmodelRfa {
/// The bits of a solid's levels of detail.
enum LODLevel : int16_t { lod200 = 1, lod300 = 2, lod350 = 4 };
}  // namespace ZmodelRfa

namespace tervane::model {
struct FamilyLists;
}

class TERVANE_API CZmrProfilePoint : public CZmrPoint {
 public:
  /// An arc runs from the point before through this one to the point after.
  enum profilePointTypeId : int32_t {
    ptSharpCorner = 0,
    ptArcByRadius = 1,
    ptArcByHeight = 2,
    ptCenterPoint = 3
  };

  void reset();

  CZmrProfilePoint* next() const { return next_; }
  profilePointTypeId ptyId() const { return ptyId_; }
  /// An arc's radius or height. A centre holds the radius, the diameter or a rectangle's length, and the
  /// second point of a rectangle its width.
  double value() const { return value_; }
  const WideChar* variableName() const { return variableName_; }
  bool hasVariable() const { return !variableName_.isEmpty(); }

  void setNext(CZmrProfilePoint* next) { next_ = next; }
  void setPtyId(profilePointTypeId type) { ptyId_ = type; }
  void setValue(double value) { value_ = value; }
  void setVariableName(const char* name) { variableName_ = name; }

  bool usesVariable(const WideChar* name) const;

 private:
  CZmrProfilePoint* next_ = nullptr;
  profilePointTypeId ptyId_ = ptSharpCorner;
  double value_ = 0;
  CWsz variableName_;
};

/// A planar outline, path or axis. It owns its points, and copies are deep.
class TERVANE_API CZmrProfileCurve {
 public:
  enum profileTypeId : int32_t { prCurve = 0, prCircle = 1, prPolygon = 2, prRectangle = 3 };

  CZmrProfileCurve() = default;
  CZmrProfileCurve(const CZmrProfileCurve& other) { copyFrom(other); }
  CZmrProfileCurve& operator=(const CZmrProfileCurve& other);
  ~CZmrProfileCurve();

  void reset();
  void copyFrom(const CZmrProfileCurve& other);

  CZmrProfileCurve* next() const { return fields_.next; }
  const CZmrProfilePoint* firstPoint() const { return firstPoint_; }
  CZmrProfilePoint* firstPoint() { return firstPoint_; }
  int nPoints() const;
  int32_t id() const { return fields_.id; }
  int32_t sketchPlaneId() const { return fields_.sketchPlaneId; }
  profileTypeId typeId() const { return fields_.typeId; }
  bool isCircle() const { return typeId() == prCircle; }
  bool isPolygon() const { return typeId() == prPolygon; }
  bool isRectangle() const { return typeId() == prRectangle; }
  bool isClosed() const { return fields_.isClosed; }
  /// Whether the value of the centre point is a diameter.
  bool dimIsDiameter() const { return fields_.dimIsDiameter; }
  /// 0 unless it is a polygon.
  short nPolygonCorners() const { return isPolygon() ? fields_.nPolygonCorners : short{0}; }
  /// 1 once a solid uses the curve.
  short refCounter() const { return fields_.refCounter; }
  /// Of an open curve.
  double width() const { return fields_.width; }
  CGmVector planeNormal() const { return fields_.planeNormal; }
  CGmVector xDirection() const { return fields_.xDirection; }
  CGmVector yDirection() const { return fields_.planeNormal.normCrossProduct(fields_.xDirection); }

  void setNext(CZmrProfileCurve* next) { fields_.next = next; }
  void setId(int32_t id) { fields_.id = id; }
  void setSketchPlaneId(int32_t id) { fields_.sketchPlaneId = id; }
  void setTypeId(profileTypeId type) { fields_.typeId = type; }
  void setIsClosed(bool closed) { fields_.isClosed = closed; }
  void setDimIsDiameter(bool isDiameter) { fields_.dimIsDiameter = isDiameter; }
  void setNPolygonCorners(short corners) { fields_.nPolygonCorners = corners; }
  void setRefCounter(short count) { fields_.refCounter = count; }
  void setWidth(double width) { fields_.width = width; }
  void setPlaneNormal(const CGmVector& normal) { fields_.planeNormal = normal; }
  void setXDirection(const CGmVector& direction) { fields_.xDirection = direction; }
  void swapNormal() { fields_.planeNormal.negate(); }

  /// False when memory ran out.
  bool addCopyOfPoint(const CZmrProfilePoint& point);
  bool usesVariable(const WideChar* name) const;
  void transFrom(const CGmCoordSystem& cs);

 private:
  friend struct tervane::model::FamilyLists;

  struct Fields {
    CZmrProfileCurve* next = nullptr;
    int32_t id = 0, sketchPlaneId = 0;
    profileTypeId typeId = prCurve;
    bool isClosed = true, dimIsDiameter = false;
    short nPolygonCorners = 0, refCounter = 0;
    double width = 0;
    CGmVector planeNormal{0, 0, 1}, xDirection{1, 0, 0};
  };

  Fields fields_;
  CZmrProfilePoint* firstPoint_ = nullptr;
};

class TERVANE_API CZmrSolid {
 public:
  enum solidTypeId : int32_t {
    stUnset = 0,
    stExtrusion = 1,
    stBlend = 2,
    stRevolve = 3,
    stSweep = 4,
    stSweptBlend = 5
  };

  void reset();

  CZmrSolid* next() const { return next_; }
  int32_t id() const { return id_; }
  int32_t materialId() const { return materialId_; }
  int32_t bottomMaterialId() const { return bottomMaterialId_; }
  int32_t topMaterialId() const { return topMaterialId_; }
  /// Whether the solid only cuts others.
  bool isVoidCutter() const { return isVoidCutter_; }
  solidTypeId typeId() const { return typeId_; }
  /// An extrusion's border and then its holes; the two ends of a blend.
  const CInt32Array& profileIds() const { return profileIds_; }
  /// The solids that cut this one.
  const CInt32Array& voidCutterIds() const { return voidCutterIds_; }
  int32_t pathId() const { return pathId_; }
  int32_t axisId() const { return pathId_; }
  double height() const { return value_; }
  /// In degrees.
  double revolveAngle() const { return value_; }
  /// Of the height or the angle.
  const WideChar* variableName() const { return variableName_; }
  const WideChar* existenceVariableName() const { return existenceVariableName_; }
  bool hasVariable() const { return !variableName_.isEmpty(); }
  bool hasExistenceVariable() const { return !existenceVariableName_.isEmpty(); }
  short getLODLevels() const { return lodLevels_; }
  bool haveLODlevel(ZmodelRfa::LODLevel level) const { return (lodLevels_ & level) != 0; }
  /// Gives the three for any solid, but is true only for a sweep or a swept blend.
  bool getSweepProfileLocation(CGmPoint& origin, CGmVector& ux, CGmVector& uz) const;

  void setNext(CZmrSolid* next) { next_ = next; }
  void setId(int32_t id) { id_ = id; }
  void setMaterialId(int32_t id) { materialId_ = id; }
  void setBottomMaterialId(int32_t id) { bottomMaterialId_ = id; }
  void setTopMaterialId(int32_t id) { topMaterialId_ = id; }
  void setIsVoidCutter(bool isCutter) { isVoidCutter_ = isCutter; }
  void setTypeId(solidTypeId type) { typeId_ = type; }
  /// Both are false when memory ran out.
  bool addProfileId(int32_t id);
  bool addVoidCutterId(int32_t id);
  void setPathId(int32_t id) { pathId_ = id; }
  void setValue(double value) { value_ = value; }
  void setOrigin(const CGmPoint& origin) { origin_ = origin; }
  void setUx(const CGmVector& ux) { ux_ = ux; }
  void setUz(const CGmVector& uz) { uz_ = uz; }
  void setVariableName(const char* name) { variableName_ = name; }
  void setExistenceVariableName(const char* name) { existenceVariableName_ = name; }
  void setLODLevels(short levels) { lodLevels_ = levels; }

  bool usesVariable(const WideChar* name) const;
  void transFrom(const CGmCoordSystem& cs);

 private:
  CZmrSolid* next_ = nullptr;
  int32_t id_ = 0, materialId_ = 0, bottomMaterialId_ = 0, topMaterialId_ = 0;
  bool isVoidCutter_ = false;
  solidTypeId typeId_ = stUnset;
  CInt32Array profileIds_, voidCutterIds_;
  int32_t pathId_ = 0;
  double value_ = 0;
  CGmPoint origin_;
  CGmVector ux_{1, 0, 0}, uz_{0, 0, 1};
  CWsz variableName_, existenceVariableName_;
  short lodLevels_ = 0;
};
