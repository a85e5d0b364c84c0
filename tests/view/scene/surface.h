/*
 * Wraps a view handle so that tests can pass a Surface straight to the zd_ functions. The handle
 * is created and released with the object, and copying is deleted because two owners would release
 * it twice.
 */
#pragma once

#include "tervane/geometry.h"
#include "tervane/view.h"
#include "tests/support/geometry.h"

namespace tervane::test {

/// A window-less view that releases itself.
class Surface {
 public:
  explicit Surface(int width = 400, int height = 300) : handle_(zd_create_without_wnd(0, 0, width, height)) {}
  ~Surface() { zd_release(handle_); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Const concerns only the pointer, so a const Surface can still have its view changed.
  operator zd_handle_type*() const { return handle_; }
  zd_handle_type* operator->() const { return handle_; }

  // Returns the id given, or a negative status; id 0 lets the view choose.
  int add(const gm_model& model, uint16_t flags = 0, uint32_t id = 0) const {
    return zd_obj_add(handle_, id, nullptr, nullptr, nullptr, &model, flags);
  }

  zd_viewinfo info() const {
    zd_viewinfo saved{};
    zd_viewinfo_get(handle_, &saved);
    return saved;
  }

  /// Offset x and y, and the scale.
  Vec3 zoom() const { return {info().offsetX, info().offsetY, info().scaleX}; }
  Vec3 viewAxis() const { return Vec3::from(info().viewZAxis); }

 private:
  zd_handle_type* handle_;
};

inline OwnedModel lineModel(Vec3 from, Vec3 to, uint16_t linetype = 1) {
  OwnedModel model;
  gm_line(&model, linetype, from.data(), to.data());
  return model;
}

}  // namespace tervane::test
