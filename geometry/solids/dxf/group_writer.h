#pragma once

#include <charconv>
#include <cstring>
#include <span>
#include <string_view>

#include "geometry/core/math/vec3.h"
#include "tervane/foundation/byte_stream.h"

namespace tervane::dxf {

/// A drawing is a sequence of groups: a line with a code, which tells what the next line's value means.
enum GroupCode : int {
  kType = 0,
  kText = 1,
  kName = 2,
  kSecondName = 3,
  kBigFontFile = 4,
  kHandle = 5,
  kLinetypeName = 6,
  kStyleName = 7,
  kLayerName = 8,
  kVariableName = 9,
  kPoint = 10,  ///< and on for further points; Y and Z have codes 10 and 20 higher
  kSecondPoint = 11,
  kSize = 40,
  kSecondSize = 41,
  kThirdSize = 42,
  kAngle = 50,
  kSecondAngle = 51,
  kColor = 62,
  kVerticesFollow = 66,
  kFlags = 70,  ///< or a count
  kMeshRows = 71,
  kMeshColumns = 72,
  kHorizontalAlignment = 72,
  kVerticalAlignment = 73,
  kSubclass = 100,
  kExtrusion = 210,
  kOwner = 330,
};

struct Group {
  int code;
  const char* value;
};

inline constexpr int kDecimals = 6;

/// Gathers groups and hands them to a stream in large pieces. Throws std::bad_alloc if that cannot grow.
class GroupWriter {
 public:
  explicit GroupWriter(CByteStream& stream) : stream_(stream) {}
  GroupWriter(const GroupWriter&) = delete;
  GroupWriter& operator=(const GroupWriter&) = delete;

  /// `value` must be free of line breaks.
  void text(int code, std::string_view value) {
    number(code);
    put(value);
    put("\n");
  }
  void integer(int code, int64_t value) {
    number(code);
    number(value);
  }
  void handle(int code, int32_t value) {
    number(code);
    number(static_cast<uint32_t>(value), kHexadecimal);
  }
  void real(int code, double value, int decimals = kDecimals);
  void pointXy(int code, Vec3 p, int decimals = kDecimals);
  void point(int code, Vec3 p, int decimals = kDecimals);
  void groups(std::span<const Group> fixed);
  void groups(std::initializer_list<Group> fixed) { groups(std::span(fixed.begin(), fixed.size())); }

  /// Whole lines, as they are.
  void put(std::string_view bytes) {
    if (bytes.size() > room()) return putLong(bytes);
    std::memcpy(end_, bytes.data(), bytes.size());
    end_ += bytes.size();
  }

  /// Nothing is flushed by the destructor.
  void flush();

  static constexpr int kHexadecimal = 16;

 private:
  static constexpr size_t kBufferSize = 8192;
  static constexpr size_t kLongestNumberLine = sizeof "-9223372036854775808";

  size_t room() const { return static_cast<size_t>(buffer_ + kBufferSize - end_); }
  void putLong(std::string_view bytes);

  void number(int64_t value, int base = 10) {
    if (room() < kLongestNumberLine) flush();
    end_ = std::to_chars(end_, end_ + kLongestNumberLine - 1, value, base).ptr;
    *end_++ = '\n';
  }

  CByteStream& stream_;
  char buffer_[kBufferSize];
  char* end_ = buffer_;
};

}  // namespace tervane::dxf
