/*
 * Takes a database file apart from its raw bytes, in one depth-first pass, and throws at the first
 * rule that does not hold. The header comes first, because it sets the format and the sizes that
 * all later steps rely on. The root pages then lead through index pages to data pages, and objects
 * there to chains of further pages. Two members tie the pass together: owned_ marks each page as
 * it is entered, and lastKey_ holds the newest key, so pages have to be visited in key order.
 */
#include "tests/support/database/file_checker.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tervane::test {
namespace {

void require(bool condition, const char* rule) {
  if (!condition) throw std::runtime_error(std::string("broken rule: ") + rule);
}

struct Cursor {
  std::string_view rest;

  std::string_view take(int length) {
    require(length >= 0 && static_cast<size_t>(length) <= rest.size(), "a field lies within its bounds");
    const std::string_view taken = rest.substr(0, length);
    rest.remove_prefix(length);
    return taken;
  }

  /// Signed, of 2 or 4 bytes; unsigned of 1.
  int number(int size) {
    // The bytes fill the low end of a zeroed int, on a little-endian machine. FF FF gives 65535 at
    // first, which the cast below turns into -1, the link that ends a chain.
    int32_t value = 0;
    std::memcpy(&value, take(size).data(), size);
    return size == 2 ? static_cast<int16_t>(value) : value;
  }

  void restIsZero() const { require(rest.find_first_not_of('\0') == rest.npos, "unused bytes are zero"); }
};

class Checker {
 public:
  explicit Checker(std::string_view file) : file_(file) {}

  CheckedFile run() {
    zb4_ = field(0, 2) == 104;
    zb4_ ? readZb4Header() : readZb3Header();
    // Has to hold before own() cuts out a page: it puts each page number below result_.pages
    // wholly inside the file.
    require(file_.size() == static_cast<size_t>(result_.pages) * pageSize_, "the page count is right");
    owned_.resize(result_.pages);

    // A link back to an earlier page cannot loop forever, as own() throws on the second visit.
    for (int page = 1; page != -1; ++result_.rootPages) page = readRootPage(page);
    for (int page = firstFree_; page != -1; ++result_.freePages) {
      Cursor cursor = own(page, 3);
      page = cursor.number(linkSize());
      cursor.restIsZero();
    }
    for (int page = 1; page < result_.pages; ++page) require(owned_[page], "every page has an owner");

    const StoredRecord end{std::string(classLength_, '\xFF')};
    // The end id of a Zb4 file is four FF bytes for text ids too; idLength_ is read from Zb3
    // headers only.
    const std::string endKey((byClass_ ? classLength_ : 0) + (zb4_ ? 4 : idLength_), '\xFF');
    require(lastKey_ == endKey && result_.records[endKey] == end, "the end record comes last");
    result_.records.erase(endKey);
    require(std::ssize(result_.records) == recordCount_, "the record count is right");
    return result_;
  }

 private:
  int field(size_t offset, int size) const { return Cursor{file_.substr(offset)}.number(size); }
  int linkSize() const { return zb4_ ? 4 : 2; }

  void readZb4Header() {
    require(file_.substr(2, 2) == "ZB", "the magic is there");
    pageSize_ = field(12, 2);
    byClass_ = field(14, 2) == 1;
    numeric_ = field(16, 2) == -4;
    classLength_ = field(18, 2);
    require(field(20, 2) == (numeric_ ? 4 : 0), "the id length fits the id kind");
    result_.pages = field(26, 4);
    firstFree_ = field(30, 4);
    recordCount_ = field(34, 4);
    Cursor{file_.substr(38, pageSize_ - 38)}.restIsZero();
  }

  void readZb3Header() {
    require(field(0, 4) == 103 && field(8, 2) == 0 && field(18, 2) == 1, "the fixed fields are right");
    pageSize_ = field(10, 2);
    byClass_ = field(12, 2) == 2;
    numeric_ = field(14, 2) == -4;
    result_.pages = field(16, 2);
    firstFree_ = field(20, 2);
    recordCount_ = field(22, 4);
    classLength_ = field(50, 2);
    idLength_ = field(52, 2);
    // The offset counts from the start of an object, which begins with two length bytes. With
    // class ids of 2 bytes it is 2 if the class belongs to the key, else 4.
    require(byClass_ || field(12, 2) == 2 + classLength_, "the key offset is right");
    require(numeric_ || field(14, 2) == idLength_ + (byClass_ ? classLength_ : 0), "the key length is right");
    Cursor{file_.substr(30, 20)}.restIsZero();
    Cursor{file_.substr(0, pageSize_).substr(56 + 4 * field(54, 2))}.restIsZero();
  }

  /// The page behind its kind.
  Cursor own(int page, int kind) {
    require(page >= 1 && page < result_.pages && !owned_[page], "no page has two owners");
    owned_[page] = true;
    Cursor cursor{file_.substr(static_cast<size_t>(page) * pageSize_, pageSize_)};
    require(cursor.number(1) == kind, "a page is of the kind expected");
    return cursor;
  }

  static Cursor content(Cursor page, int length) {
    const Cursor used{page.take(length)};
    require(length > 0, "no page is empty");
    page.restIsZero();
    return used;
  }

  std::string readObjectId(Cursor& cursor) const {
    if (!numeric_) return std::string(cursor.take(zb4_ ? cursor.number(1) : idLength_));
    const std::string_view number = cursor.take(4);
    // Reversed, a little-endian number sorts as text: 258 is stored as 02 01 00 00 and becomes 00
    // 00 01 02, which comes after 255.
    return {number.rbegin(), number.rend()};
  }

  void readEntries(Cursor entries, void (Checker::*readChild)(int)) {
    while (!entries.rest.empty()) {
      std::string key(entries.take(byClass_ ? classLength_ : 0));
      key += readObjectId(entries);
      (this->*readChild)(entries.number(linkSize()));
      // The child has just been read to its end, so lastKey_ is the key of the last object below
      // it, at either level of the index.
      require(key == lastKey_, "an index key is the last key of its child");
    }
  }

  int readRootPage(int page) {
    Cursor cursor = own(page, zb4_ ? 5 : 1);
    const int length = cursor.number(2);
    const int next = zb4_ ? cursor.number(4) : -1;
    readEntries(content(cursor, length), &Checker::readIndexPage);
    return next;
  }

  void readIndexPage(int page) {
    ++result_.indexPages;
    Cursor cursor = own(page, 1);
    const int length = cursor.number(2);
    readEntries(content(cursor, length), &Checker::readDataPage);
  }

  void readDataPage(int page) {
    ++result_.dataPages;
    Cursor cursor = own(page, 2);
    const int used = cursor.number(2);
    for (Cursor objects = content(cursor, used); !objects.rest.empty();) {
      const int length = objects.number(2);
      // Kind and used length take 3 bytes of the page, so 128-byte pages allow an object 62 bytes,
      // its own two length bytes included.
      require(std::abs(length) <= (pageSize_ - 3) / 2, "an object takes up half a page at most");
      require(length > 0 || !zb4_, "only Zb3 has negative lengths");
      readObject(Cursor{objects.take(std::abs(length) - 2)}, length < 0);
    }
  }

  /// Follows the reference at the cursor: a page, and a length of `lengthSize` bytes.
  std::string readChain(Cursor& reference, int lengthSize) {
    int page = reference.number(linkSize());
    const int length = reference.number(lengthSize);
    std::string bytes;
    // Kind, used length and link head each page, and `used` counts them too. For 200 bytes in a
    // Zb4 file with 128-byte pages, the first page is full at 128 and brings 121 bytes, and the
    // second has 86 used and brings 79. A length of 0 visits no page.
    while (length != 0 && page != -1) {
      Cursor cursor = own(page, 4);
      const int used = cursor.number(2);
      page = cursor.number(linkSize());
      require(page == -1 || used == pageSize_, "only the last page of a chain has room left");
      bytes += content(cursor, used - 3 - linkSize()).rest;
    }
    require(std::ssize(bytes) == length, "a chain has its length");
    return bytes;
  }

  void readObject(Cursor object, bool zb3References) {
    StoredRecord record;
    const int flags = zb4_ ? object.number(1) : 0;
    if (flags & 1) record.attachment = readChain(object, 4);
    if (flags & 2) record.data = readChain(object, 4);
    // This also rejects a flag whose chain is empty, and flag bits beyond the first two.
    require(flags == !record.attachment.empty() + 2 * !record.data.empty(), "the flags tell the truth");
    record.classId = object.take(classLength_);
    const std::string key = (byClass_ ? record.classId : "") + readObjectId(object);
    // Zb3 keeps its references behind the id, data before attachment, where Zb4 has them in front
    // of the class id, attachment before data.
    if (zb3References) record.data = readChain(object, 2);
    if (zb3References && !object.rest.empty()) record.attachment = readChain(object, 4);
    require(record.data.empty() || object.rest.empty(), "data lies in one place");
    record.data += object.rest;

    require(key > lastKey_, "keys ascend");
    result_.records[lastKey_ = key] = record;
  }

  std::string_view file_;
  bool zb4_ = false;
  bool byClass_ = false;
  bool numeric_ = false;
  int pageSize_ = 0;
  int classLength_ = 0;
  int idLength_ = 0;
  int firstFree_ = 0;
  int recordCount_ = 0;
  std::vector<bool> owned_;
  std::string lastKey_;
  CheckedFile result_;
};

}  // namespace

CheckedFile checkDatabaseFile(const std::string& bytes) { return Checker(bytes).run(); }

}  // namespace tervane::test
