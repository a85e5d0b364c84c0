#pragma once

#include "tervane/foundation/number_arrays.h"
#include "tervane/foundation/wide_string.h"
#include "tervane/geometry/model.h"
#include "tervane/model/model_class.h"

class CByteBuffer;
struct zd_handle_type;

/// Keeps a product model ready to be shown and exported, with its parameter values, its picture and the
/// settings of a view.
///
/// The picture is built when it is first needed, and kept until the model, the parameter values, the view
/// mode or `ffKeepPictureOrigin` change. After any other change, those made through zm() included, call
/// calculatePictureModel(). Colours keep the low bytes of their channels; sizes in pixels are kept negated.
class TERVANE_API CZ3dGeometry {
 public:
  enum viewMode {
    vmRendered = 0,
    vmWireframe = 1,
    vmWireframeDimValues = 2,
    vmWireframeDimLabels = 3,
    vmRenderedDimValues = 4,
    vmRenderedDimLabels = 5,
  };
  enum fncFlagValues {
    ffKeepPictureOrigin = 1,  ///< otherwise the picture and the JSON exports are centred
    ffTextsInRenderedMode = 2,
  };
  enum detailMode { dmUnknown = 0, dmCAT = 1, dmLOD = 2 };
  enum LODLevel { lodUnknown = 0, lod200 = 1, lod300 = 2, lod350 = 4 };
  enum targetPlatform { tpUnknown = 0, tpPreview = 1, tpAutoCAD = 2, tpRevit = 4 };
  /// Where a setting comes from, as the `...Mode()` members tell it; and the sides that a drawing may have.
  enum publicConst { kNotChosen = 0, kByZmodel = 1, kOwnValue = 2, kLeastPixels = 10, kMostPixels = 20000 };

  CZ3dGeometry() = default;
  /// Nothing is copied: both leave this object as a new one.
  CZ3dGeometry(const CZ3dGeometry& other);
  CZ3dGeometry& operator=(const CZ3dGeometry& other);
  ~CZ3dGeometry();

  void reset();

  // The model. Reading keeps the settings; a failure leaves no model.

  bool readZmodel(const WideChar* path);
  bool setZmodel(const CZbStreamBuffer& stream);
  /// A copy of the stream that the model was read from.
  bool getZmodel(CZbStreamBuffer& out) const;
  const CZbStreamBuffer& zmdStream() const { return stream_; }
  CZmodel& zm() { return model_; }
  const CZmodel& zm() const { return model_; }

  /// A list like "L=100;W=50", applied before every update, over any values set through zm().
  void setZmodelParameterSetValues(const WideChar* values);
  const WideChar* zmodelParameterSetValues() const { return parameterValues_.wsz(); }
  void getZmodelParameterSetValues(CWsz& out) const;

  bool setDetailMode(short mode, short lodLevel, short platform);
  bool getDetailMode(short& mode, short& lodLevel, short& platform);
  short getSuppportedDetailModes();

  // The picture.

  /// Levels 0, 1 and 2 give a circle 16, 32 and 64 segments; any other is ignored.
  void setZdrawCalculationReso(short level);
  short zdrawCalcReso() const { return settings_.resolution; }

  /// Updates the model with the settings of this object.
  bool updateZmodelCalculations();
  bool updatePicIfNeeded();
  bool calculatePictureModel();
  CGmModel& pic() { return picture_; }
  const CGmModel& pic() const { return picture_; }

  /// Fits the other's picture between this one's connection points `id1` and `id2`.
  bool appendAndScalePicFrom(CZ3dGeometry& other, short id1, short id2);
  /// Adds a picture of the other's model, and copies of the materials that it refers to.
  bool appendMaterialsAndPicture(const CZ3dGeometry& other, const CGmModel& picture);

  /// Where they lie in the picture.
  bool getConnectionPoint(short id, CGmConnectionPoint& out);
  void getConnectionPoints(short minId, short maxId, CGmConnectionPointArray& out);

  // What is shown.

  /// With `resetView`, the next drawing in another mode zooms to the picture again.
  void setViewMode(int mode, bool resetView);
  int viewMode() const { return settings_.viewMode; }
  bool isInRenderedMode() const;
  /// The CZmodel::dimtextMode that the view mode needs.
  short zmDimtextModeValue() const;

  void setFncFlag(unsigned char bits);
  void delFncFlag(unsigned char bits);
  bool keepPictureOrigin() const { return (settings_.flags & ffKeepPictureOrigin) != 0; }
  bool isTextVisibleInRenderedMode() const { return (settings_.flags & ffTextsInRenderedMode) != 0; }

  // Pens. Own ones replace the model's, and later ones earlier ones.

  void usePenDefinitionsByZmodel() { settings_.penMode = kByZmodel; }
  int penMode() const { return settings_.penMode; }
  /// False for a number below 1.
  bool initPen(short number, short style, short width, bool widthInPixels, short red, short green,
               short blue);
  int nPenDef() const;
  /// Zeros and false for an index outside the own pens.
  bool getPenDefAt(int index, short& number, short& style, short& width, short& red, short& green,
                   short& blue) const;

  // Dimensions. The active sizes are those that a view of that many pixels uses.

  void useDimtextHeightByZmodel() { settings_.textHeightMode = kByZmodel; }
  void setDimtextHeight(short height, bool inPixels);
  int dimTextHeightMode() const { return settings_.textHeightMode; }
  short dimTextHeightValue() const { return settings_.textHeight; }
  short activeDimTextHeight(int width, int height) const;

  void useDimtextColorByZmodel() { settings_.textColorMode = kByZmodel; }
  void setDimtextColor(short red, short green, short blue);
  int dimTextColorMode() const { return settings_.textColorMode; }
  void getDimtextColor(short& red, short& green, short& blue) const;

  void useDimlineArrowLengthByZmodel() { settings_.arrowMode = kByZmodel; }
  void setDimlineArrowLength(float length, bool inPixels);
  int dimTextArrowMode() const { return settings_.arrowMode; }
  float dimLineArrowLength() const { return settings_.arrowLength; }
  float activeDimLineArrowLength(int width, int height) const;

  // Backgrounds and rendering. Until it is given a colour, a wireframe's background is left as it is.

  void setRenderBkgColor(short red, short green, short blue);
  void getRenderBkgColor(short& red, short& green, short& blue) const;
  void setWireframeBkgColor(short red, short green, short blue);
  /// Whether it has been given one.
  bool getWireframeBkgColor(short& red, short& green, short& blue) const;
  int wireFrameBkgMode() const { return settings_.wireframeBackgroundMode; }

  void enableRenderPerspective(bool on) { settings_.perspective = on; }
  bool renderPerspectiveEnabled() const { return settings_.perspective; }
  void enablePixelFmtOptimization(bool on) { settings_.scansPixelFormats = on; }
  bool pixelFmtOptimizationEnabled() const { return settings_.scansPixelFormats; }
  void enableRenderAntiAlias(bool on) { settings_.antialiased = on; }
  bool renderAntiAliasEnabled() const { return settings_.antialiased; }

  // The eye, by its bearing from the X axis (0 to 360 degrees) and its elevation (-90 to 90).

  /// An angle outside its range is ignored.
  void setViewAngle(float horizontal, float vertical);
  void getViewAngle(float& horizontal, float& vertical) const;
  void rotateViewAngleHorizontal(float delta);
  void rotateViewAngleVertical(float delta);
  /// Directions point from the eye into the model.
  void getViewDirection(CGmVector& direction, CGmVector& up) const;
  void setViewDirection(const CGmVector& direction);
  /// From the model's own viewpoint.
  void setDefaultViewDirection();

  // Zoom. The first drawing fits the picture and initialises the view; later ones keep its offset and scale.

  bool isViewInitialized() const { return settings_.viewInitialized; }
  /// Before the first drawing, sets the factor on the fitted scale; afterwards multiplies the scale.
  void zoom(float factor);
  double initialZoomCoeff() const { return settings_.initialZoom; }
  /// The next drawing of an initialised view zooms about this pixel.
  void setZoomPlusPoint(int32_t x, int32_t y, float factor);
  void resetZoomPlusPoint() { settings_.pointZoom.pending = false; }
  bool hasZoomPlusPoint(int32_t& x, int32_t& y, float& factor);

  /// Takes the offsets and the scales in x and y, and initialises the view.
  void saveZdrawZoomInfo(const double zoom[4]);
  /// The getters tell whether the view is initialised. This one fills a `zd_viewinfo`.
  bool getZdrawViewInfo(double info[10]) const;
  /// The four values of the zoom, then the two angles.
  bool getViewState(double state[6]) const;
  void setViewState(const double state[6]);

  // Drawing needs GDI+ running (zdraw_init() starts it) and sides of 10 to 20000 pixels. It is false if the
  // model does not regenerate or nothing could be rendered.

  bool drawPicture(Gdiplus::Graphics& graphics, int width, int height);
  /// A failure leaves `png` empty.
  bool drawPng(CByteBuffer& png, int width, int height);
  /// An existing file is deleted first.
  bool drawPng(const WideChar* path, int width, int height);

  // Exports, as CZmodel's. The three.js and X3D files show the model itself, not the kept picture.

  /// DXF of the kept picture, with this object's dimension sizes unless those are in pixels. `options` are
  /// CZmodel::dxfFlags, to which the 2D forms add dxfSolids2d and dxfColorByLayer.
  bool write2dDxf(CByteStream& out, int options);
  bool write2dDxf(const WideChar* path, int options);
  bool write3dDxf(CByteStream& out, int options);
  bool write3dDxf(const WideChar* path, int options);
  bool writeZmdJson(CByteStream& out, double scale, int32_t flags);
  bool writeThreeJsJSON(CByteStream& out, const WideChar* imageFolder, double scale, int32_t flags);
  bool writeThreeJsJSON(const WideChar* path, double scale, int32_t flags);
  bool writeX3d(CByteStream& out, bool html, int width, int height);
  bool writeX3d(const WideChar* folder, const WideChar* name, bool html, int width, int height);

  /// Shows the picture in a view with this object's textures, lamps, bitmaps, pens and view settings.
  bool configureView(zd_handle_type* view);
  /// Gives a view only the pens, and the font and arrow length of dimensions.
  void configurePens(zd_handle_type* view) const;

 protected:
  void updateZmodelSolidReso();
  bool writeDxf(const WideChar* path, CByteStream* out, int dimension, int options);

 private:
  static constexpr short kDimensionSidePen = 40;

  struct Color {
    uint8_t red, green, blue;
  };

  struct Settings {
    int8_t viewMode = vmRendered;
    bool viewInitialized = false;
    int8_t penMode = kByZmodel;
    int8_t textHeightMode = kByZmodel;
    int8_t textColorMode = kNotChosen;
    int8_t arrowMode = kByZmodel;
    int8_t wireframeBackgroundMode = kNotChosen;
    uint8_t flags = 0;
    Color renderBackground = {50, 180, 230};
    Color wireframeBackground = {0, 0, 0};
    Color textColor = {255, 0, 255};
    int16_t textHeight = 0;
    float arrowLength = 0;
    float horizontalAngle = 225, verticalAngle = 45;
    double zoom[4] = {1, 1, 1, 1};
    double initialZoom = 1;
    int16_t resolution = 1;
    bool perspective = true, scansPixelFormats = true, antialiased = true;
    struct {
      bool pending = false;
      int32_t x = 0, y = 0;
      float factor = 0;
    } pointZoom;
    bool lostParameterValues = false;
  };

  short segments() const;
  int32_t jsonFlags(int32_t flags) const;
  void giveDimensionPens(zd_handle_type* view, int width, int height) const;
  void givePens(zd_handle_type* view) const;
  bool aim(zd_handle_type* view);

  CZmodel model_;
  CGmModel picture_;
  Settings settings_;
  CZbStreamBuffer stream_;
  CWsz parameterValues_;
  CInt16Array pens_;
};
