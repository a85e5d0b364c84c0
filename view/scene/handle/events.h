#pragma once

// Calls to the host. It may do anything meanwhile: add and delete objects, start or cancel a mode, destroy
// the view. So keep no reference, iterator or index into the view's containers across a call (keep ids),
// read its states afresh afterwards, and stop if the result says that the view is gone.

#include <optional>

#include "tervane/view/events.h"
#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The host's answer, 0 without a callback; empty if the view is gone.
std::optional<int> ask(View& view, zd_event event, int32_t p1 = 0);

/// Whether the view is still alive.
inline bool notify(View& view, zd_event event, int32_t p1 = 0) { return ask(view, event, p1).has_value(); }

/// Whether the answer is 0 and the view still alive.
inline bool hostAgrees(View& view, zd_event event, int32_t p1 = 0) { return ask(view, event, p1) == 0; }

/// Shuts input out while a menu, or a callback that may show one, pumps messages.
class InputBlock {
 public:
  explicit InputBlock(View& view) : view_(view), wasBlocked_(std::exchange(view.inCallback, true)) {}
  ~InputBlock() { view_.inCallback = wasBlocked_; }
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 private:
  View& view_;
  bool wasBlocked_;
};

}  // namespace tervane::view
