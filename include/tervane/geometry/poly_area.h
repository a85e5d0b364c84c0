#pragma once

#include "tervane/geometry/item_block.h"
#include "tervane/geometry/point_array.h"

/// A planar area, read in XY: what its border encloses and none of its holes does. Outlines may run either
/// way round and may repeat their first point. Copies are deep. A member that runs out of memory returns
/// false and leaves what it was filling empty.
class TERVANE_API CGmPolyArea {
 public:
  CGmPolyArea();
  CGmPolyArea(const CGmPolyArea& other);
  CGmPolyArea& operator=(const CGmPolyArea& other);
  ~CGmPolyArea();

  void reset();
  bool copyFrom(const CGmPolyArea& other);

  CGmPointArray& border() const;
  CGmPointArrayArray& holes() const;

  bool setBorder(const CGmPointArray& points);
  bool setBorder(const gm_point* points, int n);
  bool addHole(const CGmPointArray& points);
  bool addHole(const gm_point* points, int n);

  /// The border's area less those of the holes, but not below 0.
  double areaXy() const;

  /// Replaces `model` by triangle faces at height `z` that cover the area once. Holes may overlap each other
  /// and the border. False if an outline has fewer than three corners or cannot be cut.
  bool createTriangleModel(CGmModel& model, short linetype, double z) const;

 private:
  mutable CGmPointArray border_;
  mutable CGmPointArrayArray holes_;
};
static_assert(sizeof(CGmPolyArea) == 32);

/// An owning list of areas, and the set operations that fill it. Copies are deep. When the list cannot grow
/// it is left empty and the result is false. Any argument may be the list itself or part of it.
class TERVANE_API CGmPolyAreaArray {
 public:
  enum retValue : int {
    ok = 0,          ///< the list may be empty
    badOutline = 1,  ///< fewer than three true corners, or a coordinate that is not a usable number
    failed = 2,      ///< memory ran out, or the outlines could not be resolved
  };

  /// The one flag of the operations on two outlines, or two areas without holes: a union of outlines that do
  /// not even touch, and a difference of outlines whose boxes do not overlap, give no areas.
  static constexpr int nothingIfApart = 0x100;

  CGmPolyAreaArray();
  CGmPolyAreaArray(const CGmPolyAreaArray& other);
  CGmPolyAreaArray& operator=(const CGmPolyAreaArray& other);
  ~CGmPolyAreaArray();

  void reset();
  bool copyFrom(const CGmPolyAreaArray& other);

  int length() const;
  /// Outside the list, a shared empty area that must not be changed.
  CGmPolyArea& operator[](int index) const;

  bool append(const CGmPolyArea& area);
  bool append(const CGmPolyAreaArray& other);
  /// Appends an area without holes.
  bool addBorderArea(const CGmPointArray& border);
  bool addBorderArea(const gm_point* points, int n);
  /// False outside the list.
  bool removeAt(int index);

  /// The sum over the areas.
  double areaXy() const;
  /// The triangles of all areas. If one fails the model holds those before it.
  bool createTriangleModel(CGmModel& model, short linetype, double z) const;

  // Each operation replaces the list, and leaves it empty when it fails. Points within the point tolerance
  // are one point, and an outline encloses whatever it winds round. Borders come out counter-clockwise and
  // holes clockwise, without repeated or collinear points; only an area or hole that nothing touched may
  // keep the direction it was given. Points where outlines cross get z = 0. A thread keeps up to 8 MB of
  // an operation's working memory for its next one, and frees it when it ends.

  /// The simple areas of an outline that may touch or cross itself.
  retValue createFrom(const CGmPointArray& outline, int flags = 0);

  retValue unionOf(const CGmPointArray& a, const CGmPointArray& b, int flags = 0);
  retValue intersectionOf(const CGmPointArray& a, const CGmPointArray& b, int flags = 0);
  retValue differenceOf(const CGmPointArray& a, const CGmPointArray& b, int flags = 0);

  /// The union of areas ignores the flags.
  retValue unionOf(const CGmPolyArea& a, const CGmPolyArea& b, int flags = 0);
  retValue intersectionOf(const CGmPolyArea& a, const CGmPolyArea& b, int flags = 0);
  retValue differenceOf(const CGmPolyArea& a, const CGmPolyArea& b, int flags = 0);

  /// A list stands for the union of its areas; the flags are ignored. Areas that meet only in points stay
  /// separate. A difference cuts each area of `a` by itself and does not unite them.
  retValue unionOf(const CGmPolyAreaArray& areas, int flags = 0);
  retValue intersectionOf(const CGmPolyAreaArray& a, const CGmPolyAreaArray& b, int flags = 0);
  retValue differenceOf(const CGmPolyAreaArray& a, const CGmPolyAreaArray& b, int flags = 0);

 protected:
  static CGmPolyArea& emptyDummy();

 private:
  tervane::ItemBlock<CGmPolyArea*> block_;
};
static_assert(sizeof(CGmPolyAreaArray) == 16);
