/*
 * Gathers the records of a model in memory and writes them out through the database library's C
 * functions. A record's setters turn numbers, points and texts into raw bytes with an item size,
 * while the builder's methods choose class and id and fill in the attributes. Records name one
 * another by id, so one has to be added before another can refer to it. stream() copies them into
 * a new database in the order they were added and returns its bytes.
 */
#include "model_builder.h"

#include <memory>
#include <stdexcept>

#include "tervane/database/dictionary_functions.h"
#include "tervane/database/flat_attributes.h"
#include "tervane/database/flat_files.h"
#include "tervane/database/flat_records.h"

namespace authoring {
namespace {

constexpr int32_t kFileVersion = 2018100;

// Ids are texts that sort by their bytes, so only ids of one length keep their order.
std::string padded(int number, size_t digits) {
  const std::string text = std::to_string(number);
  // min() keeps the unsigned subtraction from wrapping around when the number has more digits than
  // asked for: padded(7, 2) gives "07", padded(123, 2) stays "123".
  return std::string(digits - std::min(digits, text.size()), '0') + text;
}

template <class Item>
Record& storeAs(Record& record, int16_t attribute, const std::vector<double>& values) {
  const std::vector<Item> items(values.begin(), values.end());
  return record.items(attribute, items.data(), items.size(), sizeof(Item));
}

void require(bool succeeded, const std::string& what) {
  if (!succeeded) throw std::runtime_error("cannot write " + what);
}

// Ties a handle to its release function, so that it is also released when a later require()
// throws.
template <class Handle, class Free>
std::unique_ptr<Handle, Free> owned(Handle* handle, Free free) {
  require(handle != nullptr, "the model");
  return {handle, free};
}

}  // namespace

Record& Record::numbers(int16_t attribute, const std::vector<double>& values) {
  if (attribute < 1200) return storeAs<int16_t>(*this, attribute, values);
  return attribute < 1300 ? storeAs<int32_t>(*this, attribute, values)
                          : storeAs<float>(*this, attribute, values);
}

Record& Record::points(int16_t attribute, const std::vector<Xyz>& values) {
  std::vector<float> coordinates;
  for (const Xyz& value : values) {
    for (const double coordinate : {value.x, value.y, value.z})
      coordinates.push_back(static_cast<float>(coordinate));
  }
  // Three floats make one item: two points give six floats, a count of 2 and an item size of 12.
  return items(attribute, coordinates.data(), values.size(), 3 * sizeof(float));
}

Record& Record::text(int16_t attribute, const std::string& value) {
  return items(attribute, value.data(), value.size(), 1);
}

// Copies the data and replaces an earlier value of the attribute. The item size must not be zero,
// as stream() divides by it.
Record& Record::items(int16_t attribute, const void* data, size_t count, size_t itemSize) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  attributes_[attribute] = {{bytes, bytes + count * itemSize}, itemSize};
  return *this;
}

Record& Record::attach(Bytes bytes) {
  attachment_ = std::move(bytes);
  return *this;
}

ModelBuilder::ModelBuilder(const std::string& name) {
  // The header has to come first, because header() returns the front record.
  record("00", "0").number(1204, kFileVersion).text(1505, name);
}

Record& ModelBuilder::record(const std::string& recordClass, const std::string& id) {
  // Growing a deque at its end leaves references to its records valid; a vector could move them.
  return records_.emplace_back(recordClass, id);
}

Record& ModelBuilder::element(const std::string& recordClass) {
  // One counter serves the elements of every class. The first gets "00001", which id() reads back
  // as 1.
  return record(recordClass, padded(++lastId_, 5));
}

Record& ModelBuilder::parameter(const std::string& name, double value, double minimum, double maximum,
                                double step) {
  return element("AP")
      .text(1501, name)
      .number(1304, value)
      .number(1321, minimum)
      .number(1323, maximum)
      .number(1328, step);
}

Record& ModelBuilder::listParameter(const std::string& name, const std::vector<double>& values) {
  return element("AP").text(1501, name).number(1128, 1).numbers(1329, values);
}

Record& ModelBuilder::symbolParameter(const std::string& name, const std::string& symbols) {
  return element("AP").text(1501, name).number(1127, 1).number(1128, 2).text(1529, symbols);
}

// The id joins the numbers of the variable and the pair: the third pair of the second variable is
// "002003". Pair 1 starts a new variable, so the pairs of one must be added before the next
// begins.
Record& ModelBuilder::variableRecord(int pair) {
  if (pair == 1) ++variables_;
  return record("VR", padded(variables_, 3) + padded(pair, 3));
}

Record& ModelBuilder::variableByCase(const std::string& name, const std::vector<Case>& cases) {
  // Only the first record carries the name. An empty list of cases still leaves that record.
  Record& first = variableRecord(1).text(1501, name);
  int pair = 0;
  for (const auto& [condition, value] : cases)
    (++pair == 1 ? first : variableRecord(pair)).text(1510, condition).text(1525, value);
  return first;
}

Record& ModelBuilder::listVariable(const std::string& name, const std::vector<double>& values) {
  return variableRecord(1).text(1501, name).number(1128, 1).numbers(1329, values);
}

Record& ModelBuilder::material(const std::string& name, Color color, int shininess, int transparency) {
  return element("MA").text(1505, name).color(color).number(1126, shininess).number(1135, transparency);
}

Record& ModelBuilder::pen(int number, Color color, int width, int style) {
  return record("PE", padded(number, 2)).color(color, 1143).number(1111, width).number(1112, style);
}

Record& ModelBuilder::submodel(const ModelBuilder& nested) {
  // The nested model is written out at once, so later changes to it don't show up here.
  return element("BD").number(1125, 2).attach(nested.stream());
}

// Ids count within one builder, so both handles must belong to elements of this one.
Record& ModelBuilder::place(Handle target, Handle base, const std::string& x, const std::string& y,
                            const std::string& z) {
  Record& vector = element("PV").number(1201, base.element.id()).number(1101, base.number);
  return vector.number(1202, target.element.id())
      .number(1102, target.number)
      .text(1514, x)
      .text(1515, y)
      .text(1516, z);
}

Bytes ModelBuilder::stream() const {
  enum { kPageSize = 4096, kTextIds = 0, kKeyedByClass = 1, kClassLength = 2, kZb4 = 104 };
  int16_t error = 0;
  // Locals are destroyed in reverse order, so the file is released before the dictionary it was
  // opened with.
  const auto dictionary =
      owned(ddz_createdatabase("model", kPageSize, kTextIds, kKeyedByClass, kClassLength, 0, 0, kZb4),
            ddz_releasedatabase);
  const auto file = owned(ddz_initfilew(dictionary.get(), WIDE(""), &error), zbreleasefile);
  require(zbcreatefile(file.get()) == 0, "the model");

  for (const Record& source : records_) {
    const std::string name = source.class_ + " " + source.id_;
    const auto* classId = reinterpret_cast<const uint8_t*>(source.class_.c_str());
    const auto stored = owned(zbcreaterec(file.get(), classId, source.id_.c_str()), zbreleaserec);
    for (const auto& [attribute, value] : source.attributes_) {
      const auto count = static_cast<int32_t>(value.bytes.size() / value.itemSize);
      // An empty text or list counts as an attribute that isn't set, which lets callers pass ""
      // for a formula they don't need.
      if (count == 0) continue;
      require(zb4insertbin(file.get(), stored.get(), attribute, value.bytes.data(), count,
                           static_cast<int16_t>(value.itemSize)) == 0,
              "attribute " + std::to_string(attribute) + " of " + name);
    }
    require(zbsaverecwithahm(file.get(), stored.get(), source.attachment_.data(),
                             static_cast<int32_t>(source.attachment_.size())) == 0,
            name);
  }

  uint32_t length = 0;
  const auto bytes = owned(zbcreatestreambuf(file.get(), &length), zbreleasestreambuf);
  // The result is copied before the buffer and the file are released.
  return {bytes.get(), bytes.get() + length};
}

}  // namespace authoring
