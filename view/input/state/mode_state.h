#pragma once

// The mouse modes. Points are in world coordinates unless their names say otherwise.

#include <vector>

#include "foundation/text/wide.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/nodes/node.h"

namespace tervane::view {

/// The values are those of `zd_edit_mode`.
enum class MouseMode { kNone = 0, kMove, kRotate, kCopy, kPolyline, kPoint, kZMove };

/// What follows the cursor while a point is asked.
enum class PointMode {
  kPlain = 0,
  kCross,
  kLine,
  kRadius,
  kRect,
  kArc,
  kStretch,
  kPicture,
  kBalls,
  kPolygon,
  kCenteredRect,
};

struct PointQuestion {
  PointMode mode = PointMode::kPlain;
  Vec3 base = {}, second = {};
  Vec3 normal = kAxisZ;
  Vec3 dir1 = kAxisX, dir2 = kAxisY;
};

struct PointAsking {
  PointQuestion question;
  Vec3 cursorView;
  uint16_t polygonCorners = 0;
  uint16_t markRadius = 0;  ///< pixels
  WideString tipText1, tipText2;
  Vec3 lastPoint;
};

/// Point asking keeps its given points here too.
struct PolylineInput {
  std::vector<Vec3> points;
  Vec3 lastView, cursorView;
  uint16_t maxPoints = 0;
  double bandWidth = 0;  ///< 0 for a plain line
  bool isClosed = false;
};

/// Moving, copying and rotating the selection.
struct SelectionDrag {
  std::optional<Vec3> hostBase;  ///< set by the host while it is asked for the start
  Vec3 base, vector;
  double zMoveDz = 0;
  Vec3 rotation = kAxisX;  ///< where the host has turned the X axis of the dragged objects
  bool rotated = false;
  Vec3 rotateBase, rotateHandle;
  Vec3 rotateDir = kAxisX;
  double rotateStep = 5;  ///< degrees
  Frame lastEditCs;
};

struct ModeState {
  bool isRunning() const { return current != MouseMode::kNone; }
  bool editsSelection() const {
    return isRunning() && current != MouseMode::kPolyline && current != MouseMode::kPoint;
  }

  MouseMode current = MouseMode::kNone;
  bool suspended = false;   ///< its feedback is not on the screen
  bool concluding = false;  ///< the host is being asked whether its result stands
  uint32_t run = 0;         ///< counts the starts, so that a mode can tell that a callback has replaced it
  SelectionDrag drag;
  PointAsking ask;
  PolylineInput poly;
  OwnedModel askPicture, askPicture2;  ///< what hangs on the cursor: now, and at the start
};

}  // namespace tervane::view
