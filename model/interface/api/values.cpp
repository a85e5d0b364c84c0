/*
 * Holds growing arrays of materials and tags, and fills a stream buffer from a model file. Both
 * arrays grow by one item at a time through extended(), which may move the block, so pointers
 * handed out earlier do not outlast an append, a copy into the array or a reset.
 */
#include "tervane/model/values.h"

#include "foundation/memory/allocator.h"
#include "foundation/memory/growth.h"
#include "foundation/numeric.h"
#include "foundation/text/wide.h"
#include "tervane/model/model_functions.h"
#include "tervane/model/model_stream_buffer.h"

using namespace tervane;

namespace {

// The block of `count` items with one more behind them; null, and the old block released, if it cannot grow.
template <class Item>
Item* extended(Item* items, int32_t count, const Item* more) {
  // Items are moved and added as plain bytes, so Item must be a type that can be copied that way.
  const size_t used = count * sizeof(Item);
  const ByteView bytes = bytesAt(more, sizeof(Item));
  return static_cast<Item*>(growAndCopy(items, used, used + bytes.size(), used, bytes));
}

template <class Char>
bool readModelFile(CZmodelStreamBuffer& buffer, uint8_t* (*read)(HWND, const Char*, uint32_t*), HWND owner,
                   const Char* path) {
  uint32_t length = 0;
  // An empty path is not read at all, and the buffer then gets null and length 0. The block keeps
  // the bytes alive until copyDataFrom has returned.
  const Block<uint8_t> bytes(viewOf(path).empty() ? nullptr : read(owner, path, &length));
  return buffer.copyDataFrom(bytes.get(), static_cast<int32_t>(length));
}

}  // namespace

// copyFrom resets first and so reads the members, which need their initial values before this body
// runs. A failed copy is not reported and leaves the array empty.
CZmdMaterialArray::CZmdMaterialArray(const CZmdMaterialArray& other) { copyFrom(other); }

CZmdMaterialArray& CZmdMaterialArray::operator=(const CZmdMaterialArray& other) {
  copyFrom(other);
  return *this;
}

CZmdMaterialArray::~CZmdMaterialArray() { reset(); }

void CZmdMaterialArray::reset() {
  release(materials_);
  materials_ = nullptr;
  count_ = 0;
}

bool CZmdMaterialArray::copyFrom(const CZmdMaterialArray& other) {
  // Without this test reset() would empty the source before it is copied.
  if (&other == this) return true;
  reset();
  for (int i = 0; i < other.count_; ++i) {
    if (!appendMaterial(other.materialAt(i))) return false;
  }
  return true;
}

bool CZmdMaterialArray::appendMaterial(const CZmdMaterial* material) {
  if (material == nullptr) return false;
  materials_ = extended(materials_, count_, material);
  // When growth fails the old block is gone too, so the count must drop to 0: failing on a fifth
  // material loses the first four.
  count_ = materials_ != nullptr ? count_ + 1 : 0;
  return count_ > 0;
}

const CZmdMaterial* CZmdMaterialArray::materialAt(int index) const {
  static constexpr CZmdMaterial kNone;
  // An index out of range gives a shared default material, so the result is not null.
  return isIndexInto(index, count_) ? &materials_[index] : &kNone;
}

CZmdTagArray::CZmdTagArray(const CZmdTagArray& other) { copyFrom(other); }

CZmdTagArray& CZmdTagArray::operator=(const CZmdTagArray& other) {
  copyFrom(other);
  return *this;
}

CZmdTagArray::~CZmdTagArray() { reset(); }

void CZmdTagArray::reset() {
  release(tags_);
  tags_ = nullptr;
  count_ = 0;
}

bool CZmdTagArray::copyFrom(const CZmdTagArray& other) {
  if (&other == this) return true;
  reset();
  for (int i = 0; i < other.count_; ++i) {
    if (!appendTag(other.tagAt(i))) return false;
  }
  return true;
}

bool CZmdTagArray::appendTag(const char* tag) {
  Slot slot = {};
  // A tag that yields no characters is refused before the array is touched, so the earlier tags
  // survive this failure, though not a failed growth.
  if (copyTerminated(slot.text, sizeof slot.text, viewOf(tag)) == 0) return false;
  tags_ = extended(tags_, count_, &slot);
  count_ = tags_ != nullptr ? count_ + 1 : 0;
  return count_ > 0;
}

const char* CZmdTagArray::tagAt(int index) const {
  return isIndexInto(index, count_) ? tags_[index].text : "";
}

bool CZmodelStreamBuffer::readFile(HWND owner, const char* path) {
  return readModelFile(*this, zm_read_to_streambuf, owner, path);
}

bool CZmodelStreamBuffer::readFile(HWND owner, const WideChar* path) {
  return readModelFile(*this, zm_read_to_streambufw, owner, path);
}
