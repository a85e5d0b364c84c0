#include "foundation/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "foundation/text/digits.h"
#include "foundation/text/letter_case.h"

namespace tervane {
namespace {

constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();
constexpr int kNoPrecision = -1;
constexpr int kPointerDigits = 16;

/// What an argument's size prefix says: of a number its bits, of a text or a character its width.
enum class Size { kUnstated, kByte, kShort, kLong, kLongLong };

struct SizePrefix {
  std::string_view text;
  Size size;
};

// Longer prefixes stand before their own beginnings.
constexpr SizePrefix kSizePrefixes[] = {
    {"ll", Size::kLongLong},  {"l", Size::kLong},       {"hh", Size::kByte},    {"h", Size::kShort},
    {"I64", Size::kLongLong}, {"I32", Size::kUnstated}, {"I", Size::kLongLong}, {"j", Size::kLongLong},
    {"t", Size::kLongLong},   {"z", Size::kLongLong},   {"w", Size::kLong}};

/// One "%[flags][width][.precision][size]type" of a format.
struct Conversion {
  bool leftAligned = false;
  bool zeroPadded = false;
  bool alternate = false;
  std::string_view positiveSign;
  int64_t width = 0;
  int precision = kNoPrecision;
  Size size = Size::kUnstated;
  char type = 0;
};

// The sign of a NaN means nothing, and differs between the systems.
bool showsMinus(double value) { return std::signbit(value) && !std::isnan(value); }

/// Takes the place of a string for a formatter whose limit is the size of the caller's buffer.
struct BufferWriter {
  char* next;

  void operator+=(std::string_view text) { next = std::copy(text.begin(), text.end(), next); }
  void append(size_t count, char character) { next = std::fill_n(next, count, character); }
};

template <class Char, class Output = std::basic_string<Char>>
class Formatter {
 public:
  using View = std::basic_string_view<Char>;

  Formatter(const Char* format, va_list arguments, size_t limit, Output out = {})
      : rest_(viewOf(format)), out_(std::move(out)), room_(limit) {
    va_copy(arguments_, arguments);
  }
  ~Formatter() { va_end(arguments_); }
  Formatter(const Formatter&) = delete;
  Formatter& operator=(const Formatter&) = delete;

  Output run() {
    while (isWhole_ && !rest_.empty()) {
      const View literal = rest_.substr(0, rest_.find('%'));
      put(literal);
      rest_.remove_prefix(literal.size());
      if (skip("%")) write(readConversion());
    }
    return std::move(out_);
  }

  bool isWhole() const { return isWhole_; }

 private:
  // Reading the format.

  bool skip(std::string_view ascii) {
    if (rest_.size() < ascii.size() || !std::equal(ascii.begin(), ascii.end(), rest_.begin())) return false;
    rest_.remove_prefix(ascii.size());
    return true;
  }

  bool readFlag(Conversion& conversion) {
    if (rest_.empty()) return false;
    switch (rest_[0]) {
      case '-': conversion.leftAligned = true; break;
      case '0': conversion.zeroPadded = true; break;
      case '#': conversion.alternate = true; break;
      case '+': conversion.positiveSign = "+"; break;
      case ' ':
        conversion.positiveSign = conversion.positiveSign.empty() ? " " : conversion.positiveSign;
        break;
      default: return false;
    }
    rest_.remove_prefix(1);
    return true;
  }

  int readCount() {
    if (skip("*")) return va_arg(arguments_, int);
    int64_t count = 0;
    for (; !rest_.empty() && isAsciiDigit(rest_[0]); rest_.remove_prefix(1))
      count = std::min<int64_t>(count * 10 + (rest_[0] - '0'), std::numeric_limits<int>::max());
    return static_cast<int>(count);
  }

  Size readSize() {
    for (const SizePrefix& prefix : kSizePrefixes) {
      if (skip(prefix.text)) return prefix.size;
    }
    return Size::kUnstated;
  }

  Conversion readConversion() {
    Conversion conversion;
    while (readFlag(conversion)) continue;
    const int64_t width = readCount();
    conversion.leftAligned |= width < 0;
    conversion.width = std::abs(width);
    if (skip(".")) conversion.precision = std::max(readCount(), kNoPrecision);
    conversion.size = readSize();
    if (!rest_.empty() && (isAsciiLetter(rest_[0]) || rest_[0] == '%')) {
      conversion.type = static_cast<char>(rest_[0]);
      rest_.remove_prefix(1);
    }
    return conversion;
  }

  // Taking the arguments.

  int64_t takeSigned(Size size) {
    if (size == Size::kLongLong) return va_arg(arguments_, int64_t);
    const int value = va_arg(arguments_, int);
    return size == Size::kByte    ? static_cast<int8_t>(value)
           : size == Size::kShort ? static_cast<int16_t>(value)
                                  : value;
  }

  uint64_t takeUnsigned(Size size) {
    if (size == Size::kLongLong) return va_arg(arguments_, uint64_t);
    const unsigned value = va_arg(arguments_, unsigned);
    return size == Size::kByte ? value & 0xFF : size == Size::kShort ? value & 0xFFFF : value;
  }

  static bool takesWideText(const Conversion& conversion) {
    if (conversion.size != Size::kUnstated) return conversion.size == Size::kLong;
    const bool isOtherWidth = conversion.type == 'S' || conversion.type == 'C';
    return std::is_same_v<Char, WideChar> != isOtherWidth;
  }

  // Writing.

  void write(const Conversion& conversion) {
    switch (conversion.type) {
      case 'd':
      case 'i': return writeSigned(conversion, takeSigned(conversion.size));
      case 'u': return writeInteger(conversion, {}, takeUnsigned(conversion.size), 10);
      case 'o': return writeInteger(conversion, {}, takeUnsigned(conversion.size), 8);
      case 'x':
      case 'X': return writeHexadecimal(conversion, takeUnsigned(conversion.size));
      case 'p': return writePointer(conversion, va_arg(arguments_, const void*));
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': return writeReal(conversion, va_arg(arguments_, double));
      case 'c':
      case 'C':
        return takesWideText(conversion) ? writeCharacter<WideChar>(conversion)
                                         : writeCharacter<char>(conversion);
      case 's':
      case 'S':
        return takesWideText(conversion) ? writeText<WideChar>(conversion) : writeText<char>(conversion);
      case '%': return repeat('%', 1);
      default: isWhole_ = false;
    }
  }

  void writeSigned(const Conversion& conversion, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    writeInteger(conversion, value < 0 ? "-" : conversion.positiveSign, value < 0 ? 0 - bits : bits, 10);
  }

  void writeHexadecimal(const Conversion& conversion, uint64_t value) {
    const std::string_view marker = conversion.type == 'X' ? "0X" : "0x";
    writeInteger(conversion, conversion.alternate && value != 0 ? marker : "", value, 16);
  }

  void writePointer(Conversion conversion, const void* pointer) {
    conversion.type = 'X';
    conversion.precision = kPointerDigits;
    writeHexadecimal(conversion, reinterpret_cast<uintptr_t>(pointer));
  }

  void writeInteger(Conversion conversion, std::string_view prefix, uint64_t magnitude, int base) {
    Digits digits(magnitude, base);
    if (conversion.type == 'X') digits.makeUpper();
    const std::string_view body = magnitude == 0 && conversion.precision == 0 ? "" : digits.view();
    const bool needsOctalZero = base == 8 && conversion.alternate && !body.starts_with('0');
    conversion.zeroPadded &= conversion.precision == kNoPrecision;
    writeField(conversion, prefix, std::max<int64_t>(conversion.precision - std::ssize(body), needsOctalZero),
               body);
  }

  void writeReal(Conversion conversion, double value) {
    const char style = toAsciiLower(conversion.type);
    Digits digits(std::abs(value), style, conversion.precision, conversion.alternate);
    if (style != conversion.type) digits.makeUpper();
    conversion.zeroPadded &= std::isfinite(value);
    writeField(conversion, showsMinus(value) ? "-" : conversion.positiveSign, 0, digits.view());
  }

  template <class Given>
  void writeCharacter(const Conversion& conversion) {
    const auto character = static_cast<Given>(va_arg(arguments_, int));
    writeConverted(conversion, std::basic_string_view<Given>(&character, 1));
  }

  template <class Given>
  void writeText(const Conversion& conversion) {
    static constexpr Given kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
    const Given* text = va_arg(arguments_, const Given*);
    const size_t limit = conversion.precision == kNoPrecision ? kNoLimit : conversion.precision;
    writeConverted(conversion, viewOfAtMost(text != nullptr ? text : kNull, limit));
  }

  template <class Given>
  void writeConverted(const Conversion& conversion, std::basic_string_view<Given> text) {
    if constexpr (std::is_same_v<Given, Char>) {
      writeField(conversion, {}, 0, text);
    } else if constexpr (std::is_same_v<Given, char>) {
      writeField(conversion, {}, 0, View(toWide(text, kCodePageSystem)));
    } else {
      writeField(conversion, {}, 0, View(toNarrow(text, kCodePageSystem)));
    }
  }

  template <class Body>
  void writeField(const Conversion& conversion, std::string_view prefix, int64_t zeros, Body body) {
    const int64_t padding =
        std::max<int64_t>(conversion.width - std::ssize(prefix) - zeros - std::ssize(body), 0);
    const bool padsInFront = !conversion.leftAligned;
    if (padsInFront && !conversion.zeroPadded) repeat(' ', padding);
    put(prefix);
    repeat('0', padsInFront && conversion.zeroPadded ? zeros + padding : zeros);
    put(body);
    if (!padsInFront) repeat(' ', padding);
  }

  /// How many of `wanted` characters the limit still allows.
  size_t claim(size_t wanted) {
    const size_t granted = std::min(wanted, room_);
    room_ -= granted;
    isWhole_ = isWhole_ && granted == wanted;
    return granted;
  }

  template <class Given>
  void put(std::basic_string_view<Given> text) {
    text = text.substr(0, claim(text.size()));
    if constexpr (std::is_same_v<Given, Char>) {
      out_ += text;
    } else {
      for (const char ascii : text) out_ += static_cast<Char>(ascii);
    }
  }

  void repeat(Char character, int64_t count) {
    if (count > 0) out_.append(claim(static_cast<size_t>(count)), character);
  }

  View rest_;
  va_list arguments_;
  Output out_;
  size_t room_;
  bool isWhole_ = true;
};

}  // namespace

std::string formatText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Formatter<char> formatter(format, arguments, kNoLimit);
  va_end(arguments);
  return formatter.run();
}

WideString formatText(const WideChar* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Formatter<WideChar> formatter(format, arguments, kNoLimit);
  va_end(arguments);
  return formatter.run();
}

std::string vformatText(const char* format, va_list arguments) {
  return Formatter<char>(format, arguments, kNoLimit).run();
}

WideString vformatText(const WideChar* format, va_list arguments) {
  return Formatter<WideChar>(format, arguments, kNoLimit).run();
}

LimitedText vformatAtMost(size_t limit, const WideChar* format, va_list arguments) {
  Formatter<WideChar> formatter(format, arguments, limit);
  return {formatter.run(), formatter.isWhole()};
}

std::optional<size_t> vformatInto(std::span<char> buffer, const char* format, va_list arguments) {
  Formatter<char, BufferWriter> formatter(format, arguments, buffer.size(), {buffer.data()});
  const auto length = static_cast<size_t>(formatter.run().next - buffer.data());
  return formatter.isWhole() ? std::optional(length) : std::nullopt;
}

void appendFixed(std::string& out, double value, int decimals) {
  if (showsMinus(value)) out += '-';
  out += Digits(std::abs(value), 'f', decimals).view();
}

void appendInteger(std::string& out, int64_t value) {
  char text[sizeof "-9223372036854775808"];
  out.append(text, static_cast<size_t>(std::to_chars(text, std::end(text), value).ptr - text));
}

}  // namespace tervane
