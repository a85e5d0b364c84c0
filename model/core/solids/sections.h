#pragma once

// Profiles as the sections of a solid: expanded, as polygons, as curves, and as the faces that close it.

#include "model/core/kinds/profiles/profile_rows.h"
#include "model/core/solids/solid_build.h"

namespace tervane::model {

struct Section {
  ProfileRows rows;
  Vec3 normal;  ///< unit
  bool closed;
  bool hasArcs;  ///< not counting a circle

  bool isCircle() const { return model::isCircle(rows); }
  /// Of a circle.
  Vec3 center() const { return rows[0].position; }
  double radius() const { return rows[0].value; }
};

/// Empty unless `element`, which may be null, is a profile that can be expanded.
std::optional<Section> zm_solid_get_profile(const zm_object* element);

/// An open profile of two points.
bool zm_profile_is_axis(const zm_object* element);

enum class PathCheck {
  kUsable = 0,
  kNoProfile = -1,
  kCircle = -2,
  kTooShort = -3,
  kArcs = -4,
  kPolygon = -5
};

/// A path is a curve of straight segments, whose corners may be rounded.
PathCheck zm_profile_check_path(const zm_object* element);

enum class PointRole : uint8_t { kSmooth = 0, kCorner = 1, kInserted = 2 };

struct SectionPolygon {
  std::vector<Vec3> points;
  std::vector<PointRole> roles;  ///< one for each point

  void add(Vec3 point, PointRole role) {
    points.push_back(point);
    roles.push_back(role);
  }
};

/// The first point is not repeated. `normal` orients a circle.
SectionPolygon zm_solid_tessellate(const ProfileRows& rows, Vec3 normal, int segments);

/// False, with nothing written, if the section makes no curve.
bool zm_solid_add_section_curve(const Section& section, Linetype linetype, NodeWriter& out);

/// The planar face, without edges, that a polygon or a profile bounds; empty if it has no area.
std::optional<OwnedModel> zm_solid_add_polygon_face(const SolidBuild& build, std::span<const Vec3> points,
                                                    Vec3 normal);
std::optional<OwnedModel> zm_solid_add_profile_face(const SolidBuild& build, const ProfileRows& rows,
                                                    Vec3 normal);
/// Has no triangles if the outline cannot be cut into any.
OwnedModel faceWithHoles(std::span<const Vec3> border, std::span<const std::vector<Vec3>> holes, Vec3 normal);

struct EndOutline {
  std::span<const Vec3> points;
  Vec3 normal;
};

/// The faces that the solid's flags ask for, where the outline keeps its shape from `start` to `end` and
/// turns about `axis` on the way.
void addEndFaces(SolidBuild& build, const EndOutline& start, const EndOutline& end, Vec3 axis);

}  // namespace tervane::model
