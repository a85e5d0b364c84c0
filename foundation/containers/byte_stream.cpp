/*
 * Stores a growing run of bytes in a forward-linked chain of fixed blocks, with one cursor shared
 * by reading and writing. The cursor is held three ways that must agree: pos_ in the whole stream,
 * cur_ for the block and posInBlock_ within it; a null cur_ stands for the start. Reading, writing
 * and seeking cross block ends through gotoNextBlk, which allocates only when the chain has no
 * next block. Writing overwrites from the cursor on and lengthens the stream only past its end.
 */
#include "tervane/foundation/byte_stream.h"

#include <algorithm>
#include <array>
#include <limits>

#include "foundation/io/file.h"
#include "foundation/memory/allocator.h"
#include "foundation/memory/guard.h"
#include "foundation/text/format.h"

using namespace tervane;

namespace {

constexpr int32_t kBlockSize = 8192;
constexpr size_t kMaxFormattedLength = 800;

}  // namespace

// Every block but the last is full, and none is empty. At the end of a block the cursor stays there until
// the next byte is needed, so reading and seeking never allocate and cannot fail.
#pragma pack(push, 1)
struct CByteStream::byteStreamBlk {
  byteStreamBlk* next;
  int32_t used;
  uint8_t data[kBlockSize];
};
#pragma pack(pop)

CByteStream::CByteStream(const CByteStream& other) { copyFrom(other); }

CByteStream& CByteStream::operator=(const CByteStream& other) {
  copyFrom(other);
  return *this;
}

CByteStream::~CByteStream() { reset(); }

void CByteStream::reset() {
  while (first_ != nullptr) {
    byteStreamBlk* next = first_->next;
    release(first_);
    first_ = next;
  }
  dataLen_ = 0;
  // cur_ still points to a released block here; with dataLen_ at 0 this call takes the rewind
  // branch, which clears it without following it.
  setCurPos(0);
}

bool CByteStream::setCurPos(int32_t position) {
  // A negative position, or one past the end, means the end.
  const int32_t target = position < 0 || position > dataLen_ ? dataLen_ : position;
  // Blocks link only forwards, so a target at or before the start of this block is reached from
  // the front. For 10000 in a stream of 20000, the walk then passes 8192 bytes and stops 1808 into
  // the second block.
  if (target <= pos_ - posInBlock_) {
    cur_ = nullptr;
    pos_ = 0;
    posInBlock_ = 0;
  }
  while (target - pos_ > roomInBlk()) gotoNextBlk();
  posInBlock_ += target - pos_;
  pos_ = target;
  // Fails only for a positive position in an empty stream.
  return position <= 0 || dataLen_ > 0;
}

bool CByteStream::write(const void* bytes, int32_t size) {
  ByteView rest = bytesAt(bytes, size);
  // Refuses up front what would push the position past int32_t. When memory runs out later, the
  // part already written stays.
  if (rest.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() - pos_)) return false;
  while (!rest.empty()) {
    if (roomInBlk() == 0 && !gotoNextBlk()) return false;
    const int32_t count = std::min(static_cast<int32_t>(rest.size()), roomInBlk());
    std::memcpy(cur_->data + posInBlock_, rest.data(), count);
    rest = rest.subspan(count);
    posInBlock_ += count;
    pos_ += count;
    // Overwriting leaves the lengths alone: 10 bytes written at 40 in a stream of 100 keep it at
    // 100.
    if (pos_ > dataLen_) {
      dataLen_ = pos_;
      cur_->used = posInBlock_;
    }
  }
  return true;
}

bool CByteStream::writeTxt(const char* text) {
  const size_t length = viewOf(text).size();
  return length > 0 && length <= kMaxBlockSize && write(text, static_cast<int32_t>(length));
}

bool CByteStream::writeFmt(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const bool written = guarded(false, [&] {
    std::array<char, kMaxFormattedLength> text;
    // A failed format counts as no text, so both return false and write nothing.
    const size_t length = vformatInto(text, format, arguments).value_or(0);
    return length > 0 && write(text.data(), static_cast<int32_t>(length));
  });
  va_end(arguments);
  return written;
}

bool CByteStream::appendFrom(const CByteStream& source) {
  // Writing to the chain while walking it would keep adding blocks to walk, so the stream is
  // copied first.
  if (&source == this) {
    CByteStream snapshot;
    return snapshot.appendFrom(*this) && appendFrom(snapshot);
  }
  for (const byteStreamBlk* block = source.first_; block != nullptr; block = block->next) {
    if (!write(block->data, block->used)) return false;
  }
  return true;
}

int32_t CByteStream::read(void* buffer, int32_t size) {
  if (buffer == nullptr || size < 1) return -1;
  // At the end this is 0, and so is the result; -1 is kept for a missing buffer or a size below 1.
  const int32_t wanted = std::min(size, dataLen_ - pos_);
  for (int32_t copied = 0; copied < wanted;) {
    // A next block must exist, because `wanted` never goes past dataLen_.
    if (roomInBlk() == 0) gotoNextBlk();
    const int32_t count = std::min(wanted - copied, roomInBlk());
    std::memcpy(static_cast<uint8_t*>(buffer) + copied, cur_->data + posInBlock_, count);
    copied += count;
    posInBlock_ += count;
    pos_ += count;
  }
  return wanted;
}

bool CByteStream::copyFrom(const CByteStream& source) {
  if (&source == this) return true;
  reset();
  // The copy takes over the cursor too, which appendFrom leaves behind the last byte.
  if (appendFrom(source)) return setCurPos(source.pos_);
  reset();
  return false;
}

bool CByteStream::readFromFile(const WideChar* path) {
  reset();
  File file(path, File::Mode::kRead);
  const int64_t size = file.size();
  if (size < 1 || size > std::numeric_limits<int32_t>::max()) return false;

  std::array<uint8_t, kBlockSize> piece;
  while (dataLen_ < size) {
    // A file of 20000 bytes comes in pieces of 8192, 8192 and 3616. After a failed piece the
    // earlier ones stay in the stream, and the result is false.
    const int32_t count = std::min(static_cast<int32_t>(size) - dataLen_, kBlockSize);
    if (!file.read(piece.data(), count) || !write(piece.data(), count)) break;
  }
  setCurPos(0);
  return dataLen_ == size;
}

bool CByteStream::writeToFile(const WideChar* path) {
  deleteFile(path);
  if (dataLen_ == 0) return false;
  // Saving moves the caller's cursor to the start, although the loop below does not use it.
  setCurPos(0);
  File file(path, File::Mode::kCreate);
  for (const byteStreamBlk* block = first_; block != nullptr; block = block->next) {
    if (!file.write(block->data, block->used)) return false;
  }
  return file.close();
}

bool CByteStream::gotoNextBlk() {
  byteStreamBlk* next = cur_ != nullptr ? cur_->next : first_;
  if (next == nullptr) {
    next = allocateArray<byteStreamBlk>(1);
    if (next == nullptr) return false;
    resetBlk(next);
    if (cur_ != nullptr) {
      cur_->next = next;
    } else {
      first_ = next;
    }
  }
  // Adds the skipped rest of the old block, so it must come before cur_ changes. It is 0 when a
  // write or read has reached the block's end.
  pos_ += roomInBlk();
  posInBlock_ = 0;
  cur_ = next;
  return true;
}

void CByteStream::resetBlk(byteStreamBlk* block) { std::memset(block, 0, sizeof *block); }

// Measures room up to the block's capacity, not up to `used`, so callers limit themselves by
// dataLen_ first. A null cur_ gives 0, which sends them to the first block.
int32_t CByteStream::roomInBlk() const { return cur_ != nullptr ? kBlockSize - posInBlock_ : 0; }
