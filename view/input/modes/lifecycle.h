#pragma once

// What all mouse modes share. The feedback is on the screen exactly while the mode is not suspended.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Takes back what a running mode has done so far, to make room for another.
void displaceMode(View& view);
/// The mode begins suspended.
void beginMode(View& view, MouseMode mode);

/// The first two do nothing if the feedback is already as asked. The third is for a window that has been
/// painted anew.
void showFeedback(View& view);
void hideFeedback(View& view);
void restoreFeedback(const View& view);

/// Hides the feedback, and lets go of the mouse and the tooltip timer.
void pauseMode(View& view);

/// Leave the view without a mode, and do not tell the host. The second takes back what the mode has done.
void endMode(View& view);
void abandonMode(View& view);
/// Ends a mode that ran out of memory, without drawing: the window is painted anew, which clears the
/// feedback. Allocates nothing.
void forgetMode(View& view);

}  // namespace tervane::view
