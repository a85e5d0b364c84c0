/*
 * Wraps the exported functions over a model handle in a class that owns the handle. Each read
 * makes a new model and passes it to hold(), which drops the old one; the destructor drops the
 * last. Many other members just forward model_ and turn the status into a bool, leaving the handle
 * check to the called function. Members that read the model directly test isEmpty() or go through
 * withModel() first.
 */
#include "tervane/model/model_class.h"

#include "geometry/core/classes/conversions.h"
#include "model/core/warnings.h"
#include "model/interface/api/access.h"
#include "model/interface/api/class_texts.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;
using namespace tervane::model;

namespace {

// Gives 1 when the size is 0, negative or not a number, so the output is positive even if the
// result is ignored: 2.5 gives 2.5 and true, 0 gives 1 and false.
bool givePositive(float size, double& out) {
  out = size > 0 ? size : 1;
  return size > 0;
}

zm_material_row rowOf(const CZmdMaterial& value, int32_t offset) {
  zm_material_row row;
  row.id = value.id;
  // The sum is made in 64 bits and capped: 2147483647 with offset 7 stays 2147483647, where a
  // 32-bit addition would overflow.
  row.pictureNumber =
      static_cast<int32_t>(std::min<int64_t>(int64_t{value.pictureNumber} + offset, INT32_MAX));
  row.name =
      viewOfField(loadUnaligned<std::array<WideChar, kLongestRowText>>(&value.name).data(), kLongestRowText);
  row.finish = {{value.r, value.g, value.b},
                static_cast<uint16_t>(value.shininess),
                static_cast<uint16_t>(value.transparency)};
  // Both finishes start out equal; the material setters later change only the first.
  row.storedFinish = row.finish;
  row.textureWidth = value.textureWidth;
  row.textureHeight = value.textureHeight;
  row.textureSizeMode = value.sizeMode;
  const ByteView texture = bytesAt(value.texture, value.textureLength);
  row.texture.assign(texture.begin(), texture.end());
  return row;
}

}  // namespace

namespace tervane::model {

bool assign(CWsz& target, bool found, const WideChar* text) {
  target.cpy(found ? text : WIDE(""));
  // An empty target means that the copy failed, unless the source was empty itself. With found
  // false the text is not read, so it may be null.
  return found && (!target.isEmpty() || *text == 0);
}

bool assign(CWsz& target, bool found, const char* text) {
  WideChar wide[kLongestModelText + 1];
  copyAsWide(wide, std::size(wide), text, kCodePageSystem);
  return assign(target, found, wide);
}

}  // namespace tervane::model

void Zm::setWarningMode(int mode) { zm_set_warningmode(static_cast<uint16_t>(mode)); }

// Copies nothing, since two objects with one handle would both release it.
CZmodel::CZmodel(const CZmodel&) { zm_warning_box(nullptr, "CZmodel copy construction is not supported"); }

CZmodel& CZmodel::operator=(const CZmodel& other) {
  // Assignment empties the target instead of sharing the other's handle; the test keeps an object
  // assigned to itself from losing its model.
  if (&other != this) reset();
  zm_warning_box(nullptr, "CZmodel assignment is not supported");
  return *this;
}

CZmodel::~CZmodel() { reset(); }

void CZmodel::reset() {
  zm_release(model_);
  // Cleared so that a later reset(), such as the destructor's, does not release the same handle
  // again.
  model_ = nullptr;
}

// Runs after the new model was read, so both models exist for a moment. A failed read passes null:
// the previous model is dropped then too, and the object ends up empty.
bool CZmodel::hold(zmodel_datatype* model, uint16_t status, short& error) {
  reset();
  model_ = model;
  error = static_cast<short>(status);
  return !isEmpty();
}

bool CZmodel::readFile(HWND owner, const char* path, short& error) {
  uint16_t status = 0;
  zmodel_datatype* model = zm_read(owner, path, &status);
  return hold(model, status, error);
}

bool CZmodel::readFile(HWND owner, const WideChar* path, short& error) {
  uint16_t status = 0;
  zmodel_datatype* model = zm_readw(owner, path, &status);
  return hold(model, status, error);
}

bool CZmodel::readStream(HWND owner, const CZmodelStreamBuffer& stream, short& error) {
  return readStream(owner, stream.data(), stream.length(), error);
}

bool CZmodel::readStream(HWND owner, const uint8_t* bytes, int32_t length, short& error) {
  uint16_t status = 0;
  // A negative length counts as 0; converted as it is to uint32_t, -1 would become 4294967295.
  zmodel_datatype* model = zm_read_streambuf(owner, bytes, std::max(length, 0), &status);
  return hold(model, status, error);
}

bool CZmodel::update() { return zm_update(model_) == kSuccess; }
bool CZmodel::createPic(CGmModel& picture) { return zm_create_pic(model_, picture) == kSuccess; }
bool CZmodel::createPic(CGmModel& picture, int32_t firstMaterial, int32_t firstBitmap) {
  return zm_create_pic_ex(model_, picture, firstMaterial, firstBitmap) == kSuccess;
}

bool CZmodel::getName(char* text) const { return zm_get_model_name(model_, text) == kSuccess; }
bool CZmodel::getName(WideChar* text, int size) const {
  return zm_get_model_namew(model_, text, size) == kSuccess;
}
bool CZmodel::getName(CWsz& text) const {
  // Reads the header directly, so no caller's buffer size limits the text.
  return assign(text, !isEmpty(), isEmpty() ? nullptr : model_->header.name.c_str());
}
bool CZmodel::getDescription(char* text) const { return zm_get_model_desc(model_, text) == kSuccess; }
bool CZmodel::getDescription(WideChar* text, int size) const {
  return zm_get_model_descw(model_, text, size) == kSuccess;
}
bool CZmodel::getDescription(CWsz& text) const {
  return assign(text, !isEmpty(), isEmpty() ? nullptr : model_->header.description.c_str());
}

bool CZmodel::getDefaultViewPoint(CGmPoint& point) const {
  // An empty object yields the Z axis along with false, so the point is set in both cases.
  point = toPoint(isEmpty() ? kAxisZ : model_->header.viewpoint);
  return !isEmpty();
}

bool CZmodel::setDefaultViewPoint(const CGmPoint& point) {
  return zm_set_default_viewpoint(model_, toVec3(point).data()) == kSuccess;
}

bool CZmodel::getPlanLimits(double& x1, double& y1, double& x2, double& y2) const {
  return zm_get_plan_limits(model_, &x1, &y1, &x2, &y2) == kSuccess;
}

bool CZmodel::getHiddenlineMode(int& mode) const {
  mode = isEmpty() ? static_cast<int>(hlRemoved) : zm_get_hiddenline_mode(model_);
  return !isEmpty();
}

short CZmodel::viewModes() const {
  uint16_t modes = 0;
  zm_get_viewmodes(model_, &modes);
  return static_cast<short>(modes);
}

short CZmodel::getSuppportedDetailModes() const {
  return static_cast<short>(zm_get_suppported_detail_modes(model_));
}

bool CZmodel::getDetailMode(short& mode, short& level, short& platform) const {
  // The language allows access to a short through its unsigned counterpart, so the called function
  // writes straight into the caller's variables.
  const auto asUnsigned = [](short& value) { return reinterpret_cast<uint16_t*>(&value); };
  return zm_get_detail_mode(model_, asUnsigned(mode), asUnsigned(level), asUnsigned(platform)) == kSuccess;
}

bool CZmodel::setDetailMode(short mode, short level, short platform) {
  // Unlike the setters below, this one also takes a status above kSuccess as success.
  return zm_set_detail_mode(model_, mode, level, platform) >= kSuccess;
}

bool CZmodel::getDimtextHeight(double& height) const {
  return givePositive(zm_get_dimtxt_height(model_), height);
}
bool CZmodel::getDimtextNominalHeight(double& height) const {
  return givePositive(zm_get_dimtxt_nominal_height(model_), height);
}
bool CZmodel::getDimtextArrowLength(double& length) const {
  return givePositive(zm_get_dimarrow_length(model_), length);
}
bool CZmodel::getDimtextArrowNominalLength(double& length) const {
  return givePositive(zm_get_dimarrow_nominal_length(model_), length);
}
bool CZmodel::setDimtextNominalHeight(double height) {
  return zm_set_dimtxt_nominal_height(model_, toFloat(height)) == kSuccess;
}
bool CZmodel::setDimtextArrowNominalLength(double length) {
  return zm_set_dimarrow_nominal_length(model_, toFloat(length)) == kSuccess;
}
bool CZmodel::setDimtextMode(short mode) { return zm_set_dimtext_mode(model_, mode) == kSuccess; }
bool CZmodel::setDimtextPen(short pen) { return zm_set_dimtext_sidepen(model_, pen) == kSuccess; }
bool CZmodel::setDimtextColor(uint8_t r, uint8_t g, uint8_t b) {
  return zm_set_dimtext_color(model_, r, g, b) == kSuccess;
}
bool CZmodel::setRenderedDimtextMaxDecimalCount(short decimals) {
  return zm_set_rendered_dimtxt_max_decimal_count(model_, decimals) == kSuccess;
}
bool CZmodel::setParameterMaxPrintoutDecimalCount(short decimals) {
  return zm_set_parameter_max_printout_decimal_count(model_, decimals) == kSuccess;
}
bool CZmodel::setConnectionPointPen(short pen) { return zm_set_connectionpoint_pen(model_, pen) == kSuccess; }
bool CZmodel::setSolidResolution(short segments) {
  return zm_set_solid_resolution(model_, segments) == kSuccess;
}

int CZmodel::nmbOfMaterials() const { return zm_material_count(model_); }
bool CZmodel::getMaterialAt(int index, CZmdMaterial& material) const {
  return zm_material_at(model_, index, &material) == kSuccess;
}

bool CZmodel::getMaterials(CZmdMaterialArray& materials) const {
  materials.reset();
  const auto collect = [&](const zmodel_datatype& model) {
    // Visits the rows that zm_model_collect_materials() picks, whereas getMaterialAt() indexes
    // model.materials. A failed append ends the loop and makes the result false, but the materials
    // added so far stay in the array.
    for (const zm_material_row* row : zm_model_collect_materials(model)) {
      const CZmdMaterial value = valueOf(*row);
      if (!materials.appendMaterial(&value)) return false;
    }
    return true;
  };
  return withModel(model_, collect) == kSuccess;
}

bool CZmodel::appendCopyOfMaterials(const CZmdMaterialArray& materials, int32_t& offset) {
  // Taken before anything is added. If the next number is 8, the offset is 7, and picture numbers
  // 1 and 3 become 8 and 10; the ids are not shifted. The caller gets the offset even if the
  // append then fails.
  offset = isEmpty() ? 0 : zm_model_next_material_number(*model_) - 1;
  const auto append = [&](zmodel_datatype& model) {
    // The rows are built aside and inserted together, so a failure while converting leaves the
    // model's materials as they were.
    std::vector<zm_material_row> rows;
    rows.reserve(std::max(materials.length(), 0));
    for (int i = 0; i < materials.length(); ++i) rows.push_back(rowOf(*materials.materialAt(i), offset));
    model.materials.insert(model.materials.end(), std::move_iterator(rows.begin()),
                           std::move_iterator(rows.end()));
  };
  return withModel(model_, append) == kSuccess;
}

bool CZmodel::setMaterialMode(materialMode mode) { return zm_set_material_mode(model_, mode) == kSuccess; }
bool CZmodel::setMaterialColor(short id, uint8_t r, uint8_t g, uint8_t b) {
  // A negative id survives the trip through uint16_t: -2 goes out as 65534, and changeMaterial()
  // casts it back to -2.
  return zm_material_set_color(model_, id, r, g, b) == kSuccess;
}
bool CZmodel::setMaterialShininess(short id, short percent) {
  return zm_material_set_shininess(model_, id, percent) == kSuccess;
}
bool CZmodel::setMaterialTransparency(short id, short percent) {
  return zm_material_set_transparency(model_, id, percent) == kSuccess;
}

// zm_pen_count() gives 0 for a bad handle, so emptiness is tested here to return kBadArgument
// instead. The lamp and bitmap counts below do the same.
int CZmodel::nmbOfPenDefinitions() const { return isEmpty() ? kBadArgument : zm_pen_count(model_); }

bool CZmodel::getPenDefinitionAt(int index, CZmdPen& pen) const {
  pen.reset();
  const zm_pen_slot* slot = isEmpty() ? nullptr : penAt(*model_, index);
  if (slot == nullptr) return false;
  pen = {
      .width = slot->width, .style = slot->style, .r = slot->color.r, .g = slot->color.g, .b = slot->color.b};
  // Has to follow the assignment above, which replaces the whole record and so blanks the name.
  storeName(pen, slot->name);
  return true;
}

int CZmodel::nmbOfLightSources() const { return isEmpty() ? kBadArgument : zm_lamp_count(model_); }
bool CZmodel::getLightSourceAt(int index, CZmdLamp& lamp) const {
  return zm_lamp_at(model_, index, &lamp) == kSuccess;
}
bool CZmodel::getGlobalAmbientLight(float& r, float& g, float& b) const {
  return zm_get_global_ambient_light(model_, &r, &g, &b) == kSuccess;
}
int CZmodel::nmbOf2dBitmaps() const { return isEmpty() ? kBadArgument : zm_2dbmp_count(model_); }
bool CZmodel::get2dBitmapAt(int index, CZmd2dBitmap& bitmap) const {
  return zm_2dbmp_at(model_, index, &bitmap) == kSuccess;
}

bool CZmodel::getTextTags(CZmdTagArray& tags) const {
  tags.reset();
  // Must start empty, because zm_tagarray_get() first releases whatever the array holds.
  zm_tagarray found = {};
  bool copied = zm_tagarray_get(model_, &found) == kSuccess;
  // An empty tag is skipped without counting as a failure, while the first append that fails ends
  // the loop. The list is released in both cases.
  for (int i = 0; i < found.count && copied; ++i)
    copied = found.tags[i][0] == '\0' || tags.appendTag(found.tags[i]);
  zm_tagarray_release(&found);
  return copied;
}

bool CZmodel::updateText(const char* tag, const WideChar* text) {
  return zm_tagtext_update(model_, tag, text) == kSuccess;
}
