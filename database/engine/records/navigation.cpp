#include "database/engine/records/navigation.h"

#include <optional>

#include "database/engine/file/database_file.h"
#include "database/engine/file/operation.h"
#include "database/engine/pages/extension.h"
#include "database/engine/records/item_walk.h"
#include "database/engine/tree/data_page.h"
#include "database/engine/tree/search.h"
#include "database/engine/tree/slots.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

constexpr Status kArrived = 1;

bool isStep(FetchMode mode) { return mode == FetchMode::kNext || mode == FetchMode::kPrevious; }

/// The id that a fetch starts from, and its key, which is made only when a search needs it.
class Start {
 public:
  Start(const FileHeader& header, const zbase_objidtype& id) : header_(header), id_(&id) {}

  const zbase_objidtype& id() const { return *id_; }
  ByteView sorted() {
    if (!key_) key_.emplace(header_, *id_);
    return key_->sorted();
  }
  /// Starts from a copy of `id`, which need not outlive this.
  void moveTo(const zbase_objidtype& id) {
    id_ = &copy_.emplace(id);
    key_.reset();
  }

 private:
  const FileHeader& header_;
  const zbase_objidtype* id_;
  std::optional<zbase_objidtype> copy_;
  std::optional<Key> key_;
};

/// Goes to the object that the mode asks for: kArrived, 0 when there is none, or a failure. `from` is the
/// sorted key that a step leaves. A fetch by id runs this, takeObj() and readRecord() once each, so they are
/// kept inline as they were when only fetchObj() called them.
[[gnu::always_inline]] inline Status seek(FileHandle& file, FetchMode mode, Start& start, Position& at,
                                          ByteView& from) {
  const FileHeader& header = file.header;
  if (mode == FetchMode::kFirst) {
    const Status status = locateFirst(file, at);
    return status == kOk ? kArrived : status;
  }
  // A step from the record fetched last goes on from its place, unless the page or the id changed since.
  const bool stepsOn = isStep(mode) && at.valid();
  if (stepsOn) {
    const ByteView left = objId(*at.data, header, at.object);
    if (idIsStored(start.id(), header, left)) {
      from = left.subspan(unsortedLength(header));
      return mode == FetchMode::kPrevious ? stepPrevObj(file, at) : stepNextObj(file, at);
    }
  }
  from = start.sorted();
  const bool onKey =
      stepsOn && idCompare(header, objKey(*at.data, header, at.object).data(), from.data()) == 0;
  const Status found = onKey ? kFound : locateKey(file, from, at);
  if (found < 0) return found;
  if (mode == FetchMode::kExact) return found == kFound ? kArrived : 0;
  if (mode == FetchMode::kPrevious) return stepPrevObj(file, at);
  return mode == FetchMode::kNext && found == kFound ? stepNextObj(file, at) : kArrived;
}

/// A walk over the disordered keys of a damaged file might never end.
bool makesProgress(const FileHeader& header, FetchMode mode, ByteView from, ByteView to) {
  if (!isStep(mode)) return true;
  const int order = idCompare(header, to.data(), from.data());
  return mode == FetchMode::kNext ? order > 0 : order < 0;
}

/// Sets all of `record`, whose id may be unset, and whose data is already that of the page where the object
/// keeps its data there (see takeObj()).
[[gnu::always_inline]] inline Status readRecord(FileHandle& file, const RecordObject& object,
                                                Record& record) {
  // A damaged id leaves the record an empty one.
  if (idRead(record.id, file.header, object.id) < 0) idReset(record.id);
  record.attachment = object.attachment;
  if (object.extension.length < 1) {
    indexItems(record.data, file.header.isZb4());
    return kOk;
  }
  if (const Status status = checkExtensionLength(file, object.extension)) return status;
  record.data.resize(object.extension.length);
  return readExtension(file, object.extension, record.data.data());
}

/// Hands out the record at `at`, which a fetch arrived at from the sorted key `from` (of a step), and keeps
/// its place; `reached` is its sorted key in the page. Leaves `record` null at the end record. `ordered`
/// tells that the step went from `from` to its neighbour in a page whose keys ascend strictly, which is
/// progress without a comparison.
[[gnu::always_inline]] inline Status takeObj(FileHandle& file, FetchMode mode, const Position& at,
                                             ByteView from, RecordPtr& record, ByteView& reached,
                                             bool ordered = false) {
  const FileHeader& header = file.header;
  const RecordObject object = objRead(*at.data, header, at.object);
  reached = object.id.subspan(unsortedLength(header));
  if (isEndDummy(header, reached)) return kOk;
  if (!ordered && !makesProgress(header, mode, from, reached)) return zb_report_error(kBadDataBuffer);

  // Data kept in the page is copied into the handle's own block; a longer extension gets a block of its own.
  RecordPtr fetched = object.extension.length < 1 ? recWithCopy(object.data) : recWithRoom(0);
  if (const Status status = readRecord(file, object, *fetched)) return status;
  record = std::move(fetched);
  file.position = at;
  return kOk;
}

/// Leaves `record` null when there is none. Can throw std::bad_alloc.
Status fetchObj(FileHandle& file, FetchMode mode, Start& start, RecordPtr& record) {
  const FileHeader& header = file.header;
  if (header.recordCount == 0) return kOk;
  if (const Status status = trimCache(file)) return status;
  Position at = std::exchange(file.position, {});
  ByteView from;
  if (const Status arrived = seek(file, mode, start, at, from); arrived != kArrived) return arrived;
  ByteView reached;
  return takeObj(file, mode, at, from, record, reached);
}

/// The sorted key of the flat steppers' record where the position still holds it unchanged, else null.
const uint8_t* keyLeftInPlace(const FileHandle& file) {
  const CurrentPlace& place = file.currentPlace;
  const DataSlot* slot = file.position.data;
  if (slot == nullptr || slot != place.slot || file.position.object != place.object ||
      slot->items.version() != place.version)
    return nullptr;
  return slot->items.bytes().data() + place.keyOffset;
}

/// stepObj() where the position no longer holds the record handed out: a search from currentId.
[[gnu::noinline]] Status stepBySearch(FileHandle& file, FetchMode mode, RecordPtr& record,
                                      ByteView& reached) {
  Position at = std::exchange(file.position, {});
  Start start(file.header, file.currentId);
  ByteView from;
  const Status arrived = seek(file, mode, start, at, from);
  return arrived == kArrived ? takeObj(file, mode, at, from, record, reached) : arrived;
}

/// fetchObj() for a step from currentId, which goes straight on from the place that holds it when the page
/// has not changed since the record was handed out. The search and its start are kept out of this frame.
Status stepObj(FileHandle& file, FetchMode mode, RecordPtr& record, ByteView& reached) {
  if (file.header.recordCount == 0) return kOk;
  if (const Status status = trimCache(file)) return status;
  const uint8_t* left = keyLeftInPlace(file);
  if (left == nullptr) return stepBySearch(file, mode, record, reached);
  const ByteView from{left, static_cast<size_t>(file.currentPlace.keyLength)};
  // Within the page the step is a count, made on the position itself; at its ends it goes to the page
  // beside from a copy.
  const int step = mode == FetchMode::kPrevious ? -1 : 1;
  const int object = file.position.object + step;
  const Position* at = &file.position;
  Position beside;
  bool ordered = false;
  if (object >= 0 && object < file.position.data->items.count()) {
    file.position.object = object;
    const DataSlot& slot = *file.position.data;
    ordered = slot.ascendingVersion == slot.items.version();
  } else {
    beside = std::exchange(file.position, {});
    const Status arrived = step < 0 ? stepPrevObj(file, beside) : stepNextObj(file, beside);
    if (arrived != kArrived) return arrived;
    at = &beside;
  }
  // As elsewhere, no record handed out leaves no position, also when the record's memory runs out.
  struct GivenUpUnlessTaken {
    ~GivenUpUnlessTaken() {
      if (!record) position = {};
    }
    Position& position;
    const RecordPtr& record;
  } givenUp{file.position, record};
  return takeObj(file, mode, *at, from, record, reached, ordered);
}

enum class Scope { kUnfiltered, kFiltered, kClassOfStart };

/// Offers records to `take`, from the one that `mode` asks for on in its direction, until that returns false.
/// A record that the filters cannot judge is passed over and its failure recorded at the end.
template <class Take>
Status walk(FileHandle& file, const zbase_objidtype& start, FetchMode mode, Scope scope, Take take,
            const uint8_t* memberClass = nullptr) {
  const FileHeader& header = file.header;
  Start from(header, start);
  if (memberClass == nullptr) memberClass = start.classId;
  Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return operation.status();
  Status filterFailure = kOk;
  const Status status = guarded(kOutOfMemory, [&] {
    while (filterFailure != kOutOfMemory) {
      RecordPtr record;
      if (const Status fetched = fetchObj(file, mode, from, record); !record) return fetched;
      const bool inScope = scope != Scope::kClassOfStart || idHasClass(record->id, header, memberClass);
      if (!inScope && header.sortsByClass()) break;
      const bool wanted = inScope && (scope == Scope::kUnfiltered || file.filters.empty() ||
                                      zb_filter_accepts(file.filters, file, *record, filterFailure));
      const Record& reached = *record;
      if (wanted && !take(record)) break;
      from.moveTo(reached.id);
      if (mode != FetchMode::kPrevious) mode = FetchMode::kNext;
    }
    return kOk;
  });
  return setError(file, status != kOk ? status : filterFailure);
}

RecordPtr fetchOne(FileHandle& file, const zbase_objidtype& start, FetchMode mode, Scope scope,
                   const uint8_t* memberClass = nullptr) {
  RecordPtr result;
  walk(
      file, start, mode, scope,
      [&](RecordPtr& record) {
        result = std::move(record);
        return false;
      },
      memberClass);
  return result;
}

/// What fetchOne() gives for the record of one id, with no filter, without the walk around the fetch: every
/// fetch by id comes here.
RecordPtr fetchExact(FileHandle& file, const zbase_objidtype& id) {
  Start start(file.header, id);
  Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return nullptr;
  RecordPtr record;
  const Status status = guarded(kOutOfMemory, [&] {
    const Status fetched = fetchObj(file, FetchMode::kExact, start, record);
    return record ? kOk : fetched;
  });
  setError(file, status);
  return record;
}

/// The sorted key of a number of a Zb4 file of numbers, and the class id of its id: what makeKey() and Key
/// make of a class and a number, written straight from them.
class NumberKey {
 public:
  NumberKey(const FileHeader& header, const void* classId, uint32_t number) {
    classIdBytes(classId_, header, classId);
    static_assert(sizeof stored_ == kMaxClassIdLength + kNumericIdLength);
    std::memcpy(stored_, classId_, kMaxClassIdLength);
    storeUnaligned<uint32_t>(stored_ + header.classIdLength, number);
    sorted_ = ByteView(stored_, header.classIdLength + kNumericIdLength).subspan(unsortedLength(header));
  }

  ByteView sorted() const { return sorted_; }
  /// As zbase_objidtype::classId holds it.
  const uint8_t* classId() const { return classId_; }

 private:
  uint8_t classId_[kMaxClassIdLength + 1];
  uint8_t stored_[kMaxClassIdLength + kNumericIdLength];
  ByteView sorted_;
};

/// Whether fetchNumber() serves a fetch by id of the file: a Zb4 file of numbers.
bool fetchesNumbers(const FileHeader& header) {
  return header.isZb4() && header.hasNumericIds() && header.objectIdLength == kNumericIdLength;
}

/// fetchObj() for the exact key of a number in a Zb4 file of numbers, reading the object's parts as
/// objRead() gives them and setting the record as readRecord() does. The key ends the search, so where
/// the file sorts by class, the stored id is the key's bytes.
Status fetchNumberObj(FileHandle& file, const NumberKey& key, RecordPtr& record) {
  const FileHeader& header = file.header;
  if (header.recordCount == 0) return kOk;
  if (const Status status = trimCache(file)) return status;
  // The search takes nothing from the position, which holds nothing unless a record is handed out.
  file.position = {};
  Position at;
  const Status found = locateKey(file, key.sorted(), at);
  if (found != kFound) return found < 0 ? found : kOk;

  const RecordObject object = objRead(*at.data, header, at.object);
  const ByteView reached = object.id.subspan(unsortedLength(header));
  if (isEndDummy(header, reached)) return kOk;

  const ChainRef extension = object.extension;
  RecordPtr fetched = extension.length < 1 ? recWithCopy(object.data) : recWithRoom(0);
  Record& made = *fetched;
  if (header.sortsByClass()) {
    static_assert(sizeof made.id.classId == kMaxClassIdLength + 1);
    std::memcpy(made.id.classId, key.classId(), sizeof made.id.classId);
  } else {
    copyClassId(made.id, object.id.data(), header.classIdLength);
  }
  idSetNumber(made.id, loadUnaligned<uint32_t>(object.id.data() + header.classIdLength));
  made.attachment = object.attachment;
  if (extension.length < 1) {
    indexItemsAs<true>(made.data);
  } else {
    if (const Status status = checkExtensionLength(file, extension)) return status;
    made.data.resize(extension.length);
    if (const Status status = readExtension(file, extension, made.data.data())) return status;
  }
  record = std::move(fetched);
  file.position.rootEntry = at.rootEntry;
  file.position.index = at.index;
  file.position.indexEntry = at.indexEntry;
  file.position.data = at.data;
  file.position.object = at.object;
  return kOk;
}

/// fetchExact() for a number of a Zb4 file of numbers, `classId` and `rawId` both given.
RecordPtr fetchNumber(FileHandle& file, const void* classId, const void* rawId) {
  const NumberKey key(file.header, classId, loadUnaligned<uint32_t>(rawId));
  Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return nullptr;
  RecordPtr record;
  const Status status = guarded(kOutOfMemory, [&] {
    const Status fetched = fetchNumberObj(file, key, record);
    return record ? kOk : fetched;
  });
  setError(file, status);
  return record;
}

bool fetchAll(FileHandle& file, const zbase_objidtype& start, FetchMode mode, Scope scope,
              std::vector<RecordPtr>& records) {
  records.clear();
  return kOk == walk(file, start, mode, scope, [&](RecordPtr& record) {
           records.push_back(std::move(record));
           return true;
         });
}

zbase_objidtype startOfClass(const FileHeader& header, const void* classId) {
  zbase_objidtype id;
  idSetClass(id, header, classId);
  return id;
}

/// The end record's key. Any record lies before it, also one whose key is above the near-highest.
zbase_objidtype highest(const FileHeader& header) {
  zbase_objidtype id;
  idSetHighest(id, header);
  return id;
}

/// A key that every record of the class lies before, and no record of a later class: the start of the next
/// class where classes lie together, else the end record's.
zbase_objidtype pastClass(const FileHeader& header, const void* classId) {
  zbase_objidtype id = startOfClass(header, classId);
  if (!header.sortsByClass()) return highest(header);
  for (int i = header.classIdLength - 1; i >= 0; --i) {
    if (id.classId[i] != 0xFF) {
      ++id.classId[i];
      return id;
    }
    id.classId[i] = 0;
  }
  return highest(header);
}

}  // namespace

Status existRec(FileHandle& file, const void* classId, const void* rawId) {
  zbase_objidtype id;
  if (makeKey(file, id, classId, rawId) != kOk) return kOutOfMemory;
  Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return 0;
  const bool exists = findRec(file, id) != nullptr;
  file.position = {};
  return exists ? 1 : file.lastError;
}

RecordPtr findRec(FileHandle& file, const void* classId, const void* rawId, FetchMode mode) {
  // Most fetches ask for a record by its number, whose key is made without an id.
  if (mode == FetchMode::kExact && classId != nullptr && rawId != nullptr && fetchesNumbers(file.header))
    return fetchNumber(file, classId, rawId);
  // makeKey() sets all of it that is read.
  zbase_objidtype id{zbase_objidtype::Unset{}};
  if (makeKey(file, id, classId, rawId) != kOk) return nullptr;
  if (mode == FetchMode::kExact) return fetchExact(file, id);
  return fetchOne(file, id, mode, Scope::kFiltered);
}

RecordPtr findRec(FileHandle& file, const zbase_objidtype& key) { return fetchExact(file, key); }

RecordPtr firstRec(FileHandle& file) { return fetchOne(file, {}, FetchMode::kFirst, Scope::kFiltered); }

RecordPtr lastRec(FileHandle& file) { return stepRec(file, highest(file.header), FetchMode::kPrevious); }

RecordPtr stepRec(FileHandle& file, const zbase_objidtype& key, FetchMode mode) {
  return fetchOne(file, key, mode, Scope::kFiltered);
}

RecordPtr stepFromCurrent(FileHandle& file, FetchMode mode) {
  Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return nullptr;
  RecordPtr record;
  ByteView reached;
  setError(file, guarded(kOutOfMemory, [&] { return stepObj(file, mode, record, reached); }));
  if (!record) return nullptr;
  idAssign(file.currentId, record->id);
  const Position& at = file.position;
  const uint8_t* bytes = at.data->items.bytes().data();
  file.currentPlace = {at.data, at.object, at.data->items.version(), static_cast<int>(reached.data() - bytes),
                       static_cast<int>(reached.size())};
  return record;
}

RecordPtr firstMember(FileHandle& file, const void* classId) {
  return stepMember(file, startOfClass(file.header, classId), FetchMode::kEqualOrNext);
}

RecordPtr lastMember(FileHandle& file, const void* classId) {
  const zbase_objidtype member = startOfClass(file.header, classId);
  return fetchOne(file, pastClass(file.header, classId), FetchMode::kPrevious, Scope::kClassOfStart,
                  member.classId);
}

RecordPtr stepMember(FileHandle& file, const zbase_objidtype& key, FetchMode mode) {
  return fetchOne(file, key, mode, Scope::kClassOfStart);
}

bool fetchAllRecs(FileHandle& file, std::vector<RecordPtr>& records) {
  return fetchAll(file, {}, FetchMode::kFirst, Scope::kFiltered, records);
}

bool fetchMembersOf(FileHandle& file, const void* classId, std::vector<RecordPtr>& records) {
  return fetchAll(file, startOfClass(file.header, classId), FetchMode::kEqualOrNext, Scope::kClassOfStart,
                  records);
}

Status readAttachment(FileHandle& file, ChainRef attachment, Block<uint8_t>& bytes) {
  constexpr size_t kSpareBytes = 2;
  bytes.reset();
  Operation operation(file, Access::kRead);
  if (operation.status() != kOk) return operation.status();
  if (attachment.length < 0 || checkExtensionLength(file, attachment) != kOk) return kIoError;

  Block<uint8_t> block(static_cast<uint8_t*>(allocateZeroed(attachment.length + kSpareBytes)));
  if (!block) return recordError(file, zb_report_error(kOutOfMemory));
  if (readExtension(file, attachment, block.get()) != kOk) return kIoError;
  bytes = std::move(block);
  return kOk;
}

}  // namespace tervane::db
