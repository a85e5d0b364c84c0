/*
 * Passes an event to the host's callback and tells its answer apart from the view's end.
 */
#include "view/scene/handle/events.h"

namespace tervane::view {

std::optional<int> ask(View& view, zd_event event, int32_t p1) {
  const int answer = view.callback != nullptr ? view.callback(&view, event, p1, 0) : 0;
  return view.isAlive() ? std::optional(answer) : std::nullopt;
}

}  // namespace tervane::view
