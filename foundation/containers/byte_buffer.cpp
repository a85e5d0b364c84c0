/*
 * Keeps one heap block of bytes with two lengths: the room allocated and the part in use, which
 * never exceeds it. A change of block ends in track, which records pointer and lengths together;
 * adopt releases the old block first, while the growing and shrinking paths call track directly
 * because the old block has already been dealt with. A null block means an empty buffer, and a
 * failed allocation leaves the buffer in that state instead of with its old contents.
 */
#include "tervane/foundation/byte_buffer.h"

#include <algorithm>

#include "foundation/io/base64.h"
#include "foundation/io/file.h"
#include "foundation/io/hex.h"
#include "foundation/memory/allocator.h"
#include "foundation/memory/growth.h"
#include "foundation/numeric.h"
#include "foundation/text/wide.h"
#include "tervane/foundation/char_buffer.h"

using namespace tervane;

namespace {

// Files and converted texts get this much room behind them, which callers use for a terminator.
constexpr size_t kSpareBytes = 10;

ByteView usedBytes(const CByteBuffer& buffer) { return bytesAt(buffer.data(), buffer.dataLen()); }

/// Replaces the text of `out` by what `encode` makes of `bytes`, at most `room` characters.
bool writeEncoded(ByteView bytes, size_t room, void (*encode)(ByteView, char*), CChBuffer& out) {
  out.reset();
  if (bytes.empty()) return true;
  // The size is checked before the cast, so that a large one cannot turn into a wrong int32_t.
  char* text = room < kMaxBlockSize ? out.alloc(static_cast<int32_t>(room)) : nullptr;
  if (text == nullptr) return false;
  encode(bytes, text);
  return true;
}

}  // namespace

CByteBuffer::CByteBuffer(const CByteBuffer& other) { set(other.data_, other.dataLen_); }

CByteBuffer& CByteBuffer::operator=(const CByteBuffer& other) {
  copyFrom(other);
  return *this;
}

CByteBuffer::~CByteBuffer() { reset(); }

bool CByteBuffer::copyFrom(const CByteBuffer& other) {
  const int32_t size = other.dataLen_;
  itemSize_ = other.itemSize_;
  set(other.data_, size);
  // After a failed allocation dataLen_ is 0, which differs from the size unless the source was
  // empty.
  return dataLen_ == size;
}

void CByteBuffer::reset() { adopt(nullptr, 0, 0); }

// The new block counts as unused: dataLen_ stays 0 until setDataLen tells how much was filled.
unsigned char* CByteBuffer::alloc(int32_t size, bool zero) {
  reset();
  if (size < 1) return nullptr;
  return adopt(zero ? allocateZeroed(size) : allocate(size), size, 0);
}

unsigned char* CByteBuffer::reAlloc(int32_t size, bool zero) {
  if (data_ == nullptr || size < 1) return alloc(size, zero);
  if (size < allocLen_) {
    void* shrunk = reallocate(data_, size);
    // Cutting a block with 100 used bytes to 40 also cuts dataLen_ to 40, in track. If shrinking
    // fails, adopt still has the old block to release.
    return shrunk != nullptr ? track(shrunk, size, dataLen_) : adopt(nullptr, 0, 0);
  }
  const int32_t oldSize = allocLen_;
  // Only the added bytes are zeroed, and dataLen_ does not grow with the room.
  if (track(growOrRelease(data_, size), size, dataLen_) && zero) std::fill(data_ + oldSize, data_ + size, 0);
  return data_;
}

unsigned char* CByteBuffer::set(const void* bytes, int32_t size) {
  const ByteView source = bytesAt(bytes, size);
  // The copy is made before adopt releases the old block, so `bytes` may point into this very
  // buffer.
  void* copy = source.empty() ? nullptr : allocate(source.size());
  if (copy != nullptr) std::memcpy(copy, source.data(), source.size());
  return adopt(copy, size, size);
}

unsigned char* CByteBuffer::append(const void* bytes, int32_t size) {
  const ByteView added = bytesAt(bytes, size);
  if (added.empty()) return data_;
  // An unused block is replaced, not filled: after alloc(100), appending 5 bytes leaves an
  // allocated length of 5.
  if (dataLen_ == 0) return set(bytes, size);
  const size_t total = dataLen_ + added.size();
  return track(growAndCopy(data_, allocLen_, total, dataLen_, added), total, total);
}

void CByteBuffer::setDataLen(int32_t size) { dataLen_ = std::clamp(size, 0, allocLen()); }

unsigned char* CByteBuffer::dataAt(int index) {
  return isIndexInto(index, dataLen_) ? data_ + index : nullptr;
}

const unsigned char* CByteBuffer::dataAt(int index) const {
  return isIndexInto(index, dataLen_) ? data_ + index : nullptr;
}

// An incomplete last item is not counted: 10 bytes in items of 4 make 2.
int32_t CByteBuffer::nItems() const { return itemSize_ > 1 ? dataLen_ / itemSize_ : dataLen_; }

bool CByteBuffer::isEqualTo(const CByteBuffer& other) const {
  return std::equal(data_, data_ + dataLen_, other.data_, other.data_ + other.dataLen_);
}

bool CByteBuffer::readFile(const WideChar* path) {
  File file(path, File::Mode::kRead);
  const int64_t size = file.size();
  reset();
  if (size < 1) return false;
  const size_t room = static_cast<size_t>(size) + kSpareBytes;
  // The block belongs to this local until the whole file is read. A file of 100 bytes then gives
  // 110 allocated and 100 used, with zeros behind the text.
  Block<void> block(allocateZeroed(room));
  return block && file.read(block.get(), size) && adopt(block.release(), room, size);
}

bool CByteBuffer::writeFile(const WideChar* path) const {
  // The old file is removed even if the buffer is empty, which counts as a failure.
  deleteFile(path);
  if (dataLen_ == 0) return false;
  File file(path, File::Mode::kCreate);
  return file.write(data_, dataLen_) && file.close();
}

bool CByteBuffer::writeHex(CChBuffer& out) const {
  const ByteView bytes = usedBytes(*this);
  return writeEncoded(bytes, 2 * bytes.size(), encodeHex, out);
}

bool CByteBuffer::readHex(const char* hex) {
  const std::string_view digits = viewOf(hex);
  const size_t room = digits.size() / 2 + kSpareBytes;
  Block<uint8_t> block(static_cast<uint8_t*>(allocateZeroed(room)));
  // One bad digit drops the block, and adopting null then leaves the buffer empty.
  if (block && !decodeHex(digits, block.get())) block.reset();
  return adopt(block.release(), room, decodedHexSize(digits.size())) != nullptr;
}

bool CByteBuffer::writeBase64(CChBuffer& out) const {
  const ByteView bytes = usedBytes(*this);
  // The division rounds down and leaves out the padding, which the spare bytes cover: 10 bytes
  // give 13 + 10 = 23, and their Base64 text takes 16.
  return writeEncoded(bytes, bytes.size() * 4 / 3 + kSpareBytes, encodeBase64, out);
}

unsigned char* CByteBuffer::adopt(void* block, size_t allocLen, size_t dataLen) {
  release(data_);
  return track(block, allocLen, dataLen);
}

unsigned char* CByteBuffer::track(void* block, size_t allocLen, size_t dataLen) {
  if (block == nullptr) allocLen = 0;
  data_ = static_cast<unsigned char*>(block);
  allocLen_ = static_cast<int32_t>(allocLen);
  dataLen_ = static_cast<int32_t>(std::min(dataLen, allocLen));
  return data_;
}
