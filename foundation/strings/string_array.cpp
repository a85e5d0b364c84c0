/*
 * Keeps an ordered list of wide strings as an array of pointers, in which the first count_ entries
 * are non-null and owned one by one. Insertions copy the text and pass the copy to adoptAt(), the
 * one place where the array grows; if that fails, the whole list is emptied. Searching, comparing
 * and sorting view the strings through their pointers. parseMemo() cuts a text into such strings,
 * and writeMemo() joins them again with line ends.
 */
#include "tervane/foundation/string_array.h"

#include <algorithm>
#include <utility>

#include "foundation/numeric.h"
#include "foundation/text/letter_case.h"
#include "foundation/text/text_block.h"

using namespace tervane;

namespace {

constexpr int kNotFound = -1;
constexpr int kMaxMemoLines = 10'000;
constexpr WideView kLineEnd = WIDE("\r\n");

// Rounds down, so a trailing part of a character is not counted as room.
int charactersIn(int sizeInBytes) { return sizeInBytes / static_cast<int>(sizeof(WideChar)); }

template <class Same>
int indexOf(std::span<WideChar* const> items, const WideChar* text, Same same) {
  // A view cannot be made from null, so this test has to come before the next line. The stored
  // items need none, since null is never inserted.
  if (text == nullptr) return kNotFound;
  const WideView wanted = text;
  const auto found = std::ranges::find_if(items, [&](WideView item) { return same(item, wanted); });
  return found != items.end() ? static_cast<int>(found - items.begin()) : kNotFound;
}

bool isBlank(WideChar c) { return c <= ' '; }

/// Takes the next line of at most `room` characters off the front of a memo.
WideView takeLine(WideView& memo, size_t room) {
  const auto take = [&memo](size_t kept, size_t dropped) {
    const WideView line = memo.substr(0, kept);
    memo.remove_prefix(kept + dropped);
    return line;
  };

  // Looks one character past `room`, so that a line that fills it exactly still finds its own line
  // end: with room 5, "hello\r\nworld" gives "hello" and leaves "world".
  const size_t lineEnd = memo.substr(0, room + 1).find_first_of(kLineEnd);
  if (lineEnd != WideView::npos) return take(lineEnd, memo.substr(lineEnd).starts_with(kLineEnd) ? 2 : 1);
  if (memo.size() <= room) return take(memo.size(), 0);
  // Wraps at the last blank, comma or semicolon that fits. With room 8, "hello world" gives
  // "hello" and drops the blank; a comma or semicolon stays at the end of its line.
  for (size_t end = room; end > 0; --end) {
    const WideChar last = memo[end - 1];
    if (isBlank(last)) return take(end - 1, 1);
    if (last == ',' || last == ';') return take(end, 0);
  }
  // A word longer than the line is cut in the middle.
  return take(room, 0);
}

}  // namespace

CWszArray::CWszArray() = default;

CWszArray::CWszArray(const CWszArray& other) { append(other); }

CWszArray::CWszArray(CWszArray&& other) noexcept { *this = std::move(other); }

CWszArray& CWszArray::operator=(const CWszArray& other) {
  // The copy is complete before the move frees the old strings. If memory runs out while copying,
  // the copy is empty, and so is this array afterwards.
  if (this != &other) *this = CWszArray(other);
  return *this;
}

CWszArray& CWszArray::operator=(CWszArray&& other) noexcept {
  if (this != &other) {
    reset();
    count_ = other.count_;
    items_ = other.items_;
    other.count_ = 0;
    other.items_ = nullptr;
  }
  return *this;
}

CWszArray::~CWszArray() { reset(); }

void CWszArray::reset() {
  std::for_each_n(items_, count_, release);
  release(items_);
  items_ = nullptr;
  count_ = 0;
}

int CWszArray::length() const { return count_; }

bool CWszArray::isEmpty() const { return count_ == 0; }

// Takes over `copy`, which is null if it could not be made.
bool CWszArray::adoptAt(int index, WideChar* copy) {
  // Holds the copy until the array has room for it, so that it is freed on the failing path below.
  Block<WideChar> owned(copy);
  if (!owned) return false;
  WideChar** grown = growArray(items_, count_ + 1);
  if (grown == nullptr) {
    reset();
    return false;
  }
  items_ = grown;
  // Copies from the back because the two ranges overlap. At index == count_ nothing moves.
  std::copy_backward(items_ + index, items_ + count_, items_ + count_ + 1);
  items_[index] = owned.release();
  ++count_;
  return true;
}

bool CWszArray::append(const WideChar* text) { return insertAt(count_, text); }

bool CWszArray::append(const CWszArray& other) {
  const int oldCount = count_;
  // The count is read once, so appending an array to itself doubles it instead of running on.
  // items_ is read anew in each round, since growing may move it.
  for (int i = 0, added = other.count_; i < added; ++i) {
    if (append(other.items_[i])) continue;
    while (count_ > oldCount) deleteAt(count_ - 1);
    // After a failed copy the strings added so far have been taken out again. After a failed
    // growth the array is empty, and the earlier strings are gone too.
    return false;
  }
  return true;
}

// An index outside the list appends. The text is copied before anything moves, so it may be one of
// the array's own strings.
bool CWszArray::insertAt(int index, const WideChar* text) {
  return text != nullptr &&
         adoptAt(isIndexInto(index, count_) ? index : count_, copyToBlock(viewOf(text)).release());
}

bool CWszArray::updateAt(int index, const WideChar* text) {
  if (!isIndexInto(index, count_) || text == nullptr) return false;
  Block<WideChar> copy = copyToBlock(viewOf(text));
  if (!copy) return false;
  // The old string goes last, because `text` may point into it.
  release(std::exchange(items_[index], copy.release()));
  return true;
}

bool CWszArray::deleteAt(int index) {
  if (!isIndexInto(index, count_)) return false;
  release(items_[index]);
  std::copy(items_ + index + 1, items_ + count_, items_ + index);
  --count_;
  return true;
}

const WideChar* CWszArray::wszAt(int index) const {
  return isIndexInto(index, count_) ? items_[index] : WIDE("");
}

// An index outside the list writes an empty text and returns false. The result doesn't tell
// whether the text was cut to fit.
bool CWszArray::getAt(int index, WideChar* buffer, int sizeInBytes) const {
  const int size = charactersIn(sizeInBytes);
  copyTerminated(buffer, size, wszAt(index));
  return isIndexInto(index, count_) && buffer != nullptr && size >= 1;
}

int CWszArray::find(const WideChar* text) const {
  return indexOf({items_, items_ + count_}, text, std::equal_to<WideView>());
}

int CWszArray::ifind(const WideChar* text) const {
  return indexOf({items_, items_ + count_}, text,
                 [](WideView a, WideView b) { return equalIgnoringAsciiCase(a, b); });
}

bool CWszArray::isEqualTo(const CWszArray& other) const {
  return std::equal(items_, items_ + count_, other.items_, other.items_ + other.count_,
                    std::equal_to<WideView>());
}

void CWszArray::sort() {
  // Only pointers are moved. Strings that differ just in ASCII case keep their order.
  std::stable_sort(items_, items_ + count_,
                   [](WideView a, WideView b) { return compareIgnoringAsciiCase(a, b) < 0; });
}

bool CWszArray::parseMemo(const WideChar* text, int maxLineLen) {
  // The text may be one of the old strings.
  const CWszArray old(std::move(*this));
  if (text == nullptr) return false;
  // maxLineLen includes a terminator, so 80 allows 79 characters.
  const size_t room = std::max(maxLineLen, 1) - 1;
  WideView rest = text;
  // The body runs at least once, so an empty text gives one empty line. A line end at the very end
  // of the text adds no further line.
  do {
    // The limit also ends the loop when room is 0, where takeLine() may take nothing off the text.
    if (count_ == kMaxMemoLines || !adoptAt(count_, copyToBlock(takeLine(rest, room)).release())) {
      reset();
      return false;
    }
  } while (!rest.empty());
  return true;
}

bool CWszArray::writeMemo(WideChar* buffer, int sizeInBytes) const {
  const int size = charactersIn(sizeInBytes);
  if (buffer == nullptr || size < 1) return false;
  buffer[0] = 0;
  int used = 0;
  for (int i = 0; i < count_; ++i) {
    const WideView line = items_[i];
    // The line end is counted for the first line as well, and >= keeps a place for the terminator:
    // with size 6, "abc" passes (2 + 3 = 5), while "abcd" does not. On failure the buffer keeps
    // the lines written before.
    if (used + std::ssize(kLineEnd) + std::ssize(line) >= size) return false;
    if (i > 0) used += copyTerminated(buffer + used, size - used, kLineEnd);
    used += copyTerminated(buffer + used, size - used, line);
  }
  return true;
}
