#pragma once

// Values in raw bytes. Every stored format is little-endian, as the supported machines are.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace tervane {

static_assert(std::endian::native == std::endian::little);

using ByteView = std::span<const uint8_t>;

/// A caller's block as a view; null or a size below 1 reads as empty.
inline ByteView bytesAt(const void* data, int64_t size) {
  if (data == nullptr || size < 1) return {};
  return {static_cast<const uint8_t*>(data), static_cast<size_t>(size)};
}

template <class T>
T loadUnaligned(const void* at) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <class T>
void storeUnaligned(void* at, std::type_identity_t<T> value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(at, &value, sizeof value);
}

/// Reads untrusted bytes front to back. A read past the end gives zeros or an empty view and fails the
/// reader for good, so a decoder may read a whole structure and ask ok() once.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return remaining() == 0; }

  /// The next `count` bytes. A negative count, as a damaged file may hold, fails the reader.
  ByteView take(int64_t count) {
    ok_ = ok_ && count >= 0 && static_cast<uint64_t>(count) <= remaining();
    if (!ok_) return {};
    const ByteView taken = bytes_.subspan(position_, static_cast<size_t>(count));
    position_ += taken.size();
    return taken;
  }

  template <class T>
  T read() {
    const ByteView taken = take(sizeof(T));
    return ok_ ? loadUnaligned<T>(taken.data()) : T{};
  }

 private:
  ByteView bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace tervane
