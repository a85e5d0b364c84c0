#pragma once

// Plain copies of native records, laid out as in managed/Interop/Records.cs.

#include <cstdint>

namespace tervane::bridge {

struct PenRecord {
  int32_t style, width;
  int16_t red, green, blue;
};

struct MaterialRecord {
  int32_t id;
  int16_t red, green, blue, shininess, transparency;
};

}  // namespace tervane::bridge
