#pragma once

// Polylines, arcs and curves on their way into a representation. Each function moves the reader on, and gives
// false for a malformed shape. The contracts are those of tervane/geometry/curve_converters.h.

#include <vector>

#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/node_writer.h"

namespace tervane {

/// gm_pline_convert, gm_ellipse_convert and gm_curve_convert; except that an arc group cut short by the end
/// of the model is passed over whole, as the walks over a model want it.
bool convertPolyline(NodeReader& nodes, NodeWriter& out, bool asFaces);
bool convertEllipse(NodeReader& nodes, NodeWriter& out, double step, bool asFaces);
bool convertCurve(NodeReader& nodes, NodeWriter& out, double step, bool asFaces);

struct CurvePoints {
  std::vector<Vec3> points;  ///< none on failure
  uint16_t flags = 0;        ///< of the header, if there is one
};

/// gm_curve_to_points.
CurvePoints readCurvePoints(NodeReader& nodes, double step);

}  // namespace tervane
