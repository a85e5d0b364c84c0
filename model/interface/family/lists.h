#pragma once

// The linked lists of a family description, as the library itself walks and extends them.

#include <memory>

#include "foundation/memory/guard.h"
#include "tervane/model/family_model.h"

namespace tervane::model {

/// The records from one on, for a range-based loop.
template <class Record>
struct ListFrom {
  Record* record;

  explicit ListFrom(Record* first) : record(first) {}
  ListFrom begin() const { return *this; }
  ListFrom end() const { return ListFrom(nullptr); }
  Record& operator*() const { return *record; }
  void operator++() { record = record->next(); }
  bool operator==(const ListFrom&) const = default;
};

template <class Record>
void freeList(Record*& head) {
  while (head != nullptr) delete std::exchange(head, head->next());
}

/// How many characters, ids and points a record owns. Texts and id lists cannot report that a copy of them
/// failed, so a copy is checked by this.
size_t ownedCount(const CZmrVariable& record);
size_t ownedCount(const CZmrMaterial& record);
size_t ownedCount(const CZmrCoordSystem& record);
size_t ownedCount(const CZmrDsgPlane& record);
size_t ownedCount(const CZmrProfileCurve& record);
size_t ownedCount(const CZmrSolid& record);
size_t ownedCount(const CZmrConnectionPoint& record);
size_t ownedCount(const CZmrSubmodelRef& record);
size_t ownedCount(const CZmrCopyArray& record);
size_t ownedCount(const CZmrProfilePoint& record);

/// Appends without walking the list again. Callers may relink records between calls, so the end is remembered
/// only while the library itself fills a list.
template <class Record>
class ListEnd {
 public:
  explicit ListEnd(Record*& head) : head_(head), last_(head) {}

  /// Null, with the list as it was, when memory ran out.
  Record* addCopy(const Record& record) {
    std::unique_ptr<Record> copy;
    if (!guarded([&] { copy = std::make_unique<Record>(record); })) return nullptr;
    if (ownedCount(*copy) != ownedCount(record)) return nullptr;
    copy->setNext(nullptr);
    if (last_ == nullptr) return head_ = last_ = copy.release();
    while (last_->next() != nullptr) last_ = last_->next();
    last_->setNext(copy.get());
    return last_ = copy.release();
  }

  /// Throws std::bad_alloc instead.
  Record& add(const Record& record) {
    Record* added = addCopy(record);
    if (added == nullptr) throw std::bad_alloc();
    return *added;
  }

  /// False if one had to be left out.
  bool addCopies(const Record* first) {
    bool all = true;
    for (const Record& record : ListFrom(first)) all &= addCopy(record) != nullptr;
    return all;
  }

 private:
  Record*& head_;
  Record* last_;
};

/// The ends of all the lists of a description that is being filled.
struct FamilyLists {
  explicit FamilyLists(CZmodelRfa& description);

  static ListEnd<CZmrProfilePoint> pointsOf(CZmrProfileCurve& curve) { return ListEnd(curve.firstPoint_); }

  /// Fills an empty description; false if something had to be left out.
  bool copyFrom(const CZmodelRfa& other);
  /// Throws std::bad_alloc.
  void adopt(std::unique_ptr<CZmodelRfa> nested);
  /// CZmodelRfa::addReferenceToCurve() for a curve that has been looked up.
  int32_t claim(CZmrProfileCurve* curve, const CGmVector* direction);

  CZmodelRfa& family;
  ListEnd<CZmrVariable> variables;
  ListEnd<CZmrMaterial> materials;
  ListEnd<CZmrCoordSystem> css;
  ListEnd<CZmrDsgPlane> dsgPlanes;
  ListEnd<CZmrProfileCurve> curves;
  ListEnd<CZmrSolid> solids;
  ListEnd<CZmrConnectionPoint> connectionPts;
  ListEnd<CZmrSubmodelRef> submodelRefs;
  ListEnd<CZmrCopyArray> copyArrays;
};

}  // namespace tervane::model
