#pragma once

// XY polygons for tests: builders, random ones, and measures that do not use the library's.

#include "geometry/core/classes/conversions.h"
#include "tervane/geometry/poly_area.h"
#include "tests/support/geometry.h"

namespace tervane::test {

using Points = std::vector<Vec3>;

inline const gm_point* flatPoints(const Points& points) {
  return reinterpret_cast<const gm_point*>(points.data());
}
inline int countOf(const Points& points) { return static_cast<int>(points.size()); }
inline CGmPointArray arrayOf(const Points& points) { return {flatPoints(points), countOf(points)}; }
inline Points copyOf(const CGmPointArray& array) { return {pointsOf(array).begin(), pointsOf(array).end()}; }
inline Points backwards(const Points& points) { return {points.rbegin(), points.rend()}; }

inline Points rectangleXy(double left, double bottom, double right, double top) {
  return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

inline CGmPolyArea polyAreaOf(const Points& border, const std::vector<Points>& holes = {}) {
  CGmPolyArea area;
  area.setBorder(arrayOf(border));
  for (const Points& hole : holes) area.addHole(arrayOf(hole));
  return area;
}

inline double shoelaceArea(std::span<const Vec3> polygon) {
  double twice = 0;
  for (size_t i = 2; i < polygon.size(); ++i)
    twice += crossXy(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
  return twice / 2;
}

inline int windingAbout(Vec3 p, std::span<const Vec3> polygon) {
  int winding = 0;
  const Vec3* corners = polygon.data();
  for (size_t i = 0, count = polygon.size(); i < count; ++i) {
    const Vec3 &a = corners[i], &b = corners[(i + 1) % count];
    if ((a.x < p.x) != (b.x < p.x) && a.y + (p.x - a.x) / (b.x - a.x) * (b.y - a.y) < p.y)
      winding += a.x < b.x ? 1 : -1;
  }
  return winding;
}

inline bool covers(const CGmPolyArea& area, Vec3 p) {
  for (int i = 0; i < area.holes().length(); ++i)
    if (windingAbout(p, pointsOf(area.holes()[i])) != 0) return false;
  return windingAbout(p, pointsOf(area.border())) != 0;
}

inline int timesCovered(const CGmPolyAreaArray& areas, Vec3 p) {
  int times = 0;
  for (int i = 0; i < areas.length(); ++i) times += covers(areas[i], p) ? 1 : 0;
  return times;
}

/// The corners of each face of a model that holds nothing else.
inline std::vector<Points> faceCornersOf(const gm_model& model) {
  std::vector<Points> faces;
  for (const gm_node& node : nodesOf(model)) {
    if (node.kind == GMNODE_PFACE_STARTPOINT) faces.emplace_back();
    faces.back().push_back(vectorOf(node));
  }
  return faces;
}

/// Random polygons within the square from 0 to kSide.
class RandomPolygons {
 public:
  static constexpr int kSide = 6;

  enum Kind {
    kAnywhere,
    kOnGrid,        ///< shared edges and touching corners abound
    kOnSkewedGrid,  ///< the same, blurred by rounding
    kNearGrid,      ///< the same, blurred by about the point tolerance
  };

  explicit RandomPolygons(Kind kind) : kind_(kind) {}

  /// A point that lies on no outline, but for rare chance.
  Vec3 sample() { return {random_.between(0, kSide), random_.between(0, kSide)}; }
  int below(int limit) { return random_.below(limit); }

  /// Has an area, and may cross and touch itself.
  Points tangled(int mostCorners = 8) {
    for (;;)
      if (const Points points = scattered(mostCorners); std::abs(shoelaceArea(points)) > 0.1)
        return placed(points);
  }

  /// Either way round, and without corners sharper than a degree or so.
  Points simple(int mostCorners = 8) {
    for (;;)
      if (Points points = scattered(mostCorners); untangle(points)) return placed(points);
  }

  Points any() { return below(3) == 0 ? tangled() : simple(); }

  /// The holes may overlap each other and the border.
  CGmPolyArea area() {
    CGmPolyArea area = polyAreaOf(below(3) == 0 ? placed(rectangleXy(0, 0, kSide, kSide)) : any());
    for (int holes = below(4); holes > 0; --holes) area.addHole(arrayOf(simple(4)));
    return area;
  }

  CGmPolyAreaArray areas() {
    CGmPolyAreaArray list;
    for (int count = below(4); count > 0; --count) list.append(area());
    return list;
  }

 private:
  Points scattered(int mostCorners) {
    Points points(3 + below(mostCorners - 2));
    for (Vec3& p : points)
      p = kind_ == kAnywhere ? sample() : Vec3{1.0 * below(kSide + 1), 1.0 * below(kSide + 1)};
    return points;
  }

  Points placed(Points points) {
    constexpr double kBlur = 2e-5;
    for (Vec3& p : points) {
      if (kind_ == kOnSkewedGrid) p = {0.9 * p.x + 0.1 * p.y, 0.07 * p.x + 0.93 * p.y};
      if (kind_ == kNearGrid) p += flattened(random_.point(kBlur));
    }
    return points;
  }

  static bool comesNear(Vec3 p, Vec3 a, Vec3 b) {
    const double along = a == b ? 0 : std::clamp(dot(p - a, b - a) / lengthSquared(b - a), 0.0, 1.0);
    return length(a + (b - a) * along - p) < 0.05;
  }

  // Reversing the stretch between two crossing edges shortens the outline, so this ends.
  static bool untangle(Points& points) {
    const size_t count = points.size();
    const auto at = [&](size_t i) { return points[i % count]; };
    const auto separates = [&](size_t edge, size_t other) {
      const Vec3 way = at(edge + 1) - at(edge);
      return crossXy(way, at(other) - at(edge)) * crossXy(way, at(other + 1) - at(edge)) < 0;
    };
    for (bool changed = true; std::exchange(changed, false);) {
      for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 2; j < count; ++j) {
          if (!separates(i, j) || !separates(j, i)) continue;
          std::reverse(points.begin() + i + 1, points.begin() + j + 1);
          changed = true;
        }
      }
    }
    for (size_t edge = 0; edge < count; ++edge)
      for (size_t corner = edge + 2; corner < edge + count; ++corner)
        if (comesNear(at(corner), at(edge), at(edge + 1))) return false;
    return true;
  }

  Kind kind_;
  Random random_;
};

inline constexpr RandomPolygons::Kind kAllPolygonKinds[] = {
    RandomPolygons::kAnywhere, RandomPolygons::kOnGrid, RandomPolygons::kOnSkewedGrid,
    RandomPolygons::kNearGrid};

}  // namespace tervane::test
