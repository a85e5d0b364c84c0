/*
 * Holds one heap-allocated, zero-terminated narrow text, with a null pointer standing for the
 * empty text. Replacing the text builds the new block first and then passes it to adopt(), which
 * frees the old one, so the source may lie in the current text. Appending grows the block itself,
 * and alloc() hands out zeroed memory for the caller to fill.
 */
#include "tervane/foundation/char_buffer.h"

#include <algorithm>

#include "foundation/memory/growth.h"
#include "foundation/numeric.h"
#include "foundation/text/text_block.h"

using namespace tervane;

CChBuffer::CChBuffer() = default;

CChBuffer::CChBuffer(const CChBuffer& other) { setText(other.text_); }

CChBuffer& CChBuffer::operator=(const CChBuffer& other) {
  if (this != &other) setText(other.text_);
  return *this;
}

CChBuffer::~CChBuffer() { reset(); }

const char* CChBuffer::text() const { return text_ != nullptr ? text_ : ""; }

CChBuffer::operator const char*() const { return text(); }

int CChBuffer::length() const { return static_cast<int>(viewOf(text()).size()); }

// Frees the old text only now, since the new one may have been made from it. Returns whether there is one.
bool CChBuffer::adopt(char* text) {
  release(text_);
  text_ = text;
  return text != nullptr;
}

void CChBuffer::reset() { adopt(nullptr); }

bool CChBuffer::setText(const char* text) {
  const std::string_view source = viewOf(text);
  // A null block is a failure only if the source had characters. The view keeps its own size, so
  // it can still be asked after the old text is gone.
  return adopt(source.empty() ? nullptr : copyToBlock(source).release()) || source.empty();
}

bool CChBuffer::appendText(const char* text) {
  const std::string_view source = viewOf(text);
  if (source.empty()) return true;
  const size_t end = length();
  if (end == 0) return setText(text);

  const size_t newLength = end + source.size();
  // On failure the old block is already released, so storing the null leaves an empty buffer and
  // no dangling pointer.
  text_ =
      static_cast<char*>(growAndCopy(text_, end + 1, newLength + 1, end, bytesAt(text, std::ssize(source))));
  if (text_ == nullptr) return false;
  text_[newLength] = '\0';
  return true;
}

bool CChBuffer::setMultibyteOf(const WideChar* text, int codePage) {
  const WideView source = viewOf(text);
  const int64_t size = int64_t{narrowLength(source, codePage)} + 1;
  Block<char> converted(size > 1 ? allocateArray<char>(size) : nullptr);
  copyAsNarrow(converted.get(), size, source, codePage);
  return adopt(converted.release()) || source.empty();
}

char* CChBuffer::alloc(int32_t size) {
  reset();
  // One byte more for the terminator: alloc(5) reserves 6 zeroed bytes. Widening before the
  // addition keeps the largest size from overflowing.
  if (size >= 1) text_ = static_cast<char*>(allocateZeroed(static_cast<size_t>(size) + 1));
  return text_;
}

char* CChBuffer::cloneText() const { return copyToBlock(viewOf(text())).release(); }

void CChBuffer::cutLength(int count) { cutLength(0, count); }

void CChBuffer::cutLength(int start, int count) {
  const int oldLength = length();
  // An empty buffer has length 0 and fails this test, so text_ is not null below.
  if (isIndexInto(start, oldLength))
    copyTerminated(text_, oldLength + 1, viewOf(text()).substr(start, std::max(count, 0)));
}
