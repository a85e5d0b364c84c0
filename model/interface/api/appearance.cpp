/*
 * Answers the exported calls about materials, pens, lamps, bitmaps and tagged texts. Queries check
 * the handle and the index, then copy one entry into the caller's record, which is blank after a
 * failure. Texture and bitmap pointers in these records lead into the model, so they last no
 * longer than its own bytes. Setters change the model in place. Tags are handed out as a
 * separately allocated list that the caller initialises first and releases afterwards.
 */
#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "model/core/elements/element.h"
#include "model/interface/api/access.h"
#include "tervane/model/model_functions.h"

namespace tervane::model {
namespace {

constexpr int kOrdinaryPens = 15;
constexpr int kDimensionPen = 16, kHiddenLinePen = 17, kCenterLinePen = 23;

const uint8_t* dataOrNull(const std::vector<uint8_t>& bytes) {
  return bytes.empty() ? nullptr : bytes.data();
}

// Ids arrive as uint16_t but are looked up signed, so 65535 finds the row with id -1. The change
// gets only row->finish; storedFinish keeps its value.
template <class Change>
int changeMaterial(zmodel_datatype* model, uint16_t id, Change&& change) {
  zm_material_row* row = isModel(model) ? zm_material_find_by_id(*model, static_cast<int16_t>(id)) : nullptr;
  if (row == nullptr) return kBadArgument;
  change(row->finish);
  return kSuccess;
}

// Keeps the order in which tags first occur among the elements, and drops one that matches a tag
// already taken.
std::vector<Tag> tagsOf(const zmodel_datatype& model) {
  std::vector<Tag> tags;
  for (const auto& element : model.objects) {
    const TaggedText* text = element->taggedText();
    if (text == nullptr ||
        std::any_of(tags.begin(), tags.end(), [&](const Tag& tag) { return tag.matches(text->tag); }))
      continue;
    tags.push_back(text->tag);
  }
  return tags;
}

}  // namespace

// The named pens count from 1, so dimension, center and hidden lines lead to slots 15, 22 and 16,
// which zm_pen_count() leaves out. Any other index must lie in 0 to 14.
const zm_pen_slot* penAt(const zmodel_datatype& model, int index) {
  switch (index) {
    case GM_LINETYPE_DIMENSION: return &model.pens[kDimensionPen - 1];
    case GM_LINETYPE_CENTER: return &model.pens[kCenterLinePen - 1];
    case GM_LINETYPE_HIDDEN: return &model.pens[kHiddenLinePen - 1];
    default: return isIndexInto(index, kOrdinaryPens) ? &model.pens[index] : nullptr;
  }
}

CZmdMaterial valueOf(const zm_material_row& row) {
  CZmdMaterial value = {.id = row.id,
                        .pictureNumber = row.pictureNumber,
                        .r = row.finish.color.r,
                        .g = row.finish.color.g,
                        .b = row.finish.color.b,
                        .shininess = static_cast<int16_t>(row.finish.shininess),
                        .transparency = static_cast<int16_t>(row.finish.transparency),
                        .textureWidth = row.textureWidth,
                        .textureHeight = row.textureHeight,
                        .sizeMode = static_cast<int16_t>(row.textureSizeMode),
                        .texture = dataOrNull(row.texture),
                        .textureLength = static_cast<int32_t>(row.texture.size())};
  storeName(value, row.name);
  return value;
}

}  // namespace tervane::model

using namespace tervane;
using namespace tervane::model;

int zm_material_count(const zmodel_datatype* model) {
  return isModel(model) ? static_cast<int>(model->materials.size()) : kBadArgument;
}

int zm_material_at(const zmodel_datatype* model, int index, CZmdMaterial* material) {
  const zm_material_row* row = isModel(model) ? rowAt(model->materials, index) : nullptr;
  give(material, row != nullptr ? valueOf(*row) : CZmdMaterial());
  return row != nullptr ? kSuccess : kBadArgument;
}

int zm_material_set_color(zmodel_datatype* model, uint16_t id, uint8_t r, uint8_t g, uint8_t b) {
  return changeMaterial(model, id, [&](Finish& finish) { finish.color = {r, g, b}; });
}

int zm_material_set_shininess(zmodel_datatype* model, uint16_t id, uint16_t percent) {
  return changeMaterial(model, id, [&](Finish& finish) { finish.shininess = percent; });
}

int zm_material_set_transparency(zmodel_datatype* model, uint16_t id, uint16_t percent) {
  return changeMaterial(model, id, [&](Finish& finish) { finish.transparency = percent; });
}

int zm_pen_count(const zmodel_datatype* model) { return isModel(model) ? kOrdinaryPens : 0; }

int zm_pen_at(const zmodel_datatype* model, int index, zm_pen_record* pen) {
  give(pen, {});
  const zm_pen_slot* slot = isModel(model) ? penAt(*model, index) : nullptr;
  if (slot == nullptr) return kBadArgument;
  zm_pen_record record = {{}, slot->width, slot->style, slot->color.r, slot->color.g, slot->color.b};
  storeName(record, slot->name);
  give(pen, record);
  return kSuccess;
}

int zm_lamp_count(const zmodel_datatype* model) { return isModel(model) ? model->lamp_count : 0; }

int zm_lamp_at(const zmodel_datatype* model, int index, CZmdLamp* lamp) {
  give(lamp, {});
  // A bad handle makes zm_lamp_count() return 0, so this range test refuses it too, before the
  // model is read.
  if (!isIndexInto(index, zm_lamp_count(model))) return kBadArgument;
  const auto& [type, p, a, d, s] = model->lamps[index];
  give(lamp, {static_cast<int16_t>(type),
              {p[0], p[1], p[2]},
              {a[0], a[1], a[2]},
              {d[0], d[1], d[2]},
              {s[0], s[1], s[2]}});
  return kSuccess;
}

int zm_get_global_ambient_light(const zmodel_datatype* model, float* r, float* g, float* b) {
  // Without lamps the ambient light counts as absent: the outputs become 0 and the call fails,
  // whatever model->ambient holds.
  const bool isLit = zm_lamp_count(model) > 0;
  const Floats3 ambient = isLit ? model->ambient : Floats3{};
  give(r, ambient[0]);
  give(g, ambient[1]);
  give(b, ambient[2]);
  return isLit ? kSuccess : kBadArgument;
}

int zm_2dbmp_count(const zmodel_datatype* model) {
  if (!isModel(model)) return 0;
  return static_cast<int>(std::count_if(model->objects.begin(), model->objects.end(),
                                        [](const auto& element) { return element->image() != nullptr; }));
}

int zm_2dbmp_at(const zmodel_datatype* model, int index, CZmd2dBitmap* bitmap) {
  give(bitmap, {});
  if (!isModel(model)) return kBadArgument;
  int seen = 0;
  for (const auto& element : model->objects) {
    const BitmapImage* image = element->image();
    // The counter moves on only for elements with an image, because || stops at a null one. With a
    // text, image A and image B, index 1 meets 0 at A and 1 at B, and gives B. A negative index
    // matches nothing.
    if (image == nullptr || seen++ != index) continue;
    give(bitmap, {image->pictureNumber, dataOrNull(image->bytes), static_cast<int32_t>(image->bytes.size())});
    return kSuccess;
  }
  return kBadArgument;
}

void zm_tagarray_init(zm_tagarray* tags) { give(tags, {}); }

void zm_tagarray_release(zm_tagarray* tags) {
  if (tags != nullptr) release(tags->tags);
  zm_tagarray_init(tags);
}

int zm_tagarray_get(const zmodel_datatype* model, zm_tagarray* tags) {
  if (tags == nullptr) return kBadArgument;
  // Frees what an earlier call left in the array, so the array must be initialised before its
  // first use here. As this precedes the handle check, a bad model also leaves it empty.
  zm_tagarray_release(tags);
  return withModel(model, [&](const zmodel_datatype& self) {
    const std::vector<Tag> found = tagsOf(self);
    if (found.empty()) return kSuccess;
    // One block holds all the tags in slots of equal size, so a single release() frees them.
    auto* slots = allocateArray<char[Tag::kLimit + 1]>(found.size());
    if (slots == nullptr) return kOutOfMemory;
    for (size_t i = 0; i < found.size(); ++i) copyTerminated(slots[i], sizeof slots[i], found[i].view());
    *tags = {static_cast<int32_t>(found.size()), slots};
    return kSuccess;
  });
}

int zm_tagtext_update(zmodel_datatype* model, const char* tag, const WideChar* text) {
  if (tag == nullptr) return kBadArgument;
  return withModel(model, [&](zmodel_datatype& self) {
    for (const auto& element : self.objects) {
      TaggedText* tagged = element->taggedText();
      // The loop goes on after a match, so every element with this tag gets the text. A tag that
      // matches nothing still yields kSuccess, as the lambda returns no result.
      if (tagged != nullptr && tagged->tag.matches(tag)) tagged->text = viewOf(text);
    }
  });
}
