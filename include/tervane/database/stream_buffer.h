#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

#pragma pack(push, 1)

/// The bytes of a database stream, such as a product model. It does not look at them. Copies are deep, and
/// every failure leaves the buffer empty.
class TERVANE_API CZbStreamBuffer {
 public:
  CZbStreamBuffer() = default;
  CZbStreamBuffer(const CZbStreamBuffer& other);
  CZbStreamBuffer& operator=(const CZbStreamBuffer& other);
  ~CZbStreamBuffer();

  void reset();
  /// Replaces the content by `size` bytes for the caller to fill; null for a size below 1.
  uint8_t* allocBuf(int32_t size);
  /// False for a size below 1. `source` may point into the buffer itself.
  bool copyDataFrom(const void* source, int32_t size);
  /// False also for an empty file.
  bool readFile(const WideChar* path);

  /// Null when empty.
  uint8_t* data() const { return data_; }
  int32_t length() const { return length_; }

 private:
  uint8_t* adopt(void* block, int32_t size);

  int32_t length_ = 0;
  uint8_t* data_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZbStreamBuffer) == 12);
