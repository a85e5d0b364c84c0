/*
 * Holds one area as a border and its holes, each a point array, and copies, measures and
 * triangulates it. Outlines are not checked for validity when they are set; that waits until
 * createTriangleModel(), which works on a cleaned copy and leaves the area as it is.
 */
#include "tervane/geometry/poly_area.h"

#include "geometry/core/classes/conversions.h"
#include "geometry/core/polygons/areas/area_conversions.h"
#include "geometry/core/polygons/areas/area_triangles.h"

using namespace tervane;

CGmPolyArea::CGmPolyArea() = default;

CGmPolyArea::CGmPolyArea(const CGmPolyArea& other) { copyFrom(other); }

CGmPolyArea& CGmPolyArea::operator=(const CGmPolyArea& other) {
  copyFrom(other);
  return *this;
}

CGmPolyArea::~CGmPolyArea() = default;

void CGmPolyArea::reset() {
  border_.reset();
  holes_.reset();
}

bool CGmPolyArea::copyFrom(const CGmPolyArea& other) {
  // A copy that fails halfway leaves the area empty, not with the new border and the old holes.
  if (&other == this || (setBorder(other.border_) && holes_.copyFrom(other.holes_))) return true;
  reset();
  return false;
}

CGmPointArray& CGmPolyArea::border() const { return border_; }

CGmPointArrayArray& CGmPolyArea::holes() const { return holes_; }

bool CGmPolyArea::setBorder(const CGmPointArray& points) {
  const int count = points.length();
  border_ = points;
  // The assignment itself reports nothing, so a copy that fell short shows only in the length.
  return border_.length() == count;
}

bool CGmPolyArea::setBorder(const gm_point* points, int n) {
  // The points may be the border's own.
  CGmPointArray copy;
  const bool copied = copy.append(points, n);
  return setBorder(copy) && copied;
}

bool CGmPolyArea::addHole(const CGmPointArray& points) { return holes_.append(points); }

bool CGmPolyArea::addHole(const gm_point* points, int n) { return holes_.append(points, n); }

double CGmPolyArea::areaXy() const {
  double area = border_.areaXy();
  for (int i = 0; i < holes_.length(); ++i) area -= holes_[i].areaXy();
  // Holes that outweigh the border, say 12 against 10, give 0 and not -2.
  return area < 0 ? 0 : area;
}

bool CGmPolyArea::createTriangleModel(CGmModel& model, short linetype, double z) const {
  model.reset();
  return kSuccess == writeTo(model, [&](NodeWriter& out) {
           const std::optional<PlanarArea> area = cleanedArea(*this);
           std::vector<Triangle> triangles;
           // Without a cleaned area there are no triangles, and the call returns false.
           const bool complete = area && triangulateArea(*area, triangles);
           for (Triangle& triangle : triangles)
             for (Vec3& corner : triangle) corner.z = z;
           writeTriangleFaces(triangles, linetype, out);
           return complete ? kSuccess : kBadArgument;
         });
}
