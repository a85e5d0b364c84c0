#pragma once

#include <map>

#include "model/core/handle/model.h"
#include "model/interface/export/patch.h"

namespace tervane::model {

/// The textures of a model and its sub-models, by picture number.
class Textures {
 public:
  /// `scale` is the factor by which the geometry has been scaled.
  explicit Textures(const zmodel_datatype& model, double scale = 1);

  /// The texture as a PNG file in Base64; empty if there is none or it cannot be decoded.
  const std::string& base64Png(int32_t number);

  /// For each vertex u in x and v in y; none for a flat patch whose first edge has no length.
  std::vector<Vec3> coordinatesOn(const Patch& patch, int32_t number) const;

 private:
  struct Repeats {
    double u = 1, v = 1;  ///< per unit of length
  };

  const zm_material_row* zm_material_find_by_number(int32_t number) const;
  Repeats zm_texture_scale(int32_t number, double width, double height) const;
  std::vector<Vec3> zm_uv_grid(const Patch& patch, int32_t number) const;
  std::vector<Vec3> zm_uv_planar(const Patch& patch, int32_t number) const;

  std::map<int32_t, const zm_material_row*> rows_;
  std::map<int32_t, std::string> encoded_;
  double scale_;
};

}  // namespace tervane::model
