/*
 * Keeps a list of attribute descriptions in an array that this object owns and grows in steps.
 * When memory runs out while copying or adding, the list ends up empty rather than partly filled.
 */
#include "tervane/database/attribute_info.h"

#include <vector>

#include "database/dictionary/tables.h"
#include "foundation/memory/guard.h"
#include "foundation/text/letter_case.h"
#include "tervane/database/database.h"
#include "tervane/database/dictionary.h"

using namespace tervane;
using namespace tervane::db;

namespace {

constexpr int kGrowthStep = 20;

}  // namespace

CZbAttributeInfo::CZbAttributeInfo(const CZbAttributeInfo& other) { copyFrom(other); }

CZbAttributeInfo& CZbAttributeInfo::operator=(const CZbAttributeInfo& other) {
  copyFrom(other);
  return *this;
}

CZbAttributeInfo::~CZbAttributeInfo() { reset(); }

void CZbAttributeInfo::reset() {
  release(items_);
  items_ = nullptr;
  count_ = capacity_ = 0;
}

bool CZbAttributeInfo::copyFrom(const CZbAttributeInfo& other) {
  // Without this check the reset below would release the very rows that are to be copied.
  if (this == &other) return true;
  reset();
  items_ = cloneRows(other.items_, other.count_);
  if (items_ != nullptr) count_ = capacity_ = other.count_;
  // An empty source counts as copied even if cloneRows gives null. After a failed clone the count
  // is 0 and differs from the source's.
  return count_ == other.count_;
}

// Adds at the end, without looking for duplicates. A copy of 7 items has room for exactly 7, so
// the next one makes it 27. False means that the earlier items are gone as well.
bool CZbAttributeInfo::addItem(int16_t attId, int16_t datatype, int16_t itemSize, int32_t nItems) {
  if (count_ == capacity_) {
    Item* grown = growArray(items_, capacity_ + kGrowthStep);
    if (grown == nullptr) {
      reset();
      return false;
    }
    items_ = grown;
    capacity_ += kGrowthStep;
  }
  items_[count_++] = {attId, datatype, itemSize, nItems};
  return true;
}

int16_t CZbAttributeInfo::attIdAt(int index) const {
  if (!isIndexInto(index, count_)) return -1;
  return items_[index].attId;
}

bool CZbAttributeInfo::getAttIdAt(int index, int16_t& attId) const {
  int16_t datatype, itemSize;
  int32_t nItems;
  return getAttInfoAt(index, attId, datatype, itemSize, nItems);
}

bool CZbAttributeInfo::getAttInfoAt(int index, int16_t& attId, int16_t& datatype, int16_t& itemSize,
                                    int32_t& nItems) const {
  const bool exists = isIndexInto(index, count_);
  // An index outside the list still fills the outputs, from an empty Item, so they do not keep
  // what the caller had in them.
  const Item item = exists ? items_[index] : Item{};
  attId = item.attId;
  datatype = item.datatype;
  itemSize = item.itemSize;
  nItems = item.nItems;
  return exists;
}

int CZbAttributeInfo::indexOf(int16_t attId) const {
  return findRow(items_, count_, [=](const Item& item) { return item.attId == attId; });
}

// Sorts by symbol without regard to ASCII case; items with equal symbols keep their order. Symbols
// are looked up once per item, not at each comparison. The result is written back only after
// sorting, so the list keeps its old order if memory for the copies runs out, and the database
// gets the error.
void CZbAttributeInfo::sortByAttNames(CZbase& db) {
  if (!db.isInitialized()) return;
  const CZbDdz* dictionary = CZbDdz::cast(db.hDdz());
  if (dictionary == nullptr) return;

  struct NamedItem {
    Item item;
    char symbol[kSymbolSize];
  };
  const bool sorted = guarded([&] {
    std::vector<NamedItem> named(count_);
    for (int i = 0; i < count_; ++i) {
      named[i].item = items_[i];
      dictionary->attIdToSymbol(items_[i].attId, named[i].symbol, kSymbolSize);
    }
    std::stable_sort(named.begin(), named.end(), [](const NamedItem& a, const NamedItem& b) {
      return compareIgnoringAsciiCase(a.symbol, b.symbol) < 0;
    });
    for (int i = 0; i < count_; ++i) items_[i] = named[i].item;
  });
  if (!sorted) db.fail(kOutOfMemory);
}
