#include "view/input/mouse_modes.h"

#include "view/input/cursors.h"
#include "view/input/modes/lifecycle.h"
#include "view/input/modes/point_entry.h"
#include "view/input/modes/selection_edit.h"
#include "view/input/tooltip.h"
#include "view/scene/camera/operations.h"
#include "view/scene/handle/events.h"

namespace tervane::view {
namespace {

struct ModeSteps {
  /// Changes the data behind the feedback, which is off the screen meanwhile.
  void (*follow)(View&, Pixel cursor);
  void (*click)(View&);
  zd_event cancelled;
};

/// By MouseMode, from kMove on.
constexpr ModeSteps kSteps[] = {
    {followMove, finishMoveOrRotation, ZD_EVENT_MOVE_CANCELLED},
    {followRotation, finishMoveOrRotation, ZD_EVENT_ROTATE_CANCELLED},
    {followMove, finishCopy, ZD_EVENT_COPY_CANCELLED},
    {followPolyline, takePolylinePoint, ZD_EVENT_POLYLINE_CANCELLED},
    {followPointAsking, takeAskedPoint, ZD_EVENT_POINT_CANCELLED},
    {followZMove, finishMoveOrRotation, ZD_EVENT_MOVE_CANCELLED},
};

const ModeSteps& stepsOf(const View& view) { return kSteps[static_cast<int>(view.mode.current) - 1]; }

}  // namespace

void trackMode(View& view, Pixel cursor) {
  if (!view.mode.isRunning() || view.mode.concluding) return;
  stopTooltipTimer(view);
  // The view may have been turned meanwhile.
  if (view.mode.suspended && view.mode.editsSelection()) buildDragPicture(view);
  captureMouse(view);
  hideFeedback(view);
  stepsOf(view).follow(view, cursor);
  showFeedback(view);
  // A window that holds the mouse is not asked for its cursor.
  updateCursor(view);
  if (!view.mode.editsSelection()) startTooltipTimer(view);
}

void stepMode(View& view) {
  if (view.mode.isRunning() && !view.mode.suspended) stepsOf(view).click(view);
}

void suspendMode(View& view) {
  if (!view.mode.isRunning()) return;
  pauseMode(view);
  updateCursor(view);
}

void cancelMode(View& view) {
  // While the host is asked whether a result stands, its answer decides.
  if (!view.mode.isRunning() || view.mode.concluding) return;
  const zd_event cancelled = stepsOf(view).cancelled;
  abandonMode(view);
  notify(view, cancelled);
}

bool escape(View& view) {
  if (view.inCallback) return false;
  ViewOperations& operations = view.operations;
  if (operations.pan.isOn() && !operations.zoomsAtCursor) {
    endPan(view);
  } else if (operations.isZooming()) {
    endZoom(view);
  } else if (operations.rotation.isOn()) {
    endViewRotation(view);
  } else if (view.mode.isRunning()) {
    cancelMode(view);
  } else {
    notify(view, ZD_EVENT_NOTHING_TO_CANCEL);
  }
  return true;
}

}  // namespace tervane::view
