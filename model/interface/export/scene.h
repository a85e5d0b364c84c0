#pragma once

// What the writers of model JSON, three.js and X3D share: one walk over a picture's surface model.

#include <map>

#include "geometry/core/nodes/passes/queries.h"
#include "model/core/handle/model.h"
#include "model/interface/export/patch.h"
#include "tervane/geometry/text_line.h"

namespace tervane::model {

inline constexpr int kEmptyPicture = -3;
inline constexpr int kNothingToShow = -4;

/// The colour or texture of the patches that follow.
struct SurfaceLook {
  std::optional<int32_t> textureId;
  Vec3 color;               ///< 0 to 255
  int16_t shininess = 0;    ///< percent
  double transparency = 0;  ///< percent

  bool hasTexture() const { return textureId.value_or(0) > 0; }
};

struct LineLook {
  Rgb color;
  int16_t styleCode;  ///< 1 solid, 2 dashed, 3 dotted, 4 dash-dotted
  float width;
  bool isDimension;
};

LineLook lookOfLinetype(const zmodel_datatype& model, Linetype linetype);

class SceneVisitor {
 public:
  virtual void surface(const SurfaceLook&) {}
  /// A transparency that does not directly follow a colour or texture.
  virtual void transparency(double /*percent*/) {}
  virtual void patch(const Patch&) {}
  virtual void polyline(Linetype linetype, std::span<const Vec3> points) = 0;
  /// An arc or a circle, tessellated.
  virtual void curve(Linetype linetype, std::span<const Vec3> points) { polyline(linetype, points); }
  /// Never an empty one. `nodes` are its whole run.
  virtual void text(const CGmTextLine&, Nodes /*nodes*/) {}

 protected:
  ~SceneVisitor() = default;
};

/// Runs that are cut short are passed over; an arc or circle that the end of the picture cuts short ends the
/// walk, so that nothing of it comes out, nor of the nodes it has.
void walkScene(const gm_model& nodes, int circleSegments, SceneVisitor& visitor);

/// A picture's surface model, as fine as the model's solid resolution asks.
class Scene {
 public:
  Scene(const zmodel_datatype& model, const gm_model& picture);

  /// kSuccess, kEmptyPicture or kNothingToShow.
  int status() const { return status_; }

  void scale(double factor);
  ModelBounds bounds() const { return boundsOfNodes(nodesOf(surfaces_)).value_or(ModelBounds{}); }
  void center();
  void walk(SceneVisitor& visitor) const { walkScene(surfaces_, segments_, visitor); }

 private:
  OwnedModel surfaces_;
  int segments_;
  int status_;
};

struct zm_export_material {
  enum Kind { kPlain = 0, kTextured = 1, kLine = 2 };

  Kind kind;
  int32_t textureId;
  std::array<int16_t, 3> rgb;
  int16_t parameter;  ///< a surface's shininess, or a line's style code
  float value;        ///< a surface's transparency, or a line's width

  static zm_export_material ofSurface(const SurfaceLook& look);
  static zm_export_material ofLine(Rgb color, int16_t styleCode, float width);

  /// As 0xRRGGBB.
  int32_t packedColor() const;
};

/// The distinct materials of an export, in the order of their first use.
class MaterialList {
 public:
  /// The index of the first material that is the same, added if there is none.
  int32_t indexOf(const zm_export_material& material);
  const std::vector<zm_export_material>& all() const { return all_; }

 private:
  using Key = std::tuple<int, int32_t, std::array<int16_t, 3>, int16_t>;

  std::vector<zm_export_material> all_;
  std::map<Key, std::vector<int32_t>> alike_;
};

Rgb colorOf(const CGmTextLine& text);

}  // namespace tervane::model
