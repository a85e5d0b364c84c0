// CWsz: its buffer, and the ways in which text gets in and out.

#include "tervane/foundation/wide_string.h"

#include <algorithm>
#include <utility>

#include "foundation/memory/growth.h"
#include "foundation/numeric.h"
#include "foundation/text/text_block.h"

using namespace tervane;

namespace {

/// Callers that write through pBuf() may count on these characters behind a converted text.
constexpr size_t kConversionReserve = 4;

// `size` counts characters, including the terminator that the zeroed memory provides.
WideChar* allocateZeroedText(size_t size) {
  return static_cast<WideChar*>(allocateZeroed(size * sizeof(WideChar)));
}

}  // namespace

CWsz::CWsz() { reset(); }

CWsz::CWsz(const CWsz& other) { cpy(other); }

CWsz::CWsz(const WideChar* text) { cpy(text); }

CWsz::CWsz(const char* text, int codePage) { cpy(text, codePage); }

CWsz::CWsz(CWsz&& other) noexcept { *this = std::move(other); }

CWsz& CWsz::operator=(CWsz&& other) noexcept {
  if (this != &other) {
    // The source is left with a null buffer and bufLen_ 0. wsz() reads that state as an empty
    // text, and a later assignment gives it a buffer again.
    release(buffer_);
    buffer_ = other.buffer_;
    bufLen_ = other.bufLen_;
    other.buffer_ = nullptr;
    other.bufLen_ = 0;
  }
  return *this;
}

CWsz::~CWsz() { release(buffer_); }

// Takes over a buffer that was filled while the old one, which its text may come from, still stood. Null
// stands for exhausted memory.
bool CWsz::adopt(WideChar* buffer, size_t size) {
  release(buffer_);
  // Without a new buffer the object falls back to an empty text of one character. If even that
  // cannot be had, buffer_ is null and bufLen_ 0, which the readers allow for.
  buffer_ = buffer != nullptr ? buffer : allocateZeroedText(1);
  bufLen_ = buffer != nullptr ? static_cast<int32_t>(size) : buffer_ != nullptr ? 1 : 0;
  return buffer != nullptr;
}

// Discards the text, unlike reallocBuf(). Sizes count the terminator, so the smallest is 1.
bool CWsz::allocBuf(int64_t size) {
  size = std::max<int64_t>(size, 1);
  return adopt(allocateZeroedText(size), size);
}

bool CWsz::reallocBuf(int64_t size, bool keepIfLarger) {
  if (size < 1) return allocBuf(1);
  if (keepIfLarger && size <= bufLen_) return true;
  WideChar* resized = growArray(buffer_, size);
  // Frees the old buffer, leaves an empty text and returns false.
  if (resized == nullptr) return adopt(nullptr, 0);
  // Clears what was added, or ends a text that was cut. From 4 to 6 characters it clears indexes 4
  // and 5; from 6 to 4 it clears only index 3.
  std::fill(resized + std::min(int64_t{bufLen_}, size - 1), resized + size, WideChar{});
  buffer_ = resized;
  bufLen_ = static_cast<int32_t>(size);
  return true;
}

CWsz& CWsz::assign(const WideChar* text, size_t length) {
  // The copy is made before adopt() frees the old buffer, so `text` may be part of this string, as
  // in an assignment to itself.
  adopt(copyToBlock(WideView(text, length)).release(), length + 1);
  return *this;
}

CWsz& CWsz::append(const WideChar* text, size_t length) {
  if (length == 0) return *this;
  constexpr size_t kUnit = sizeof(WideChar);
  const size_t end = len();
  // Never less than the present buffer, so room reserved by setBufLen() survives appending.
  const size_t size = std::max(end + length + 1, static_cast<size_t>(bufLen_));
  void* grown =
      growAndCopy(buffer_, bufLen_ * kUnit, size * kUnit, end * kUnit, bytesAt(text, length * kUnit));
  // growAndCopy() has either moved or released the old block, so adopt() must not release it a
  // second time.
  buffer_ = nullptr;
  // The appended characters overwrite the old terminator, so a new one is written behind them. On
  // failure the string is empty.
  if (adopt(static_cast<WideChar*>(grown), size)) buffer_[end + length] = 0;
  return *this;
}

// Replaces the characters from `start` up to `end` by some separators and then `text`.
CWsz& CWsz::splice(size_t start, size_t end, size_t separatorCount, WideChar separator,
                   const WideChar* text) {
  // These views, and perhaps `text` itself, point into the present buffer, which therefore stays
  // until adopt() at the end.
  const WideView head = WideView(wsz()).substr(0, start);
  const WideView middle = viewOf(text);
  const WideView tail = WideView(wsz()).substr(end);
  const size_t size = head.size() + separatorCount + middle.size() + tail.size() + 1;
  WideChar* spliced = allocateZeroedText(size);
  if (spliced != nullptr) {
    WideChar* out = std::copy(head.begin(), head.end(), spliced);
    out = std::fill_n(out, separatorCount, separator);
    out = std::copy(middle.begin(), middle.end(), out);
    std::copy(tail.begin(), tail.end(), out);
  }
  adopt(spliced, size);
  return *this;
}

CWsz& CWsz::reset() {
  allocBuf(1);
  return *this;
}

CWsz& CWsz::cpy(const WideChar* text) { return assign(text, viewOf(text).size()); }

CWsz& CWsz::cpy(const CWsz& text) { return cpy(text.wsz()); }

CWsz& CWsz::cpy(const char* text, int codePage) {
  const std::string_view bytes = viewOf(text);
  if (bytes.empty()) return reset();
  // Sized by the number of bytes, without measuring the converted text first: "abc" gets 7 zeroed
  // characters.
  const size_t size = bytes.size() + kConversionReserve;
  WideChar* converted = allocateZeroedText(size);
  copyAsWide(converted, static_cast<int64_t>(size), bytes, codePage);
  adopt(converted, size);
  return *this;
}

CWsz& CWsz::ncpy(const WideChar* text, int count) {
  return assign(text, viewOfAtMost(text, std::max(count, 0)).size());
}

CWsz& CWsz::ncpy(const CWsz& text, int count) { return ncpy(text.wsz(), count); }

CWsz& CWsz::operator=(const CWsz& text) { return cpy(text); }

CWsz& CWsz::operator=(const WideChar* text) { return cpy(text); }

CWsz& CWsz::operator=(const char* text) { return cpy(text, kCodePageSystem); }

CWsz& CWsz::operator=(WideChar character) { return assign(&character, 1); }

CWsz& CWsz::cat(const WideChar* text) { return append(text, viewOf(text).size()); }

CWsz& CWsz::cat(const CWsz& text) { return cat(text.wsz()); }

CWsz& CWsz::cat(const char* text) {
  const std::string_view bytes = viewOf(text);
  const int end = len();
  // The byte count serves as the room for the converted characters. A buffer that is already large
  // enough is kept; if growing fails, the text is lost and nothing is appended.
  if (!bytes.empty() && reallocBuf(end + std::ssize(bytes) + 1, true))
    copyAsWide(buffer_ + end, bufLen_ - end, bytes, kCodePageSystem);
  return *this;
}

CWsz& CWsz::cat(WideChar character) { return character != 0 ? append(&character, 1) : *this; }

CWsz& CWsz::operator+=(const CWsz& text) { return cat(text); }

CWsz& CWsz::operator+=(const WideChar* text) { return cat(text); }

CWsz& CWsz::operator+=(const char* text) { return cat(text); }

CWsz& CWsz::operator+=(WideChar character) { return cat(character); }

// buffer_ is null after a move or when memory is exhausted, but callers always get a terminated
// text.
const WideChar* CWsz::wsz() const { return buffer_ != nullptr ? buffer_ : WIDE(""); }

CWsz::operator const WideChar*() const { return wsz(); }

// Counted up to the first zero at each call, because callers may change the text through pBuf().
// Its cost grows with the text, so keep the result rather than calling it in a loop.
int CWsz::len() const { return static_cast<int>(WideView(wsz()).size()); }

bool CWsz::isEmpty() const { return wsz()[0] == 0; }

int CWsz::bufLen() const { return bufLen_; }

WideChar* CWsz::pBuf() { return buffer_; }

// Checked against the buffer and not the text, so characters behind the terminator can be read
// too.
WideChar CWsz::chrAt(int index) const { return isIndexInto(index, bufLen_) ? buffer_[index] : WideChar{}; }

WideChar CWsz::operator[](int index) const { return chrAt(index); }

bool CWsz::setChrAt(int index, WideChar character) {
  // The last place of the buffer is refused, so its terminator stays: with bufLen_ 5, indexes 0 to
  // 3 can be set.
  if (!isIndexInto(index, bufLen_ - 1)) return false;
  buffer_[index] = character;
  return true;
}

bool CWsz::setBufLen(int size) { return allocBuf(size); }

bool CWsz::setLen(int length) {
  // The addition is done in 64 bits, so the largest length doesn't overflow. A negative length
  // gives an empty text.
  if (!reallocBuf(int64_t{length} + 1, false)) return false;
  // Pads a short text with blanks up to the terminator: "ab" with length 4 gets two. A longer text
  // was already cut by reallocBuf(), which leaves nothing to fill.
  std::fill(buffer_ + len(), buffer_ + bufLen_ - 1, WIDE(' '));
  return true;
}

char* CWsz::toMultiByte(char* buffer, int size, int codePage) const {
  copyAsNarrow(buffer, size, wsz(), codePage);
  return buffer;
}

char* CWsz::toAnsi(char* buffer, int size) const { return toMultiByte(buffer, size, kCodePageSystem); }

char* CWsz::toUtf8(char* buffer, int size) const { return toMultiByte(buffer, size, kCodePageUtf8); }
