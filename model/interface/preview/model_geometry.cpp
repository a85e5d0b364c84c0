// CZ3dGeometry's model, picture and exports.

#include "tervane/model/model_geometry.h"

#include "foundation/numeric.h"
#include "foundation/text/wide.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/status.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/geometry/connection_point.h"

using namespace tervane;

namespace {

constexpr short kSegmentsOfLevel[] = {16, 32, 64};
constexpr int k2dOptions = CZmodel::dxfSolids2d | CZmodel::dxfColorByLayer;
constexpr float kLeastArrowLength = 0.01f;

}  // namespace

// Takes nothing over from its source: the copy starts without model, picture or settings, and
// assignment likewise just empties its target.
CZ3dGeometry::CZ3dGeometry(const CZ3dGeometry&) {}

CZ3dGeometry& CZ3dGeometry::operator=(const CZ3dGeometry& other) {
  if (&other != this) reset();
  return *this;
}

CZ3dGeometry::~CZ3dGeometry() = default;

void CZ3dGeometry::reset() {
  model_.reset();
  picture_.reset();
  stream_.reset();
  parameterValues_.reset();
  pens_.reset();
  settings_ = {};
}

bool CZ3dGeometry::readZmodel(const WideChar* path) {
  stream_.readFile(path);
  return setZmodel(stream_);
}

// The picture belongs to the former model and goes first. The bytes are kept for getZmodel, but
// dropped again if they cannot be read. The result tells whether there is a model now, not whether
// reading reported an error.
bool CZ3dGeometry::setZmodel(const CZbStreamBuffer& stream) {
  short error = 0;
  picture_.reset();
  stream_ = stream;
  if (!model_.readStream(nullptr, stream_.data(), stream_.length(), error)) stream_.reset();
  return !model_.isEmpty();
}

// Gives the bytes the model was read from, so parameter values set since then are not in them.
bool CZ3dGeometry::getZmodel(CZbStreamBuffer& out) const {
  return out.copyDataFrom(stream_.data(), stream_.length());
}

void CZ3dGeometry::setZmodelParameterSetValues(const WideChar* values) {
  const bool hasValues = !viewOf(values).empty();
  // Null counts as no values, like an empty text.
  parameterValues_ = hasValues ? values : WIDE("");
  // If there was no memory for them, the product must not be shown with other values.
  settings_.lostParameterValues = hasValues && parameterValues_.isEmpty();
  picture_.reset();
}

void CZ3dGeometry::getZmodelParameterSetValues(CWsz& out) const { out = parameterValues_; }

bool CZ3dGeometry::setDetailMode(short mode, short lodLevel, short platform) {
  return model_.setDetailMode(mode, lodLevel, platform);
}

bool CZ3dGeometry::getDetailMode(short& mode, short& lodLevel, short& platform) {
  return model_.getDetailMode(mode, lodLevel, platform);
}

short CZ3dGeometry::getSuppportedDetailModes() { return model_.getSuppportedDetailModes(); }

// The range check in setZdrawCalculationReso keeps this index valid.
short CZ3dGeometry::segments() const { return kSegmentsOfLevel[settings_.resolution]; }

// A level outside the table is ignored. A picture already built stays as it is until
// calculatePictureModel or a reset makes it anew.
void CZ3dGeometry::setZdrawCalculationReso(short level) {
  if (!isIndexInto(level, std::size(kSegmentsOfLevel))) return;
  settings_.resolution = level;
  updateZmodelSolidReso();
}

void CZ3dGeometry::updateZmodelSolidReso() { model_.setSolidResolution(segments()); }

// Hands the resolution, parameter values and dimension settings to the model before update()
// regenerates it, so that the result reflects them. A refused set of values ends the work before
// that.
bool CZ3dGeometry::updateZmodelCalculations() {
  if (model_.isEmpty() || settings_.lostParameterValues) return false;
  updateZmodelSolidReso();
  if (!parameterValues_.isEmpty() && !model_.setParameterValues(parameterValues_.wsz(), ';')) return false;
  short red = 0, green = 0, blue = 0;
  getDimtextColor(red, green, blue);
  model_.setDimtextColor(red, green, blue);
  model_.setDimtextMode(zmDimtextModeValue());
  model_.setDimtextPen(kDimensionSidePen);
  return model_.update();
}

// Builds the picture on first need and keeps it until something resets it. Methods that change
// what it shows therefore have to reset it, and the methods that need a picture call this first.
bool CZ3dGeometry::updatePicIfNeeded() {
  if (!picture_.isEmpty()) return true;
  const MemoryWatch memory;
  if (!updateZmodelCalculations() || !model_.createPic(picture_)) return false;
  CGmPoint low, high;
  // Moves the middle of the bounding box to the origin: a box from (0, 0, 0) to (100, 40, 20) is
  // moved by (-50, -20, -10).
  if (!keepPictureOrigin() && picture_.getBoundingBox(low, high, true))
    picture_.move(toVector(-midpoint(toVec3(low), toVec3(high))));
  // A picture built while memory ran out may lack parts, so it is given up rather than kept for
  // later calls.
  if (memory.ranOut()) picture_.reset();
  return !picture_.isEmpty();
}

bool CZ3dGeometry::calculatePictureModel() {
  picture_.reset();
  return updatePicIfNeeded();
}

bool CZ3dGeometry::appendAndScalePicFrom(CZ3dGeometry& other, short id1, short id2) {
  return updatePicIfNeeded() && other.updatePicIfNeeded() &&
         picture_.appendAndScaleModelDataFrom(other.picture_, id1, id2);
}

// Materials are appended first, because that yields the offset by which the picture's texture
// references must be raised to find them. The renumbering is done on a copy, since the given
// picture is constant. If the other geometry has no model, the offset stays 0.
bool CZ3dGeometry::appendMaterialsAndPicture(const CZ3dGeometry& other, const CGmModel& picture) {
  if (!updatePicIfNeeded() || picture.isEmpty()) return false;
  CZmdMaterialArray materials;
  int32_t offset = 0;
  if (!other.model_.isEmpty() && !other.model_.getMaterials(materials)) return false;
  if (materials.length() > 0 && !model_.appendCopyOfMaterials(materials, offset)) return false;
  CGmModel renumbered = picture;
  renumbered.adjustTextureRefIdValues(offset);
  // The copy is tested again, because it can be empty although its source was not.
  return !renumbered.isEmpty() && picture_.appendModeldataFrom(renumbered);
}

bool CZ3dGeometry::getConnectionPoint(short id, CGmConnectionPoint& out) {
  out.reset();
  return updatePicIfNeeded() && picture_.getConnectionPoint(id, out);
}

void CZ3dGeometry::getConnectionPoints(short minId, short maxId, CGmConnectionPointArray& out) {
  out.reset();
  if (updatePicIfNeeded()) picture_.getConnectionPoints(minId, maxId, out);
}

bool CZ3dGeometry::write2dDxf(CByteStream& out, int options) {
  return writeDxf(nullptr, &out, 2, options | k2dOptions);
}
bool CZ3dGeometry::write2dDxf(const WideChar* path, int options) {
  return writeDxf(path, nullptr, 2, options | k2dOptions);
}
bool CZ3dGeometry::write3dDxf(CByteStream& out, int options) { return writeDxf(nullptr, &out, 3, options); }
bool CZ3dGeometry::write3dDxf(const WideChar* path, int options) {
  return writeDxf(path, nullptr, 3, options);
}

// Own sizes of dimensions stand in for the model's during the export, unless they are in pixels.
bool CZ3dGeometry::writeDxf(const WideChar* path, CByteStream* out, int /*dimension*/, int options) {
  if (out != nullptr) out->reset();
  if (!updatePicIfNeeded()) return false;
  zmodel_datatype* handle = model_.zmHandle();
  // Read before the sizes are replaced and written back whether or not the export succeeds, so the
  // model does not keep the export's sizes.
  const float height = zm_get_dimtxt_nominal_height(handle), arrow = zm_get_dimarrow_nominal_length(handle);
  // Sizes in pixels are stored as negative numbers and fail this test: 12 pixels are held as -12,
  // and the model's own height stays in force.
  if (settings_.textHeightMode == kOwnValue && settings_.textHeight >= 1)
    model_.setDimtextNominalHeight(settings_.textHeight);
  if (settings_.arrowMode == kOwnValue && settings_.arrowLength > kLeastArrowLength)
    model_.setDimtextArrowNominalLength(settings_.arrowLength);
  const bool written =
      model_.exportDxfPic(nullptr, picture_, path, out, WIDE(""), segments(), static_cast<short>(options));
  model_.setDimtextNominalHeight(height);
  model_.setDimtextArrowNominalLength(arrow);
  return written;
}

// Tells the writer that the picture was centred, in step with what updatePicIfNeeded did to it.
int32_t CZ3dGeometry::jsonFlags(int32_t flags) const {
  return keepPictureOrigin() ? flags : flags | CZmodel::jsonCentered;
}

// Where the picture cannot be built it stays empty, which the writers refuse after emptying their stream.

bool CZ3dGeometry::writeZmdJson(CByteStream& out, double scale, int32_t flags) {
  updatePicIfNeeded();
  return model_.writeZmdJson(out, picture_, scale, jsonFlags(flags));
}

bool CZ3dGeometry::writeThreeJsJSON(CByteStream& out, const WideChar* imageFolder, double scale,
                                    int32_t flags) {
  updatePicIfNeeded();
  return model_.writeThreeJsJSON(out, picture_, imageFolder, scale, jsonFlags(flags));
}

bool CZ3dGeometry::writeX3d(CByteStream& out, bool html, int width, int height) {
  updatePicIfNeeded();
  return model_.writeX3d(out, picture_, html, width, height);
}

bool CZ3dGeometry::writeThreeJsJSON(const WideChar* path, double scale, int32_t flags) {
  // The writer is not handed the picture here, yet the export is refused if it cannot be built.
  return updatePicIfNeeded() && model_.writeThreeJsJSON(path, scale, jsonFlags(flags));
}

bool CZ3dGeometry::writeX3d(const WideChar* folder, const WideChar* name, bool html, int width, int height) {
  // Written from the model itself, so up-to-date calculations are enough and no picture is built.
  return updateZmodelCalculations() && model_.writeX3d(folder, name, html, width, height);
}
