/*
 * Walks the nodes of a picture in order and draws the surfaces that belong to one pass, opaque or
 * transparent. Colour, texture and property nodes set a state that holds for the surfaces after
 * them. FaceDrawer keeps part of that state, while the material in effect lives in Materials,
 * which outlasts the object. The walk also notes whether there are lines or transparent surfaces,
 * whichever pass is running.
 */
#include "view/opengl/scene/faces.h"

#include "tervane/geometry/model_flags.h"
#include "view/opengl/scene/patches.h"

namespace tervane::view {
namespace {

constexpr double kPercent = 100;
constexpr double kFaintestAlpha = 0.01;
constexpr double kShininessScale = 128;
/// A texture's red below this says that it has no colour of its own.
constexpr double kLeastRed = -1e-6;

// Lighting is worked out at the corners only, so large flat faces are cut into tiles.
constexpr double kTilesPerRadius = 10;
constexpr double kSmallestTile = 0.1;

/// Follows the attribute nodes of one picture.
class FaceDrawer {
 public:
  FaceDrawer(const View& view, Materials& materials, Primitives& out, bool selected, FacePass pass)
      : view_(view), materials_(materials), out_(out), selected_(selected), pass_(pass) {
    // Surfaces may come before any colour node, and must be highlighted too.
    if (selected_) useColor(color_);
  }

  PictureContent draw(const gm_model& picture) {
    for (NodeReader nodes(picture); !nodes.atEnd();) {
      switch (const gm_node node = nodes.next(); node.kind) {
        case GMNODE_SURFACE_COLOR: setColor(node); break;
        case GMNODE_TEXTURE_INFO: setTexture(static_cast<uint8_t>(node.parameter), node); break;
        case GMNODE_TEXTURE_ID:
          // The info node is taken here together with its id. Left to the loop, it would be
          // handled as a texture of its own, with the id from its parameter.
          if (!nodes.atEnd()) setTexture(idOf(node), nodes.next());
          break;
        case GMNODE_MATERIAL_PROP: setProperty(node.parameter, vectorOf(node)); break;
        case GMNODE_SURFACE_HEADER:
          // The patch is read before the pass is compared, so the reader moves on in the same way
          // whether or not the surface is drawn.
          if (const auto patch = Patch::read(node, nodes); patch && run_ == pass_)
            drawPatch(out_, *patch, finish());
          break;
        case GMNODE_PLINE_STARTPOINT:
        case GMNODE_ARC_CENTER:
        case GMNODE_CIRCLE_CENTER: content_.hasLines = true; break;
        default: break;
      }
    }
    materials_.dropTexture();
    return content_;
  }

 private:
  PatchFinish finish() {
    // An extent of 50 gives tiles of 5. Below an extent of 1 the tile would be smaller than 0.1,
    // and the infinite size then means no cutting.
    const double tile = view_.extents.picExtent / kTilesPerRadius;
    return {texture_, tile >= kSmallestTile ? tile : std::numeric_limits<double>::infinity(),
            [this](const gm_node& color) { useColor(color); }};
  }

  /// The parameter of `color` is its gloss in percent.
  void useColor(const gm_node& color) {
    // A selected object ignores the node's own colour and gloss but keeps its transparency.
    if (selected_)
      return materials_.use(Material::ofColor(unitChannels(view_.render.facePicHighlight), 1, alpha_));
    const double gloss = std::min(color.parameter / kPercent, 1.0);
    materials_.use(Material::ofColor(vectorOf(color) / kFullChannel, gloss, alpha_));
  }

  // Transparency lasts only until the next colour or texture node.
  void endTransparency() {
    run_ = FacePass::kOpaque;
    alpha_ = 1;
  }

  void setColor(const gm_node& color) {
    endTransparency();
    materials_.dropTexture();
    texture_ = nullptr;
    // The colour is remembered because a later transparency node has to apply it again with a new
    // alpha.
    useColor(color_ = color);
  }

  void setTexture(uint32_t id, const gm_node& info) {
    endTransparency();
    // The parameter's high byte is the gloss, and its low byte serves as the id for a lone info
    // node: 0x3205 means texture 5 with a gloss of 50 percent.
    if (info.x > kLeastRed) useColor(color_ = makeNode(info.kind, info.parameter >> 8, vectorOf(info)));
    texture_ = materials_.useTexture(id);
  }

  void setTransparency(double percent) {
    run_ = FacePass::kTransparent;
    content_.hasTransparency = true;
    // The opaque pass only needs to know that the run is transparent, since it skips those
    // surfaces.
    if (pass_ != FacePass::kTransparent) return;
    // 30 percent gives an alpha of 0.7; 100 percent gives 0.01 rather than 0.
    alpha_ = std::clamp((kPercent - percent) / kPercent, kFaintestAlpha, 1.0);
    useColor(color_);
  }

  void setProperty(uint16_t property, Vec3 value) {
    // Starts from the material in effect, so that successive property nodes add up.
    Material material = materials_.current();
    switch (property) {
      case CGmModelFlags::kMaterialAmbient: material.ambient = value; break;
      case CGmModelFlags::kMaterialDiffuse: material.diffuse = value; break;
      case CGmModelFlags::kMaterialSpecular: material.specular = value; break;
      case CGmModelFlags::kMaterialEmission: material.emission = value; break;
      case CGmModelFlags::kMaterialShininess: material.shininess = value.x * kShininessScale; break;
      // Returns at once, because setTransparency puts its own material into effect and the copy
      // made above would undo it.
      case CGmModelFlags::kMaterialTransparency: return setTransparency(value.x);
      default: return;
    }
    if (!selected_) materials_.use(material);
  }

  const View& view_;
  Materials& materials_;
  Primitives& out_;
  bool selected_;
  FacePass pass_;

  gm_node color_{};
  double alpha_ = 1;
  const Texture* texture_ = nullptr;
  FacePass run_ = FacePass::kOpaque;  ///< of the surfaces that follow
  PictureContent content_;
};

}  // namespace

PictureContent drawFaces(const View& view, Materials& materials, Primitives& out, const Object& object,
                         FacePass pass) {
  const Material before = materials.current();
  const PictureContent content = FaceDrawer(view, materials, out, object.selected, pass).draw(object.picture);
  // The next object may have no colour of its own, and must not look selected by that.
  if (object.selected) materials.use(before);
  return content;
}

}  // namespace tervane::view
