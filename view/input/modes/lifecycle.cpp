/*
 * Starts, pauses and ends the mouse modes and keeps their feedback in step with mode.suspended.
 * Drawing and erasing are the same call, flipFeedback, so it may run only when the flag really
 * changes. It picks the drawing by mode.current, so feedback is hidden before the mode is cleared.
 * The endings differ in whether they draw and whether they take work back.
 */
#include "view/input/modes/lifecycle.h"

#include "view/input/cursors.h"
#include "view/input/modes/selection_edit.h"
#include "view/input/selection.h"
#include "view/input/tooltip.h"
#include "view/paint/feedback.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

void flipFeedback(const View& view) {
  if (view.mode.current == MouseMode::kPolyline) drawPolylineCursor(view);
  if (view.mode.current == MouseMode::kPoint) drawPointFeedback(view);
  if (view.mode.current == MouseMode::kRotate) drawRotateLine(view);
  if (!view.mode.editsSelection()) return;
  if (view.isRendered()) {
    requestRedraw(view);
  } else {
    drawDragPicture(view);
  }
}

}  // namespace

void displaceMode(View& view) {
  if (!view.mode.isRunning()) return;
  pauseMode(view);
  // Copies that the host is being asked about await its answer.
  if (view.mode.current == MouseMode::kCopy && !view.mode.concluding) removeCopies(view, view.mode.run);
  view.mode.current = MouseMode::kNone;
  requestRedraw(view);
}

void beginMode(View& view, MouseMode mode) {
  displaceMode(view);
  view.mode.current = mode;
  view.mode.suspended = true;
  view.mode.concluding = false;
  // Copies are stamped with this number, so those of one run can be found even after its mode has
  // ended.
  ++view.mode.run;
}

void showFeedback(View& view) {
  // The exchange makes a second call harmless: flipping twice would erase what was just drawn.
  if (std::exchange(view.mode.suspended, false)) flipFeedback(view);
}

void hideFeedback(View& view) {
  if (!std::exchange(view.mode.suspended, true)) flipFeedback(view);
}

void restoreFeedback(const View& view) {
  // The flag stays as it is, since only the pixels were lost.
  if (!view.mode.suspended && !view.isRendered()) flipFeedback(view);
}

void pauseMode(View& view) {
  stopTooltipTimer(view);
  releaseMouse(view);
  hideFeedback(view);
}

void endMode(View& view) {
  // Must come while mode.current still names the mode, as must the two tests below.
  pauseMode(view);
  if (view.mode.current == MouseMode::kPolyline) erasePolylineBand(view);
  if (view.mode.editsSelection()) view.selection.snaps = {};
  view.mode.askPicture = {};
  view.mode.askPicture2 = {};
  view.mode.current = MouseMode::kNone;
  view.mode.concluding = false;
  // A button that is still down must not start the same drag again.
  if (std::exchange(view.mouse.drag, ButtonDrag::kNone) != ButtonDrag::kNone) view.mouse.pressUsed = true;
  updateCursor(view);
}

void forgetMode(View& view) {
  stopTooltipTimer(view);
  releaseMouse(view);
  if (view.mode.editsSelection()) view.selection.snaps = {};
  view.mode.askPicture = {};
  view.mode.askPicture2 = {};
  view.mode.current = MouseMode::kNone;
  view.mode.suspended = true;
  view.mode.concluding = false;
  if (std::exchange(view.mouse.drag, ButtonDrag::kNone) != ButtonDrag::kNone) view.mouse.pressUsed = true;
  requestRegeneration(view);
}

void abandonMode(View& view) {
  // Noted first, because endMode clears the mode. The run number outlives it, so the copies can
  // still be found.
  const bool wasCopying = view.mode.current == MouseMode::kCopy, wasEditing = view.mode.editsSelection();
  endMode(view);
  if (wasCopying) {
    removeCopies(view, view.mode.run);
  } else if (wasEditing) {
    drawSelection(view, ZD_DRAW_NORMAL);
  }
}

}  // namespace tervane::view
