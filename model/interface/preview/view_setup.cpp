/*
 * Hands a view what it needs to show a model: images, lamps, pens, options and the picture itself.
 * configureView() sets the order: it clears the view's objects, passes on the model's images and
 * lamps, sets up pens and drawing mode, adds the picture and lastly has aim() place it. The free
 * functions read from the model, while the CZ3dGeometry methods also use settings_. A false result
 * ends the setup at that step and leaves what the view already received.
 */
#include "model/interface/preview/view_setup.h"

#include "geometry/core/classes/conversions.h"
#include "model/core/handle/tables.h"
#include "model/core/status.h"
#include "tervane/model/model_geometry.h"
#include "tervane/view.h"

namespace tervane::model {
namespace {

constexpr float kSpotCutoff = 30, kSpotExponent = 0.5;

// View-fixed positions make a quarter turn about X: a stored (1, 2, 3) becomes (1, 3, -2), while
// other lamps keep their coordinates. The spot direction is the negated position, here (-1, -3,
// 2), so a spot shines from there towards the origin.
zd_lampdatatype viewLampOf(const CZmdLamp& lamp) {
  // A lamp that is fixed to the view is stored with Z up, where the view has Y.
  const bool followsView = lamp.typeId == CZmdLamp::ltViewDirection;
  const float x = lamp.position[0], y = followsView ? lamp.position[2] : lamp.position[1],
              z = followsView ? -lamp.position[1] : lamp.position[2];
  return {.on = 1,
          .type = static_cast<uint8_t>(lamp.typeId),
          .position = {x, y, z},
          .spotDirection = {-x, -y, -z},
          .ambient = {lamp.ambient[0], lamp.ambient[1], lamp.ambient[2], 1},
          .diffuse = {lamp.diffuse[0], lamp.diffuse[1], lamp.diffuse[2], 1},
          .specular = {lamp.specular[0], lamp.specular[1], lamp.specular[2], 1},
          .spotCutoff = kSpotCutoff,
          .spotExponent = kSpotExponent};
}

}  // namespace

bool giveTextures(zd_handle_type* view, const CZmodel& model) {
  CZmdMaterialArray materials;
  // An empty model skips the query, so the array stays empty and the result is true.
  if (!model.isEmpty() && !model.getMaterials(materials)) return false;
  for (int i = 0; i < materials.length(); ++i) {
    const CZmdMaterial material = *materials.materialAt(i);
    if (material.textureLength > 0 &&
        zd_create_texture(view, material.pictureNumber, material.texture, material.textureLength,
                          material.sizeMode, material.textureWidth, material.textureHeight) == kOutOfMemory)
      return false;
  }
  return true;
}

bool giveBitmaps(zd_handle_type* view, const CZmodel& model) {
  CZmd2dBitmap bitmap;
  for (int i = 0; model.get2dBitmapAt(i, bitmap); ++i) {
    const ImageKind kind = zm_image_kind(bytesAt(bitmap.data, bitmap.dataLength));
    if (kind != ImageKind::kUnknown && zd_add_bmp(view, bitmap.number, static_cast<int>(kind), bitmap.data,
                                                  bitmap.dataLength) == kOutOfMemory)
      return false;
  }
  return true;
}

void giveLamps(zd_handle_type* view, const CZmodel& model) {
  float red = 0, green = 0, blue = 0;
  if (!model.getGlobalAmbientLight(red, green, blue)) {
    zd_set_default_lightning(view);
    return;
  }
  zd_set_global_ambient_light(view, red, green, blue);
  zd_lampdatatype data;
  // The view counts lamps from 1 and the model from 0, so view lamp 1 takes light source 0. The
  // view's lamps set the length of the loop: light sources beyond them are not used.
  for (int number = 1; zd_get_lampdata(view, number, &data) == kSuccess; ++number) {
    CZmdLamp lamp;
    // A view lamp without a matching light source keeps its other data and is switched off.
    data.on = 0;
    if (model.getLightSourceAt(number - 1, lamp)) data = viewLampOf(lamp);
    zd_set_lampdata(view, number, &data);
  }
}

}  // namespace tervane::model

using namespace tervane;
using namespace tervane::model;

namespace {

constexpr int kSolid = 0, kOnePixel = -1, kTwoPixels = -2;
constexpr uint16_t kTextsInEveryView = 1, kNoGrid = 0;
constexpr double kLimit = 10;
constexpr uint32_t kPictureObject = 1;

void giveModelPen(zd_handle_type* view, int number, const CZmodel& model, int index) {
  CZmdPen pen;
  if (model.getPenDefinitionAt(index, pen))
    zd_create_pen(view, number, pen.style, pen.width, pen.r, pen.g, pen.b);
}

void setOption(zd_handle_type* view, zd_option option, bool on) {
  (on ? zd_enable_fnc : zd_disable_fnc)(view, option);
}

}  // namespace

// Text and lines share the dimension text colour. A model pen lends only its style and width, so
// its own r, g and b are ignored.
void CZ3dGeometry::giveDimensionPens(zd_handle_type* view, int width, int height) const {
  short red = 0, green = 0, blue = 0;
  getDimtextColor(red, green, blue);
  zd_create_font(view, ZD_FONT_DIMENSION, activeDimTextHeight(width, height), red, green, blue);
  CZmdPen pen;
  if (settings_.penMode != kByZmodel || !model_.getPenDefinitionAt(GM_LINETYPE_DIMENSION, pen))
    pen = {.width = kOnePixel, .style = kSolid};
  for (const int number : {int{ZD_PEN_DIMENSION}, int{kDimensionSidePen}})
    zd_create_pen(view, number, pen.style, pen.width, red, green, blue);
}

void CZ3dGeometry::givePens(zd_handle_type* view) const {
  zd_create_pen(view, 1, kSolid, kTwoPixels, 0, 0, 0);
  zd_create_pen(view, 2, kSolid, kOnePixel, 0, 0, 0);
  if (settings_.penMode == kByZmodel) {
    giveModelPen(view, ZD_PEN_HIDDEN, model_, GM_LINETYPE_HIDDEN);
    giveModelPen(view, ZD_PEN_CENTER, model_, GM_LINETYPE_CENTER);
    // Model pens are numbered from 1, so indexes 0 and 1 use the numbers 1 and 2 that were given
    // defaults above.
    for (int i = 0; i < model_.nmbOfPenDefinitions(); ++i) giveModelPen(view, i + 1, model_, i);
  }
  short number = 0, style = 0, width = 0, red = 0, green = 0, blue = 0;
  for (int i = 0; getPenDefAt(i, number, style, width, red, green, blue); ++i)
    zd_create_pen(view, number, style, width, red, green, blue);
}

void CZ3dGeometry::configurePens(zd_handle_type* view) const {
  int width = 0, height = 0;
  zd_get_viewport_size(view, &width, &height);
  if (zmDimtextModeValue() != CZmodel::dtNone) giveDimensionPens(view, width, height);
  zd_set_dimline_arrow_length(view, activeDimLineArrowLength(width, height));
  givePens(view);
}

// Restores the saved view, or fits the picture; whatever changes on the way is saved.
bool CZ3dGeometry::aim(zd_handle_type* view) {
  constexpr double kUnchosenWithin = 0.001, kNoZoomWithin = 0.01, kRoomForDimensions = 0.95;
  double values[10];
  // The direction and up vector in values are used even when this returns false, so it has to fill
  // them in both cases.
  const bool restores = getZdrawViewInfo(values);
  zd_viewinfo info = loadUnaligned<zd_viewinfo>(values);
  // Decided before resetZoomPlusPoint() runs, so that a pending zoom still leads to a save below.
  const bool changes = !restores || settings_.pointZoom.pending;
  if (restores) {
    if (zd_viewinfo_set(view, &info) != kSuccess) return false;
    if (settings_.pointZoom.pending)
      zd_zoom_plus_point(view, settings_.pointZoom.x, settings_.pointZoom.y, settings_.pointZoom.factor);
    resetZoomPlusPoint();
  } else {
    const bool hasDimensions = !isInRenderedMode() && zmDimtextModeValue() != CZmodel::dtNone;
    // With dimensions, an initialZoom of 1.0005 counts as unchosen and gives 0.95, which is 0.05
    // from 1 and so is applied. Without them 1.0005 stays, and being within 0.01 of 1 it causes no
    // zoom.
    const double factor = hasDimensions && std::abs(settings_.initialZoom - 1) < kUnchosenWithin
                              ? kRoomForDimensions
                              : settings_.initialZoom;
    zd_viewdir_set(view, (-Vec3::from(info.viewZAxis)).data(), info.upVector);
    if (zd_zoom_extents(view) == kOutOfMemory) return false;
    if (std::abs(factor - 1) > kNoZoomWithin) zd_zoom_minus(view, factor);
  }
  if (zd_regen(view) != kSuccess) return false;
  // A view restored without a point zoom is not saved again. Failing to read the view back skips
  // the save, but the result is still true.
  if (changes && zd_viewinfo_get(view, &info) == kSuccess)
    saveZdrawZoomInfo(std::array{info.offsetX, info.offsetY, info.scaleX, info.scaleY}.data());
  return true;
}

bool CZ3dGeometry::configureView(zd_handle_type* view) {
  int width = 0, height = 0;
  if (zd_get_viewport_size(view, &width, &height) != kSuccess || !updatePicIfNeeded()) return false;
  zd_obj_delete_all(view);
  if (!giveTextures(view, model_) || !giveBitmaps(view, model_)) return false;
  giveLamps(view, model_);
  zd_set_text3Dmode(view, kTextsInEveryView);
  // This changes settings_ itself, so later calls find the mode already chosen.
  if (zmDimtextModeValue() != CZmodel::dtNone && settings_.textColorMode == kNotChosen)
    settings_.textColorMode = kOwnValue;
  configurePens(view);

  zd_grid_set_mode(view, kNoGrid);
  setOption(view, ZD_OPTION_PERSPECTIVE, settings_.perspective);
  setOption(view, ZD_OPTION_RENDERED_TEXTS, isTextVisibleInRenderedMode());
  setOption(view, ZD_OPTION_PIXEL_FORMAT_SCAN, settings_.scansPixelFormats);
  setOption(view, ZD_OPTION_EDGE_BLENDING, settings_.antialiased);
  const auto [red, green, blue] = settings_.renderBackground;
  zd_facepicbkg_set(view, red, green, blue);
  zd_calcresolution_set(view, settings_.resolution);
  if (zd_picmode_set(view, isInRenderedMode() ? ZD_PICTURE_RENDERED : ZD_PICTURE_HIDDEN_LINES) != kSuccess)
    return false;
  zd_limits_set(view, -kLimit, -kLimit, kLimit, kLimit);

  // The picture must be in the view before aim() runs, since fitting works on the objects there.
  // Here a positive number means success, unlike the kSuccess comparisons above.
  return zd_obj_add(view, kPictureObject, kOrigin.data(), nullptr, nullptr, picture_,
                    ZD_OBJECT_HIDES_ITSELF) > 0 &&
         aim(view);
}
