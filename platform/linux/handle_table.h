#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/linux/process_wide.h"

namespace tervane::platform {

/// Handles of all kinds come from one series and are never used twice, so a stale or foreign one is always
/// recognised. They lie above the small numbers that some calls accept in place of a handle.
inline std::atomic<uintptr_t> nextHandle = 0x10000;
inline std::atomic<int> liveHandleCount = 0;

/// The objects of type `T` that callers know by a `Handle`. Whoever has found an object may go on using it
/// after its handle was removed.
template <class Handle, class T>
class HandleTable {
 public:
  static Handle add(std::shared_ptr<T> object) {
    const auto handle = reinterpret_cast<Handle>(nextHandle++);
    HandleTable& table = processWide<HandleTable>();
    const std::lock_guard lock(table.mutex_);
    table.objects_.emplace(handle, std::move(object));
    ++liveHandleCount;
    return handle;
  }

  static std::shared_ptr<T> find(Handle handle) {
    HandleTable& table = processWide<HandleTable>();
    const std::lock_guard lock(table.mutex_);
    const auto found = table.objects_.find(handle);
    return found != table.objects_.end() ? found->second : nullptr;
  }

  /// The oldest object that satisfies `matches`, which must not use this table.
  template <class Predicate>
  static std::shared_ptr<T> findIf(Predicate matches) {
    HandleTable& table = processWide<HandleTable>();
    const std::lock_guard lock(table.mutex_);
    for (const auto& [handle, object] : table.objects_)
      if (matches(*object)) return object;
    return nullptr;
  }

  static std::shared_ptr<T> remove(Handle handle) {
    HandleTable& table = processWide<HandleTable>();
    const std::lock_guard lock(table.mutex_);
    auto entry = table.objects_.extract(handle);
    if (entry.empty()) return nullptr;
    --liveHandleCount;
    return std::move(entry.mapped());
  }

 private:
  std::mutex mutex_;
  std::map<Handle, std::shared_ptr<T>> objects_;
};

}  // namespace tervane::platform
