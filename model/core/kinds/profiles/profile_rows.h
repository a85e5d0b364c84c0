#pragma once

// A profile expanded into vertices and arcs: the form in which skins, solids and families use it.

#include "model/core/kinds/profiles/profile.h"

namespace tervane::model {

/// A circle is two rows: its centre, and one of type kArc that holds only the point where it starts.
struct zm_profile_point_row {
  enum Type : uint8_t {
    kArc = 1,  ///< an arc runs from this vertex to the next
    kCircleCenter = 2,
    kVertex = 10,
    kRoundedCorner = 11,  ///< an arc replaces the corner at the position
  };
  enum Flag : uint8_t {
    kClockwise = 0x2,    ///< about the profile's normal
    kSmoothStart = 0x4,  ///< the outline does not bend at this vertex
    kSmoothEnd = 0x8,
  };

  Vec3 position;
  Type type = kVertex;
  uint8_t flags = 0;
  float value = 0;  ///< the radius of a circle or of a corner as it fits, or the height of an arc
  uint16_t sideMaterial = 0;
  Tag variable;
  Vec3 arcStart, arcMiddle, arcEnd;  ///< all at the position for a vertex

  static zm_profile_point_row vertexAt(Vec3 position) {
    return {position, kVertex, 0, 0, 0, {}, position, position, position};
  }

  bool hasArc() const { return type == kArc || type == kRoundedCorner; }
};

using ProfileRow = zm_profile_point_row;
using ProfileRows = std::vector<ProfileRow>;

inline bool isCircle(const ProfileRows& rows) {
  return rows.size() >= 2 && rows[0].type == ProfileRow::kCircleCenter;
}

/// `limits` is zm_geometry_length_limits, or zm_default_length_limits for a family description. Arcs below
/// the least radius become vertices. Empty for a profile without points, a circle below the least radius or a
/// curve with too short a segment. A rectangle that lacks its second point gives no rows.
std::optional<ProfileRows> zm_profile_get_points(const Profile& profile, const LengthLimits& limits);

/// Flags the joints at which an arc between two vertices continues its neighbour.
void zm_profile_mark_tangents(ProfileRows& rows, bool closed);

/// Writes one curve or circle. False, with nothing written, for fewer than two rows or a degenerate circle.
bool zm_profile_add_curve(const ProfileRows& rows, Vec3 normal, uint16_t curveFlags, Linetype linetype,
                          NodeWriter& out);

}  // namespace tervane::model
