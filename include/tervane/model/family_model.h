#pragma once

// A family description: records, linked by ids, from which another CAD program rebuilds a product as
// parametric solids. For all records:
//
// - Those of one kind form a list through next(), which the description owns. A copy of a record keeps
//   next().
// - An id below 1 refers to nothing, and an empty variable name means a fixed value. Texts are never null;
//   8-bit ones are in the system code page. usesVariable() ignores case.
// - Positions and directions are the model's. transFrom() takes them from a system's coordinates to the
//   world's.
// - addHostPlaneId() refuses a fourth plane and a repeated one; addHostPlaneIds() stops at the first refusal.

#include "tervane/model/family_placements.h"
#include "tervane/model/family_solids.h"
#include "tervane/model/family_values.h"

class CWszArray;
class CZmodel;

class TERVANE_API CZmodelRfa {
 public:
  enum detailModes : int16_t { dmNone = 0, dmCAT = 1, dmLOD = 2 };

  /// A quarter turn is clockwise, seen from the tip of its axis.
  enum rotatationMode : int32_t {
    rmQuarterX = 1,
    rmHalfX = 2,
    rmQuarterY = 3,
    rmHalfY = 4,
    rmQuarterZ = 5,
    rmHalfZ = 6
  };

  enum buildFlagValues : int32_t {
    bfPurgeUnreferencedVariables = 1,  ///< ignored with bfBuildVariableEquations
    bfDropAllCatUserItems = 2,         ///< those whose condition is "CAT"; only in CAT detail
    bfDropAllNotExistingItems = 4,     ///< those that are absent at the current parameter values
    bfBuildVariableEquations = 8,
    bfBuildSubModels = 16,  ///< with their references and arrays; only in LOD detail
    bfLODDetailMode = 32,   ///< a model that has only one detail mode is built in that
  };

  enum buildError : int32_t {
    beNone = 0,
    beModel = -1,  ///< no model, a formula that fails, or no memory
    beProfilePoints = -3,
    bePlaneHostMissing = -31,
    bePlaneHostChain = -32,
    bePlaneHostKind = -33,
    beNoProfile = -81,
    beFirstProfile = -82,
    beHoleProfile = -83,
    beRevolveAxis = -84,
    beSweepPath = -85,
    beBlendProfileCount = -86,
    beBlendProfile = -87,
    beSweptBlendProfileCount = -88,
    beSweptBlendProfile = -89,
    beSolidNotAdded = -89,
    beSweptBlendPath = -90,
    beSolidType = -91,
    beSweepLocation = -93,
    beVoidCutter = -95,
  };

  CZmodelRfa() = default;
  /// Copies are deep, and leave out what there is no memory for.
  CZmodelRfa(const CZmodelRfa& other) { copyFrom(other); }
  CZmodelRfa& operator=(const CZmodelRfa& other);
  ~CZmodelRfa();

  void copyFrom(const CZmodelRfa& other);
  void reset();

  /// Regenerates `model` in the detail mode of the buildFlagValues, which it keeps, and converts it. `error`
  /// is a buildError; after a failure the records converted until then remain.
  bool build(CZmodel& model, int flags, int& error);
  /// Without the "CAT" items. `errText`, if given, receives a terminated text within `errTextLen` characters.
  bool buildFrom(CZmodel& model, WideChar* errText, int errTextLen, bool purgeVariables);
  /// Sets parameters from a list like "D=100;L=50" and builds only the variables, without equations.
  bool buildVariableTable(CZmodel& model, const WideChar* parameterValues);

  /// Appends a readable listing, without the nested descriptions; nothing when memory runs out.
  void sprintTo(CWszArray& lines) const;

  /// Hands out an id; all kinds of record share the counter.
  int32_t nextId();
  void initNextId(int32_t id) { nextId_ = id; }
  /// By which references place this description when it is nested.
  int32_t submodelId() const { return submodelId_; }
  void setSubmodelId(int32_t id) { submodelId_ = id; }
  /// The distance within which a build uses a plane again.
  double planeDistTolerance() const { return planeDistTolerance_; }
  void initPlaneDistTolerance(double tolerance) { planeDistTolerance_ = tolerance; }
  detailModes detailMode() const { return detailMode_; }
  void setDetailMode(detailModes mode) { detailMode_ = mode; }
  const WideChar* modelName() const { return modelName_; }
  void setModelName(const WideChar* name) { modelName_ = name; }

  const CZmrVariable* firstVariable() const { return variables_; }
  CZmrVariable* firstVariable() { return variables_; }
  const CZmrMaterial* firstMaterial() const { return materials_; }
  CZmrMaterial* firstMaterial() { return materials_; }
  const CZmrCoordSystem* firstCs() const { return css_; }
  CZmrCoordSystem* firstCs() { return css_; }
  const CZmrDsgPlane* firstDsgPlane() const { return dsgPlanes_; }
  CZmrDsgPlane* firstDsgPlane() { return dsgPlanes_; }
  const CZmrProfileCurve* firstProfileCurve() const { return curves_; }
  CZmrProfileCurve* firstProfileCurve() { return curves_; }
  const CZmrSolid* firstSolid() const { return solids_; }
  CZmrSolid* firstSolid() { return solids_; }
  const CZmrConnectionPoint* firstConnectionPt() const { return connectionPts_; }
  CZmrConnectionPoint* firstConnectionPt() { return connectionPts_; }
  const CZmrSubmodelRef* firstSubmodelRef() const { return submodelRefs_; }
  CZmrSubmodelRef* firstSubmodelRef() { return submodelRefs_; }
  const CZmrCopyArray* firstCopyArray() const { return copyArrays_; }
  CZmrCopyArray* firstCopyArray() { return copyArrays_; }

  /// Each appends to its list; false when memory ran out.
  bool addCopyOfVariable(const CZmrVariable& record);
  bool addCopyOfMaterial(const CZmrMaterial& record);
  bool addCopyOfCs(const CZmrCoordSystem& record);
  bool addCopyOfDsgPlane(const CZmrDsgPlane& record);
  bool addCopyOfCurve(const CZmrProfileCurve& record);
  bool addCopyOfSolid(const CZmrSolid& record);
  bool addCopyOfConnectionPt(const CZmrConnectionPoint& record);
  bool addCopyOfSubmodelRef(const CZmrSubmodelRef& record);
  bool addCopyOfCopyArray(const CZmrCopyArray& record);
  bool addCopyOfSubmodel(const CZmodelRfa& nested);

  void resetVariables();
  void resetMaterials();
  void resetCss();
  void resetDsgPlanes();
  void resetCurves();
  void resetSolids();
  void resetConnectionPts();
  void resetSubmodelRefs();
  void resetCopyArrays();
  void resetSubmodels();

  /// Each finds the first record with that id, or gives null.
  CZmrCoordSystem* csPtr(int32_t id) const;
  CZmrDsgPlane* dsgPlanePtr(int32_t id) const;
  CZmrProfileCurve* curvePtr(int32_t id) const;
  CZmrMaterial* materialPtr(int32_t id) const;
  CZmrSolid* solidPtr(int32_t id) const;
  CZmrConnectionPoint* connPtPtr(short connectionId) const;

  int nSubmodel() const;
  /// Null, or false, for an index outside the nested descriptions.
  const CZmodelRfa* getSubmodel(int index) const;
  bool getSubmodel(int index, CZmodelRfa& copy) const;

  /// Claims a curve for a solid, or a new copy if it is taken, and turns its normal towards `direction` if
  /// one is given. Returns the claimed curve's id, or 0.
  int32_t addReferenceToCurve(int32_t curveId, const CGmVector* direction);
  /// Removes the variables that no record names. Equations are not searched.
  void purgeUnusedVariables();
  /// Turns all but the nested descriptions about the origin. False for an unknown mode.
  bool rotate(rotatationMode mode);

 private:
  friend struct tervane::model::FamilyLists;
  struct Nested;

  static constexpr double kDefaultPlaneDistTolerance = 0.1;

  void swapWith(CZmodelRfa& other);

  int32_t nextId_ = 1;
  int32_t submodelId_ = 0;
  double planeDistTolerance_ = kDefaultPlaneDistTolerance;
  detailModes detailMode_ = dmNone;
  CWsz modelName_;
  CZmrVariable* variables_ = nullptr;
  CZmrMaterial* materials_ = nullptr;
  CZmrCoordSystem* css_ = nullptr;
  CZmrDsgPlane* dsgPlanes_ = nullptr;
  CZmrProfileCurve* curves_ = nullptr;
  CZmrSolid* solids_ = nullptr;
  CZmrConnectionPoint* connectionPts_ = nullptr;
  CZmrSubmodelRef* submodelRefs_ = nullptr;
  CZmrCopyArray* copyArrays_ = nullptr;
  Nested* nested_ = nullptr;
};

/// Adds a pinned design plane through `point` and returns its id, or 0 when memory ran out.
extern "C" TERVANE_API int32_t rfa_add_plane_through(CZmodelRfa& family, const CGmPoint& point,
                                                     const CGmVector& normal);
