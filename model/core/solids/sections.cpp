/*
 * Turns profiles into what the generators need: expanded rows with a unit normal, polygons with a
 * role for each point, and planar end faces. Polygons are the common form, since skins take one
 * section from each point and faces are cut from them in a local plane, then transformed back to
 * the world. Faces are made as separate models, so a caller can place one, move it and place it
 * again, or leave it out if it is empty.
 */
#include "model/core/solids/sections.h"

#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/polygons/areas/area_triangles.h"
#include "geometry/core/polygons/pieces/convex_pieces.h"
#include "tervane/geometry/solids/sector_faces.h"

namespace tervane::model {
namespace {

// Arcs keep the usual step where circles have fewer segments than this.
constexpr int kFewestArcSegments = 16;
constexpr int kUsualSegments = 32;
// Allows a tilt of about 2.6 degrees from the vertical, in either direction. It only counts
// together with the test that every point lies within the tolerance of z = 0.
constexpr double kLevelNormalZ = 0.999;
// How far a face that has been moved into place may be from its outline.
constexpr double kMostFaceMisfit = 1e-3;

Frame planeAt(Vec3 origin, Vec3 normal) { return Frame::fromZx(origin, normal, defaultNormal(normal)); }

std::vector<Vec3> toLocal(std::span<const Vec3> points, const Frame& frame) {
  std::vector<Vec3> local;
  for (const Vec3 point : points) local.push_back(frame.toLocal(point));
  return local;
}

bool liesInXyPlane(std::span<const Vec3> points, Vec3 normal, double tolerance) {
  return std::abs(normal.z) >= kLevelNormalZ &&
         std::all_of(points.begin(), points.end(), [&](Vec3 p) { return std::abs(p.z) <= tolerance; });
}

// An arc and its chord, or two arcs on either side of their chord. A crescent is not made of such segments.
bool isMadeOfSegments(const ProfileRows& rows) {
  if (rows.size() != 2 || rows[0].type != ProfileRow::kArc) return false;
  return rows[1].type != ProfileRow::kArc || (rows[0].value < 0) == (rows[1].value < 0);
}

// Compares the points pairwise in their order, and outlines with different numbers of points do
// not match.
bool carriesOnto(const Frame& from, std::span<const Vec3> start, const Frame& to, std::span<const Vec3> end) {
  return std::equal(start.begin(), start.end(), end.begin(), end.end(), [&](Vec3 a, Vec3 b) {
    return distance(to.toWorld(from.toLocal(a)), b) <= kMostFaceMisfit;
  });
}

}  // namespace

std::optional<Section> zm_solid_get_profile(const zm_object* element) {
  const Profile* profile = as<Profile>(element);
  if (profile == nullptr) return std::nullopt;
  std::optional<ProfileRows> rows = zm_profile_get_points(*profile, zm_geometry_length_limits);
  if (!rows) return std::nullopt;
  return Section{std::move(*rows), normalized(profile->zm_profile_get_normal()), profile->isClosed(),
                 profile->zm_profile_has_arcs()};
}

bool zm_profile_is_axis(const zm_object* element) {
  const Profile* profile = as<Profile>(element);
  // Counts the points as defined, not the expanded ones.
  return profile != nullptr && !profile->isClosed() && profile->definedPoints.size() == 2;
}

PathCheck zm_profile_check_path(const zm_object* element) {
  const Profile* profile = as<Profile>(element);
  if (profile == nullptr) return PathCheck::kNoProfile;
  if (!profile->isCurve())
    return profile->type == Profile::kCircle ? PathCheck::kCircle : PathCheck::kPolygon;
  const auto& points = profile->definedPoints;
  if (points.size() < 2) return PathCheck::kTooShort;
  const auto startsArc = [](const Profile::Point& point) { return point.type == Profile::kArcToNext; };
  return std::any_of(points.begin(), points.end(), startsArc) ? PathCheck::kArcs : PathCheck::kUsable;
}

// A vertex becomes a corner, and points on arcs and circles become smooth, which later decides
// which lines along the solid are drawn. The points and roles keep the order of the rows, so an
// index means the same point in everything built from the polygon.
SectionPolygon zm_solid_tessellate(const ProfileRows& rows, Vec3 normal, int segments) {
  SectionPolygon polygon;
  if (isCircle(rows)) {
    for (const Vec3 point : circlePoints(rows[0].position, rows[0].value, normal, std::nullopt, segments))
      polygon.add(point, PointRole::kSmooth);
    return polygon;
  }
  // With 12 segments a circle gets 12 points, but an arc is stepped at 11.25 degrees as if there
  // were 32. With 24 both use 15 degrees.
  const double step = kTwoPi / (segments >= kFewestArcSegments ? segments : kUsualSegments);
  for (const ProfileRow& row : rows) {
    if (row.type != ProfileRow::kRoundedCorner) polygon.add(row.position, PointRole::kCorner);
    if (!row.hasArc()) continue;
    const std::vector<Vec3> arc =
        arcPointsThrough(std::nullopt, row.arcStart, row.arcMiddle, row.arcEnd, step);
    // The ends of an arc row are vertices that the rows add themselves, so both are left out: of
    // five arc points, three are added. A rounded corner does not add its vertex, so all five are
    // kept. The addition in the loop's condition, instead of a subtraction from the size, keeps an
    // empty arc from wrapping around.
    const size_t endsAtVertices = row.type == ProfileRow::kArc ? 1 : 0;
    for (size_t i = endsAtVertices; i + endsAtVertices < arc.size(); ++i)
      polygon.add(arc[i], PointRole::kSmooth);
  }
  return polygon;
}

bool zm_solid_add_section_curve(const Section& section, Linetype linetype, NodeWriter& out) {
  return zm_profile_add_curve(section.rows, section.normal, flagsIf(section.closed, kCurveClosedByLine),
                              linetype, out);
}

std::optional<OwnedModel> zm_solid_add_polygon_face(const SolidBuild& build, std::span<const Vec3> points,
                                                    Vec3 normal) {
  if (points.size() < kFewestCorners) return std::nullopt;
  // The points are brought into a plane's own coordinates for cutting and the face is carried back
  // afterwards, so the same frame must serve both ways. Points already in the xy plane need no
  // frame of their own.
  const Frame plane = liesInXyPlane(points, normal, build.tolerance()) ? Frame() : planeAt(points[0], normal);
  OwnedModel face;
  NodeWriter out(&face);
  if (!writeConvexFaces(toLocal(points, plane), {GM_LINETYPE_UNDRAWN, GM_LINETYPE_UNDRAWN, false, 0}, out))
    return std::nullopt;
  transformToWorld(face, plane);
  return face;
}

std::optional<OwnedModel> zm_solid_add_profile_face(const SolidBuild& build, const ProfileRows& rows,
                                                    Vec3 normal) {
  // Shapes made of segments are written as exact segment faces, one for each arc, and the chord
  // adds nothing. Everything else is approximated by a polygon.
  if (!isMadeOfSegments(rows)) {
    const SectionPolygon polygon = zm_solid_tessellate(rows, normal, build.zm_solid_segment_count());
    return zm_solid_add_polygon_face(build, polygon.points, normal);
  }
  OwnedModel face;
  for (const ProfileRow& row : rows) {
    if (row.type == ProfileRow::kArc)
      gm_segmentface(&face, nullptr, row.arcStart.data(), row.arcMiddle.data(), row.arcEnd.data(),
                     GM_LINETYPE_UNDRAWN, GM_LINETYPE_UNDRAWN);
  }
  return face;
}

// A border or hole that cannot be cleaned gives a model without triangles, not a failure, so an
// extrusion still counts as made. One bad hole drops the whole face, rather than leaving a face
// that covers the hole.
OwnedModel faceWithHoles(std::span<const Vec3> border, std::span<const std::vector<Vec3>> holes,
                         Vec3 normal) {
  OwnedModel face;
  if (border.empty()) return face;
  const Frame plane = planeAt(border[0], normal);
  std::optional<Outline> outline = cleanedOutline(toLocal(border, plane));
  if (!outline) return face;
  PlanarArea area{std::move(*outline), {}};
  for (const std::vector<Vec3>& hole : holes) {
    outline = cleanedOutline(toLocal(hole, plane));
    if (!outline) return face;
    area.holes.push_back(std::move(*outline));
  }
  std::vector<Triangle> triangles;
  triangulateArea(area, triangles);
  // Flattens the corners onto the plane, so that small deviations of the outline do not tilt the
  // triangles.
  for (Triangle& triangle : triangles)
    for (Vec3& corner : triangle) corner.z = 0;
  NodeWriter out(&face);
  writeTriangleFaces(triangles, GM_LINETYPE_UNDRAWN, out);
  transformToWorld(face, plane);
  return face;
}

void addEndFaces(SolidBuild& build, const EndOutline& start, const EndOutline& end, Vec3 axis) {
  const Solid& solid = build.solid;
  std::optional<OwnedModel> face;
  if (solid.has(Solid::kBottomFace)) face = zm_solid_add_polygon_face(build, start.points, start.normal);
  build.addFace(face, solid.bottomMaterial);
  // The size is tested before the first points are read below.
  if (!solid.has(Solid::kTopFace) || end.points.size() < kFewestCorners) return;

  // The bottom face serves again, unless the outline has twisted, as it does on a path that leaves its plane.
  const Frame from = Frame::fromZx(start.points[0], axis, start.normal);
  const Frame to = Frame::fromZx(end.points[0], axis, end.normal);
  // There is no face to reuse if the bottom was not asked for or could not be made, and then the
  // top is built from its own outline.
  if (face && carriesOnto(from, start.points, to, end.points)) {
    // Changes the face in place, which is possible only because the bottom has been added already.
    transformToLocal(*face, from);
    transformToWorld(*face, to);
  } else {
    face = zm_solid_add_polygon_face(build, end.points, end.normal);
  }
  build.addFace(face, solid.topMaterial);
}

}  // namespace tervane::model
