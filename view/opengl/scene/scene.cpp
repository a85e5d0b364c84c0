/*
 * Draws one frame, or one pass of a pick, with fixed-function OpenGL. drawScene() first resets the
 * state it relies on, then places the camera and the lamps, and finally goes through the objects.
 * Opaque faces come first and report which objects also have lines or transparent parts; those two
 * groups follow in that order, so that they blend with what is already there. The depth written by
 * the opaque faces hides whatever lies behind them in the later passes.
 */
#include "view/opengl/scene/scene.h"

#include "view/opengl/scene/faces.h"
#include "view/opengl/scene/lamps.h"
#include "view/opengl/scene/lines.h"

namespace tervane::view {
namespace {

// Depths, in radii of the pictures.
constexpr double kHalfDepth = 1.5;
constexpr double kEyeDistance = 4.5;
constexpr double kPerspectiveShrink = 0.9;

void setFixedState() {
  for (const GLenum feature : {GL_LIGHTING, GL_NORMALIZE, GL_DEPTH_TEST}) glEnable(feature);
  for (const GLenum feature : {GL_SCISSOR_TEST, GL_BLEND, GL_LINE_SMOOTH, GL_TEXTURE_2D}) glDisable(feature);
  glDepthMask(GL_TRUE);
  glShadeModel(GL_SMOOTH);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glLineWidth(1);
  glNormal3d(0, 0, 1);
}

void setCamera(const View& view, const SceneWindow& window, double middleDepth) {
  const double radius = view.extents.picExtent > 0 ? view.extents.picExtent : 1;
  // For a radius of 1 the depth reaches 1.5 to either side of the middle. In perspective the eye
  // is 4.5 away, so the near plane lies at 3 and the far one at 6.
  const double reach = kHalfDepth * radius, eyeDistance = kEyeDistance * radius;
  const bool inPerspective = view.has(ZD_OPTION_PERSPECTIVE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (inPerspective) {
    glFrustum(window.left, window.right, window.bottom, window.top, eyeDistance - reach, eyeDistance + reach);
  } else {
    // glOrtho() counts depth away from the eye, against the z axis. With the middle at 10 and a
    // reach of 3 it gets -13 and -7, which shows z from 13 down to 7.
    glOrtho(window.left, window.right, window.bottom, window.top, -middleDepth - reach, reach - middleDepth);
  }
  // A mirror image turns every face over, and would have its back lit.
  glFrontFace(window.top < window.bottom ? GL_CW : GL_CCW);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (inPerspective) {
    glTranslated(0, 0, -middleDepth - eyeDistance);
    // The window's edges apply at the near plane, so the middle of the picture appears at 3 / 4.5
    // of its size and, with this factor, at 0.6. Depth is not scaled, so the picture stays between
    // the near and far planes.
    glScaled(kPerspectiveShrink, kPerspectiveShrink, 1);
  }
  // Read column by column, the rotation from the view to the world becomes its inverse.
  gm_cs matrix;
  view.transform.viewCs.storeTo(matrix);
  glMultMatrixd(&matrix[0][0]);
}

bool takesPart(const Object& object, const PickRequest* pick) {
  // Objects marked ZD_OBJECT_NO_PICK are passed over only by a pick that does not ask for them;
  // ordinary drawing still shows them.
  return !object.hidden && (pick == nullptr || pick->includeUnpickable || !object.has(ZD_OBJECT_NO_PICK));
}

void drawObjects(const View& view, const PickRequest* pick) {
  Materials materials(view.render);
  Primitives out(pick != nullptr);
  std::vector<const Object*> withLines, withTransparency;
  for (const Object& object : view.objects.rows) {
    if (!takesPart(object, pick)) continue;
    // OpenGL ignores this outside the selection mode, so drawing and picking can share the loop.
    glLoadName(object.id);
    const PictureContent content = drawFaces(view, materials, out, object, FacePass::kOpaque);
    if (content.hasLines) withLines.push_back(&object);
    if (content.hasTransparency) withTransparency.push_back(&object);
  }

  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glBlendFunc(GL_SRC_ALPHA, view.has(ZD_OPTION_EDGE_BLENDING) ? GL_ONE_MINUS_SRC_ALPHA : GL_DST_COLOR);
  for (const Object* object : withLines) {
    glLoadName(object->id);
    drawLines(view, materials, out, *object);
  }
  glDisable(GL_LINE_SMOOTH);

  // Opaque faces and lines of these objects have been drawn by now and can still be picked.
  if (pick != nullptr && pick->skipTransparent) withTransparency.clear();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent faces are still tested against the depth of the opaque ones, but write none, so
  // they do not cut each other out.
  glDepthMask(GL_FALSE);
  for (const Object* object : withTransparency) {
    glLoadName(object->id);
    drawFaces(view, materials, out, *object, FacePass::kTransparent);
  }
  // While the mask is off, glClear() would leave the depth buffer untouched.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace

void drawScene(const View& view, const SceneWindow& window, const PickRequest* pick) {
  const double middleDepth = view.transform.toView(view.extents.picCentre).z;
  const Vec3 middle{(window.left + window.right) / 2, (window.bottom + window.top) / 2, middleDepth};
  setFixedState();
  setCamera(view, window, middleDepth);
  // OpenGL transforms a lamp's position by the modelview matrix in force when it is set, so the
  // camera has to be in place by now.
  setLamps(view, view.transform.toWorld(middle));
  drawObjects(view, pick);
}

}  // namespace tervane::view
