#pragma once

#include <cstdint>

namespace tervane {

#pragma pack(push, 1)
/// The storage of a geometry array class: `count` items in a heap block that has room for `capacity`.
template <class Item>
struct ItemBlock {
  int32_t count = 0;
  int32_t capacity = 0;
  Item* items = nullptr;
};
#pragma pack(pop)

}  // namespace tervane
