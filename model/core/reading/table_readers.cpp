/*
 * Each reader turns the attributes of one record into a row of the model and is called once per
 * record, in stream order. Most rows are appended, while pens and lamps go to the slot that their
 * id names, and variables must arrive in sequence because later pairs join the last one.
 * Attributes that a record lacks fall back to the values given at the call. A sub-model row may
 * hold a whole stream, which is read by zm_model_read_records again, one level deeper, until the
 * nesting limit stops it.
 */
#include "model/core/reading/table_readers.h"

#include "foundation/text/parse.h"
#include "geometry/core/nodes/node_writer.h"
#include "model/core/reading/reader.h"

namespace tervane::model {
namespace {

constexpr AttributeId kRowFlag = 1133;
// Parameter records beyond this many rows are dropped without a message.
constexpr size_t kMostParameters = 500;

// Parameters and variables.
enum : AttributeId {
  kIsSymbol = 1127,
  kListMode = 1128,
  kIsPublic = 1131,
  kOldValueType = 1153,
  kValueType = 1160,
  kDefaultNumber = 1304,
  kMinimumNumber = 1321,
  kMaximumNumber = 1323,
  kStep = 1328,
  kListedNumbers = 1329,
  kValueFormula = 1525,
  kDefaultSymbol = 1526,
  kMinimumSymbol = 1527,
  kMaximumSymbol = 1528,
  kListedSymbols = 1529,
};

// Rows keep the low byte of these 16-bit attributes.
uint8_t byteOf(const Attributes& record, AttributeId id) {
  return static_cast<uint8_t>(record.zm_att_u16(id));
}

template <class Row>
Row namedRow(const Attributes& record) {
  Row row;
  row.name = record.zm_att_text(kOldNameAttribute);
  row.description =
      record.zm_att_wtext_or_text(kDescriptionAttribute, kOldDescriptionAttribute, kLongestRowText);
  // The older attribute serves only as the fallback, so a record that has both takes its type from
  // kValueType.
  row.valueType = static_cast<uint8_t>(record.zm_att_u16(kValueType, record.zm_att_u16(kOldValueType)));
  row.isInstance = byteOf(record, kRowFlag) != 0;
  return row;
}

std::vector<zm_list_value> listedNumbers(const Attributes& record) {
  std::vector<zm_list_value> values;
  for (const float number : record.items<float>(kListedNumbers)) values.push_back({number, {}});
  return values;
}

// A symbol row has texts for its range and no step, so step keeps the value that the new row came
// with.
void readRange(zm_param_row& row, const Attributes& record) {
  if (row.isSymbol) {
    row.defaultValue.symbol = record.zm_att_text(kDefaultSymbol);
    row.minimum.symbol = record.zm_att_text(kMinimumSymbol);
    row.maximum.symbol = record.zm_att_text(kMaximumSymbol);
    return;
  }
  // Without stored numbers the range runs from 1 to 2000 in steps of 10, starting at 100.
  row.defaultValue.number = record.zm_att_f32(kDefaultNumber, 100);
  row.minimum.number = record.zm_att_f32(kMinimumNumber, 1);
  row.maximum.number = record.zm_att_f32(kMaximumNumber, 2000);
  row.step = record.zm_att_f32(kStep, 10);
}

zm_var_pair pairOf(const Attributes& record) {
  return {record.zm_att_formula(kConditionAttribute), record.zm_att_formula(kValueFormula)};
}

zm_variable_row variableOf(const Attributes& record) {
  auto row = namedRow<zm_variable_row>(record);
  row.isList = byteOf(record, kListMode) != 0;
  row.isPublic = byteOf(record, kIsPublic) != 0;
  // A list variable takes plain numbers and starts without a pair. Any other starts with the pair
  // in this same record, and zm_variable_read appends the later ones.
  if (row.isList) {
    row.values = listedNumbers(record);
  } else {
    row.pairs.push_back(pairOf(record));
  }
  return row;
}

// A stored picture is a 32-bit count and exactly that many nodes, whole or with float coordinates.
#pragma pack(push, 1)
struct CompactNode {
  uint16_t kind, parameter;
  float x, y, z;

  // Lets readPicture pass both stored forms to the writer as gm_node.
  operator gm_node() const { return {kind, parameter, x, y, z}; }
};
#pragma pack(pop)
// Two 16-bit fields and three floats take 4 + 12 bytes. The struct is read straight from the
// stored bytes and its size checks their length, so padding would make valid pictures fail.
static_assert(sizeof(CompactNode) == 16);

template <class StoredNode>
void readPicture(ByteView stored, gm_model& picture) {
  ByteReader bytes(stored);
  // Held in 64 bits so that the product below cannot wrap: 268435456 nodes of 16 bytes would come
  // to 0 in 32 bits.
  const uint64_t count = bytes.read<uint32_t>();
  // Three compact nodes need exactly 48 bytes after the count. On any other length the picture is
  // left as it was.
  if (bytes.remaining() != count * sizeof(StoredNode)) return;
  NodeWriter out(&picture);
  out.reserve(static_cast<int64_t>(count));
  while (!bytes.atEnd()) out.add(gm_node(bytes.read<StoredNode>()));
  // The writer is asked once after the loop rather than at each node, and a picture cut short by
  // lack of memory must not be kept.
  if (out.failed()) throw std::bad_alloc();
}

// The result is never null. A stream that cannot be opened or read gives a fresh model, not the
// one that the failed reading may have partly filled.
std::unique_ptr<zmodel_datatype> zm_submodel_load_stream(ByteView stream, int depth) {
  auto model = std::make_unique<zmodel_datatype>();
  // Depth 32 is still opened and 33 is not, which bounds the recursion through zm_submodel_read.
  const Database file = depth <= kMaxNestingDepth ? openModelStream(stream) : nullptr;
  // Without an owner, broken elements in a nested model are removed with no warning box.
  if (file && zm_model_read_records(nullptr, *model, *file, depth) == kSuccess) return model;
  return std::make_unique<zmodel_datatype>();
}

}  // namespace

void zm_param_read(zmodel_datatype& model, const TableRecord& record) {
  if (model.param_rows.size() >= kMostParameters) return;
  const Attributes& attributes = record.attributes;
  auto row = namedRow<zm_param_row>(attributes);
  row.isSymbol = byteOf(attributes, kIsSymbol) != 0;
  row.listMode = byteOf(attributes, kListMode);
  // Only a range has limits and a default to read here. The other modes carry a list, which is one
  // text for symbols and an array of floats for numbers.
  if (row.listMode == zm_param_row::kRange) {
    readRange(row, attributes);
  } else {
    row.values = row.isSymbol ? zm_list_parse(true, attributes.zm_att_text(kListedSymbols))
                              : listedNumbers(attributes);
  }
  model.param_rows.push_back(std::move(row));
}

// The id is three digits that number the variable and then those that number its pair, both from 1.
void zm_variable_read(zmodel_datatype& model, const TableRecord& record) {
  constexpr size_t kVariableDigits = 3;
  // A text of three characters or fewer has no digits left for the pair.
  if (record.idText.size() <= kVariableDigits) return;
  const int64_t variable = parseInt32(record.idText.substr(0, kVariableDigits)).value;
  const int32_t pair = parseInt32(record.idText.substr(kVariableDigits)).value;
  const int64_t known = std::ssize(model.variables);
  // Text 0021 is variable 2, pair 1, and is taken only when one variable is known, so a variable's
  // number always matches its place in the list. A pair number above 1 is not checked for gaps:
  // 0024 right after 0021 becomes the second pair.
  if (pair == 1 && variable == known + 1) {
    model.variables.push_back(variableOf(record.attributes));
  } else if (pair > 1 && variable == known && known > 0) {
    model.variables.back().pairs.push_back(pairOf(record.attributes));
  }
}

void zm_pen_read(zmodel_datatype& model, const TableRecord& record) {
  enum : AttributeId {
    kWidth = 1111,
    kStyle = 1112,
    kStartArrow = 1139,
    kEndArrow = 1140,
    kPenColor = 1143,
    kArrowSize = 1331,
    kArrowFormula = 1531
  };
  // Ids count from 1 and slots from 0. A later record with the same id overwrites the slot.
  if (record.id < 1 || record.id > kPenCount) return;
  const Attributes& attributes = record.attributes;
  zm_pen_slot& pen = model.pens[record.id - 1];
  pen.name = attributes.zm_att_wtext_guess(kNameAttribute, kOldNameAttribute, kLongestRowText);
  pen.width = attributes.zm_att_i16(kWidth, -1);
  pen.style = attributes.zm_att_i16(kStyle);
  // Unlike the other attributes, a missing first color leaves the one already in the slot.
  pen.firstColor = attributes.zm_att_color(kColorAttribute, pen.firstColor);
  pen.color = attributes.zm_att_color(kPenColor);
  pen.startArrow = attributes.zm_att_i16(kStartArrow);
  pen.endArrow = attributes.zm_att_i16(kEndArrow);
  pen.arrowSize = attributes.zm_att_f32(kArrowSize);
  pen.arrowSizeFormula = attributes.zm_att_formula(kArrowFormula);
}

void zm_material_read(zmodel_datatype& model, const TableRecord& record) {
  enum : AttributeId {
    kSizeMode = 1119,
    kShininess = 1126,
    kTransparency = 1135,
    kTextureWidth = 1302,
    kTextureHeight = 1303
  };
  constexpr uint16_t kUsualSizeMode = 36;
  const Attributes& attributes = record.attributes;
  zm_material_row row;
  row.id = static_cast<int16_t>(record.id);
  row.name = attributes.zm_att_wtext_guess(kNameAttribute, kOldNameAttribute, kLongestRowText);
  row.finish = {attributes.zm_att_color(kColorAttribute),
                attributes.zm_att_u16(kShininess, Finish().shininess), attributes.zm_att_u16(kTransparency),
                byteOf(attributes, kRowFlag)};
  // Keeps the finish as it was read, apart from the one in use.
  row.storedFinish = row.finish;
  // An image of unknown kind is dropped, but its size and mode are still read. Without an
  // attachment these fields keep the new row's values. The kind must be tested before the bytes
  // are moved away.
  if (std::vector<uint8_t> image = attributes.attachment(); !image.empty()) {
    if (zm_image_kind(image) != ImageKind::kUnknown) row.texture = std::move(image);
    row.textureWidth = attributes.zm_att_f32(kTextureWidth);
    row.textureHeight = attributes.zm_att_f32(kTextureHeight);
    row.textureSizeMode = attributes.zm_att_u16(kSizeMode, kUsualSizeMode);
  }
  model.materials.push_back(std::move(row));
}

// Lamp 0 is the ambient light.
void zm_lamp_read(zmodel_datatype& model, const TableRecord& record) {
  enum : AttributeId { kLampType = 1115, kAmbient = 1468, kDiffuse = 1469, kSpecular = 1470 };
  constexpr uint16_t kUsualLampType = 2;
  const auto floatsOf = [&](AttributeId id) {
    return record.attributes.first<Floats3>(id).value_or(Floats3{});
  };
  // The id is at least 0 here, since readRecord raises negative ones, so the index below cannot
  // fall under the first lamp.
  if (record.id == 0) {
    model.ambient = floatsOf(kAmbient);
  } else if (record.id <= kLampCount) {
    // The count is the highest id seen, not the number of records: lamps 1 and 4 give 4, and slots
    // 2 and 3 stay as they were.
    model.lamp_count = std::max(model.lamp_count, static_cast<uint16_t>(record.id));
    model.lamps[record.id - 1] = {record.attributes.zm_att_u16(kLampType, kUsualLampType),
                                  floatsOf(kPointAttribute), floatsOf(kAmbient), floatsOf(kDiffuse),
                                  floatsOf(kSpecular)};
  }
}

// Styles are appended in stream order. If none is read, zm_model_read_records adds a default one.
void zm_fontstyle_read(zmodel_datatype& model, const TableRecord& record) {
  enum : AttributeId { kFactor = 1303, kFamily = 1532, kStyleName = 1533 };
  const Attributes& attributes = record.attributes;
  model.font_styles.push_back({record.id, attributes.zm_att_wtext(kStyleName, kLongestRowText),
                               attributes.zm_att_wtext(kFamily, kLongestRowText),
                               attributes.zm_att_f32(kFactor, 1), attributes.zm_att_color(kColorAttribute)});
}

void zm_submodel_read(zmodel_datatype& model, const TableRecord& record) {
  constexpr AttributeId kStorageForm = 1125;
  enum StorageForm { kNodes = 0, kCompactNodes = 1, kNestedModel = 2 };
  const Attributes& attributes = record.attributes;
  zm_submodel submodel;
  submodel.id = record.id;
  submodel.name = attributes.zm_att_wtext_or_text(kNameAttribute, kOldNameAttribute, kLongestModelText);
  submodel.flag = byteOf(attributes, kRowFlag);
  // An attachment must hold more than the 4-byte count to be worth reading. If it is shorter, or
  // its form is unknown, the row is still added with its id and name, so that the sub-model can be
  // found.
  if (const std::vector<uint8_t> stored = attributes.attachment(); stored.size() > sizeof(uint32_t)) {
    switch (attributes.zm_att_u16(kStorageForm)) {
      case kNodes: readPicture<gm_node>(stored, submodel.picture); break;
      case kCompactNodes: readPicture<CompactNode>(stored, submodel.picture); break;
      // The outermost model has depth 0, so its own sub-models are read at depth 1.
      case kNestedModel: submodel.model = zm_submodel_load_stream(stored, record.depth + 1); break;
      default: break;
    }
  }
  model.submodels.push_back(std::move(submodel));
}

}  // namespace tervane::model
