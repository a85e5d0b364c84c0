#pragma once

#include "tervane/database/stream_buffer.h"
#include "tervane/foundation/system_handles.h"

#pragma pack(push, 1)

/// The bytes of a model file. Copies are deep, and every failure leaves the buffer empty.
class TERVANE_API CZmodelStreamBuffer {
 public:
  void reset() { bytes_.reset(); }
  /// False for a size below 1. `source` may point into the buffer itself.
  bool copyDataFrom(const void* source, int32_t size) { return bytes_.copyDataFrom(source, size); }

  /// False unless the file holds a database stream; `owner` owns the warning box that says so.
  bool readFile(HWND owner, const char* path);
  bool readFile(HWND owner, const WideChar* path);

  /// Null when empty.
  uint8_t* data() const { return bytes_.data(); }
  int32_t length() const { return bytes_.length(); }

 private:
  CZbStreamBuffer bytes_;
};

#pragma pack(pop)

static_assert(sizeof(CZmodelStreamBuffer) == sizeof(CZbStreamBuffer));
