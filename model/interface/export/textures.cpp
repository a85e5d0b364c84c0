/*
 * Provides the images of textures as base64 PNG text and the texture coordinates of patches. The
 * constructor indexes the model's material rows by picture number and keeps pointers to them, so
 * the rows must outlive the object. An image is converted on its first request and the text kept
 * for later ones. Coordinates are lengths measured on the patch, multiplied by the repeats per
 * unit that the material's size modes yield for that width and height.
 */
#include "model/interface/export/textures.h"

#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "geometry/core/math/frame.h"
#include "platform/gdiplus.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/image_holder.h"
#include "tervane/model/values.h"

namespace tervane::model {
namespace {

constexpr double kLeastTextureSize = 0.001;
constexpr double kLeastExtent = 0.0001;
constexpr double kLeastFirstEdge = 1e-6;

// A host that only exports has no reason to have started GDI+.
class GdiplusUse {
 public:
  GdiplusUse() {
    const Gdiplus::GdiplusStartupInput input;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  // A copy would shut down the same token a second time.
  GdiplusUse(const GdiplusUse&) = delete;
  ~GdiplusUse() {
    if (started_) Gdiplus::GdiplusShutdown(token_);
  }

 private:
  ULONG_PTR token_ = 0;
  bool started_;
};

/// Empty for bytes that do not decode. Throws std::bad_alloc if memory ran out on the way, which would
/// otherwise pass for such bytes.
std::string zm_material_texture_to_png(const zm_material_row& row) {
  const ShortageWatch memory;
  // Declared before the image so that it is destroyed after it: GDI+ must still be running when
  // the bitmap is released.
  const GdiplusUse gdiplus;
  CImageHolder image;
  CByteBuffer png;
  CChBuffer text;
  if (!image.loadFromMemory(row.texture.data(), static_cast<int>(row.texture.size())) ||
      encodeImageToBuffer(image.bitmap, WIDE("image/png"), png) != 0) {
    if (memory.ranOut()) throw std::bad_alloc();
    return {};
  }
  // The PNG is complete at this point, so a failure is put down to memory.
  if (!png.writeBase64(text)) throw std::bad_alloc();
  return text.text();
}

// The size modes of one direction.
struct Cover {
  bool repeat, fit, stretch;
};

// Gives how often the texture repeats within one unit of length. Stretching puts one copy over the
// extent, so 4 units give 0.25. Plain repeating keeps the texture's size, so a width of 0.5 gives
// 2. A texture with next to no size is treated as stretched, which also avoids dividing by it.
double repeatsPerUnit(Cover cover, double textureSize, double extent) {
  if (cover.stretch || textureSize < kLeastTextureSize) return extent > kLeastExtent ? 1 / extent : 1;
  // Fitting rounds up to whole copies: an extent of 2.5 and a texture of 1 give 3 copies, or 1.2
  // per unit. If repeating is set as well, it takes precedence.
  if (!cover.repeat && cover.fit && extent > kLeastExtent)
    return std::max(std::ceil(extent / textureSize), 1.0) / extent;
  return cover.repeat || cover.fit ? 1 / textureSize : 1;
}

}  // namespace

Textures::Textures(const zmodel_datatype& model, double scale) : scale_(scale) {
  for (const zm_material_row* row : zm_model_collect_materials(model)) rows_.emplace(row->pictureNumber, row);
}

const zm_material_row* Textures::zm_material_find_by_number(int32_t number) const {
  const auto found = rows_.find(number);
  return found != rows_.end() ? found->second : nullptr;
}

const std::string& Textures::base64Png(int32_t number) {
  // The entry is made even when there is no row or no known image format, so the empty answer is
  // remembered too.
  const auto [place, isNew] = encoded_.try_emplace(number);
  const zm_material_row* row = zm_material_find_by_number(number);
  if (isNew && row != nullptr && zm_image_kind(row->texture) != ImageKind::kUnknown)
    place->second = zm_material_texture_to_png(*row);
  return place->second;
}

Textures::Repeats Textures::zm_texture_scale(int32_t number, double width, double height) const {
  const zm_material_row* row = zm_material_find_by_number(number);
  if (row == nullptr) return {};
  const auto has = [&](CZmdMaterial::textureSizeMode bit) { return hasFlag(row->textureSizeMode, bit); };
  // The export's scale applies to the texture's size only if the row holds image data.
  const double scale = row->texture.empty() ? 1 : scale_;
  const double u =
      repeatsPerUnit({has(CZmdMaterial::tsRepeatU), has(CZmdMaterial::tsFitU), has(CZmdMaterial::tsStretchU)},
                     row->textureWidth * scale, width);
  const double v =
      repeatsPerUnit({has(CZmdMaterial::tsRepeatV), has(CZmdMaterial::tsFitV), has(CZmdMaterial::tsStretchV)},
                     row->textureHeight * scale, height);
  // Keeping the aspect uses the repeats of u for both directions, whatever the modes for v say.
  return {u, has(CZmdMaterial::tsKeepAspect) ? u : v};
}

std::vector<Vec3> Textures::coordinatesOn(const Patch& patch, int32_t number) const {
  return patch.form == Patch::kCurvedGrid ? zm_uv_grid(patch, number) : zm_uv_planar(patch, number);
}

// Every cell counts as large as one in the middle of the grid.
std::vector<Vec3> Textures::zm_uv_grid(const Patch& patch, int32_t number) const {
  // The column is limited to the last one, so a grid of a single column measures a width of 0
  // instead of reading past its row.
  const auto at = [&](int32_t row, int32_t column) {
    return patch.vertices[patch.numberOf(row, std::min(column, patch.columns - 1))];
  };
  // Five rows are measured between rows 2 and 3, two rows between 0 and 1.
  const int32_t middle = patch.rows > 2 ? patch.rows / 2 : 0, below = std::min(middle + 1, patch.rows - 1);
  // A pole row has one vertex and thus no width, so the row above it is measured instead.
  const int32_t measured = patch.isPole(below) ? middle : below;
  const double width = distance(at(measured, 0), at(measured, 1)),
               height = distance(at(middle, 0), at(below, 0));
  const Repeats repeats = zm_texture_scale(number, width, height);

  std::vector<Vec3> coordinates;
  for (int32_t row = 0; row < patch.rows; ++row) {
    // Yields one coordinate for each vertex in the order of Patch::vertices, hence a single one
    // for a pole. The v values fall from row to row.
    for (int32_t column = 0; column < (patch.isPole(row) ? 1 : patch.columns); ++column) {
      coordinates.push_back({repeats.u * column * width, -repeats.v * row * height, 0});
    }
  }
  return coordinates;
}

// In the plane of the patch, with u along its first edge. A fan is as wide and as high as its diameter.
std::vector<Vec3> Textures::zm_uv_planar(const Patch& patch, int32_t number) const {
  const std::vector<Vec3>& points = patch.vertices;
  const double edge = points.size() > 1 ? length(points[1] - points[0]) : 0;
  // Without a first edge there is no direction for u. Written as a negation so that a length that
  // is not a number is turned away too.
  if (!(edge > kLeastFirstEdge)) return {};
  // The first vertex of the second row. A patch of one row gets its own first vertex, and so a
  // height of 0.
  const Vec3 below = points[patch.numberOf(std::min(1, patch.rows - 1), 0)];
  const Repeats repeats = patch.form == Patch::kFan
                              ? zm_texture_scale(number, 2 * edge, 2 * edge)
                              : zm_texture_scale(number, edge, distance(points[0], below));

  // The normal serves as z and the first edge as x, so local x and y are the lengths along u and
  // v.
  const Frame plane = Frame::fromZx(points[0], patch.normal, points[1] - points[0]);
  std::vector<Vec3> coordinates;
  for (const Vec3 point : points) {
    const Vec3 local = plane.toLocal(point);
    coordinates.push_back({local.x * repeats.u, local.y * repeats.v, 0});
  }
  return coordinates;
}

}  // namespace tervane::model
