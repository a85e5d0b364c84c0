#pragma once

// Writers of polylines, arcs and circles. Those with a result write nothing and give false for degenerate
// input. The contracts are those of tervane/geometry/line_writers.h.

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/nodes/node_writer.h"

namespace tervane {

// The parameter of a polyline's end point.
inline constexpr uint16_t kPolylineFilled = 0x200;
inline constexpr uint16_t kPolylineClosedOutline = 0x300;
// The parameter of an arc's normal.
inline constexpr uint16_t kArcFilled = 0x1;
// The parameter of a curve's header.
inline constexpr uint16_t kCurveClosedByLine = 0x1;
inline constexpr uint16_t kCurveClosedOutline = 0x2;

inline constexpr int kArcNodeCount = 4;
inline constexpr int kCircleNodeCount = 3;

/// gm_line, gm_poly and gm_rect.
bool addLine(NodeWriter& out, Linetype linetype, Vec3 from, Vec3 to);
void addPolyline(NodeWriter& out, Linetype linetype, std::span<const Vec3> points, uint16_t flags = 0);
void addRectangle(NodeWriter& out, Linetype linetype, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4);

/// gm_ellipse_ex, gm_arc_ex, gm_arc_3p and gm_circle.
bool addEllipse(NodeWriter& out, Linetype linetype, const EllipticArc& arc, uint16_t flags = 0);
bool addArc(NodeWriter& out, Linetype linetype, const CircularArc& arc, uint16_t flags = 0);
bool addArcThrough(NodeWriter& out, Linetype linetype, std::optional<Vec3> center, Vec3 start,
                   std::optional<Vec3> mid, Vec3 end);
bool addCircle(NodeWriter& out, Linetype linetype, Vec3 center, Vec3 normal, double radius);

/// gm_arc_split_halves: what lies of `arc` between the angles pi and 2 pi. Angle 0 is at center + toZero.
void addArcSecondHalf(NodeWriter& out, Linetype linetype, const CircularArc& arc, double startAngle,
                      double endAngle, Vec3 toZero);

/// gm_curve_startpoint. The further points are single nodes.
void addCurveStart(NodeWriter& out, Linetype linetype, Vec3 point, uint16_t flags);

/// The arc that a run of kArcNodeCount nodes describes.
EllipticArc ellipticArcOf(Nodes run);

}  // namespace tervane
