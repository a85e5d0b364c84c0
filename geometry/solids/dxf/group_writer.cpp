/*
 * Turns group codes and values into lines of text, which gather in a fixed buffer and go to the
 * stream when the next piece does not fit or flush is called.
 */
#include "geometry/solids/dxf/group_writer.h"

#include <new>

#include "foundation/text/digits.h"

namespace tervane::dxf {
namespace {

constexpr int kNextCoordinate = 10;

void writeOrThrow(CByteStream& stream, std::string_view bytes) {
  if (bytes.size() > INT32_MAX || !stream.write(bytes.data(), static_cast<int32_t>(bytes.size())))
    throw std::bad_alloc();
}

}  // namespace

void GroupWriter::real(int code, double value, int decimals) {
  number(code);
  // The sign is put apart from the digits, so -0.0 keeps its minus while a NaN gets none.
  if (std::signbit(value) && !std::isnan(value)) put("-");
  put(Digits(std::abs(value), 'f', decimals).view());
  put("\n");
}

void GroupWriter::pointXy(int code, Vec3 p, int decimals) {
  real(code, p.x, decimals);
  real(code + kNextCoordinate, p.y, decimals);
}

void GroupWriter::point(int code, Vec3 p, int decimals) {
  pointXy(code, p, decimals);
  real(code + 2 * kNextCoordinate, p.z, decimals);
}

void GroupWriter::groups(std::span<const Group> fixed) {
  for (const Group& group : fixed) text(group.code, group.value);
}

void GroupWriter::flush() {
  writeOrThrow(stream_, {buffer_, static_cast<size_t>(end_ - buffer_)});
  end_ = buffer_;
}

void GroupWriter::putLong(std::string_view bytes) {
  // What is gathered must go out first, or the long piece would overtake it.
  flush();
  writeOrThrow(stream_, bytes);
}

}  // namespace tervane::dxf
