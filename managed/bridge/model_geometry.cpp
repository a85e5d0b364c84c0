// CZ3dGeometry.

#include "tervane/model/model_geometry.h"
#include "managed/bridge/bridge.h"
#include "managed/bridge/xyz.h"

namespace tervane::bridge {

// The next three functions hand out addresses of parts that the object keeps, not new objects. The
// managed side must not pass them to a `_delete` function, nor use them once the geometry is
// deleted.
TERVANE_BRIDGE_LIFETIME(tvb_geometry, CZ3dGeometry)
TERVANE_BRIDGE CZmodel* tvb_geometry_zm(CZ3dGeometry& self) { return &self.zm(); }
TERVANE_BRIDGE CGmModel* tvb_geometry_pic(CZ3dGeometry& self) { return &self.pic(); }
// Unlike the streams that the assembly creates itself, this one is only borrowed. It can be read
// with `tvb_streambuffer_length` and `tvb_streambuffer_data`, but is const and should not be
// refilled.
TERVANE_BRIDGE const CZbStreamBuffer* tvb_geometry_zmdStream(CZ3dGeometry& self) { return &self.zmdStream(); }
TERVANE_BRIDGE bool tvb_geometry_setZmodel(CZ3dGeometry& self, const CZbStreamBuffer& stream) {
  return self.setZmodel(stream);
}
TERVANE_BRIDGE const WideChar* tvb_geometry_zmodelParameterSetValues(CZ3dGeometry& self) {
  return self.zmodelParameterSetValues();
}
TERVANE_BRIDGE void tvb_geometry_setZmodelParameterSetValues(CZ3dGeometry& self, const WideChar* values) {
  self.setZmodelParameterSetValues(values);
}
// The three outputs have the same type, so a wrong order would compile unnoticed. It is the same
// order as in `tvb_geometry_setDetailMode`.
TERVANE_BRIDGE bool tvb_geometry_getDetailMode(CZ3dGeometry& self, short& mode, short& level,
                                               short& platform) {
  return self.getDetailMode(mode, level, platform);
}
TERVANE_BRIDGE bool tvb_geometry_updatePicIfNeeded(CZ3dGeometry& self) { return self.updatePicIfNeeded(); }
// `other` is not const here, unlike in `tvb_geometry_appendMaterialsAndPicture`, so the source
// geometry may be changed by the call.
TERVANE_BRIDGE bool tvb_geometry_appendAndScalePicFrom(CZ3dGeometry& self, CZ3dGeometry& other, short id1,
                                                       short id2) {
  return self.appendAndScalePicFrom(other, id1, id2);
}
TERVANE_BRIDGE bool tvb_geometry_appendMaterialsAndPicture(CZ3dGeometry& self, const CZ3dGeometry& other,
                                                           const CGmModel& picture) {
  return self.appendMaterialsAndPicture(other, picture);
}
TERVANE_BRIDGE bool tvb_geometry_getConnectionPoint(CZ3dGeometry& self, short id, CGmConnectionPoint& point) {
  return self.getConnectionPoint(id, point);
}
// Gives no result, so the caller has to look into `points` to learn whether anything was found;
// `tvb_geometry_getConnectionPoint` reports it as a bool.
TERVANE_BRIDGE void tvb_geometry_getConnectionPoints(CZ3dGeometry& self, short minId, short maxId,
                                                     CGmConnectionPointArray& points) {
  self.getConnectionPoints(minId, maxId, points);
}
// The parameter is a single byte, so a flag above 0x80 cannot cross.
TERVANE_BRIDGE void tvb_geometry_setFncFlag(CZ3dGeometry& self, uint8_t bits) { self.setFncFlag(bits); }
TERVANE_BRIDGE void tvb_geometry_delFncFlag(CZ3dGeometry& self, uint8_t bits) { self.delFncFlag(bits); }
TERVANE_BRIDGE bool tvb_geometry_isInRenderedMode(CZ3dGeometry& self) { return self.isInRenderedMode(); }
TERVANE_BRIDGE void tvb_geometry_getRenderBkgColor(CZ3dGeometry& self, short& r, short& g, short& b) {
  self.getRenderBkgColor(r, g, b);
}
TERVANE_BRIDGE void tvb_geometry_getViewAngle(CZ3dGeometry& self, float& horizontal, float& vertical) {
  self.getViewAngle(horizontal, vertical);
}
// The member fills two `CGmVector` objects, while the managed side expects the plain `Xyz` layout;
// hence the locals and the conversion after the call.
TERVANE_BRIDGE void tvb_geometry_getViewDirection(CZ3dGeometry& self, Xyz& direction, Xyz& up) {
  CGmVector ahead, above;
  self.getViewDirection(ahead, above);
  direction = xyzOf(ahead);
  up = xyzOf(above);
}
// No length crosses with `state`. The caller must supply an array as large as the member expects,
// and the same holds for `tvb_geometry_setViewState`.
TERVANE_BRIDGE bool tvb_geometry_getViewState(CZ3dGeometry& self, double* state) {
  return self.getViewState(state);
}
TERVANE_BRIDGE void tvb_geometry_setViewState(CZ3dGeometry& self, double* state) { self.setViewState(state); }
TERVANE_BRIDGE void tvb_geometry_configurePens(CZ3dGeometry& self, zd_handle_type* view) {
  self.configurePens(view);
}
// Puts the picture into memory, to be fetched with `tvb_bytes_dataLen` and `tvb_bytes_data`. The
// form that writes a file is `tvb_geometry_drawPng_file`.
TERVANE_BRIDGE bool tvb_geometry_drawPng(CZ3dGeometry& self, CByteBuffer& png, int width, int height) {
  return self.drawPng(png, width, height);
}
TERVANE_BRIDGE bool tvb_geometry_write2dDxf(CZ3dGeometry& self, CByteStream& stream, int flags) {
  return self.write2dDxf(stream, flags);
}
TERVANE_BRIDGE bool tvb_geometry_write3dDxf(CZ3dGeometry& self, CByteStream& stream, int flags) {
  return self.write3dDxf(stream, flags);
}
TERVANE_BRIDGE bool tvb_geometry_writeX3d(CZ3dGeometry& self, CByteStream& stream, bool html, int width,
                                          int height) {
  return self.writeX3d(stream, html, width, height);
}
TERVANE_BRIDGE bool tvb_geometry_writeZmdJson(CZ3dGeometry& self, CByteStream& stream, double scale,
                                              int flags) {
  return self.writeZmdJson(stream, scale, flags);
}
// `scale` comes before `flags`. In C++ a swap of the two would still compile, as a double and an
// int convert into each other. This form takes an image folder, which the `_file` form does not.
TERVANE_BRIDGE bool tvb_geometry_writeThreeJsJSON(CZ3dGeometry& self, CByteStream& stream,
                                                  const WideChar* imageFolder, double scale, int flags) {
  return self.writeThreeJsJSON(stream, imageFolder, scale, flags);
}
TERVANE_BRIDGE void tvb_geometry_reset(CZ3dGeometry& self) { self.reset(); }
TERVANE_BRIDGE bool tvb_geometry_readZmodel(CZ3dGeometry& self, const WideChar* fileNameFullPath) {
  return self.readZmodel(fileNameFullPath);
}
TERVANE_BRIDGE bool tvb_geometry_updateZmodelCalculations(CZ3dGeometry& self) {
  return self.updateZmodelCalculations();
}
TERVANE_BRIDGE bool tvb_geometry_calculatePictureModel(CZ3dGeometry& self) {
  return self.calculatePictureModel();
}
TERVANE_BRIDGE bool tvb_geometry_setDetailMode(CZ3dGeometry& self, short mode, short level, short platform) {
  return self.setDetailMode(mode, level, platform);
}
// The three p's belong to the name of the member and of the export alike. The assembly finds the
// function by that name, so it can change only on both sides together.
TERVANE_BRIDGE short tvb_geometry_getSuppportedDetailModes(CZ3dGeometry& self) {
  return self.getSuppportedDetailModes();
}
TERVANE_BRIDGE void tvb_geometry_usePenDefinitionsByZmodel(CZ3dGeometry& self) {
  self.usePenDefinitionsByZmodel();
}
// `widthIsPixels` sets the unit of `width`, so the two have to be changed together.
TERVANE_BRIDGE bool tvb_geometry_initPen(CZ3dGeometry& self, short nmb, short style, short width,
                                         bool widthIsPixels, short red, short green, short blue) {
  return self.initPen(nmb, style, width, widthIsPixels, red, green, blue);
}
// The second argument is fixed to true, so the managed side cannot choose it.
TERVANE_BRIDGE void tvb_geometry_setViewMode(CZ3dGeometry& self, int mode) { self.setViewMode(mode, true); }
TERVANE_BRIDGE void tvb_geometry_useDimtextHeightByZmodel(CZ3dGeometry& self) {
  self.useDimtextHeightByZmodel();
}
TERVANE_BRIDGE void tvb_geometry_useDimlineArrowLengthByZmodel(CZ3dGeometry& self) {
  self.useDimlineArrowLengthByZmodel();
}
TERVANE_BRIDGE void tvb_geometry_useDimtextColorByZmodel(CZ3dGeometry& self) {
  self.useDimtextColorByZmodel();
}
// The height is a short and takes whole numbers only: 2.5 cannot cross, whereas the arrow length
// below is a float.
TERVANE_BRIDGE void tvb_geometry_setDimtextHeight(CZ3dGeometry& self, short height, bool isPixels) {
  self.setDimtextHeight(height, isPixels);
}
// The unit is a flag of its own here, while `zd_set_dimline_arrow_length` marks pixels by a
// negative length: 12 pixels are (12, true) here and -12 there.
TERVANE_BRIDGE void tvb_geometry_setDimlineArrowLength(CZ3dGeometry& self, float length, bool isPixels) {
  self.setDimlineArrowLength(length, isPixels);
}
TERVANE_BRIDGE void tvb_geometry_setDimtextColor(CZ3dGeometry& self, short r, short g, short b) {
  self.setDimtextColor(r, g, b);
}
TERVANE_BRIDGE void tvb_geometry_setZdrawCalculationReso(CZ3dGeometry& self, short resolution) {
  self.setZdrawCalculationReso(resolution);
}
// One function switches both ways by its argument, as do the next two; the view control has
// `zd_enable_fnc` and `zd_disable_fnc` for that.
TERVANE_BRIDGE void tvb_geometry_enableRenderPerspective(CZ3dGeometry& self, bool enable) {
  self.enableRenderPerspective(enable);
}
TERVANE_BRIDGE void tvb_geometry_enablePixelFmtOptimization(CZ3dGeometry& self, bool enable) {
  self.enablePixelFmtOptimization(enable);
}
TERVANE_BRIDGE void tvb_geometry_enableRenderAntiAlias(CZ3dGeometry& self, bool enable) {
  self.enableRenderAntiAlias(enable);
}
// The colour parts are shorts, so values outside 0 to 255, such as -1 or 300, pass through here
// unchanged. Any limit is up to the member.
TERVANE_BRIDGE void tvb_geometry_setWireframeBkgColor(CZ3dGeometry& self, short r, short g, short b) {
  self.setWireframeBkgColor(r, g, b);
}
TERVANE_BRIDGE void tvb_geometry_setRenderBkgColor(CZ3dGeometry& self, short r, short g, short b) {
  self.setRenderBkgColor(r, g, b);
}
// Sets both angles outright, in the order in which `tvb_geometry_getViewAngle` gives them. The two
// `rotate` functions below take a single angle by which to turn the view.
TERVANE_BRIDGE void tvb_geometry_setViewAngle(CZ3dGeometry& self, float horizontal, float vertical) {
  self.setViewAngle(horizontal, vertical);
}
TERVANE_BRIDGE void tvb_geometry_setDefaultViewDirection(CZ3dGeometry& self) {
  self.setDefaultViewDirection();
}
TERVANE_BRIDGE void tvb_geometry_rotateViewAngleHorizontal(CZ3dGeometry& self, float deg) {
  self.rotateViewAngleHorizontal(deg);
}
TERVANE_BRIDGE void tvb_geometry_rotateViewAngleVertical(CZ3dGeometry& self, float deg) {
  self.rotateViewAngleVertical(deg);
}
TERVANE_BRIDGE void tvb_geometry_zoom(CZ3dGeometry& self, float kz) { self.zoom(kz); }
// The point is in whole pixels, and only the factor is a fraction.
TERVANE_BRIDGE void tvb_geometry_setZoomPlusPoint(CZ3dGeometry& self, int xPix, int yPix, float kZoom) {
  self.setZoomPlusPoint(xPix, yPix, kZoom);
}
// The suffix `_file` keeps the exported names apart, since C linkage allows no overloads; the type
// of the first argument picks the native one. Width and height are shorts here, so 32767 is the
// largest that can cross, while the form that fills a buffer takes ints.
TERVANE_BRIDGE bool tvb_geometry_drawPng_file(CZ3dGeometry& self, const WideChar* pngFilenameFullpath,
                                              short pixWidth, short pixHeight) {
  return self.drawPng(pngFilenameFullpath, pixWidth, pixHeight);
}
TERVANE_BRIDGE bool tvb_geometry_write2dDxf_file(CZ3dGeometry& self, const WideChar* filenameFullpath,
                                                 int flags) {
  return self.write2dDxf(filenameFullpath, flags);
}
TERVANE_BRIDGE bool tvb_geometry_write3dDxf_file(CZ3dGeometry& self, const WideChar* filenameFullpath,
                                                 int flags) {
  return self.write3dDxf(filenameFullpath, flags);
}
// Takes a folder and a prefix for the name, not one full path like the DXF functions above, so a
// path that ends in a file name does not fit here.
TERVANE_BRIDGE bool tvb_geometry_writeX3d_file(CZ3dGeometry& self, const WideChar* folderPath,
                                               const WideChar* filenamePrefix, bool writeHtml,
                                               int wndWidthPix, int wndHeightPix) {
  return self.writeX3d(folderPath, filenamePrefix, writeHtml, wndWidthPix, wndHeightPix);
}
TERVANE_BRIDGE bool tvb_geometry_writeThreeJsJSON_file(CZ3dGeometry& self,
                                                       const WideChar* targetFileNameFullPath, double kScale,
                                                       int flags) {
  return self.writeThreeJsJSON(targetFileNameFullPath, kScale, flags);
}

}  // namespace tervane::bridge
