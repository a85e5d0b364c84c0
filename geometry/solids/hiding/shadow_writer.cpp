/*
 * Turns faces, bands, arcs, discs and hemispheres into shadow records: a header, a normal, two box
 * nodes and then the outline points. The writer leaves the box nodes without values; prepareShadow
 * fills them once the coordinates are those of the eye, so a box means nothing before that. In
 * between, appendShadow can gather records from several shadows in world coordinates. The node
 * order within a record is fixed, because fillBox finds the box nodes by their distance from the
 * header.
 */
#include "geometry/solids/hiding/shadow_writer.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

constexpr size_t kBoxMinimumAt = 2;
constexpr size_t kBoxMaximumAt = 3;
constexpr size_t kOutlineAt = 4;

// The direction of an edge, or of its stand-in where the edge has no length.
Vec3 edgeDirection(Vec3 from, Vec3 to, Vec3 otherFrom, Vec3 otherTo) {
  return coincide(from, to) ? direction(otherFrom, otherTo) : direction(from, to);
}

// Of a face so thin that its edges are nearly parallel too: a short normal would put everything in its plane.
Vec3 normalAcross(Vec3 a, Vec3 b) { return normalized(unitCross(a, b)); }

// `record` starts at a header and reaches to the end of the model.
void fillBox(std::span<gm_node> record) {
  if (record.size() <= kOutlineAt || record[kBoxMinimumAt].kind != GMNODE_SHADOW_BBOX_MIN ||
      record[kBoxMaximumAt].kind != GMNODE_SHADOW_BBOX_MAX) {
    return;
  }
  Vec3 low = vectorOf(record[kOutlineAt]), high = low;
  for (const gm_node& node : record.subspan(kOutlineAt)) {
    if (node.kind != GMNODE_SHADOW_POINT) break;
    low = minimum(low, vectorOf(node));
    high = maximum(high, vectorOf(node));
  }
  // Only x and y get the margin. Depth is stretched to take in the header's point instead: outline
  // depths 2 to 5 with a header at 1 give a box from 1 to 5.
  const double headerDepth = record[0].z, margin = tolerances().viewPlane;
  setVector(record[kBoxMinimumAt], {low.x - margin, low.y - margin, std::min(low.z, headerDepth)});
  setVector(record[kBoxMaximumAt], {high.x + margin, high.y + margin, std::max(high.z, headerDepth)});
}

}  // namespace

void ShadowWriter::header(Vec3 point, Vec3 normal, uint16_t flags) {
  out_.add(GMNODE_SHADOW_HEADER, flags, point);
  out_.add(GMNODE_SHADOW_NORMAL, 0, normal);
  out_.add(GMNODE_SHADOW_BBOX_MIN, 0);
  out_.add(GMNODE_SHADOW_BBOX_MAX, 0);
}

void ShadowWriter::points(std::span<const Vec3> corners) { out_.add(GMNODE_SHADOW_POINT, 0, corners); }

void ShadowWriter::face(Vec3 p0, Vec3 p1, Vec3 p2, std::optional<Vec3> p3) {
  if (!out_) return;
  // Where corners coincide the quadrilateral is a triangle, and its other edges give the plane.
  const Vec3 last = p3.value_or(p0);
  // With p0 on p1 the first direction below becomes p0 to p2, so the second must be p2 to p3; p1
  // to p2 would repeat the first and leave no normal.
  const Vec3 second = coincide(p0, p1) ? direction(p2, last) : edgeDirection(p1, p2, p1, last);
  header(p0, towardViewer(normalAcross(edgeDirection(p0, p1, p0, p2), second)));
  points({p0, p1, p2});
  if (p3) point(*p3);
}

void ShadowWriter::polygon(std::span<const Vec3> corners, Vec3 normal, uint16_t flags) {
  // front() needs at least one corner, so an empty outline writes no header either.
  if (corners.empty()) return;
  header(corners.front(), awayFromScene(normal), flags);
  points(corners);
}

void ShadowWriter::band(std::span<const Vec3> a, std::span<const Vec3> b, std::optional<Vec3> normal) {
  if (!out_) return;
  // One record per pair of neighbours, up to the shorter row: 5 and 4 points give 3 facets, and a
  // row of one point or none gives nothing.
  for (size_t i = 0; i + 1 < std::min(a.size(), b.size()); ++i) {
    const Vec3 across = edgeDirection(a[i], b[i], a[i], b[i + 1]);
    const Vec3 along = edgeDirection(a[i], a[i + 1], b[i], b[i + 1]);
    header(a[i], normal ? *normal : towardViewer(normalAcross(across, along)));
    points({a[i], b[i], b[i + 1], a[i + 1]});
  }
}

void ShadowWriter::arcFace(Vec3 center, Vec3 normal, Vec3 start, Vec3 end, double angleStep, uint16_t flags) {
  if (!out_) return;
  // The rim is filled into room that the writer keeps from one arc to the next, without an allocation or
  // the emptying of a fresh list for each.
  const auto limit = static_cast<size_t>(arcPointLimit(angleStep));
  // The room only grows, so points of an earlier, longer arc may remain behind `count`; only the
  // first `count` may be written out.
  if (rim_.size() < limit) rim_.resize(limit);
  const auto count = static_cast<size_t>(fillArc({center, normal, start, end}, angleStep, rim_.data()));
  if (count < 3) return;
  header(center, awayFromScene(normal), flags | GM_SHADOW_RIM);
  points(std::span(rim_).first(count));
}

void ShadowWriter::disc(Vec3 center, Vec3 normal, double radius, int segments, uint16_t flags,
                        std::optional<Vec3> start) {
  if (!out_) return;
  header(center, awayFromScene(normal), flags | GM_SHADOW_RIM | GM_SHADOW_DISC);
  points(circlePoints(center, radius, normal, start, segments));
}

void ShadowWriter::nearHemisphere(Vec3 center, double radius, int segments) {
  constexpr int kBandsPerQuarter = 4;
  if (!out_ || segments < kBandsPerQuarter) return;
  // `view_` points away from the viewer, so subtracting it moves a ring nearer to the eye as
  // `rise` grows and its radius shrinks.
  const auto ring = [&](double rise) {
    return circlePoints(center - radius * std::sin(rise) * view_, radius * std::cos(rise), view_,
                        std::nullopt, segments);
  };
  const size_t n = segments;
  std::vector<Vec3> lower = ring(0);
  // With 16 segments the rings rise by 22.5 degrees to 67.5, giving 3 bands of 16 quadrilaterals,
  // and 16 triangles close the cap. With 4 to 7 segments there are only the triangles.
  for (int band = 1; band < segments / kBandsPerQuarter; ++band) {
    const std::vector<Vec3> upper = ring(band * (kTwoPi / segments));
    for (size_t k = 0; k < n; ++k) face(lower[k], lower[(k + 1) % n], upper[(k + 1) % n], upper[k]);
    lower = upper;
  }
  const Vec3 pole = center - radius * view_;
  for (size_t k = 0; k < n; ++k) face(lower[k], lower[(k + 1) % n], pole);
}

void appendShadow(NodeWriter& out, Nodes shadow, bool dropMarkers, const std::optional<Frame>& frame) {
  out.reserve(std::ssize(shadow));
  for (gm_node node : shadow) {
    // Nodes that are neither records nor edge groups are left behind. The edge groups pass through
    // without being transformed.
    const bool isRecord = node.kind >= GMNODE_SHADOW_HEADER && node.kind <= GMNODE_SHADOW_POINT;
    if (isRecord && frame) {
      const Vec3 payload = vectorOf(node);
      setVector(node,
                node.kind == GMNODE_SHADOW_NORMAL ? frame->vectorToWorld(payload) : frame->toWorld(payload));
    }
    if (isRecord || (node.kind == GMNODE_EDGE_GROUP && !dropMarkers)) out.add(node);
  }
}

void prepareShadow(std::span<gm_node> shadow, const Eye& eye) {
  if (!looksStraightDown(eye.direction)) {
    for (gm_node& node : shadow) {
      // Normals turn with the frame but must not take up its origin, unlike points. The nodes are
      // overwritten, so a second call with a tilted eye would transform them again.
      if (node.kind == GMNODE_SHADOW_NORMAL) setVector(node, eye.frame.vectorToLocal(vectorOf(node)));
      if (node.kind == GMNODE_SHADOW_HEADER || node.kind == GMNODE_SHADOW_POINT) {
        setVector(node, eye.frame.toLocal(vectorOf(node)));
      }
    }
  }
  // This has to follow the transformation, since a box has its sides along the eye's axes and
  // would not bound the outline after a rotation.
  for (size_t i = 0; i < shadow.size(); ++i) {
    if (shadow[i].kind == GMNODE_SHADOW_HEADER) fillBox(shadow.subspan(i));
  }
}

}  // namespace tervane
