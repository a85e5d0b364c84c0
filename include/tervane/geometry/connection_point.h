#pragma once

#include "tervane/geometry/primitives.h"

#pragma pack(push, 1)

/// Where a duct or pipe joins a model. By default it lies at the origin, along X, with the normal Z.
class TERVANE_API CGmConnectionPoint {
 public:
  void reset();

  CGmPoint pt() const;
  CGmVector direction() const;
  /// The orientation about the direction.
  CGmVector normal() const;
  short id() const;
  short typeId() const;
  void getDimensions(double& a, double& b, double& c) const;

  void setPt(const CGmPoint& point);
  void setDirection(const CGmVector& direction);
  void setNormal(const CGmVector& normal);
  void setId(short id);
  void setTypeId(short typeId);
  void setDimensions(double a, double b, double c);

 private:
  [[maybe_unused]] int16_t valid_ = 1;
  tervane::PackedXyz point_{}, direction_{1, 0, 0}, normal_{0, 0, 1};
  int16_t id_ = 0, typeId_ = 0;
  tervane::PackedXyz dimensions_{};
};

/// A list of connection points. Copies are deep, and a list that cannot grow is left empty. Any argument may
/// be the list itself or one of its records.
class TERVANE_API CGmConnectionPointArray {
 public:
  CGmConnectionPointArray();
  CGmConnectionPointArray(const CGmConnectionPointArray& other);
  CGmConnectionPointArray& operator=(const CGmConnectionPointArray& other);
  ~CGmConnectionPointArray();

  void reset();
  void copyFrom(const CGmConnectionPointArray& other);

  int length() const;
  /// Null outside the list; valid until the list next grows.
  const CGmConnectionPoint* cpAt(int index) const;

  void append(const CGmConnectionPoint& point);
  void append(const CGmConnectionPointArray& other);

  /// By rising id; equal ids keep their order. The argument is not used.
  void sort(int);

 private:
  void appendRecords(const CGmConnectionPoint* records, int32_t count);

  int32_t count_ = 0;
  CGmConnectionPoint* records_ = nullptr;
};

#pragma pack(pop)
static_assert(sizeof(CGmConnectionPoint) == 102 && sizeof(CGmConnectionPointArray) == 12);
