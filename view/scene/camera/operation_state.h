#pragma once

// The operations by which the mouse changes the view.

#include "geometry/core/math/vec3.h"
#include "tervane/view/navigation.h"
#include "view/scene/pixels.h"

namespace tervane::view {

enum class DragState { kOff, kArmed, kDragging };

struct DragOperation {
  bool isOn() const { return state != DragState::kOff; }
  bool has(zd_drag_flags flag) const { return (flags & flag) != 0; }

  DragState state = DragState::kOff;
  uint16_t flags = 0;
};

struct Pan : DragOperation {
  Pixel start;
  Vec3 startOffset;
};

struct ZoomDrag : DragOperation {
  double startScale = 1;
  int32_t startY = 0, height = 0;
};

struct ViewRotation : DragOperation {
  enum class Axis { kUndecided, kTurning, kTilting };

  Vec3 centre;
  Pixel last;
  Axis axis = Axis::kUndecided;
};

struct ZoomWindow {
  enum class State { kOff, kFirstCorner, kSecondCorner };

  bool isOn() const { return state != State::kOff; }

  State state = State::kOff;
  PixelSpan rect;  ///< on the screen while the second corner is awaited
};

struct ViewOperations {
  bool isZooming() const { return zoomsAtCursor || zoom.isOn() || zoomWindow.isOn(); }

  Pan pan;
  ZoomDrag zoom;
  ViewRotation rotation;
  ZoomWindow zoomWindow;
  bool zoomsAtCursor = false;
  double zoomCursorFactor = 1;
  int32_t wheelDelta = 0;  ///< not yet turned into zoom steps
};

}  // namespace tervane::view
