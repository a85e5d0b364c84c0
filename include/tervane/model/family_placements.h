/*
 * Declares three records that place things in a family: connection points, nested descriptions and
 * repeated copies. Setters fill a record, getters read it back, and next_ chains records of one
 * kind into a singly linked list. Planes, sub-models and copied objects are referred to by id
 * rather than by pointer, so a reader has to look them up. Sizes, counts and angles can have the
 * name of a variable stored beside the plain number; usesVariable() searches by such a name, and
 * transFrom() carries the geometry through a coordinate system.
 */
#pragma once

// The connection points, sub-models and arrays of a family description. What holds for all records is said in
// family_model.h.

#include "tervane/model/family_planes.h"

// A circular or rectangular connection, with its frame, its size and the planes that it refers to.
class TERVANE_API CZmrConnectionPoint {
 public:
  enum connectionShapeId : int16_t { csCircular = 0, csRectangular = 1 };

  void reset();

  CZmrConnectionPoint* next() const { return next_; }
  CGmPoint pos() const { return pos_; }
  void getPos(CGmPoint& pos) const { pos = pos_; }
  CGmVector direction() const { return direction_; }
  void getDirection(CGmVector& direction) const { direction = direction_; }
  CGmVector normal() const { return normal_; }
  void getNormal(CGmVector& normal) const { normal = normal_; }
  short connectionId() const { return connectionId_; }
  bool isCircular() const { return shapeId_ == csCircular; }
  bool isRectangular() const { return shapeId_ == csRectangular; }
  short width() const { return width_; }
  // Shares its storage with width(), so the two always agree. Check isCircular() to know which
  // meaning applies; height() has a field of its own.
  short diameter() const { return width_; }
  short height() const { return height_; }
  int32_t sketchPlaneId() const { return sketchPlaneId_; }
  const WideChar* widthVariableName() const { return widthVariableName_; }
  // A diameter has no name of its own either: what setVariableNames() takes as the width's name is
  // read here too.
  const WideChar* diameterVariableName() const { return widthVariableName_; }
  const WideChar* heightVariableName() const { return heightVariableName_; }
  const WideChar* existenceVariableName() const { return existenceVariableName_; }
  bool hasExistenceVariable() const { return !existenceVariableName_.isEmpty(); }
  const CInt32Array& hostPlaneIds() const { return hostPlaneIds_; }

  void setNext(CZmrConnectionPoint* next) { next_ = next; }
  void setPos(const CGmPoint& pos) { pos_ = pos; }
  void setDirection(const CGmVector& direction) { direction_ = direction; }
  void setNormal(const CGmVector& normal) { normal_ = normal; }
  void setConnectionId(short id) { connectionId_ = id; }
  // Stores any short unchecked. With a value other than 0 or 1, say 2, both isCircular() and
  // isRectangular() are false, so code that tests only one of them must not take the other for
  // granted.
  void setShapeId(short shape) { shapeId_ = shape; }
  void setDimensions(short width, short height);
  void setSketchPlaneId(int32_t id) { sketchPlaneId_ = id; }
  void setVariableNames(const char* width, const char* height, const char* existence);

  bool addHostPlaneId(int32_t id);
  bool addHostPlaneIds(const CInt32Array& ids);
  bool usesVariable(const WideChar* name) const;
  void transFrom(const CGmCoordSystem& cs);

 private:
  // A plain link that the record does not own: no destructor follows it, and whoever builds the
  // list must keep the next record alive.
  CZmrConnectionPoint* next_ = nullptr;
  CGmPoint pos_;
  // The defaults are perpendicular unit vectors. The setters store what they are given without
  // normalising it, unlike CZmrDsgPlane::setNormal().
  CGmVector direction_{1, 0, 0}, normal_{0, 0, 1};
  // Sizes are whole numbers, so a fraction cannot be kept. The shape is a short rather than the
  // enum, which is why other values can occur.
  short connectionId_ = 0, shapeId_ = csCircular, width_ = 0, height_ = 0;
  int32_t sketchPlaneId_ = 0;
  CWsz widthVariableName_, heightVariableName_, existenceVariableName_;
  CInt32Array hostPlaneIds_;
};

/// Places the nested description that has this submodelId().
class TERVANE_API CZmrSubmodelRef {
 public:
  /// The size of a buffer for a name of the parameter mapping.
  static constexpr int kNameSize = 11;

  void reset();

  CZmrSubmodelRef* next() const { return next_; }
  CGmPoint pos() const { return pos_; }
  void getPos(CGmPoint& pos) const { pos = pos_; }
  CGmVector direction() const { return direction_; }
  void getDirection(CGmVector& direction) const { direction = direction_; }
  CGmVector normal() const { return normal_; }
  void getNormal(CGmVector& normal) const { normal = normal_; }
  // Selects the nested description, while id() is the number of this record.
  int32_t submodelId() const { return submodelId_; }
  int32_t id() const { return id_; }
  int32_t sketchPlaneId() const { return sketchPlaneId_; }
  const WideChar* existenceVariableName() const { return existenceVariableName_; }
  bool hasExistenceVariable() const { return !existenceVariableName_.isEmpty(); }
  const CInt32Array& hostPlaneIds() const { return hostPlaneIds_; }

  /// Items "nested=own" between semicolons: the names of parameters, and the ids of materials.
  const WideChar* parMapping() const { return parMapping_; }
  const WideChar* matColorMapping() const { return matColorMapping_; }
  // No count is stored beside the text, so it has to come from the mapping itself: "L=W;H=H2"
  // holds two items.
  short nParInMapping() const;
  short nMatColorInMapping() const;
  /// False if the item or one of its sides is missing. Names are cut to fit buffers of kNameSize.
  bool getParOnMapping(int index, WideChar* nested, WideChar* own) const;
  /// False, with nothing written, unless both sides are numbers.
  bool getMatColorOnMapping(int index, int32_t& nested, int32_t& own) const;

  void setNext(CZmrSubmodelRef* next) { next_ = next; }
  void setPos(const CGmPoint& pos) { pos_ = pos; }
  void setDirection(const CGmVector& direction) { direction_ = direction; }
  void setNormal(const CGmVector& normal) { normal_ = normal; }
  void setSubmodelId(int32_t id) { submodelId_ = id; }
  void setId(int32_t id) { id_ = id; }
  void setSketchPlaneId(int32_t id) { sketchPlaneId_ = id; }
  void setExistanceVariable(const char* name) { existenceVariableName_ = name; }
  // Takes the whole text at once and does not check it here; an item without one of its sides
  // shows up only when getParOnMapping() returns false. In "L=W" the nested L gets its value from
  // the own W.
  void setParameterMapping(const CWsz& mapping) { parMapping_ = mapping; }
  // The same form with ids: "7=12" pairs the nested material 7 with the own material 12. A side
  // that is not a number is stored as well, and makes getMatColorOnMapping() return false.
  void setMatColorMapping(const CWsz& mapping) { matColorMapping_ = mapping; }

  bool addHostPlaneId(int32_t id);
  bool addHostPlaneIds(const CInt32Array& ids);
  /// The own names of the parameter mapping count too.
  bool usesVariable(const WideChar* name) const;
  void transFrom(const CGmCoordSystem& cs);

 private:
  CZmrSubmodelRef* next_ = nullptr;
  CGmPoint pos_;
  CGmVector direction_{1, 0, 0}, normal_{0, 0, 1};
  int32_t submodelId_ = 0, id_ = 0, sketchPlaneId_ = 0;
  CWsz existenceVariableName_, parMapping_, matColorMapping_;
  CInt32Array hostPlaneIds_;
};

/// Repeats a record along direction(), or over a sector about normal().
class TERVANE_API CZmrCopyArray {
 public:
  /// Any other value is a sector too.
  enum arrayTypeId : int32_t { atDirect = 0, atSector = 1 };

  void reset();

  CZmrCopyArray* next() const { return next_; }
  arrayTypeId typeId() const { return typeId_; }
  int32_t id() const { return id_; }
  int32_t copiedObjectId() const { return copiedObjectId_; }
  /// The original included.
  int numberOfObjects() const { return numberOfObjects_; }
  const WideChar* numberOfObjectsVar() const { return numberOfObjectsVar_; }
  double totalDistance() const { return totalDistance_; }
  const WideChar* totalDistanceVar() const { return totalDistanceVar_; }
  /// In degrees.
  float sectorStartAngle() const { return sectorStartAngle_; }
  const WideChar* sectorStartAngleVar() const { return sectorStartAngleVar_; }
  // In degrees too, as a size and not as an end angle.
  float sectorArcAngle() const { return sectorArcAngle_; }
  const WideChar* sectorArcAngleVar() const { return sectorArcAngleVar_; }
  CGmVector direction() const { return direction_; }
  void getDirection(CGmVector& direction) const { direction = direction_; }
  CGmVector normal() const { return normal_; }
  void getNormal(CGmVector& normal) const { normal = normal_; }

  void setNext(CZmrCopyArray* next) { next_ = next; }
  // Set this before calling transFrom(), which goes by the type to choose between direction() and
  // normal().
  void setArrayTypeId(arrayTypeId type) { typeId_ = type; }
  void setId(int32_t id) { id_ = id; }
  void setCopiedObjectId(int32_t id) { copiedObjectId_ = id; }
  void setNumberOfObjects(int count) { numberOfObjects_ = count; }
  // Takes narrow text, as the other setters of names here do, while the getters give wide text;
  // CWsz converts on assignment.
  void setNumberOfObjectsVar(const char* name) { numberOfObjectsVar_ = name; }
  void setTotalDistance(double distance) { totalDistance_ = distance; }
  void setTotalDistanceVar(const char* name) { totalDistanceVar_ = name; }
  void setSectorStartAngle(float degrees) { sectorStartAngle_ = degrees; }
  void setSectorStartAngleVar(const char* name) { sectorStartAngleVar_ = name; }
  void setSectorArcAngle(float degrees) { sectorArcAngle_ = degrees; }
  void setSectorArcAngleVar(const char* name) { sectorArcAngleVar_ = name; }
  void setDirection(const CGmVector& direction) { direction_ = direction; }
  void setNormal(const CGmVector& normal) { normal_ = normal; }

  bool usesVariable(const WideChar* name) const;
  /// Turns only the vector that the array's type uses.
  void transFrom(const CGmCoordSystem& cs);

 private:
  CZmrCopyArray* next_ = nullptr;
  arrayTypeId typeId_ = atDirect;
  // The count starts at 0, although the original alone already counts as 1, so a new record needs
  // setNumberOfObjects(). With 4 objects, 3 are copies.
  int32_t id_ = 0, copiedObjectId_ = 0, numberOfObjects_ = 0;
  double totalDistance_ = 0;
  float sectorStartAngle_ = 0, sectorArcAngle_ = 0;
  CWsz numberOfObjectsVar_, totalDistanceVar_, sectorStartAngleVar_, sectorArcAngleVar_;
  // Both are kept whatever the type. After transFrom() the one that the type does not use is still
  // in the old coordinates, so changing the type afterwards would bring a stale vector into use.
  CGmVector direction_{1, 0, 0}, normal_{0, 0, 1};
};
