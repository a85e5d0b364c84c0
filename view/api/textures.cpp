/*
 * Keeps a view's textures in a map from id to decoded image. An image is decoded before the map is
 * touched, so a bad one leaves the texture already under that id in place. Releasing empties the
 * whole map, after which automatic ids start from 1 again.
 */
#include "view/opengl/textures.h"

#include "view/api/frames.h"
#include "view/scene/module.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr int kLeastImageBytes = 10;
constexpr int kNextFreeId = 0;
/// The caller reads a negative result as a failure, so no texture may have a larger id.
constexpr uint32_t kHighestId = INT32_MAX;

int reportTextureShortage() {
  reportWarning(kNoMemoryForTexture);
  return kOutOfMemory;
}

}  // namespace

int zd_create_texture(zd_handle_type* handle, int id, const uint8_t* bytes, int size, int16_t sizeMode,
                      double sx, double sy) {
  if (bytes == nullptr || size < kLeastImageBytes || id < kNextFreeId) return kBadArgument;
  return withView(handle, [&](View& view) {
    return guardedWith(reportTextureShortage, [&] {
      Texture texture{.sx = sx, .sy = sy, .sizeMode = static_cast<uint16_t>(sizeMode), .rgba = {}};
      if (decodeTexture(bytesAt(bytes, size), &texture) != TextureCheck::kUsable) return kBadArgument;

      auto& textures = view.render.textures;
      const uint32_t highest = textures.empty() ? 0 : textures.rbegin()->first;
      if (id == kNextFreeId && highest >= kHighestId) return kBadArgument;
      // Id 0 takes one past the highest in use: 1 in an empty map, 8 after 3 and 7, without
      // filling the gap. A positive id replaces the texture that holds it.
      const uint32_t key = id != kNextFreeId ? static_cast<uint32_t>(id) : highest + 1;
      textures.insert_or_assign(key, std::move(texture));
      return static_cast<int>(key);
    });
  });
}

int zd_check_texture_dib(const uint8_t* bytes, int size) {
  return static_cast<int>(decodeTexture(bytesAt(bytes, size), nullptr));
}

int zd_release_textures(zd_handle_type* handle) {
  return withView(handle, [](View& view) { view.render.textures.clear(); });
}
