#pragma once

#include <functional>
#include <map>

#include "tests/support/user/recorders.h"
#include "tests/support/user/test_window.h"
#include "tests/view/scene/surface.h"

namespace tervane::test {

using Events = std::vector<int>;
using Ids = std::vector<uint32_t>;

/// A control of 400 x 300 pixels with a host that takes notes. In the top view a pixel is ten units, and the
/// origin lies at the pixel (0, 300).
class Control : public testing::Test {
 protected:
  Control() {
    current_ = this;
    zd_grid_set_mode(view_, 0);
    zd_dragdelay_set(view_, 0);
    const zd_viewinfo plan{2000, 1500, 0.1, 0.1, {0, 0, 1}, {0, 1, 0}};
    zd_viewinfo_set(view_, &plan);
  }
  ~Control() override { DestroyWindow(window_); }

  static Vec3 at(int x, int y) { return {x * 10.0, (300 - y) * 10.0, 0}; }

  uint32_t add(const gm_model& model, uint16_t flags = 0) {
    return zd_obj_add(view_, 0, nullptr, nullptr, nullptr, &model, flags);
  }
  uint32_t addLine(Vec3 from, Vec3 to, uint16_t flags = 0) { return add(lineModel(from, to), flags); }

  Vec3 nodeOf(uint32_t id, uint16_t kind = GMNODE_PLINE_STARTPOINT) const {
    Vec3 point{-1, -1, -1};
    zd_obj_getnode(view_, id, kind, 0, point.data());
    return point;
  }
  bool exists(uint32_t id) const { return zd_obj_redraw(view_, id, ZD_DRAW_NORMAL) == 0; }

  Ids selection() const {
    Ids ids(zd_selset_get_n(view_));
    zd_selset_get_ids(view_, ids.data(), static_cast<int>(ids.size()));
    return ids;
  }

  /// Those since the last call, without mouse movements.
  Events events() { return std::exchange(events_, {}); }

  void drag(int x1, int y1, int x2, int y2, TestUser::Button button = TestUser::kLeft) {
    user_.moveTo(x1, y1);
    user_.press(button);
    user_.moveTo(x1, y1);
    user_.moveTo(x2, y2);
    user_.release(button);
  }

  /// After what is waiting has been painted.
  Picture screen() const {
    pumpMessages();
    return pictureOf(window_);
  }

  static int hear(zd_handle_type*, int code, int32_t p1, int32_t) {
    if (code != ZD_EVENT_MOUSE_MOVE) current_->events_.push_back(code);
    current_->argumentOf_[code] = p1;
    if (const auto action = current_->actions_[code]) action();
    return current_->answers_[code];
  }

  static inline Control* current_;
  Events events_;
  std::map<int, int> answers_, argumentOf_;
  std::map<int, std::function<void()>> actions_;

  TestWindow parent_;
  HWND window_ = nullptr;
  zd_handle_type* view_ = zd_create_wnd_ex(parent_.handle(), &window_, 0, 0, 400, 300, hear, 0);
  TestUser user_{window_};
  PopupMenuRecorder menus_;
};

}  // namespace tervane::test
