#pragma once

#include "tervane/geometry/node_kinds.h"
#include "tervane/geometry/point.h"

/// A geometry model as an object. It owns its nodes, copies deeply, and converts to the record that the flat
/// functions take. A member that runs out of memory reports it, leaves the model empty and returns false.
class TERVANE_API CGmModel {
 public:
  CGmModel();
  CGmModel(const CGmModel& other);
  CGmModel& operator=(const CGmModel& other);
  ~CGmModel();

  operator gm_model*() { return &model_; }
  operator const gm_model*() const { return &model_; }

  void reset();

  /// A model may be appended to itself.
  bool appendModeldataFrom(const CGmModel& other);
  bool appendModeldataTo(gm_model* target) const;

  bool appendNode(short kind, short gmLinetype, const CGmPoint& point);
  bool appendNode(short kind, short gmLinetype, const CGmVector& vector);

  /// Takes every node from the system's coordinates to the world's.
  bool transFrom(const CGmCoordSystem& cs);

  /// One corner of a planar face, with the line type of the edge that starts there.
  bool addPolyFaceStartPoint(const CGmPoint& corner, short gmLinetype);
  bool addPolyFaceMidPoint(const CGmPoint& corner, short gmLinetype);
  bool addPolyFaceEndPoint(const CGmPoint& corner, short gmLinetype);

 private:
  gm_model model_{};
};
static_assert(sizeof(CGmModel) == sizeof(gm_model));
