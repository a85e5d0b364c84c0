#pragma once

// Authors product models, which the library itself only reads. A model is a database stream with a record for
// its header, for each row of its tables and for each element:
//
//     ModelBuilder model("Duct");
//     model.parameter("L", 500, 100, 2000);
//     model.element("CY").at({0, 0, 0}, {1, 0, 0}).number(1308, 200).text(1513, "L");
//     const Bytes file = model.stream();
//
// Each size has an attribute for a fixed value and one for a formula, which wins: this duct's diameter is
// fixed at 200 (1308) and its length is the parameter L (1513); .text(1517, "D") would make the diameter a
// formula too. docs/authoring.md lists the record classes, the element kinds and their attributes. The
// attribute ids are spelt out here, apart from the reader's, so that each checks the other.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace authoring {

using Bytes = std::vector<uint8_t>;

struct Xyz {
  double x = 0, y = 0, z = 0;
};

struct Color {
  int16_t r, g, b;
};

/// A record whose attributes are set one by one. An id fixes its attribute's type.
class Record {
 public:
  Record(std::string recordClass, std::string id) : class_(std::move(recordClass)), id_(std::move(id)) {}

  /// The id of an element, for others to refer to it by.
  int32_t id() const { return std::stoi(id_); }

  /// For the 1100s (16 bits), the 1200s (32 bits) and the 1300s (floats).
  Record& number(int16_t attribute, double value) { return numbers(attribute, {value}); }
  Record& numbers(int16_t attribute, const std::vector<double>& values);
  /// For the 1400s.
  Record& point(int16_t attribute, Xyz value) { return points(attribute, {value}); }
  Record& points(int16_t attribute, const std::vector<Xyz>& values);
  /// For the 1500s: texts, in UTF-8, and formulas.
  Record& text(int16_t attribute, const std::string& value);
  /// For a user type, with the size of its items.
  Record& items(int16_t attribute, const void* data, size_t count, size_t itemSize);
  Record& attach(Bytes bytes);

  // What most elements have.
  Record& at(Xyz position, Xyz direction = {0, 0, 1}) { return point(1451, position).point(1466, direction); }
  Record& color(Color value, int16_t attribute = 1103) {
    return numbers(attribute, {1.0 * value.r, 1.0 * value.g, 1.0 * value.b});
  }
  Record& material(const Record& row) { return number(1116, row.id()); }
  Record& flags(uint16_t bits) { return number(1105, static_cast<int16_t>(bits)); }
  Record& onlyIf(const std::string& condition) { return text(1510, condition); }

 private:
  friend class ModelBuilder;

  struct Value {
    Bytes bytes;
    size_t itemSize;
  };

  std::string class_, id_;
  std::map<int16_t, Value> attributes_;
  Bytes attachment_;
};

/// A handle point of an element.
struct Handle {
  const Record& element;
  int number = 0;
};

/// Records keep the order in which they are added, and references to them stay valid.
class ModelBuilder {
 public:
  explicit ModelBuilder(const std::string& name = "");

  Record& header() { return records_.front(); }

  /// A record of any class, with an id of the caller's choice.
  Record& record(const std::string& recordClass, const std::string& id);
  /// One with the next free id.
  Record& element(const std::string& recordClass);

  Record& parameter(const std::string& name, double value, double minimum = 1, double maximum = 2000,
                    double step = 10);
  /// A column of the model's size table. The first value is the default.
  Record& listParameter(const std::string& name, const std::vector<double>& values);
  /// One of a comma list of symbols.
  Record& symbolParameter(const std::string& name, const std::string& symbols);

  struct Case {
    std::string condition, value;
  };
  Record& variable(const std::string& name, const std::string& formula) {
    return variableByCase(name, {{"", formula}});
  }
  /// Takes the value of the first case whose condition is empty or holds.
  Record& variableByCase(const std::string& name, const std::vector<Case>& cases);
  /// Takes its value from the current row of the size table.
  Record& listVariable(const std::string& name, const std::vector<double>& values);

  Record& material(const std::string& name, Color color, int shininess = 50, int transparency = 0);
  Record& pen(int number, Color color, int width = 1, int style = 0);
  /// Embeds a model, for elements of class "SM" to place.
  Record& submodel(const ModelBuilder& nested);

  /// A position vector that moves `target` to `base`, plus the offset that three formulas give.
  Record& place(Handle target, Handle base, const std::string& x = "", const std::string& y = "",
                const std::string& z = "");

  /// The model file. Throws std::runtime_error if the database refuses a record.
  Bytes stream() const;

 private:
  Record& variableRecord(int pair);

  std::deque<Record> records_;
  int lastId_ = 0;
  int variables_ = 0;
};

}  // namespace authoring
