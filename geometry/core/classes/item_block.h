#pragma once

// The operations that the geometry array classes share. Each class has its own number of `spare` items that
// it takes beyond the need when it grows. A block that cannot grow is left empty.

#include <algorithm>
#include <span>

#include "foundation/memory/allocator.h"
#include "foundation/memory/growth.h"
#include "foundation/numeric.h"
#include "geometry/core/module.h"
#include "tervane/geometry/item_block.h"

namespace tervane {

inline constexpr int32_t kSparePoints = 100;

template <class Item>
std::span<Item> itemsOf(const ItemBlock<Item>& block) {
  return {static_cast<Item*>(block.items), static_cast<size_t>(block.count)};
}

template <class Item>
void releaseItems(ItemBlock<Item>& block) {
  release(block.items);
  block = {};
}

/// Appends `added`, which may lie in the block itself, and makes sure of room for `extra` more.
template <class Item>
bool appendItems(ItemBlock<Item>& block, std::span<const Item> added, int32_t spare, int32_t extra = 0) {
  const int64_t needed = block.count + static_cast<int64_t>(added.size()) + extra;
  if (needed <= block.capacity) {
    std::copy(added.begin(), added.end(), block.items + block.count);
  } else {
    const size_t used = block.count * sizeof(Item);
    const ByteView bytes = bytesAt(added.data(), added.size_bytes());
    void* grown = growAndCopy(block.items, used, (needed + spare) * sizeof(Item), used, bytes);
    if (grown == nullptr) {
      block = {};
      noteOutOfMemory();
      return false;
    }
    block.items = static_cast<Item*>(grown);
    block.capacity = static_cast<int32_t>(needed + spare);
  }
  block.count += static_cast<int32_t>(added.size());
  return true;
}

template <class Item>
bool reserveItems(ItemBlock<Item>& block, int32_t extra, int32_t spare) {
  return appendItems<Item>(block, {}, spare, extra);
}

/// Makes room for one more item. A failure leaves the block as it was, so that its owner can still free what
/// the items point to.
template <class Item>
bool reserveKeepingItems(ItemBlock<Item>& block, int32_t spare) {
  if (block.count < block.capacity) return true;
  const int32_t capacity = block.count + 1 + spare;
  Item* grown = growArray<Item>(block.items, capacity);
  if (grown == nullptr) return false;
  block.items = grown;
  block.capacity = capacity;
  return true;
}

/// An index at or past the end appends; a negative one fails.
template <class Item>
bool insertItem(ItemBlock<Item>& block, int32_t index, Item item, int32_t spare) {
  if (index < 0 || !appendItems<Item>(block, {&item, 1}, spare)) return false;
  const std::span<Item> items = itemsOf(block);
  if (index < block.count) std::rotate(items.begin() + index, items.end() - 1, items.end());
  return true;
}

template <class Item>
bool removeItem(ItemBlock<Item>& block, int32_t index) {
  if (!isIndexInto(index, block.count)) return false;
  const std::span<Item> items = itemsOf(block);
  std::copy(items.begin() + index + 1, items.end(), items.begin() + index);
  --block.count;
  return true;
}

}  // namespace tervane
