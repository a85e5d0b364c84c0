#pragma once

#include <vector>

#include "geometry/core/math/vec3.h"
#include "platform/opengl.h"

namespace tervane::view {

/// glBegin, glVertex and glEnd for one frame. In the selection mode Mesa never frees the vertices that it
/// gets one by one, so a pick, which needs nothing but the points, hands them over as an array.
class Primitives {
 public:
  explicit Primitives(bool picking) : picking_(picking) {}

  void begin(GLenum kind) {
    kind_ = kind;
    points_.clear();
    if (!picking_) glBegin(kind);
  }

  void add(Vec3 point) { picking_ ? points_.push_back(point) : glVertex3dv(point.data()); }

  void end() {
    if (!picking_) return glEnd();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_DOUBLE, 0, points_.data());
    glDrawArrays(kind_, 0, static_cast<GLsizei>(points_.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
  }

 private:
  bool picking_;
  GLenum kind_ = GL_POINTS;
  std::vector<Vec3> points_;
};

}  // namespace tervane::view
