/*
 * Reads and writes the render settings of a view: lamps, global ambient light, the two face
 * picture colours and the multisampling limit. The setters only store values and request no
 * redraw.
 */
#include "tervane/view/lighting.h"

#include "view/api/frames.h"

using namespace tervane;
using namespace tervane::view;

namespace {

// Lamps are numbered from 1: number 1 is lamps[0], while 0 or a number above the count gives null.
// The pointer leads into the view itself, so writing through it changes the lamp.
zd_lampdatatype* lampNumbered(View& view, int number) {
  auto& lamps = view.render.lighting.lamps;
  return number >= 1 && number <= std::ssize(lamps) ? &lamps[number - 1] : nullptr;
}

}  // namespace

int zd_get_lampdata(zd_handle_type* handle, int lamp, zd_lampdatatype* out) {
  // Empties the output even if the handle or the lamp number is refused below.
  store(out, {});
  return withView(handle, [&](View& view) {
    const zd_lampdatatype* stored = lampNumbered(view, lamp);
    if (stored == nullptr || out == nullptr) return kBadArgument;
    store(out, *stored);
    return kSuccess;
  });
}

int zd_set_lampdata(zd_handle_type* handle, int lamp, const zd_lampdatatype* data) {
  return withView(handle, [&](View& view) {
    zd_lampdatatype* stored = lampNumbered(view, lamp);
    if (stored == nullptr || data == nullptr) return kBadArgument;
    *stored = *data;
    return kSuccess;
  });
}

int zd_set_default_lightning(zd_handle_type* handle) {
  // Resets the global ambient light along with the lamps, as both are part of Lighting.
  return withView(handle, [](View& view) { view.render.lighting = Lighting(); });
}

int zd_get_global_ambient_light(zd_handle_type* handle, float* r, float* g, float* b) {
  return withView(handle, [&](View& view) {
    // All three outputs are required: with one missing, none is written.
    if (!given(r, g, b)) return kBadArgument;
    const auto& ambient = view.render.lighting.globalAmbient;
    store(r, ambient[0]);
    store(g, ambient[1]);
    store(b, ambient[2]);
    return kSuccess;
  });
}

int zd_set_global_ambient_light(zd_handle_type* handle, float r, float g, float b) {
  return withView(handle, [&](View& view) { view.render.lighting.globalAmbient = {r, g, b, 1}; });
}

// Refused for every handle, like the two setters below. Lamps are changed through
// zd_set_lampdata() and the ambient light through zd_set_global_ambient_light().
int zd_set_nmb_of_lamps(zd_handle_type*, int16_t) { return kBadArgument; }

int zd_set_ambient_light(zd_handle_type*, float, float, float) { return kBadArgument; }

int zd_set_lamp(zd_handle_type*, int16_t, float, float, float, float, float, float, float, float, float) {
  return kBadArgument;
}

int zd_facepicbkg_set(zd_handle_type* handle, uint8_t r, uint8_t g, uint8_t b) {
  return withView(handle, [&](View& view) { view.render.facePicBackground = {r, g, b}; });
}

int zd_facepichilight_set(zd_handle_type* handle, uint8_t r, uint8_t g, uint8_t b) {
  return withView(handle, [&](View& view) { view.render.facePicHighlight = {r, g, b}; });
}

int zd_set_max_multisampling_level(zd_handle_type* handle, int level) {
  return withView(handle, [&](View& view) { view.render.maxMultisampling = level; });
}
