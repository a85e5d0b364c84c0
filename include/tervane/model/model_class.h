#pragma once

#include "tervane/model/exports.h"
#include "tervane/model/model_stream_buffer.h"

class CByteStream;
class CGmModel;
class CGmPoint;
class CWsz;

namespace Zm {

/// See zm_set_warningmode().
TERVANE_API void setWarningMode(int mode);

}  // namespace Zm

#pragma pack(push, 1)

/// Owns a product model. The members follow the zm_ functions, which state their contracts and the sizes of
/// their buffers; each is true where its function gives 0, and false while there is no model.
class TERVANE_API CZmodel {
 public:
  enum detailMode { dmCAT = 1, dmLOD = 2 };
  enum LODLevel { lodNone = 0, lod200 = 1, lod300 = 2, lod350 = 4 };
  enum targetPlatform { tpNone = 0, tpPreview = 1, tpAutoCAD = 2, tpRevit = 4 };
  enum materialMode { mmTextures = 0, mmPlainColors = 1 };
  enum viewModeFlags { vmRendered = 1, vmWireframe = 2, vmDimensions = 4 };
  enum hiddenLineMode { hlKeptInPlan = 0, hlKept = 1, hlRemoved = 2 };
  /// Dimensions show their values or their labels, laid out by whoever draws the picture or by the model.
  enum dimtextMode { dtNone = 0, dtValues = 1, dtLabels = 2, dtLaidOutValues = 3, dtLaidOutLabels = 4 };
  enum dxfFlags { dxfSolids2d = 0x01, dxfColorByLayer = 0x02 };
  enum jsonFlags { jsonCentered = 1, jsonConnectionPoints = 2 };

  CZmodel() = default;
  /// Models are not copied: both leave this object empty, and warn while the warning mode is on.
  CZmodel(const CZmodel& other);
  CZmodel& operator=(const CZmodel& other);
  ~CZmodel();

  void reset();
  bool isEmpty() const { return model_ == nullptr; }
  zmodel_datatype* zmHandle() const { return model_; }

  /// Each releases the model held first.
  bool readFile(HWND owner, const char* path, short& error);
  bool readFile(HWND owner, const WideChar* path, short& error);
  bool readStream(HWND owner, const CZmodelStreamBuffer& stream, short& error);
  bool readStream(HWND owner, const uint8_t* bytes, int32_t length, short& error);

  bool update();
  bool createPic(CGmModel& picture);
  bool createPic(CGmModel& picture, int32_t firstMaterial, int32_t firstBitmap);

  // Parameters and public variables. Every count is -1 while there is no model.

  int nmbOfParams() const;
  bool getParamNameAt(int index, char* name) const;
  bool getParamNameAt(int index, CWsz& name) const;
  bool getParamDescriptionAt(int index, char* description) const;
  bool getParamDescriptionAt(int index, CWsz& description) const;
  bool getParamValue(const char* name, double& value) const;
  bool getParamValue(const WideChar* name, double& value) const;
  bool getParamValue(const char* name, char* text) const;
  bool getParamValue(const WideChar* name, CWsz& text) const;
  bool getParamValueAt(int index, double& value) const;
  bool getParamValueAt(int index, char* text) const;
  bool getParamValueAt(int index, CWsz& text) const;
  bool getParamValueRange(const char* name, double& minimum, double& maximum, double& step,
                          double& defaultValue) const;
  bool getParamValueRange(const WideChar* name, double& minimum, double& maximum, double& step,
                          double& defaultValue) const;

  bool setParamValue(const char* name, const char* text);
  bool setParamValue(const char* name, double value);
  bool setParamValue(const WideChar* name, const WideChar* text);
  bool setParamValue(const WideChar* name, double value);
  /// Sets the first 200 of a list like "L=100;W=50", up to its first empty item. Items that name no parameter
  /// or give no value are passed over. The wide form is false for an empty list.
  bool setParameterValues(const char* list, char separator);
  bool setParameterValues(const WideChar* list, char separator);
  bool setParamDefaults();
  bool stepNextParamValue(const char* name);
  bool stepNextParamValue(const WideChar* name);
  bool stepPrevParamValue(const char* name);
  bool stepPrevParamValue(const WideChar* name);

  int nmbOfPublicVariables() const;
  bool getPublicVariableAt(int index, CWsz& name, CWsz& description, double& value) const;
  /// The buffers have 30 and 70 bytes.
  bool getPublicVariableAt(int index, char* name, char* description, double& value) const;

  // Texts and settings.

  bool getName(char* text) const;
  bool getName(WideChar* text, int size) const;
  bool getName(CWsz& text) const;
  bool getDescription(char* text) const;
  bool getDescription(WideChar* text, int size) const;
  bool getDescription(CWsz& text) const;

  /// A failure gives (0, 0, 1).
  bool getDefaultViewPoint(CGmPoint& point) const;
  bool setDefaultViewPoint(const CGmPoint& point);
  bool getPlanLimits(double& x1, double& y1, double& x2, double& y2) const;
  /// A failure gives hlRemoved.
  bool getHiddenlineMode(int& mode) const;
  short viewModes() const;

  short getSuppportedDetailModes() const;
  bool getDetailMode(short& mode, short& level, short& platform) const;
  /// True also where the model has taken the other mode.
  bool setDetailMode(short mode, short level, short platform);

  /// A size that is not above 0 gives 1 and false.
  bool getDimtextHeight(double& height) const;
  bool getDimtextNominalHeight(double& height) const;
  bool getDimtextArrowLength(double& length) const;
  bool getDimtextArrowNominalLength(double& length) const;
  bool setDimtextNominalHeight(double height);
  bool setDimtextArrowNominalLength(double length);
  bool setDimtextMode(short mode);
  bool setDimtextPen(short pen);
  bool setDimtextColor(uint8_t r, uint8_t g, uint8_t b);
  bool setRenderedDimtextMaxDecimalCount(short decimals);
  bool setParameterMaxPrintoutDecimalCount(short decimals);
  bool setConnectionPointPen(short pen);
  bool setSolidResolution(short segments);

  // Materials, pens, lamps, bitmaps and tags.

  int nmbOfMaterials() const;
  bool getMaterialAt(int index, CZmdMaterial& material) const;
  /// The model's materials and those of its sub-models.
  bool getMaterials(CZmdMaterialArray& materials) const;
  /// Adds copies, textures included, with `offset` added to their picture numbers to keep those apart.
  bool appendCopyOfMaterials(const CZmdMaterialArray& materials, int32_t& offset);
  bool setMaterialMode(materialMode mode);
  bool setMaterialColor(short id, uint8_t r, uint8_t g, uint8_t b);
  bool setMaterialShininess(short id, short percent);
  bool setMaterialTransparency(short id, short percent);

  int nmbOfPenDefinitions() const;
  bool getPenDefinitionAt(int index, CZmdPen& pen) const;
  int nmbOfLightSources() const;
  bool getLightSourceAt(int index, CZmdLamp& lamp) const;
  bool getGlobalAmbientLight(float& r, float& g, float& b) const;
  int nmbOf2dBitmaps() const;
  bool get2dBitmapAt(int index, CZmd2dBitmap& bitmap) const;

  bool getTextTags(CZmdTagArray& tags) const;
  bool updateText(const char* tag, const WideChar* text);

  // Exports. The forms without a picture build the model's own. A stream is emptied first, and is left empty
  // by a failure.

  bool exportDxf(HWND owner, const char* path, const char* layer, short format, short flags);
  bool exportDxf(HWND owner, const WideChar* path, const char* layer, short format, short flags);
  /// Into the file, or without a path into the stream.
  bool exportDxfPic(HWND owner, const CGmModel& picture, const WideChar* path, CByteStream* out,
                    const WideChar* layer, short format, short flags);

  /// Meshes, lines, texts and materials with their textures. Connection points are neither scaled nor
  /// centred.
  bool writeZmdJson(CByteStream& out, const CGmModel& picture, double scale, int32_t flags);

  /// No textures are written, so the image folder is not used.
  bool writeThreeJsJSON(CByteStream& out, const CGmModel& picture, const WideChar* imageFolder, double scale,
                        int32_t flags);
  bool writeThreeJsJSON(CByteStream& out, const WideChar* imageFolder, double scale, int32_t flags);
  bool writeThreeJsJSON(const WideChar* path, double scale, int32_t flags);

  bool writeX3d(CByteStream& out, const CGmModel& picture, bool html, int width, int height);
  bool writeX3d(CByteStream& out, bool html, int width, int height);
  bool writeX3d(const WideChar* folder, const WideChar* name, bool html, int width, int height);

 private:
  bool hold(zmodel_datatype* model, uint16_t status, short& error);

  zmodel_datatype* model_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZmodel) == sizeof(void*));
