#pragma once

#include <string>
#include <utility>

#include "foundation/text/wide.h"
#include "geometry/core/math/vec3.h"

namespace tervane::model {

// How a value is written into an ExportText.

struct Fixed {
  double value;
  int decimals;
};

/// zm_format_number: without trailing zeros, and never "-0".
struct Trimmed {
  double value;
  int decimals;
};

/// Three numbers of either form.
template <class Number>
struct Triple {
  Vec3 values;
  int decimals;
  char separator;
};

/// As UTF-8, for between the quotes of a JSON string or of an XML or HTML attribute.
struct JsonEscaped {
  WideView text;
};
struct XmlEscaped {
  WideView text;
};

/// The text of an export, as it grows.
class ExportText {
 public:
  ExportText& operator<<(std::string_view piece);
  ExportText& operator<<(char character);
  ExportText& operator<<(int32_t number);
  ExportText& operator<<(Fixed number);
  ExportText& operator<<(Trimmed number);
  ExportText& operator<<(JsonEscaped text);
  ExportText& operator<<(XmlEscaped text);
  ExportText& operator<<(const ExportText& other);

  template <class Number>
  ExportText& operator<<(const Triple<Number>& triple) {
    const auto& [values, decimals, separator] = triple;
    return *this << Number{values.x, decimals} << separator << Number{values.y, decimals} << separator
                 << Number{values.z, decimals};
  }

  /// Starts the next element of a list that this text holds alone.
  ExportText& next(std::string_view separator) { return empty() ? *this : *this << separator; }
  void dropLastCharacter() { text_.pop_back(); }

  bool empty() const { return text_.empty(); }
  std::string_view view() const { return text_; }
  /// False once a number was not finite, which no reader of these formats accepts.
  bool isReadable() const { return isReadable_; }

 private:
  std::string text_;
  bool isReadable_ = true;
};

/// Gives nothing the first time, and then the separator.
class Separator {
 public:
  explicit Separator(std::string_view separator) : separator_(separator) {}

  std::string_view operator()() { return std::exchange(isFirst_, false) ? std::string_view() : separator_; }

 private:
  std::string_view separator_;
  bool isFirst_ = true;
};

}  // namespace tervane::model
