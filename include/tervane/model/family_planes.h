#pragma once

// The records of a family description that others are positioned by. What holds for all records is said in
// family_model.h.

#include "tervane/foundation/number_arrays.h"
#include "tervane/foundation/wide_string.h"
#include "tervane/geometry/coord_system.h"
#include "tervane/geometry/point.h"

class CZmodelRfa;

/// A frame that hosts design planes.
class TERVANE_API CZmrCoordSystem {
 public:
  void reset();

  CZmrCoordSystem* next() const { return next_; }
  int32_t id() const { return id_; }
  const CGmPoint& originWcs() const { return originWcs_; }
  const CGmVector& vxWcs() const { return vxWcs_; }
  const CGmVector& vyWcs() const { return vyWcs_; }
  CGmVector vzWcs() const { return vxWcs_.normCrossProduct(vyWcs_); }
  const CInt32Array& hostPlaneIds() const { return hostPlaneIds_; }
  /// Whether it hosts design planes of that orientation.
  bool hasXYplanes() const { return hasXYplanes_; }
  bool hasXZplanes() const { return hasXZplanes_; }
  bool hasYZplanes() const { return hasYZplanes_; }
  const WideChar* xRotationVarName() const { return xRotationVarName_; }
  const WideChar* yRotationVarName() const { return yRotationVarName_; }
  const WideChar* zRotationVarName() const { return zRotationVarName_; }
  bool isOriginAdjustable() const { return hostPlaneIds_.length() > 0; }
  bool isRotationAdjustable() const;

  void setNext(CZmrCoordSystem* next) { next_ = next; }
  void setId(int32_t id) { id_ = id; }
  void setOriginWcs(const CGmPoint& origin) { originWcs_ = origin; }
  void setVxWcs(const CGmVector& x) { vxWcs_ = x; }
  void setVyWcs(const CGmVector& y) { vyWcs_ = y; }
  void setHasXYplanes(bool has) { hasXYplanes_ = has; }
  void setHasXZplanes(bool has) { hasXZplanes_ = has; }
  void setHasYZplanes(bool has) { hasYZplanes_ = has; }
  void setXRotationVarName(const char* name) { xRotationVarName_ = name; }
  void setYRotationVarName(const char* name) { yRotationVarName_ = name; }
  void setZRotationVarName(const char* name) { zRotationVarName_ = name; }

  bool addHostPlaneId(int32_t id);
  bool usesVariable(const WideChar* name) const;
  void transFrom(const CGmCoordSystem& cs);

 private:
  CZmrCoordSystem* next_ = nullptr;
  int32_t id_ = 0;
  CGmPoint originWcs_;
  CGmVector vxWcs_{1, 0, 0}, vyWcs_{0, 1, 0};
  CInt32Array hostPlaneIds_;
  bool hasXYplanes_ = false, hasXZplanes_ = false, hasYZplanes_ = false;
  CWsz xRotationVarName_, yRotationVarName_, zRotationVarName_;
};

/// A plane at an offset from another plane, from a coordinate system's origin, or from the world's.
class TERVANE_API CZmrDsgPlane {
 public:
  enum planeDirectionId : int32_t { pdYZ = 0, pdXZ = 1, pdXY = 2, pdByNormal = 3 };

  void reset();

  CZmrDsgPlane* next() const { return next_; }
  int32_t id() const { return id_; }
  int32_t hostCsId() const { return hostCsId_; }
  int32_t hostPlaneId() const { return hostPlaneId_; }
  planeDirectionId directionId() const { return directionId_; }
  CGmPoint wcsPos() const { return wcsPos_; }
  CGmVector wcsNormal() const { return wcsNormal_; }
  double offsetValue() const { return offsetValue_; }
  const WideChar* offsetVariableName() const { return offsetVariableName_; }
  void getPlaneGeometryWcs(CGmPoint& point, CGmVector& normal) const;
  /// Without a host and without a variable.
  bool isPinned() const { return hostCsId_ == 0 && hostPlaneId_ == 0 && !isCoordAdjustable(); }
  bool isCoordAdjustable() const { return !offsetVariableName_.isEmpty(); }

  void setNext(CZmrDsgPlane* next) { next_ = next; }
  void setId(int32_t id) { id_ = id; }
  void setHostCsId(int32_t id) { hostCsId_ = id; }
  void setHostPlaneId(int32_t id) { hostPlaneId_ = id; }
  void setDirectionId(planeDirectionId direction) { directionId_ = direction; }
  void setOffsetValue(double offset) { offsetValue_ = offset; }
  /// Drops a leading '-'.
  void setOffsetVariableName(const char* name);
  /// Both store the normal as a unit vector.
  void setNormal(const CGmVector& normal) { wcsNormal_ = normal.normCopy(); }
  void initPlaneGeometry(const CGmPoint& point, const CGmVector& normal);

  /// Finds the position and the normal from the hosts. False if one is missing or they form a loop.
  bool initPlaneGeometry(const CZmodelRfa& family);
  bool usesVariable(const WideChar* name) const;
  /// An axis-aligned plane without a coordinate system takes the direction of the axis that it is turned to.
  void transFrom(const CGmCoordSystem& cs);

 private:
  CZmrDsgPlane* next_ = nullptr;
  int32_t id_ = 0, hostCsId_ = 0, hostPlaneId_ = 0;
  planeDirectionId directionId_ = pdYZ;
  CGmPoint wcsPos_;
  CGmVector wcsNormal_{0, 0, 1};
  double offsetValue_ = 0;
  CWsz offsetVariableName_;
};

/// A position that follows design planes.
class TERVANE_API CZmrPoint {
 public:
  void reset();

  CGmPoint pos() const { return pos_; }
  void getPos(CGmPoint& pos) const { pos = pos_; }
  const CInt32Array& hostPlaneIds() const { return hostPlaneIds_; }

  void setPos(const CGmPoint& pos) { pos_ = pos; }
  bool addHostPlaneId(int32_t id);
  bool addHostPlaneIds(const CInt32Array& ids);
  void transFrom(const CGmCoordSystem& cs) { pos_.transFrom(cs); }

 private:
  CGmPoint pos_;
  CInt32Array hostPlaneIds_;
};
