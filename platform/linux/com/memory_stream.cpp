/*
 * Implements the stream that CreateStreamOnHGlobal() hands out, on a private copy of the block's
 * bytes. Read, Write and Seek share position_, which may lie past the end of the data. The creator
 * holds the first reference; the last Release() frees the block if the stream owns it and then
 * deletes the object.
 */
#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/linux/com/com.h"
#include "platform/linux/without_throwing.h"

using tervane::platform::withoutThrowing;

namespace {

class MemoryStream final : public IStream {
 public:
  MemoryStream(std::vector<BYTE> bytes, HGLOBAL ownedBlock)
      : bytes_(std::move(bytes)), ownedBlock_(ownedBlock) {}

  ULONG AddRef() override { return ++references_; }

  ULONG Release() override {
    // Keeps the result of the decrement, because another thread's Release() may delete the object
    // right after it.
    const ULONG left = --references_;
    if (left > 0) return left;
    if (ownedBlock_ != nullptr) GlobalFree(ownedBlock_);
    delete this;
    return 0;
  }

  HRESULT Read(void* buffer, ULONG size, ULONG* done) override {
    if (buffer == nullptr) return E_INVALIDARG;
    const size_t start = std::min(position_, bytes_.size());
    // With 10 bytes and position 8, a request for 5 gets 2; from beyond the end it gets 0.
    const size_t count = std::min<size_t>(size, bytes_.size() - start);
    std::copy_n(bytes_.data() + start, count, static_cast<BYTE*>(buffer));
    return advance(count, done);
  }

  HRESULT Write(const void* data, ULONG size, ULONG* done) override {
    if (done != nullptr) *done = 0;
    if (data == nullptr) return E_INVALIDARG;
    if (position_ + size > kMaxSize) return E_OUTOFMEMORY;
    return withoutThrowing(E_OUTOFMEMORY, [&] {
      // Writing inside the data does not shorten it. Writing past the end fills the gap with
      // zeros: 4 bytes and 2 more at position 6 make 8.
      bytes_.resize(std::max(bytes_.size(), position_ + size));
      std::copy_n(static_cast<const BYTE*>(data), size, bytes_.data() + position_);
      return advance(size, done);
    });
  }

  HRESULT Seek(LARGE_INTEGER distance, DWORD origin, ULARGE_INTEGER* position) override {
    const size_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position_ : bytes_.size();
    // A negative distance wraps round: 5 and -3 give 2, while 5 and -6 give a huge number that the
    // limit refuses.
    const size_t target = base + static_cast<size_t>(distance.QuadPart);
    if (origin > STREAM_SEEK_END || target > kMaxSize) return E_INVALIDARG;
    position_ = target;
    if (position != nullptr) position->QuadPart = target;
    return S_OK;
  }

 private:
  static constexpr size_t kMaxSize = INT32_MAX;

  HRESULT advance(size_t count, ULONG* done) {
    position_ += count;
    if (done != nullptr) *done = static_cast<ULONG>(count);
    return S_OK;
  }

  std::vector<BYTE> bytes_;
  HGLOBAL ownedBlock_;
  size_t position_ = 0;
  std::atomic<ULONG> references_ = 1;
};

std::vector<BYTE> bytesOf(HGLOBAL block) {
  if (block == nullptr) return {};
  std::vector<BYTE> bytes(GlobalSize(block));
  std::copy_n(static_cast<const BYTE*>(GlobalLock(block)), bytes.size(), bytes.data());
  GlobalUnlock(block);
  return bytes;
}

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL freeOnRelease, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = withoutThrowing(
      nullptr, [&] { return new MemoryStream(bytesOf(block), freeOnRelease ? block : nullptr); });
  // On failure no stream exists to free the block, so it stays with the caller.
  return *stream != nullptr ? S_OK : E_OUTOFMEMORY;
}
