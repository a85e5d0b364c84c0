#include "database/engine/tree/search.h"

#include "database/engine/tree/data_page.h"
#include "database/engine/tree/index_page.h"
#include "database/engine/tree/key_numbers.h"
#include "database/engine/tree/slots.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

constexpr Status kMoved = 1;

Status enterRootEntry(FileHandle& file, Position& at, int entry) {
  if (entry < 0) return static_cast<Status>(entry);
  at.rootEntry = entry;
  return loadIndexPage(file, entryPage(file.cache.root, file.header, entry), at.index);
}

Status enterIndexEntry(FileHandle& file, Position& at, int entry) {
  if (entry < 0) return static_cast<Status>(entry);
  at.indexEntry = entry;
  return loadDataPage(file, entryPage(*at.index, file.header, entry), at.data);
}

/// The child slot that a search noted for the parent's entry, while it still holds that page; else null.
template <class Slot>
Slot* notedChild(const IndexSlot& parent, const SlotPool<Slot>& pool, int entry) {
  const ChildSlots& children = parent.children;
  if (children.version != parent.items.version() || static_cast<size_t>(entry) >= children.entries.size())
    return nullptr;
  const ChildSlot& noted = children.entries[entry];
  return pool.adopted(noted.place, noted.adoption);
}

/// Notes the slot of the child of a clean parent's entry. Without memory for the table, nothing is noted.
void noteChild(const IndexSlot& parent, int entry, const PageSlot& child) {
  if (parent.dirty) return;
  ChildSlots& children = parent.children;
  if (children.version != parent.items.version()) {
    const auto count = static_cast<size_t>(parent.items.count());
    if (!guarded(false, [&] { return children.entries.assign(count, ChildSlot{}), true; })) return;
    children.version = parent.items.version();
  }
  children.entries[entry] = {.place = child.place, .adoption = child.adoption};
}

/// Goes to the child of the parent's entry through the slot noted for it, which spares the entry's page
/// number and the lookup by it, or else as `load` finds or reads it.
template <class Slot>
Status enterChild(FileHandle& file, const IndexSlot& parent, SlotPool<Slot>& pool, int entry, Slot*& child,
                  Status (*load)(FileHandle&, int32_t, Slot*&)) {
  child = notedChild(parent, pool, entry);
  if (child != nullptr) return kOk;
  if (const Status status = load(file, entryPage(parent, file.header, entry), child)) return status;
  noteChild(parent, entry, *child);
  return kOk;
}

/// The data slot of the parent's entry and the index of the object of `sought` in it, where a search found
/// the slot's items even and the slot holds them still; else null. It gives what the search of the slot
/// would give for a key that it holds, without reading the slot's numbers or where its items end, and asks
/// for the object before the slot is checked, so that the two are waited for at once.
DataSlot* evenChild(const IndexSlot& parent, const SlotPool<DataSlot>& pool, int entry,
                    const SoughtKey& sought, int& object) {
  const ChildSlots& children = parent.children;
  if (children.version != parent.items.version() || static_cast<size_t>(entry) >= children.entries.size())
    return nullptr;
  const ChildSlot& noted = children.entries[entry];
  if (noted.evenVersion == 0 || sought.number < noted.first) return nullptr;
  const uint64_t distance = sought.number - noted.first;
  const uint64_t index = noted.step == 1 ? distance : distance / noted.step;
  if (index >= static_cast<uint64_t>(noted.count) || index * noted.step != distance) return nullptr;
  prefetchBytes(noted.objects + index * noted.length, noted.length);
  DataSlot* slot = pool.adopted(noted.place, noted.adoption, false);
  if (slot == nullptr || slot->items.version() != noted.evenVersion) return nullptr;
  object = static_cast<int>(index);
  return slot;
}

/// Notes on the clean parent's entry where the child's objects lie, when a search found them even.
void noteEvenChild(const IndexSlot& parent, int entry, const DataSlot& child) {
  const KeyNumbers& numbers = child.keyNumbers;
  if (numbers.evenStep == 0 || numbers.version != child.items.version() || parent.dirty) return;
  ChildSlots& children = parent.children;
  if (children.version != parent.items.version() || static_cast<size_t>(entry) >= children.entries.size())
    return;
  ChildSlot& noted = children.entries[entry];
  if (noted.adoption != child.adoption || noted.evenVersion == numbers.version) return;
  noted.evenVersion = numbers.version;
  noted.objects = child.items.bytes().data();
  noted.first = numbers.keys().front();
  noted.step = numbers.evenStep;
  noted.length = child.items.offset(1);
  noted.count = child.items.count();
}

bool hasItem(const PageSlot& slot, int index) { return index >= 0 && index < slot.items.count(); }

int nearestItem(const PageSlot& slot, int step) { return step > 0 ? 0 : slot.items.count() - 1; }

Status stepDataPage(FileHandle& file, Position& at, int step) {
  Position to = at;
  int entry = at.indexEntry + step;
  if (!hasItem(*at.index, entry)) {
    if (!hasItem(file.cache.root, at.rootEntry + step)) return 0;
    if (const Status status = loadIndexBeside(file, at, step, to.index)) return status;
    to.rootEntry += step;
    entry = nearestItem(*to.index, step);
  }
  if (const Status status = enterIndexEntry(file, to, entry)) return status;
  if (to.data == at.data) return zb_report_error(kBadIndexBuffer);
  to.object = nearestItem(*to.data, step);
  at = to;
  return kMoved;
}

Status stepObj(FileHandle& file, Position& at, int step) {
  if (!hasItem(*at.data, at.object + step)) return stepDataPage(file, at, step);
  at.object += step;
  return kMoved;
}

}  // namespace

Status locateKey(FileHandle& file, ByteView key, Position& at) {
  const FileHeader& header = file.header;
  const IndexSlot& root = file.cache.root;
  if (root.items.count() == 0) return zb_report_error(kFileNotInitialized);
  const ByteView highest = lastEntryKey(root, header);
  if (idCompare(header, key.data(), highest.data()) > 0 && isEndDummy(header, highest)) key = highest;

  const SoughtKey sought(header, key);
  const int rootEntry = findIndex(root, header, sought);
  if (rootEntry < 0) return static_cast<Status>(rootEntry);
  at.rootEntry = rootEntry;
  if (const Status status = enterChild(file, root, file.cache.indexSlots, rootEntry, at.index, loadIndexPage))
    return status;
  const int indexEntry = findIndex(*at.index, header, sought);
  if (indexEntry < 0) return static_cast<Status>(indexEntry);
  at.indexEntry = indexEntry;
  if (DataSlot* even = evenChild(*at.index, file.cache.dataSlots, indexEntry, sought, at.object)) {
    at.data = even;
    return isEndDummy(header, key) ? kNotFound : kFound;
  }
  if (const Status status =
          enterChild(file, *at.index, file.cache.dataSlots, indexEntry, at.data, loadDataPageToSearch))
    return status;
  const Status status = findObj(*at.data, header, sought, at.object);
  noteEvenChild(*at.index, indexEntry, *at.data);
  return status == kFound && isEndDummy(header, key) ? kNotFound : status;
}

Status locateFirst(FileHandle& file, Position& at) {
  if (file.cache.root.items.count() == 0) return zb_report_error(kFileNotInitialized);
  at.object = 0;
  if (const Status status = enterRootEntry(file, at, 0)) return status;
  return enterIndexEntry(file, at, 0);
}

Status loadIndexBeside(FileHandle& file, const Position& at, int step, IndexSlot*& slot) {
  const int32_t page = entryPage(file.cache.root, file.header, at.rootEntry + step);
  return page == at.index->page ? zb_report_error(kBadIndexBuffer) : loadIndexPage(file, page, slot);
}

Status nextDataPage(FileHandle& file, Position& at) { return stepDataPage(file, at, 1); }
Status prevDataPage(FileHandle& file, Position& at) { return stepDataPage(file, at, -1); }
Status stepNextObj(FileHandle& file, Position& at) { return stepObj(file, at, 1); }
Status stepPrevObj(FileHandle& file, Position& at) { return stepObj(file, at, -1); }

}  // namespace tervane::db
