// CZ3dGeometry's settings of what is shown, and from where.

#include "foundation/numeric.h"
#include "geometry/core/classes/conversions.h"
#include "model/core/formulas/varset.h"
#include "tervane/model/model_geometry.h"

using namespace tervane;

namespace {

// The pens lie one after the other in a flat array, with this many values for each.
constexpr int kValuesPerPen = 6;
constexpr float kFullTurn = 360, kStraightUp = 90;
// Seen from straight above or below, the X axis then points to the right.
constexpr float kPlanBearing = 270;

template <class Color>
void store(Color& color, short red, short green, short blue) {
  // The low eight bits are kept, so 256 would become 0; components are expected from 0 to 255.
  color = {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
}

template <class Color>
void give(const Color& color, short& red, short& green, short& blue) {
  red = color.red;
  green = color.green;
  blue = color.blue;
}

}  // namespace

// The picture contains the dimension texts, which depend on the mode, so it is built anew. If the
// mode does not change nothing happens, not even a wanted reset of the view.
void CZ3dGeometry::setViewMode(int mode, bool resetView) {
  if (mode == settings_.viewMode) return;
  picture_.reset();
  settings_.viewMode = static_cast<int8_t>(mode);
  if (resetView) settings_.viewInitialized = false;
}

bool CZ3dGeometry::isInRenderedMode() const {
  return viewMode() == vmRendered || viewMode() == vmRenderedDimValues || viewMode() == vmRenderedDimLabels;
}

short CZ3dGeometry::zmDimtextModeValue() const {
  if (viewMode() == vmWireframeDimValues || viewMode() == vmRenderedDimValues)
    return CZmodel::dtLaidOutValues;
  return viewMode() == vmWireframeDimLabels || viewMode() == vmRenderedDimLabels ? CZmodel::dtLaidOutLabels
                                                                                 : CZmodel::dtNone;
}

void CZ3dGeometry::setFncFlag(unsigned char bits) {
  settings_.flags |= bits;
  // The picture was built centred or not according to this flag, so it cannot be used after a
  // change.
  if (hasFlag(bits, ffKeepPictureOrigin)) picture_.reset();
}

void CZ3dGeometry::delFncFlag(unsigned char bits) {
  settings_.flags &= ~bits;
  if (hasFlag(bits, ffKeepPictureOrigin)) picture_.reset();
}

bool CZ3dGeometry::initPen(short number, short style, short width, bool widthInPixels, short red, short green,
                           short blue) {
  // A width in pixels is stored as a negative number, which tells it from one in model units.
  const short values[kValuesPerPen] = {number, style, static_cast<short>(widthInPixels ? -width : width),
                                       red,    green, blue};
  CInt16Array pen;
  return number >= 1 &&
         std::all_of(std::begin(values), std::end(values), [&](short value) { return pen.append(value); }) &&
         pens_.append(pen);
}

int CZ3dGeometry::nPenDef() const { return pens_.length() / kValuesPerPen; }

bool CZ3dGeometry::getPenDefAt(int index, short& number, short& style, short& width, short& red, short& green,
                               short& blue) const {
  // Pen 2 starts at place 12. An index out of range sets the six results to 0. The order of the
  // pointers below has to match the order in initPen.
  const bool exists = isIndexInto(index, nPenDef());
  int place = exists ? index * kValuesPerPen : 0;
  for (short* value : {&number, &style, &width, &red, &green, &blue})
    *value = exists ? pens_.valueAt(place++) : 0;
  return exists;
}

void CZ3dGeometry::setDimtextHeight(short height, bool inPixels) {
  settings_.textHeightMode = kOwnValue;
  settings_.textHeight = static_cast<int16_t>(inPixels ? -height : height);
}

// A positive result is in model units, a negative one in pixels. The model's height is rounded up,
// from 2.3 to 3. If neither the model nor an own value gives a height, it follows the shorter
// side: 600 by 300 gives -10, and 120 by 90 gives -8, because 90 / 30 = 3 is below the least
// height.
short CZ3dGeometry::activeDimTextHeight(int width, int height) const {
  constexpr int kLeastPixelHeight = 8, kTextsPerSide = 30;
  constexpr double kLeastModelHeight = 0.1;
  double byModel = 0;
  if (settings_.textHeightMode == kByZmodel && model_.getDimtextHeight(byModel) &&
      byModel > kLeastModelHeight)
    return truncateTo<short>(std::ceil(byModel));
  if (settings_.textHeightMode == kOwnValue && settings_.textHeight != 0) return settings_.textHeight;
  return truncateTo<short>(-std::max(kLeastPixelHeight, std::min(width, height) / kTextsPerSide));
}

void CZ3dGeometry::setDimtextColor(short red, short green, short blue) {
  settings_.textColorMode = kOwnValue;
  store(settings_.textColor, red, green, blue);
}

// Falls back to the stored colour when the model is to decide but has no pen for dimensions.
void CZ3dGeometry::getDimtextColor(short& red, short& green, short& blue) const {
  CZmdPen pen;
  const bool byModel =
      settings_.textColorMode == kByZmodel && model_.getPenDefinitionAt(GM_LINETYPE_DIMENSION, pen);
  give(byModel ? Color{pen.r, pen.g, pen.b} : settings_.textColor, red, green, blue);
}

void CZ3dGeometry::setDimlineArrowLength(float length, bool inPixels) {
  settings_.arrowMode = kOwnValue;
  settings_.arrowLength = inPixels ? -length : length;
}

// Signs mean the same as for the text height. The fallback is a 35th of the shorter side: 700 by
// 350 gives -10, and 100 by 100 gives -4, the least length.
float CZ3dGeometry::activeDimLineArrowLength(int width, int height) const {
  constexpr double kLeastPixelLength = 4, kArrowsPerSide = 35, kLeastLength = 0.01;
  double byModel = 0;
  if (settings_.arrowMode == kByZmodel && model_.getDimtextArrowLength(byModel) && byModel > kLeastLength)
    return static_cast<float>(byModel);
  if (settings_.arrowMode == kOwnValue && std::abs(settings_.arrowLength) > kLeastLength)
    return settings_.arrowLength;
  return static_cast<float>(-std::max(kLeastPixelLength, std::min(width, height) / kArrowsPerSide));
}

void CZ3dGeometry::setRenderBkgColor(short red, short green, short blue) {
  store(settings_.renderBackground, red, green, blue);
}

void CZ3dGeometry::getRenderBkgColor(short& red, short& green, short& blue) const {
  give(settings_.renderBackground, red, green, blue);
}

void CZ3dGeometry::setWireframeBkgColor(short red, short green, short blue) {
  settings_.wireframeBackgroundMode = kOwnValue;
  store(settings_.wireframeBackground, red, green, blue);
}

// The colour is handed out in either case; the result tells whether one has been chosen.
bool CZ3dGeometry::getWireframeBkgColor(short& red, short& green, short& blue) const {
  give(settings_.wireframeBackground, red, green, blue);
  return settings_.wireframeBackgroundMode != kNotChosen;
}

// The two angles are judged separately, and one out of range, or not a number, leaves the present
// one. A full turn is stored as 0.
void CZ3dGeometry::setViewAngle(float horizontal, float vertical) {
  constexpr double kLastBearing = 359.9;
  if (horizontal >= 0 && horizontal <= kFullTurn)
    settings_.horizontalAngle = horizontal > kLastBearing ? 0 : horizontal;
  if (std::abs(vertical) <= kStraightUp) settings_.verticalAngle = vertical;
}

void CZ3dGeometry::getViewAngle(float& horizontal, float& vertical) const {
  horizontal = settings_.horizontalAngle;
  vertical = settings_.verticalAngle;
}

void CZ3dGeometry::rotateViewAngleHorizontal(float delta) {
  constexpr double kSnapToZero = 0.5;
  if (!std::isfinite(delta)) return;
  // The remainder lies between -180 and 180, so values just below a full turn come out near zero
  // and can be snapped as well. 350 + 20 gives 10, 10 - 30 gives -20 and is stored as 340, and
  // 359.7 gives -0.3 and becomes 0.
  const double turned = std::remainder(static_cast<double>(settings_.horizontalAngle) + delta, kFullTurn);
  settings_.horizontalAngle =
      std::abs(turned) < kSnapToZero ? 0 : static_cast<float>(turned < 0 ? turned + kFullTurn : turned);
}

void CZ3dGeometry::rotateViewAngleVertical(float delta) {
  // Tilting stops at straight up and straight down instead of going over the top. Infinite steps
  // end there too, while NaN is left out because clamping would let it through.
  if (!std::isnan(delta))
    settings_.verticalAngle = std::clamp(settings_.verticalAngle + delta, -kStraightUp, kStraightUp);
}

// The angles tell where the viewer stands, and the direction leads from there to the model: at 0
// and 0 the viewer is on the positive X axis and looks along (-1, 0, 0).
void CZ3dGeometry::getViewDirection(CGmVector& direction, CGmVector& up) const {
  constexpr double kVertical = 89.9;
  const double bearing = settings_.horizontalAngle * kExactOneDegree,
               elevation = settings_.verticalAngle * kExactOneDegree;
  const Vec3 level = {-std::cos(bearing), -std::sin(bearing), 0};
  // Close to the vertical the cross product with the Z axis vanishes, so the up vector is taken
  // from the bearing instead. At 270 degrees from above it is (0, 1, 0).
  if (std::abs(settings_.verticalAngle) > kVertical) {
    const double above = settings_.verticalAngle > 0 ? 1 : -1;
    direction = toVector({0, 0, -above});
    up = toVector(normalized(level * above));
    return;
  }
  const Vec3 ahead = normalized(level * std::abs(std::cos(elevation)) - kAxisZ * std::sin(elevation));
  direction = toVector(ahead);
  up = toVector(normalized(cross(cross(ahead, kAxisZ), ahead)));
}

void CZ3dGeometry::setViewDirection(const CGmVector& direction) {
  constexpr double kSteep = 0.99;
  const Vec3 ahead = normalized(toVec3(direction));
  // A direction without length has no usable unit vector and leaves the view unchanged.
  if (!isFinite(ahead)) return;
  // Within about 8 degrees of the vertical the view becomes a plan from straight above or below.
  if (std::abs(ahead.z) > kSteep) return setViewAngle(kPlanBearing, ahead.z < 0 ? kStraightUp : -kStraightUp);
  const Vec3 level = normalized(flattened(ahead));
  // The cosine alone cannot tell the two half turns apart, so the sign of y decides. Looking along
  // (0, 1, 0) gives 90 and then 360 - 90 = 270, while (0, -1, 0) stays at 90, the reverse of
  // getViewDirection.
  const double bearing = angleOfCosine(-level.x) * kExactDegreesPerRadian;
  settings_.horizontalAngle = static_cast<float>(level.y > 0 ? kFullTurn - bearing : bearing);
  settings_.verticalAngle = static_cast<float>(std::asin(-ahead.z) * kExactDegreesPerRadian);
}

void CZ3dGeometry::setDefaultViewDirection() {
  CGmPoint viewpoint;
  if (model_.getDefaultViewPoint(viewpoint)) setViewDirection(toVector(-toVec3(viewpoint)));
}

// Until a zoom has been saved there is nothing to multiply, so the factor is kept as the initial
// one and a later call replaces it. Afterwards the last two of the four values are scaled and the
// first two stay.
void CZ3dGeometry::zoom(float factor) {
  if (!settings_.viewInitialized) {
    settings_.initialZoom = factor;
    return;
  }
  settings_.zoom[2] *= factor;
  settings_.zoom[3] *= factor;
}

void CZ3dGeometry::setZoomPlusPoint(int32_t x, int32_t y, float factor) {
  settings_.pointZoom = {true, x, y, factor};
}

// The three values are filled in even when no zoom is pending, so the result must be looked at
// first. Asking does not clear the request.
bool CZ3dGeometry::hasZoomPlusPoint(int32_t& x, int32_t& y, float& factor) {
  x = settings_.pointZoom.x;
  y = settings_.pointZoom.y;
  factor = settings_.pointZoom.factor;
  return settings_.pointZoom.pending;
}

void CZ3dGeometry::saveZdrawZoomInfo(const double zoom[4]) {
  if (zoom == nullptr) return;
  std::copy_n(zoom, std::size(settings_.zoom), settings_.zoom);
  // From here on zoom() changes the saved values instead of the initial factor.
  settings_.viewInitialized = true;
}

// Places 0 to 3 take the zoom, 4 to 6 the direction from the model towards the viewer, and 7 to 9
// the up vector. They are filled even before a zoom was saved, when the result is false.
bool CZ3dGeometry::getZdrawViewInfo(double info[10]) const {
  if (info == nullptr) return false;
  CGmVector direction, up;
  getViewDirection(direction, up);
  double* axes = std::copy(std::begin(settings_.zoom), std::end(settings_.zoom), info);
  (-toVec3(direction)).storeTo(axes);
  toVec3(up).storeTo(axes + 3);
  return settings_.viewInitialized;
}

// Lays out the zoom in places 0 to 3, then the horizontal and the vertical angle, as setViewState
// reads them.
bool CZ3dGeometry::getViewState(double state[6]) const {
  if (state == nullptr) return false;
  double* angles = std::copy(std::begin(settings_.zoom), std::end(settings_.zoom), state);
  angles[0] = settings_.horizontalAngle;
  angles[1] = settings_.verticalAngle;
  return settings_.viewInitialized;
}

void CZ3dGeometry::setViewState(const double state[6]) {
  if (state == nullptr) return;
  // Reads the first four values and marks the view as initialized.
  saveZdrawZoomInfo(state);
  settings_.horizontalAngle = model::toFloat(state[4]);
  settings_.verticalAngle = model::toFloat(state[5]);
}
