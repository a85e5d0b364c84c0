/*
 * Passes the view's lamps to OpenGL's lights, the first lamp to GL_LIGHT0 and so on. placementOf
 * works out where a lamp stands or from where it shines, according to its type; setLamp sends that
 * with the colours, and setSpot adds cone and attenuation for lamps with a spot direction. OpenGL
 * keeps light settings between frames, so whatever an earlier lamp may have left behind has to be
 * overwritten or switched off.
 */
#include "view/opengl/scene/lamps.h"

#include "foundation/io/bytes.h"
#include "view/opengl/scene/materials.h"

namespace tervane::view {
namespace {

constexpr GLfloat kWidestSpot = 90, kNoSpot = 180;
constexpr GLfloat kSharpestSpot = 128;

/// In world coordinates. A lamp without a spot direction is infinitely far away.
struct Placement {
  Vec3 position;
  std::optional<Vec3> spotDirection = {};
};

Placement placementOf(const View& view, const zd_lampdatatype& lamp, Vec3 viewportCentre) {
  const Vec3 p{lamp.position[0], lamp.position[1], lamp.position[2]};
  const Vec3 spot{lamp.spotDirection[0], lamp.spotDirection[1], lamp.spotDirection[2]};
  const Frame& viewCs = view.transform.viewCs;
  const Vec3 turned = viewCs.vectorToWorld(p);
  const Extents& extents = view.extents;
  switch (lamp.type) {
    case ZD_LAMP_WORLD_DIRECTION: return {p};
    case ZD_LAMP_VIEW_POSITION: return {turned, viewCs.vectorToWorld(spot)};
    case ZD_LAMP_WORLD_POSITION: return {p, spot};
    // The lamp stands off from the centre by its position times the picture's extent, turned with
    // the view, and shines back at the centre.
    case ZD_LAMP_ABOUT_VIEWPORT: return {viewportCentre + extents.picExtent * turned, -turned};
    // The same about the picture, but fixed in the world: with centre (5, 0, 0), extent 10 and
    // position (0, 0, 2) the lamp is at (5, 0, 20) and shines along (0, 0, -2).
    case ZD_LAMP_ABOUT_PICTURE: return {extents.picCentre + extents.picExtent * p, -p};
    default: return {turned};
  }
}

/// OpenGL would refuse a value out of range, and keep that of an earlier frame.
GLfloat withinOr(GLfloat value, GLfloat highest, GLfloat fallback) {
  // A NaN fails both comparisons and so gets the fallback as well.
  return value >= 0 && value <= highest ? value : fallback;
}

void setSpot(GLenum light, const zd_lampdatatype& lamp, Vec3 along) {
  glLightfv(light, GL_SPOT_DIRECTION, toGlVector(along, 0).data());
  // A cutoff of 120 becomes 180, which OpenGL takes as light in all directions.
  glLightf(light, GL_SPOT_CUTOFF, withinOr(lamp.spotCutoff, kWidestSpot, kNoSpot));
  glLightf(light, GL_SPOT_EXPONENT, withinOr(lamp.spotExponent, kSharpestSpot, 0));

  // Infinity lies above this limit, so it falls back too.
  constexpr GLfloat kAny = std::numeric_limits<GLfloat>::max();
  const GLfloat constant = withinOr(lamp.constantAttenuation, kAny, 1);
  const GLfloat linear = withinOr(lamp.linearAttenuation, kAny, 0);
  const GLfloat quadratic = withinOr(lamp.quadraticAttenuation, kAny, 0);
  // Three zeros stand for no attenuation; OpenGL would divide by them.
  glLightf(light, GL_CONSTANT_ATTENUATION, constant + linear + quadratic > 0 ? constant : 1);
  glLightf(light, GL_LINEAR_ATTENUATION, linear);
  glLightf(light, GL_QUADRATIC_ATTENUATION, quadratic);
}

void setLamp(GLenum light, const zd_lampdatatype& lamp, const Placement& place) {
  const auto setColor = [&](GLenum which, size_t offset) {
    glLightfv(light, which, loadUnaligned<GlVector>(reinterpret_cast<const uint8_t*>(&lamp) + offset).data());
  };
  setColor(GL_AMBIENT, offsetof(zd_lampdatatype, ambient));
  setColor(GL_DIFFUSE, offsetof(zd_lampdatatype, diffuse));
  setColor(GL_SPECULAR, offsetof(zd_lampdatatype, specular));
  // A fourth coordinate of 0 makes this a direction, for which OpenGL ignores attenuation; 1 makes
  // it a point.
  glLightfv(light, GL_POSITION, toGlVector(place.position, place.spotDirection ? 1 : 0).data());
  if (place.spotDirection) {
    setSpot(light, lamp, *place.spotDirection);
  } else {
    // The same light may have been a spot in an earlier frame, and its cone would still apply.
    glLightf(light, GL_SPOT_CUTOFF, kNoSpot);
  }
}

}  // namespace

void setLamps(const View& view, Vec3 viewportCentre) {
  const Lighting& lighting = view.render.lighting;
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, lighting.globalAmbient.data());
  GLenum light = GL_LIGHT0;
  for (const zd_lampdatatype& lamp : lighting.lamps) {
    if (lamp.on != 0) {
      glEnable(light);
      setLamp(light, lamp, placementOf(view, lamp, viewportCentre));
    } else {
      glDisable(light);
    }
    // Counts lamps that are off as well, so each lamp keeps its own light.
    ++light;
  }
}

}  // namespace tervane::view
