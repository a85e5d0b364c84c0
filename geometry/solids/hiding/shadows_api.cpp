/*
 * Exposes the shadow writer as plain functions that take raw arrays and return a status. Most of
 * them go through writeShadow, which refuses null arguments, wraps the model in a ShadowWriter for
 * the given view and runs one writing step. Point lists first pass through pointsApart, because a
 * caller may hand in points that lie in the very model being written. A record can also be built
 * by hand, with the header call first and the point calls after it.
 */
#include "geometry/solids/hiding/shadow_writer.h"

#include <cstring>
#include <functional>

using namespace tervane;

namespace {

// For the calls that store points and normals as given and therefore never consult the view.
constexpr double kNoView[3] = {0, 0, 0};

Vec3 vec(const double xyz[3]) { return Vec3::from(xyz); }

template <class Write>
int writeShadow(gm_model* shadow, const double view[3], std::initializer_list<const void*> required,
                Write&& write) {
  // `required` holds the pointers that the writing step will read without a test of its own.
  // Optional ones, such as a fourth corner, are left out of it and handled in the step.
  if (view == nullptr || std::count(required.begin(), required.end(), nullptr) > 0) return kBadArgument;
  return writeTo(shadow, [&](NodeWriter& out) { write(ShadowWriter(out, vec(view))); });
}

// A caller's points, copied into `room` where they lie in the shadow's own nodes: those move when it grows.
std::span<const Vec3> pointsApart(const gm_model* shadow, const gm_point* points, int n,
                                  std::vector<Vec3>& room) {
  const std::span<const Vec3> given = pointsAt(points, n);
  if (given.empty() || shadow == nullptr || shadow->nodes == nullptr) return given;
  // The pointers may belong to unrelated arrays, for which the built-in < gives no dependable
  // order; std::less does.
  const std::less<const void*> isBefore;
  // The whole capacity counts, not just the nodes in use. Points that end exactly where the nodes
  // begin, or begin where the capacity ends, are still apart.
  const bool apart = !isBefore(given.data(), shadow->nodes + shadow->capacity) ||
                     !isBefore(shadow->nodes, given.data() + given.size());
  if (apart) return given;
  room.resize(given.size());
  std::memcpy(room.data(), given.data(), given.size_bytes());
  // The span returned here refers to `room`, so the caller must keep that vector alive and
  // unchanged until the points are written.
  return room;
}

}  // namespace

int gm_shadow_header(gm_model* shadow, const double point[3], const double normal[3], uint16_t flags) {
  return writeShadow(shadow, kNoView, {point, normal},
                     [&](ShadowWriter out) { out.header(vec(point), vec(normal), flags); });
}

int gm_shadow_point(gm_model* shadow, const double point[3]) {
  return writeShadow(shadow, kNoView, {point}, [&](ShadowWriter out) { out.point(vec(point)); });
}

int gm_shadow_points(gm_model* shadow, const gm_point* points, int n) {
  return writeShadow(shadow, kNoView, {points}, [&](ShadowWriter out) {
    std::vector<Vec3> room;
    out.points(pointsApart(shadow, points, n, room));
  });
}

int gm_shadow_face_points(gm_model* shadow, const double p1[3], const double p2[3], const double p3[3],
                          const double p4[3]) {
  return writeShadow(shadow, kNoView, {p1, p2, p3}, [&](ShadowWriter out) {
    // No header is written: these corners extend the outline of the record begun before.
    out.points({vec(p1), vec(p2), vec(p3)});
    if (p4 != nullptr) out.point(vec(p4));
  });
}

int gm_shadow_face_3_4(gm_model* shadow, const double p0[3], const double p1[3], const double p2[3],
                       const double p3[3], const double view[3]) {
  return writeShadow(shadow, view, {p0, p1, p2},
                     [&](ShadowWriter out) { out.face(vec(p0), vec(p1), vec(p2), Vec3::fromOptional(p3)); });
}

int gm_shadow_polygon(gm_model* shadow, const gm_point* points, int n, const double normal[3],
                      const double view[3], uint16_t flags) {
  return writeShadow(shadow, view, {points, normal}, [&](ShadowWriter out) {
    std::vector<Vec3> room;
    out.polygon(pointsApart(shadow, points, n, room), vec(normal), flags);
  });
}

int gm_shadow_band(gm_model* shadow, const gm_point* a, const gm_point* b, int n, const double normal[3],
                   const double view[3]) {
  return writeShadow(shadow, view, {a, b}, [&](ShadowWriter out) {
    // Each row needs its own room, as both spans are in use at once and a shared vector would be
    // overwritten by the second row.
    std::vector<Vec3> roomA, roomB;
    out.band(pointsApart(shadow, a, n, roomA), pointsApart(shadow, b, n, roomB), Vec3::fromOptional(normal));
  });
}

int gm_shadow_arc_face(gm_model* shadow, const double center[3], const double normal[3],
                       const double start[3], const double end[3], const double view[3], double angleStep,
                       uint16_t flags) {
  return writeShadow(shadow, view, {center, normal, start, end}, [&](ShadowWriter out) {
    out.arcFace(vec(center), vec(normal), vec(start), vec(end), angleStep, flags);
  });
}

int gm_shadow_circle_face(gm_model* shadow, const double center[3], const double normal[3], double radius,
                          const double view[3], int n, uint16_t flags) {
  // Fewer than three corners enclose no area, so the call fails before the model is touched.
  if (n < 3) return kBadArgument;
  return writeShadow(shadow, view, {center, normal},
                     [&](ShadowWriter out) { out.disc(vec(center), vec(normal), radius, n, flags); });
}

int gm_shadow_append_transformed(gm_model* out, const gm_model* shadow, bool dropMarkers, const gm_cs cs) {
  // Appending a shadow to itself is refused, since the nodes being read could move as the output
  // grows. A null `cs` is allowed and copies the coordinates unchanged.
  if (shadow == nullptr || shadow == out) return kBadArgument;
  const auto frame = cs != nullptr ? std::optional(Frame::from(cs)) : std::nullopt;
  return writeTo(out,
                 [&](NodeWriter& writer) { appendShadow(writer, nodesOf(*shadow), dropMarkers, frame); });
}

void gm_edgepic_hide_init_shadow(gm_model* shadow, const gm_eyeinfo* eye) {
  if (shadow != nullptr && eye != nullptr) prepareShadow(nodesOf(*shadow), Eye::from(*eye));
}
