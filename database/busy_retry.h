#pragma once

// Waiting for a file that another process holds.

namespace tervane::db {

inline constexpr int kDatabaseOpenTries = 10;
/// For dictionaries, streams and looking into a file's header.
inline constexpr int kReadOpenTries = 5;

/// Shows the wait cursor from the first pause until its own end.
class BusyWait {
 public:
  BusyWait() = default;
  ~BusyWait();
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;

  void pause();

 private:
  bool waited_ = false;
  void* formerCursor_ = nullptr;
};

/// Calls `tryOpen` until it gives true, at most `tries` times. Each failure, the last too, is followed by a
/// pause of half a second, and the wait cursor shows from the first failure until the return.
template <class TryOpen>
bool openWithRetries(int tries, TryOpen&& tryOpen) {
  BusyWait wait;
  for (int i = 0; i < tries; ++i) {
    if (tryOpen()) return true;
    wait.pause();
  }
  return false;
}

}  // namespace tervane::db
